#include "engine/io/JsonReader.hpp"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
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
    bool RawNumber(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        return Skipped() || AddNumber(std::string_view(text, length));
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

    bool AddNumber(std::string_view text);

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

// A number of the digits * 10^exponent, at least 1e-324 and below 1e-323, rounded to 0, 1 or 2
// times the smallest double (where the library's conversion goes wrong): twice the value, in
// units of that double, is compared exactly with 1 and 3, the ties going to the even multiple.
double NearestTiny(const std::string& digits, int exponent) {
    using rapidjson::internal::BigInteger;
    // 2 * value / 2^-1074 = digits * 2^(1075 + exponent) / 5^-exponent.
    const int shift = 1075 + exponent;
    BigInteger twice(digits.data(), digits.size());
    BigInteger unit(1);
    unit.MultiplyPow5(static_cast<unsigned>(-exponent));
    if (shift >= 0) {
        twice <<= static_cast<std::size_t>(shift);
    } else {
        unit <<= static_cast<std::size_t>(-shift);
    }
    constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
    if (twice.Compare(unit) <= 0) {
        return 0.0;
    }
    BigInteger threeHalves(unit);
    threeHalves *= 3U;
    return twice.Compare(threeHalves) < 0 ? kSmallest : 2 * kSmallest;
}

// The digits of the number halfway between the largest double and 2^1024: from there up a number
// rounds to infinity (the library's conversion overflows instead).
constexpr std::string_view kHalfwayToInfinity =
    "17976931348623158079372897140530341507993413271003782693617377898044496829276475"
    "09466490179775872070963302864166928879109465555478519404026306574886715058206819"
    "08902000708383676273854845817711531764475730270069855571366959622842914819860834"
    "936475292719074168444365510704342711559699508093042880177904174497792";

// The nearest double to a JSON number's text, which the parser has checked. The library's exact
// conversion is given only what it converts correctly: a number that is not zero, with its
// digits and exponent brought within the range of doubles (it misreads zeros and exponents far
// beyond that range).
double NearestDouble(std::string_view text) {
    constexpr std::size_t kMostDigits = 780;  // where the library stops reading digits as well
    const bool negative = text.front() == '-';
    std::string digits;
    // The value is digits * 10^exponent.
    int exponent = 0;
    bool fraction = false;
    std::size_t at = negative ? 1 : 0;
    for (; at < text.size() && text[at] != 'e' && text[at] != 'E'; ++at) {
        if (text[at] == '.') {
            fraction = true;
        } else if (digits.size() < kMostDigits && (!digits.empty() || text[at] != '0')) {
            digits += text[at];
            exponent -= fraction ? 1 : 0;
        } else {
            // A leading zero of the fraction, or a digit past the last one kept.
            exponent += fraction ? (digits.empty() ? -1 : 0) : (digits.empty() ? 0 : 1);
        }
    }
    if (at < text.size()) {
        ++at;
        const bool below = text[at] == '-';
        at += text[at] == '-' || text[at] == '+' ? 1 : 0;
        int written = 0;
        for (; at < text.size(); ++at) {
            written = std::min(written * 10 + (text[at] - '0'), 100000);
        }
        exponent += below ? -written : written;
    }
    const int leading = static_cast<int>(digits.size()) - 1 + exponent;
    double magnitude = 0.0;
    if (digits.empty() || leading < -324) {
        magnitude = 0.0;
    } else if (leading == -324) {
        magnitude = NearestTiny(digits, exponent);
    } else if (leading > 308 || (leading == 308 && digits >= kHalfwayToInfinity)) {
        magnitude = std::numeric_limits<double>::infinity();
    } else {
        // 1e16 is above 2^53, which keeps the library from its fast path: it reads every digit.
        magnitude = rapidjson::internal::StrtodFullPrecision(1e16, 0, digits.data(), digits.size(),
                                                             digits.size(), exponent);
    }
    return negative ? -magnitude : magnitude;
}

// Integers exactly while they fit in 64 bits, as the readers' range checks want them; any other
// number as a double.
bool TreeReader::AddNumber(std::string_view text) {
    const bool negative = text.front() == '-';
    if (text.find_first_of(".eE") == std::string_view::npos) {
        constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t magnitude = 0;
        bool fits = true;
        for (std::size_t at = negative ? 1 : 0; at < text.size() && fits; ++at) {
            const auto digit = static_cast<std::uint64_t>(text[at] - '0');
            fits = magnitude <= (kMost - digit) / 10;
            magnitude = magnitude * 10 + digit;
        }
        constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63U;
        if (fits && !negative) {
            return builder_.Uint64(magnitude);
        }
        if (fits && magnitude <= kMostNegative) {
            return builder_.Int64(magnitude == kMostNegative
                                      ? std::numeric_limits<std::int64_t>::min()
                                      : -static_cast<std::int64_t>(magnitude));
        }
    }
    return builder_.Double(NearestDouble(text));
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
    // The chain was collected from the innermost step outwards, so it is read backwards: key
    // `panels`, index 2, key `x` gives `panels[2].x`.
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
        // Numbers come as their text, converted by AddNumber.
        result = reader.Parse<rapidjson::kParseValidateEncodingFlag |
                              rapidjson::kParseNumbersAsStringsFlag>(input, tree);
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
