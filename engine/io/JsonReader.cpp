#include "engine/io/JsonReader.hpp"

#include <set>
#include <string>
#include <vector>

namespace engine::json_detail {
namespace {

// The tree builder nlohmann's parse uses (from its detail namespace), told also where the first
// error is (without exceptions, parse only says that the text is bad), and keeping the first of
// a key written twice instead of letting the later value overwrite it.
class TreeReader {
public:
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

    explicit TreeReader(Json& root) : builder_(root, false) {}

    std::optional<std::size_t> errorByte;
    std::vector<std::string> duplicates;

    bool null() {
        return Scalar([&] { return builder_.null(); });
    }
    bool boolean(bool value) {
        return Scalar([&] { return builder_.boolean(value); });
    }
    bool number_integer(Json::number_integer_t value) {
        return Scalar([&] { return builder_.number_integer(value); });
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Scalar([&] { return builder_.number_unsigned(value); });
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Scalar([&] { return builder_.number_float(value, text); });
    }
    bool string(Json::string_t& value) {
        return Scalar([&] { return builder_.string(value); });
    }
    bool binary(Json::binary_t& value) {
        return Scalar([&] { return builder_.binary(value); });
    }
    bool start_object(std::size_t size) {
        return Open(true, [&] { return builder_.start_object(size); });
    }
    bool key(Json::string_t& value) {
        if (skipping_) {
            return true;
        }
        Frame& object = frames_.back();
        if (!object.keys.insert(value).second) {
            duplicates.push_back(PathTo(value));
            skipping_ = true;
            return true;
        }
        object.key = value;
        return builder_.key(value);
    }
    bool end_object() {
        return Close([&] { return builder_.end_object(); });
    }
    bool start_array(std::size_t size) {
        return Open(false, [&] { return builder_.start_array(size); });
    }
    bool end_array() {
        return Close([&] { return builder_.end_array(); });
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& problem) {
        errorByte = position;
        return builder_.parse_error(position, token, problem);
    }

private:
    // An open object or array: the keys it has had, or the index of its next element.
    struct Frame {
        bool isObject = true;
        std::set<std::string, std::less<>> keys;
        std::string key;
        std::size_t index = 0;
    };

    template <class Forward>
    bool Scalar(Forward forward) {
        if (skipping_) {
            skipping_ = skipDepth_ > 0;
            return true;
        }
        ValueDone();
        return forward();
    }
    template <class Forward>
    bool Open(bool isObject, Forward forward) {
        if (skipping_) {
            ++skipDepth_;
            return true;
        }
        frames_.push_back({isObject, {}, {}, 0});
        return forward();
    }
    template <class Forward>
    bool Close(Forward forward) {
        if (skipping_) {
            skipping_ = --skipDepth_ > 0;
            return true;
        }
        frames_.pop_back();
        ValueDone();
        return forward();
    }
    void ValueDone() {
        if (!frames_.empty() && !frames_.back().isObject) {
            ++frames_.back().index;
        }
    }
    std::string PathTo(std::string_view key) const {
        std::string path;
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            if (frame.isObject) {
                path += path.empty() ? "" : ".";
                path += frame.key;
            } else {
                path += '[' + std::to_string(frame.index) + ']';
            }
        }
        path += path.empty() ? "" : ".";
        path += key;
        return path;
    }

    Builder builder_;
    std::vector<Frame> frames_;
    // Inside the value of a repeated key, which is read and dropped.
    bool skipping_ = false;
    int skipDepth_ = 0;
};

}  // namespace

std::string PathText(const Path& path) {
    std::vector<const Path*> chain;
    for (const Path* p = &path; p->parent != nullptr; p = p->parent) {
        chain.push_back(p);
    }
    if (chain.empty()) {
        return "root";
    }
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Path& step = **it;
        if (step.isIndex) {
            text += '[';
            text += std::to_string(step.index);
            text += ']';
        } else {
            if (!text.empty()) {
                text += '.';
            }
            text += step.key;
        }
    }
    return text;
}

bool Fail(const Path& path, std::string_view problem, std::string& error) {
    error = PathText(path);
    error += ": ";
    error += problem;
    return false;
}

}  // namespace engine::json_detail

namespace engine {

ParsedJson ParseJson(std::string_view text) {
    ParsedJson parsed;
    json_detail::TreeReader reader(parsed.value);
    json_detail::Json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, true);
    if (reader.errorByte) {
        parsed.value = nlohmann::json::value_t::discarded;
        parsed.errorByte = reader.errorByte;
    }
    parsed.duplicates = std::move(reader.duplicates);
    return parsed;
}

}  // namespace engine
