#include "engine/io/JsonReader.hpp"

#include <vector>

namespace engine::json_detail {
namespace {

// Parses for nothing but the position of the first error: the DOM parser, run without
// exceptions, only says that the text is bad.
class ErrorFinder final : public nlohmann::json_sax<Json> {
public:
    std::optional<std::size_t> errorByte;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override {
        errorByte = position;
        return false;
    }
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

std::string FindParseError(std::string_view text) {
    ErrorFinder finder;
    Json::sax_parse(text, &finder, nlohmann::json::input_format_t::json, true);
    if (!finder.errorByte) {
        return {};
    }
    return "parse error at byte " + std::to_string(*finder.errorByte);
}

}  // namespace engine::json_detail
