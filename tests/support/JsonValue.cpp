/*
 * Gives tests a JSON value that is a handle: a shared pointer to a document and a pointer to one
 * node inside it. A value that owns its tree points at the document's root, while lookups and
 * iteration return handles that share the document and point further in, so a write through them
 * reaches the original tree. Copies are built with the allocator of the document that receives
 * them, so no node depends on another document's memory. Most requests that don't fit the value's
 * kind report a test failure and return a neutral result, so the test runs on.
 */
#include "support/JsonValue.hpp"

#include <gtest/gtest.h>

#include "engine/io/JsonReader.hpp"

namespace testing_support {
namespace {

using engine::Json;

std::shared_ptr<engine::JsonDocument> NewDocument() {
    return std::make_shared<engine::JsonDocument>();
}

// What a const lookup that finds nothing views: a null no one writes to.
JsonValue NullView();

}  // namespace

// value_ takes its address from document_, which is declared first and so is initialised first.
// The document is itself the root node.
JsonValue::JsonValue() : document_(NewDocument()), value_(document_.get()) {}

JsonValue::JsonValue(std::string_view text) : JsonValue() {
    *value_ = engine::JsonString(text, Allocator());
}

// The list becomes an object only if it is non-empty and each element is an array of two that
// starts with a text. {{"a", 1}, {"b", 2}} gives {"a":1,"b":2}, while {"a", 1} gives an array of
// two, and so does {{"a", 1}, 2}. With a repeated key the last value wins, because the second
// write finds the member already there.
JsonValue::JsonValue(std::initializer_list<JsonValue> elements) : JsonValue() {
    bool pairs = true;
    for (const JsonValue& element : elements) {
        pairs = pairs && element.is_array() && element.size() == 2 && element[0].is_string();
    }
    value_->SetArray();
    if (pairs && elements.size() > 0) {
        value_->SetObject();
    }
    for (const JsonValue& element : elements) {
        if (pairs && elements.size() > 0) {
            (*this)[element[0].GetString()] = element[1];
        } else {
            push_back(element);
        }
    }
}

JsonValue::JsonValue(const JsonValue& other) : JsonValue() {
    value_->CopyFrom(*other.value_, Allocator());
}

// Writes into the node this handle points at and does not rebind the handle. The copy is finished
// before the node is overwritten because `other` may be a view inside it, as in `v = v["a"]`.
JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        Json copy;
        copy.CopyFrom(*other.value_, Allocator());
        *value_ = std::move(copy);
    }
    return *this;
}

// Copies rather than taking over the other handle: in `game["score"] = 40` the left side is a
// temporary view, and rebinding it would leave `game` unchanged.
JsonValue& JsonValue::operator=(JsonValue&& other) {
    return *this = static_cast<const JsonValue&>(other);
}

// Stays an array even when the elements look like members: {{"a", 1}} gives [["a",1]] here, not an
// object.
JsonValue JsonValue::Array(std::initializer_list<JsonValue> elements) {
    JsonValue array;
    array.value_->SetArray();
    for (const JsonValue& element : elements) {
        array.push_back(element);
    }
    return array;
}

JsonValue JsonValue::Object() {
    JsonValue object;
    object.value_->SetObject();
    return object;
}

JsonValue JsonValue::Parse(std::string_view text) {
    engine::ParsedJson parsed = engine::ParseJson(text);
    EXPECT_FALSE(parsed.errorByte.has_value())
        << "not JSON at byte " << parsed.errorByte.value_or(0) << ": " << text;
    // The parsed document is moved into the one `value` already holds, so the root keeps its
    // address and value_ still points at it.
    JsonValue value;
    *value.document_ = std::move(parsed.value);
    return value;
}

JsonValue JsonValue::parse(std::istream& in) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(text);
}

std::partial_ordering operator<=>(const JsonValue& a, const JsonValue& b) {
    if (a.is_number() && b.is_number()) {
        // Whole numbers are compared as integers because a double cannot tell 9007199254740993
        // from 9007199254740992. Mixed or larger numbers fall back to double.
        if (a.is_number_integer() && b.is_number_integer() && a.value_->IsInt64() &&
            b.value_->IsInt64()) {
            return a.value_->GetInt64() <=> b.value_->GetInt64();
        }
        return a.value_->GetDouble() <=> b.value_->GetDouble();
    }
    if (a.is_string() && b.is_string()) {
        return engine::JsonStringOf(*a.value_) <=> engine::JsonStringOf(*b.value_);
    }
    return std::partial_ordering::unordered;
}

// Only null is turned into an object. Another kind fails the test but is still returned, so the
// caller has to check the kind again.
engine::Json& JsonValue::MakeObject() {
    if (value_->IsNull()) {
        value_->SetObject();
    }
    EXPECT_TRUE(value_->IsObject()) << dump() << " is no object";
    return *value_;
}

// On a null `v`, `v["a"]["b"] = 1` makes `v` an object, adds "a" as null, turns that into an
// object too and ends as {"a":{"b":1}}.
JsonValue JsonValue::operator[](std::string_view key) {
    Json& object = MakeObject();
    if (!object.IsObject()) {
        return NullView();
    }
    if (Json* found = engine::JsonFind(object, key)) {
        return {document_, found};
    }
    object.AddMember(engine::JsonString(key, Allocator()), Json(), Allocator());
    return {document_, &(object.MemberEnd() - 1)->value};
}

// Adds nothing and reports no failure for a missing key. A member that is found comes back as a
// view, so assigning to it still edits this tree.
JsonValue JsonValue::operator[](std::string_view key) const {
    if (Json* found = engine::JsonFind(*value_, key)) {
        return {document_, found};
    }
    return NullView();
}

JsonValue JsonValue::operator[](std::size_t index) {
    if (value_->IsNull()) {
        value_->SetArray();
    }
    if (!value_->IsArray()) {
        ADD_FAILURE() << dump() << " is no array";
        return NullView();
    }
    // With 2 elements and index 4, three nulls are added. The address is taken only afterwards,
    // since growing may move the elements.
    while (value_->Size() <= index) {
        value_->PushBack(Json(), Allocator());
    }
    return {document_, &(*value_)[static_cast<rapidjson::SizeType>(index)]};
}

JsonValue JsonValue::operator[](std::size_t index) const {
    if (!value_->IsArray() || index >= value_->Size()) {
        ADD_FAILURE() << "no element " << index << " in " << dump();
        return NullView();
    }
    return {document_, &(*value_)[static_cast<rapidjson::SizeType>(index)]};
}

std::size_t JsonValue::size() const {
    if (value_->IsArray()) {
        return value_->Size();
    }
    if (value_->IsObject()) {
        return value_->MemberCount();
    }
    return value_->IsNull() ? 0 : 1;
}

bool JsonValue::contains(std::string_view key) const {
    return engine::JsonFind(*value_, key) != nullptr;
}

// A member that is found is returned as a view into this value, `otherwise` as an independent
// copy.
JsonValue JsonValue::value(std::string_view key, JsonValue otherwise) const {
    return contains(key) ? JsonValue((*this)[key]) : otherwise;
}

void JsonValue::push_back(const JsonValue& element) {
    if (value_->IsNull()) {
        value_->SetArray();
    }
    if (!value_->IsArray()) {
        ADD_FAILURE() << dump() << " is no array";
        return;
    }
    // Copied before the array grows, since `element` may be a view into this same array.
    Json copy;
    copy.CopyFrom(*element.value_, Allocator());
    value_->PushBack(copy, Allocator());
}

// A missing key or a value that is no object is passed over silently, unlike an index out of
// range. Later members move down one place and keep their order.
void JsonValue::erase(std::string_view key) {
    if (!value_->IsObject()) {
        return;
    }
    const Json& object = *value_;
    for (rapidjson::SizeType i = 0; i < object.MemberCount(); ++i) {
        if (engine::JsonStringOf(object.MemberBegin()[i].name) == key) {
            value_->EraseMember(value_->MemberBegin() + i);
            return;
        }
    }
}

void JsonValue::erase(std::size_t index) {
    if (!value_->IsArray() || index >= value_->Size()) {
        ADD_FAILURE() << "no element " << index << " to erase in " << dump();
        return;
    }
    value_->Erase(value_->Begin() + index);
}

std::vector<std::pair<std::string, JsonValue>> JsonValue::items() const {
    std::vector<std::pair<std::string, JsonValue>> members;
    if (value_->IsObject()) {
        for (const engine::JsonMember* member : engine::SortedMembers(*value_)) {
            members.emplace_back(std::string(engine::JsonStringOf(member->name)),
                                 JsonValue(document_, const_cast<Json*>(&member->value)));
        }
    }
    return members;
}

JsonValue JsonValue::Iterator::operator*() const {
    const Json& container = *owner_->value_;
    if (container.IsObject()) {
        // The members are sorted anew at each dereference, so index_ counts in key order, not in
        // stored order.
        const engine::JsonMember* member = engine::SortedMembers(container)[index_];
        return {owner_->document_, const_cast<Json*>(&member->value)};
    }
    return {owner_->document_,
            const_cast<Json*>(&container[static_cast<rapidjson::SizeType>(index_)])};
}

bool JsonValue::GetBool() const {
    if (!value_->IsBool()) {
        ADD_FAILURE() << dump() << " is no boolean";
        return false;
    }
    return value_->GetBool();
}

// A number above the signed range wraps: 18446744073709551615 gives -1. A number stored as a
// double, such as 3.0, is refused.
long long JsonValue::GetInteger() const {
    if (value_->IsInt64()) {
        return value_->GetInt64();
    }
    if (value_->IsUint64()) {
        return static_cast<long long>(value_->GetUint64());
    }
    ADD_FAILURE() << dump() << " is no integer";
    return 0;
}

double JsonValue::GetDouble() const {
    if (!value_->IsNumber()) {
        ADD_FAILURE() << dump() << " is no number";
        return 0;
    }
    return value_->GetDouble();
}

std::string JsonValue::GetString() const {
    if (!value_->IsString()) {
        ADD_FAILURE() << dump() << " is no string";
        return {};
    }
    return std::string(engine::JsonStringOf(*value_));
}

namespace {

JsonValue NullView() {
    // A fresh null each time, so that writing to it changes nothing that is looked at.
    return JsonValue();
}

}  // namespace

}  // namespace testing_support
