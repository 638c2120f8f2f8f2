// Reads JSON text into plain record types without exceptions. A record lists its fields by
// name in `jsonFields`:
//
//     struct Stage {
//         std::vector<PANEL_TYPE> panels;
//         static constexpr auto jsonFields =
//             std::make_tuple(engine::JsonField{"panels", &Stage::panels});
//     };
//
// A key that is missing leaves its field as it was default-constructed and unknown keys are
// ignored; a value of the wrong kind fails the whole read with a message that says where.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class Record, class Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;
};

// Spelt out because clang before 17 cannot deduce an aggregate's arguments by itself.
template <class Record, class Member>
JsonField(std::string_view, Member Record::*) -> JsonField<Record, Member>;
template <class Record, class Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

// A JSON text read whole, as nlohmann's parse reads it, with the byte of the first error when it
// is not JSON (counting from 1 to the byte where parsing stopped, as nlohmann counts; the value
// is then discarded). Every reader parses through this one, so that the web build carries one
// copy of nlohmann's parser instead of three. A key written twice in one object keeps its first
// value: `duplicates` names each later one by its path ("int", "int.key_level", "tray[1].type").
struct ParsedJson {
    nlohmann::json value;
    std::optional<std::size_t> errorByte;
    std::vector<std::string> duplicates;
};
ParsedJson ParseJson(std::string_view text);

namespace json_detail {

using Json = nlohmann::json;

template <class T>
concept Record = requires {
    T::jsonFields;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

// Where a value sits, as a chain up to the root; turned into text only when reporting an error.
struct Path {
    const Path* parent = nullptr;
    std::string_view key;
    std::size_t index = 0;
    bool isIndex = false;
};

std::string PathText(const Path& path);
bool Fail(const Path& path, std::string_view problem, std::string& error);

template <class T>
bool ReadValue(const Json& json, T& out, const Path& path, std::string& error);

template <Integer T>
bool ReadInteger(const Json& json, T& out, const Path& path, std::string& error) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            return Fail(path, "integer out of range", error);
        }
        out = static_cast<T>(value);
        return true;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (!std::in_range<T>(value)) {
            return Fail(path, "integer out of range", error);
        }
        out = static_cast<T>(value);
        return true;
    }
    return Fail(path, "expected an integer", error);
}

template <class T>
bool ReadRecord(const Json& json, T& out, const Path& path, std::string& error) {
    if (!json.is_object()) {
        return Fail(path, "expected an object", error);
    }
    return std::apply(
        [&](const auto&... field) {
            const auto readField = [&](const auto& f) {
                const auto found = json.find(f.name);
                if (found == json.end()) {
                    return true;
                }
                const Path child{&path, f.name};
                return ReadValue(*found, out.*(f.member), child, error);
            };
            return (readField(field) && ...);
        },
        T::jsonFields);
}

template <class T>
bool ReadValue(const Json& json, T& out, const Path& path, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            return Fail(path, "expected a boolean", error);
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (Integer<T>) {
        return ReadInteger(json, out, path, error);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(json, raw, path, error)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            return Fail(path, "expected a number", error);
        }
        const auto value = json.get<double>();
        if (value > static_cast<double>(std::numeric_limits<T>::max()) ||
            value < static_cast<double>(std::numeric_limits<T>::lowest())) {
            return Fail(path, "number out of range", error);
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            return Fail(path, "expected a string", error);
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            return Fail(path, "expected an array", error);
        }
        out.clear();
        out.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            const Path child{&path, {}, i, true};
            if (!ReadValue(json[i], element, child, error)) {
                return false;
            }
            out.push_back(std::move(element));
        }
        return true;
    } else if constexpr (Record<T>) {
        return ReadRecord(json, out, path, error);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read from JSON");
    }
}

}  // namespace json_detail

// The record read from `text`; none with `error` set when the text does not parse, the root is
// not an object or a value does not fit its field. `error` is cleared on success.
template <class T>
std::optional<T> ReadJson(std::string_view text, std::string& error) {
    static_assert(json_detail::Record<T>, "the root of a JSON text is read into a record");
    error.clear();
    const ParsedJson parsed = ParseJson(text);
    const json_detail::Json& json = parsed.value;
    if (parsed.errorByte) {
        error = "parse error at byte " + std::to_string(*parsed.errorByte);
        return std::nullopt;
    }
    T record{};
    if (!json_detail::ReadValue(json, record, json_detail::Path{}, error)) {
        return std::nullopt;
    }
    return record;
}

}  // namespace engine
