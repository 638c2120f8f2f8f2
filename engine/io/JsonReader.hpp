// Reads JSON text into plain record types, and writes them back, without exceptions. A record's
// fields are declared with engine::JsonField (JsonField.hpp), in its `jsonFields` or in a tuple
// given to the call.
//
// A key that is missing leaves its field as it was, unless the field is required; unknown keys
// are ignored; a value of the wrong kind or out of its bounds fails the whole read with a
// problem that says where.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/Json.hpp"
#include "engine/io/JsonField.hpp"

namespace engine {

// A JSON text read whole, strictly (UTF-8 only, nothing after the value), with the byte of the
// first error when it is not JSON: the byte RapidJSON stopped at, counted from 1, where the
// value is null. Every reader parses through this one, so that the web build carries one copy
// of the parser. A key written twice in one object keeps its first value: `duplicates` names
// each later one by its path ("int", "int.key_level", "tray[1].type").
struct ParsedJson {
    JsonDocument value;
    std::optional<std::size_t> errorByte;
    std::vector<std::string> duplicates;
};
ParsedJson ParseJson(std::string_view text);

enum class JsonKind : std::uint8_t { Object, Array, String, Boolean, Integer, Number };

// Why a read failed, for each reader to say in its own words.
struct JsonProblem {
    enum class Reason : std::uint8_t { NotJson, Missing, WrongKind, WrongSize, OutOfRange };
    Reason reason = Reason::NotJson;
    // What the value should have been.
    JsonKind expected = JsonKind::Object;
    // The entries a fixed-size array needs; for text that is not JSON, the byte of the first error.
    std::size_t size = 0;
    // Where: "root" for the whole text, else as "stages[3].panels[2]".
    std::string path;
    // The key of the root record's field that holds the bad value; empty at the root.
    std::string field;
};

// The problem as the stage table reader has always said it: "stages[3].panels[2]: expected an
// integer", "parse error at byte 7".
std::string JsonProblemText(const JsonProblem& problem);

namespace json_detail {

template <class T>
concept Record = requires {
    T::jsonFields;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// Where a value sits, as a chain up to the root; turned into text only when reporting a problem.
struct Path {
    const Path* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;
};

// The bounds of a field, passed down to every integer in it.
struct Bounds {
    bool bounded = false;
    std::int64_t min = 0;
    std::int64_t max = 0;
};

bool Fail(const Path& path, JsonProblem::Reason reason, JsonKind expected, JsonProblem& problem,
          std::size_t size = 0);

template <class T>
bool ReadValue(const Json& json, T& out, const Bounds& bounds, const Path& path,
               JsonProblem& problem);

// An integer of the JSON value in [lowest, highest] and in the field's bounds, into `out`.
bool ReadWhole(const Json& json, std::int64_t lowest, std::int64_t highest, const Bounds& bounds,
               const Path& path, JsonProblem& problem, std::int64_t& out);
bool ReadWholeUnsigned(const Json& json, const Bounds& bounds, const Path& path,
                       JsonProblem& problem, std::uint64_t& out);

template <Integer T>
bool ReadInteger(const Json& json, T& out, const Bounds& bounds, const Path& path,
                 JsonProblem& problem) {
    if constexpr (std::is_same_v<T, std::uint64_t>) {
        return ReadWholeUnsigned(json, bounds, path, problem, out);
    } else {
        static_assert(std::in_range<std::int64_t>(std::numeric_limits<T>::max()));
        std::int64_t value = 0;
        if (!ReadWhole(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), bounds,
                       path, problem, value)) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }
}

// The value of a declared key, or none: then `ok` says whether that is still a success (the
// key is absent and not required).
const Json* FindField(const Json& json, std::string_view key, bool required, const Path& path,
                      JsonProblem& problem, bool& ok);

template <class T, class Fields>
bool ReadFields(const Json& json, T& out, const Fields& fields, const Path& path,
                JsonProblem& problem) {
    if (!json.IsObject()) {
        return Fail(path, JsonProblem::Reason::WrongKind, JsonKind::Object, problem);
    }
    return std::apply(
        [&](const auto&... field) {
            const auto readField = [&](const auto& f) {
                const Path child{&path, f.name};
                bool ok = true;
                const Json* value = FindField(json, f.name, f.required, child, problem, ok);
                return value == nullptr
                           ? ok
                           : ReadValue(*value, out.*(f.member), Bounds{f.bounded, f.min, f.max},
                                       child, problem);
            };
            return (readField(field) && ...);
        },
        fields);
}

template <class T>
bool ReadValue(const Json& json, T& out, const Bounds& bounds, const Path& path,
               JsonProblem& problem) {
    using Reason = JsonProblem::Reason;
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.IsBool()) {
            return Fail(path, Reason::WrongKind, JsonKind::Boolean, problem);
        }
        out = json.GetBool();
        return true;
    } else if constexpr (Integer<T>) {
        return ReadInteger(json, out, bounds, path, problem);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw, bounds, path, problem)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.IsNumber()) {
            return Fail(path, Reason::WrongKind, JsonKind::Number, problem);
        }
        const double value = json.GetDouble();
        if (value > static_cast<double>(std::numeric_limits<T>::max()) ||
            value < static_cast<double>(std::numeric_limits<T>::lowest())) {
            return Fail(path, Reason::OutOfRange, JsonKind::Number, problem);
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.IsString()) {
            return Fail(path, Reason::WrongKind, JsonKind::String, problem);
        }
        out.assign(json.GetString(), json.GetStringLength());
        return true;
    } else if constexpr (IsArray<T>::value) {
        const std::size_t size = std::tuple_size_v<T>;
        if (!json.IsArray()) {
            return Fail(path, Reason::WrongKind, JsonKind::Array, problem, size);
        }
        if (json.Size() != size) {
            return Fail(path, Reason::WrongSize, JsonKind::Array, problem, size);
        }
        for (std::size_t i = 0; i < size; ++i) {
            const Path child{&path, {}, i, true};
            if (!ReadValue(json[static_cast<rapidjson::SizeType>(i)], out[i], bounds, child,
                           problem)) {
                return false;
            }
        }
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.IsArray()) {
            return Fail(path, Reason::WrongKind, JsonKind::Array, problem);
        }
        out.clear();
        out.reserve(json.Size());
        for (rapidjson::SizeType i = 0; i < json.Size(); ++i) {
            typename T::value_type element{};
            const Path child{&path, {}, i, true};
            if (!ReadValue(json[i], element, bounds, child, problem)) {
                return false;
            }
            out.push_back(std::move(element));
        }
        return true;
    } else if constexpr (Record<T>) {
        return ReadFields(json, out, T::jsonFields, path, problem);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read from JSON");
    }
}

template <class T, class Fields>
Json WriteFields(const T& record, const Fields& fields, JsonAllocator& allocator);

template <class T>
Json WriteValue(const T& value, JsonAllocator& allocator) {
    if constexpr (std::is_enum_v<T>) {
        return WriteValue(static_cast<std::underlying_type_t<T>>(value), allocator);
    } else if constexpr (IsArray<T>::value || IsVector<T>::value) {
        Json array(rapidjson::kArrayType);
        for (const auto& element : value) {
            array.PushBack(WriteValue(element, allocator), allocator);
        }
        return array;
    } else if constexpr (Record<T>) {
        return WriteFields(value, T::jsonFields, allocator);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return JsonNumber(value);
    } else {
        return JsonString(value, allocator);
    }
}

template <class T, class Fields>
Json WriteFields(const T& record, const Fields& fields, JsonAllocator& allocator) {
    Json object(rapidjson::kObjectType);
    std::apply(
        [&](const auto&... field) {
            (JsonSet(object, field.name, WriteValue(record.*(field.member), allocator), allocator),
             ...);
        },
        fields);
    return object;
}

}  // namespace json_detail

// Reads the declared `fields` of `record` from the object `json`, stopping at the first problem
// (after which `record` is partly read). Fields of nested records come from their `jsonFields`.
template <class T, class Fields>
bool ReadJsonFields(const Json& json, T& record, const Fields& fields, JsonProblem& problem) {
    return json_detail::ReadFields(json, record, fields, json_detail::Path{}, problem);
}

// The record read from `text`; none with `problem` set when the text does not parse, the root is
// not an object or a value does not fit its field.
template <class T>
std::optional<T> ReadJson(std::string_view text, JsonProblem& problem) {
    static_assert(json_detail::Record<T>, "the root of a JSON text is read into a record");
    const ParsedJson parsed = ParseJson(text);
    if (parsed.errorByte) {
        problem = JsonProblem{.size = *parsed.errorByte, .path = "root", .field = {}};
        return std::nullopt;
    }
    T record{};
    if (!ReadJsonFields(parsed.value, record, T::jsonFields, problem)) {
        return std::nullopt;
    }
    return record;
}

// As above, with the problem said as JsonProblemText says it; `error` is cleared on success.
template <class T>
std::optional<T> ReadJson(std::string_view text, std::string& error) {
    JsonProblem problem;
    std::optional<T> record = ReadJson<T>(text, problem);
    error = record ? std::string() : JsonProblemText(problem);
    return record;
}

// The declared `fields` of `record` as one JSON text, keys in sorted order and no spaces.
template <class T, class Fields>
std::string WriteJsonFields(const T& record, const Fields& fields) {
    JsonDocument document;
    return WriteJson(json_detail::WriteFields(record, fields, document.GetAllocator()));
}

}  // namespace engine
