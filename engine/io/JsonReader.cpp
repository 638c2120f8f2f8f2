#include "engine/io/JsonReader.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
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

    bool null() { return Skipped() || builder_.null(); }
    bool boolean(bool value) { return Skipped() || builder_.boolean(value); }
    bool number_integer(Json::number_integer_t value) {
        return Skipped() || builder_.number_integer(value);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Skipped() || builder_.number_unsigned(value);
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Skipped() || builder_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return Skipped() || builder_.string(value); }
    bool binary(Json::binary_t& value) { return Skipped() || builder_.binary(value); }
    bool start_object(std::size_t size) { return Opened(true) || builder_.start_object(size); }
    bool key(Json::string_t& value);
    bool end_object() { return Closed() || builder_.end_object(); }
    bool start_array(std::size_t size) { return Opened(false) || builder_.start_array(size); }
    bool end_array() { return Closed() || builder_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& problem) {
        errorByte = position;
        return builder_.parse_error(position, token, problem);
    }

private:
    // An open object or array: where its keys begin in keys_, or the index of its next element.
    struct Frame {
        bool isObject = true;
        std::size_t firstKey = 0;
        std::size_t index = 0;
    };

    // True when the value belongs to a repeated key, which is read and dropped.
    bool Skipped();
    bool Opened(bool isObject);
    bool Closed();
    std::string PathTo(std::string_view key) const;

    Builder builder_;
    std::vector<Frame> frames_;
    // The keys of every open object so far, outermost first.
    std::vector<std::string> keys_;
    bool skipping_ = false;
    int skipDepth_ = 0;
};

bool TreeReader::key(Json::string_t& value) {
    if (skipping_) {
        return true;
    }
    const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(frames_.back().firstKey);
    if (std::find(first, keys_.end(), value) != keys_.end()) {
        duplicates.push_back(PathTo(value));
        skipping_ = true;
        return true;
    }
    keys_.push_back(value);
    return builder_.key(value);
}

bool TreeReader::Skipped() {
    if (skipping_) {
        skipping_ = skipDepth_ > 0;
        return true;
    }
    if (!frames_.empty() && !frames_.back().isObject) {
        ++frames_.back().index;
    }
    return false;
}

bool TreeReader::Opened(bool isObject) {
    if (skipping_) {
        ++skipDepth_;
        return true;
    }
    if (!frames_.empty() && !frames_.back().isObject) {
        ++frames_.back().index;
    }
    frames_.push_back({isObject, keys_.size(), 0});
    return false;
}

bool TreeReader::Closed() {
    if (skipping_) {
        skipping_ = --skipDepth_ > 0;
        return true;
    }
    keys_.resize(frames_.back().firstKey);
    frames_.pop_back();
    return false;
}

std::string TreeReader::PathTo(std::string_view key) const {
    std::string path;
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
        if (frames_[i].isObject) {
            // The key the next frame sits under: this object's latest.
            path += path.empty() ? "" : ".";
            path += keys_[frames_[i + 1].firstKey - 1];
        } else {
            // Counted when the element began.
            path += '[' + std::to_string(frames_[i].index - 1) + ']';
        }
    }
    path += path.empty() ? "" : ".";
    path += key;
    return path;
}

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

}  // namespace

bool Fail(const Path& path, JsonProblem::Reason reason, JsonKind expected, JsonProblem& problem,
          std::size_t size) {
    problem.reason = reason;
    problem.expected = expected;
    problem.size = size;
    problem.path = PathText(path);
    const Path* top = &path;
    while (top->parent != nullptr && top->parent->parent != nullptr) {
        top = top->parent;
    }
    problem.field = top->parent != nullptr ? std::string(top->key) : std::string();
    return false;
}

bool ReadWhole(const Json& json, std::int64_t lowest, std::int64_t highest, const Bounds& bounds,
               const Path& path, JsonProblem& problem, std::int64_t& out) {
    if (!json.is_number_integer()) {
        return Fail(path, JsonProblem::Reason::WrongKind, JsonKind::Integer, problem);
    }
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() > static_cast<std::uint64_t>(highest)) {
        return Fail(path, JsonProblem::Reason::OutOfRange, JsonKind::Integer, problem);
    }
    const auto value = json.get<std::int64_t>();
    if (value < lowest || value > highest ||
        (bounds.bounded && (value < bounds.min || value > bounds.max))) {
        return Fail(path, JsonProblem::Reason::OutOfRange, JsonKind::Integer, problem);
    }
    out = value;
    return true;
}

bool ReadWholeUnsigned(const Json& json, const Bounds& bounds, const Path& path,
                       JsonProblem& problem, std::uint64_t& out) {
    if (!json.is_number_integer()) {
        return Fail(path, JsonProblem::Reason::WrongKind, JsonKind::Integer, problem);
    }
    const bool negative = !json.is_number_unsigned() && json.get<std::int64_t>() < 0;
    const auto value = json.get<std::uint64_t>();
    if (negative || (bounds.bounded &&
                     (std::cmp_less(value, bounds.min) || std::cmp_greater(value, bounds.max)))) {
        return Fail(path, JsonProblem::Reason::OutOfRange, JsonKind::Integer, problem);
    }
    out = value;
    return true;
}

const Json* FindField(const Json& json, std::string_view key, bool required, const Path& path,
                      JsonProblem& problem, bool& ok) {
    const auto found = json.find(key);
    if (found != json.end()) {
        return &*found;
    }
    ok = !required || Fail(path, JsonProblem::Reason::Missing, JsonKind::Object, problem);
    return nullptr;
}

void SetField(Json& object, std::string_view key, Json value) {
    object[std::string(key)] = std::move(value);
}

}  // namespace engine::json_detail

namespace engine {

std::string JsonProblemText(const JsonProblem& problem) {
    using Reason = JsonProblem::Reason;
    if (problem.reason == Reason::NotJson) {
        return "parse error at byte " + std::to_string(problem.size);
    }
    std::string text = problem.path + ": ";
    constexpr std::array<const char*, 6> kinds{"an object", "an array",   "a string",
                                               "a boolean", "an integer", "a number"};
    switch (problem.reason) {
        case Reason::Missing:
            return text + "missing";
        case Reason::WrongKind:
            return text + "expected " + kinds[static_cast<std::size_t>(problem.expected)];
        case Reason::WrongSize:
            return text + "expected " + std::to_string(problem.size) + " entries";
        case Reason::OutOfRange:
            return text + (problem.expected == JsonKind::Integer ? "integer" : "number") +
                   " out of range";
        case Reason::NotJson:
            break;
    }
    return text;
}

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
