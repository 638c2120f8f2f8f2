// The one JSON library of the code base, RapidJSON, set up once: include it only through this
// header, so that every file agrees on its settings.
//
// A Json value moves when assigned (`a = b` leaves b null); copy with CopyFrom. Strings and
// members are allocated from the document that holds the tree.
#pragma once

#if defined(RAPIDJSON_VERSION_STRING)
#error "include RapidJSON through engine/io/Json.hpp only"
#endif

// Our readers check a value's kind before they read it, so a failed check is a misuse of the
// library, stopped with a message in the builds that test (every native one); the shipped browser
// build leaves the checks out (they cost 0.7 KB of its download).
#ifdef NDEBUG
#define RAPIDJSON_ASSERT(x) static_cast<void>(0)
#else
#include <cassert>
#define RAPIDJSON_ASSERT(x) assert(x)
#endif
// Text is parsed by ParseJson (JsonReader.hpp) only: it sets the parser's flags, converts numbers
// and bounds the depth of nesting.
#define RAPIDJSON_HAS_STDSTRING 1

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

using Json = rapidjson::Value;
using JsonDocument = rapidjson::Document;
using JsonAllocator = JsonDocument::AllocatorType;
using JsonMember = Json::Member;

// The text of a string value.
inline std::string_view JsonStringOf(const Json& value) {
    return {value.GetString(), value.GetStringLength()};
}

// A string value holding a copy of `text`.
inline Json JsonString(std::string_view text, JsonAllocator& allocator) {
    return Json(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

// A number value of any arithmetic type (the library's own constructors take only a few).
template <class T>
Json JsonNumber(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(static_cast<double>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else {
        return Json(static_cast<std::uint64_t>(value));
    }
}

// An array of strings.
Json JsonStrings(const std::vector<std::string>& texts, JsonAllocator& allocator);

// The member `key` of an object, or null when it has none; the first of a repeated key.
const Json* JsonFind(const Json& object, std::string_view key);
Json* JsonFind(Json& object, std::string_view key);

// Sets `key` of an object to `value`, replacing the value it had.
void JsonSet(Json& object, std::string_view key, Json value, JsonAllocator& allocator);

// The members of an object in the order of their keys (bytewise).
std::vector<const JsonMember*> SortedMembers(const Json& object);

enum class JsonKeyOrder : unsigned char { Sorted, AsAdded };

// The value as one JSON text without spaces. Bytes that are not UTF-8 are written as U+FFFD, and
// a NaN or infinity as null, so the text is always valid JSON.
std::string WriteJson(const Json& value, JsonKeyOrder order = JsonKeyOrder::Sorted);

}  // namespace engine
