/*
 * Builds, searches and prints RapidJSON values. WriteJson walks a tree recursively through
 * WriteValue, which sends strings and keys through WriteText, integers through WriteInteger and
 * the rest straight to RapidJSON's writer, all ending in one std::string. Sorted output takes its
 * member order from SortedMembers, at each level of nesting. JsonSet relies on JsonFind to choose
 * between replacing a member and adding one.
 */
#include "engine/io/Json.hpp"

#include <rapidjson/writer.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/DecimalText.hpp"

namespace engine {
namespace {

// Appends to a std::string, as RapidJSON's writer wants its output.
struct StringOutput {
    using Ch = char;
    std::string& text;
    void Put(char c) { text.push_back(c); }
    // Nothing to do, since Put has already stored each character in the string.
    void Flush() {}
};

using Writer = rapidjson::Writer<StringOutput>;

// The length of the well-formed UTF-8 sequence at the start of `text`, or of its longest
// beginning that could still have been one (at least 1) with `ok` false.
std::size_t Utf8Sequence(std::string_view text, bool& ok) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    ok = true;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range allowed for the next byte. Only the second byte's range depends on the lead; the
    // loop widens it to 0x80..0xBF for the later ones.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be an overlong form.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        // After 0xED a second byte above 0x9F would encode a surrogate, which UTF-8 forbids.
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // The same limits for four bytes: below 0x90 after 0xF0 is overlong, and above 0x8F after
        // 0xF4 lies past U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        ok = false;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // The offending byte isn't counted, so it is read afresh as a possible lead. For E2 82 41
        // this returns 2: the first two bytes become one U+FFFD and the 41 survives as "A".
        if (i >= text.size() || byte(i) < low || byte(i) > high) {
            ok = false;
            return i;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// The text with each ill-formed part replaced by U+FFFD.
void WriteText(std::string_view text, Writer& writer, bool isKey) {
    std::string replaced;
    bool wellFormed = true;
    for (std::size_t at = 0; at < text.size();) {
        bool ok = true;
        const std::size_t length = Utf8Sequence(text.substr(at), ok);
        if (ok && wellFormed) {
            at += length;
            continue;
        }
        // Well-formed text is never copied. At the first bad part the good beginning is copied
        // once, and from then on every part is appended to the copy.
        if (wellFormed) {
            replaced.assign(text.substr(0, at));
            wellFormed = false;
        }
        replaced += ok ? text.substr(at, length) : std::string_view("\xEF\xBF\xBD");
        at += length;
    }
    const std::string_view out = wellFormed ? text : std::string_view(replaced);
    const auto size = static_cast<rapidjson::SizeType>(out.size());
    if (isKey) {
        writer.Key(out.data(), size);
    } else {
        writer.String(out.data(), size);
    }
}

// The digits of an integer value through our digit loop, a small part of the size of the
// writer's unrolled one.
void WriteInteger(const Json& value, Writer& writer) {
    // RapidJSON marks every non-negative integer as Uint64, so one that isn't must be negative.
    const bool negative = !value.IsUint64();
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude of 2^63
    // has no signed counterpart. For -5 the cast gives 2^64 - 5, and 0 minus that wraps to 5.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value.GetInt64()) : value.GetUint64();
    std::string digits;
    AppendPadded(digits, magnitude, negative, 0);
    // Passing the digits through the writer, not straight to the string, lets it put the comma or
    // colon before them.
    writer.RawValue(digits.data(), digits.size(), rapidjson::kNumberType);
}

void WriteValue(const Json& value, Writer& writer, JsonKeyOrder order) {
    switch (value.GetType()) {
        case rapidjson::kNullType:
            writer.Null();
            break;
        case rapidjson::kFalseType:
        case rapidjson::kTrueType:
            writer.Bool(value.GetBool());
            break;
        case rapidjson::kStringType:
            WriteText(JsonStringOf(value), writer, false);
            break;
        case rapidjson::kNumberType:
            // Integers are tested first, since going through a double would lose digits above
            // 2^53.
            if (value.IsUint64() || value.IsInt64()) {
                WriteInteger(value, writer);
            } else if (std::isfinite(value.GetDouble())) {
                writer.Double(value.GetDouble());
            } else {
                writer.Null();
            }
            break;
        case rapidjson::kArrayType:
            writer.StartArray();
            for (const Json& element : value.GetArray()) {
                WriteValue(element, writer, order);
            }
            writer.EndArray();
            break;
        case rapidjson::kObjectType:
            writer.StartObject();
            if (order == JsonKeyOrder::Sorted) {
                for (const JsonMember* member : SortedMembers(value)) {
                    WriteText(JsonStringOf(member->name), writer, true);
                    WriteValue(member->value, writer, order);
                }
            } else {
                for (const JsonMember& member : value.GetObject()) {
                    WriteText(JsonStringOf(member.name), writer, true);
                    WriteValue(member.value, writer, order);
                }
            }
            writer.EndObject();
            break;
    }
}

}  // namespace

Json JsonStrings(const std::vector<std::string>& texts, JsonAllocator& allocator) {
    Json array(rapidjson::kArrayType);
    array.Reserve(static_cast<rapidjson::SizeType>(texts.size()), allocator);
    for (const std::string& text : texts) {
        array.PushBack(JsonString(text, allocator), allocator);
    }
    return array;
}

// A linear search that compares lengths and bytes. A value that isn't an object has no members to
// walk and gives null.
const Json* JsonFind(const Json& object, std::string_view key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    for (const JsonMember& member : object.GetObject()) {
        if (JsonStringOf(member.name) == key) {
            return &member.value;
        }
    }
    return nullptr;
}

Json* JsonFind(Json& object, std::string_view key) {
    // The cast to const selects the other overload; without it this one would call itself forever.
    // Casting the result back is sound because the caller's object isn't const.
    return const_cast<Json*>(JsonFind(static_cast<const Json&>(object), key));
}

// The object must really be one, as AddMember requires. The key's text is copied into the
// allocator, but the value is moved in with whatever memory it refers to, so that memory must live
// as long as the tree.
void JsonSet(Json& object, std::string_view key, Json value, JsonAllocator& allocator) {
    if (Json* found = JsonFind(object, key)) {
        *found = std::move(value);
        return;
    }
    object.AddMember(JsonString(key, allocator), std::move(value), allocator);
}

// The pointers lead into the object itself, so they hold only until its members are added, removed
// or moved.
std::vector<const JsonMember*> SortedMembers(const Json& object) {
    std::vector<const JsonMember*> members;
    members.reserve(object.MemberCount());
    // Objects hold tens of keys: an insertion sort is quick enough and a fraction of the code of
    // the library's sorts.
    for (const JsonMember& member : object.GetObject()) {
        members.push_back(&member);
        // Moves the new member left past larger keys: with b and c in place, a swaps with c, then
        // with b. The strict comparison leaves repeated keys in the order they were added.
        for (std::size_t i = members.size() - 1;
             i > 0 && JsonStringOf(members[i]->name) < JsonStringOf(members[i - 1]->name); --i) {
            std::swap(members[i], members[i - 1]);
        }
    }
    return members;
}

std::string WriteJson(const Json& value, JsonKeyOrder order) {
    std::string text;
    // Holds a reference to the string, which is therefore declared first and outlives it.
    StringOutput output{text};
    Writer writer(output);
    WriteValue(value, writer, order);
    return text;
}

}  // namespace engine
