#include "engine/io/JsonReader.hpp"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::json_detail {
namespace {

constexpr std::size_t kMaxDepth = 512;

// Hands the parser's events on to the document's tree builder, keeping the first of a key
// written twice instead of both, and naming the later ones.
class TreeReader {
public:
    explicit TreeReader(JsonDocument& builder) : builder_(builder) {}

    std::vector<std::string> duplicates;

    bool Null() { return Skipped() || builder_.Null(); }
    bool Bool(bool value) { return Skipped() || builder_.Bool(value); }
    bool Int(int value) { return Skipped() || builder_.Int(value); }
    bool Uint(unsigned value) { return Skipped() || builder_.Uint(value); }
    bool Int64(std::int64_t value) { return Skipped() || builder_.Int64(value); }
    bool Uint64(std::uint64_t value) { return Skipped() || builder_.Uint64(value); }
    bool Double(double value) { return Skipped() || builder_.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
        return Skipped() || builder_.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return Skipped() || builder_.String(text, length, copy);
    }
    bool StartObject() { return !TooDeep() && (Opened(true) || builder_.StartObject()); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy);
    bool EndObject(rapidjson::SizeType /*read*/) {
        const auto kept = static_cast<rapidjson::SizeType>(keys_.size() - frames_.back().firstKey);
        return Closed() || builder_.EndObject(kept);
    }
    bool StartArray() { return !TooDeep() && (Opened(false) || builder_.StartArray()); }
    bool EndArray(rapidjson::SizeType /*read*/) {
        const auto kept = static_cast<rapidjson::SizeType>(frames_.back().index);
        return Closed() || builder_.EndArray(kept);
    }

private:
    // An open object or array: where its keys begin in keys_, or the index of its next element.
    struct Frame {
        bool isObject = true;
        std::size_t firstKey = 0;
        std::size_t index = 0;
    };

    // The parser recurses for each open object or array: past this depth the text is refused
    // rather than risk the stack (no file of ours nests more than a few levels).
    bool TooDeep() const {
        return frames_.size() + static_cast<std::size_t>(skipDepth_) >= kMaxDepth;
    }

    // True when the value belongs to a repeated key, which is read and dropped.
    bool Skipped();
    bool Opened(bool isObject);
    bool Closed();
    std::string PathTo(std::string_view key) const;

    JsonDocument& builder_;
    std::vector<Frame> frames_;
    // The keys of every open object so far, outermost first.
    std::vector<std::string> keys_;
    bool skipping_ = false;
    int skipDepth_ = 0;
};

bool TreeReader::Key(const char* text, rapidjson::SizeType length, bool copy) {
    if (skipping_) {
        return true;
    }
    const std::string_view value(text, length);
    const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(frames_.back().firstKey);
    if (std::find(first, keys_.end(), value) != keys_.end()) {
        duplicates.push_back(PathTo(value));
        skipping_ = true;
        return true;
    }
    keys_.emplace_back(value);
    return builder_.Key(text, length, copy);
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
    if (!json.IsInt64() && !json.IsUint64()) {
        return Fail(path, JsonProblem::Reason::WrongKind, JsonKind::Integer, problem);
    }
    // Above the largest signed value a number is unsigned only.
    if (!json.IsInt64() || json.GetInt64() > highest) {
        return Fail(path, JsonProblem::Reason::OutOfRange, JsonKind::Integer, problem);
    }
    const std::int64_t value = json.GetInt64();
    if (value < lowest || value > highest ||
        (bounds.bounded && (value < bounds.min || value > bounds.max))) {
        return Fail(path, JsonProblem::Reason::OutOfRange, JsonKind::Integer, problem);
    }
    out = value;
    return true;
}

bool ReadWholeUnsigned(const Json& json, const Bounds& bounds, const Path& path,
                       JsonProblem& problem, std::uint64_t& out) {
    if (!json.IsInt64() && !json.IsUint64()) {
        return Fail(path, JsonProblem::Reason::WrongKind, JsonKind::Integer, problem);
    }
    // A negative number is signed only.
    if (!json.IsUint64()) {
        return Fail(path, JsonProblem::Reason::OutOfRange, JsonKind::Integer, problem);
    }
    const std::uint64_t value = json.GetUint64();
    if ((bounds.bounded &&
         (std::cmp_less(value, bounds.min) || std::cmp_greater(value, bounds.max)))) {
        return Fail(path, JsonProblem::Reason::OutOfRange, JsonKind::Integer, problem);
    }
    out = value;
    return true;
}

const Json* FindField(const Json& json, std::string_view key, bool required, const Path& path,
                      JsonProblem& problem, bool& ok) {
    if (const Json* found = JsonFind(json, key)) {
        return found;
    }
    ok = !required || Fail(path, JsonProblem::Reason::Missing, JsonKind::Object, problem);
    return nullptr;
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
    rapidjson::MemoryStream memory(text.data(), text.size());
    // Skips a byte order mark, as a UTF-8 reader should.
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    json_detail::TreeReader tree(parsed.value);
    rapidjson::Reader reader;
    rapidjson::ParseResult result;
    const auto parse = [&](JsonDocument& /*builder*/) {
        result = reader.Parse(input, tree);
        return !result.IsError();
    };
    parsed.value.Populate(parse);
    // The parser takes a zero byte for the end of the text; any byte after the value is an error.
    if (!result.IsError() && input.Tell() < text.size()) {
        result.Set(rapidjson::kParseErrorDocumentRootNotSingular, input.Tell());
    }
    if (result.IsError()) {
        parsed.value.SetNull();
        // Counted from 1; a text nested too deeply stops at the bracket that opens one level too
        // many, which the parser has already taken.
        parsed.errorByte = result.Code() == rapidjson::kParseErrorTermination ? result.Offset()
                                                                              : result.Offset() + 1;
    }
    parsed.duplicates = std::move(tree.duplicates);
    return parsed;
}

}  // namespace engine
