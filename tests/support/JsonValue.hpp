// A JSON value for tests to read snapshots, saved files and logs with, and to edit them: the
// engine's own parser and writer (engine/io/Json.hpp) under a value type that reads like the
// expectations it is compared with.
//
// A copy is deep. What operator[] and iteration give is a view into the value it came from, so
// that `game["score"] = 40` edits `game`; a view stays valid while its container keeps its size.
#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/Json.hpp"

namespace testing_support {

class JsonValue {
public:
    JsonValue();
    JsonValue(std::nullptr_t) : JsonValue() {}
    JsonValue(const char* text) : JsonValue(std::string_view(text)) {}
    JsonValue(const std::string& text) : JsonValue(std::string_view(text)) {}
    JsonValue(std::string_view text);
    template <class T>
    requires std::is_arithmetic_v<T> JsonValue(T number) : JsonValue() {
        *value_ = engine::JsonNumber(number);
    }
    template <class T>
    requires std::is_enum_v<T> JsonValue(T value)
        : JsonValue(static_cast<std::underlying_type_t<T>>(value)) {}
    template <std::ranges::range R>
    requires(!std::is_convertible_v<R, std::string_view> &&
             !std::is_same_v<std::remove_cvref_t<R>, JsonValue>) JsonValue(const R& elements)
        : JsonValue(Array()) {
        for (const auto& element : elements) {
            push_back(JsonValue(element));
        }
    }
    // An object when every element is a pair of a text and a value, else an array.
    JsonValue(std::initializer_list<JsonValue> elements);

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept = default;
    // Sets the value this one is (or views) to a copy of `other`.
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other);
    ~JsonValue() = default;

    static JsonValue Array(std::initializer_list<JsonValue> elements = {});
    static JsonValue Object();
    // The parsed text; a test fails when it is not JSON (the value is then null).
    static JsonValue Parse(std::string_view text);
    // The same in the spelling of the tests that were written against another library.
    static JsonValue array(std::initializer_list<JsonValue> elements = {}) {
        return Array(elements);
    }
    static JsonValue object() { return Object(); }
    static JsonValue parse(std::string_view text) { return Parse(text); }
    static JsonValue parse(std::istream& in);

    // The member `key`; a missing one is added as null (as a null value becomes an object).
    JsonValue operator[](std::string_view key);
    JsonValue operator[](const char* key) { return (*this)[std::string_view(key)]; }
    // The member, or null.
    JsonValue operator[](std::string_view key) const;
    JsonValue operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // The element; an array is filled up with nulls to reach it.
    JsonValue operator[](std::size_t index);
    JsonValue operator[](int index) { return (*this)[static_cast<std::size_t>(index)]; }
    JsonValue operator[](std::size_t index) const;
    JsonValue operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }

    bool is_null() const { return value_->IsNull(); }
    bool is_boolean() const { return value_->IsBool(); }
    bool is_number() const { return value_->IsNumber(); }
    bool is_number_integer() const { return value_->IsInt64() || value_->IsUint64(); }
    bool is_string() const { return value_->IsString(); }
    bool is_array() const { return value_->IsArray(); }
    bool is_object() const { return value_->IsObject(); }

    // Elements of an array, members of an object, 0 for null and 1 for any other value.
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    bool contains(std::string_view key) const;
    std::size_t count(std::string_view key) const { return contains(key) ? 1 : 0; }
    // The member's value, or `otherwise` when there is none.
    JsonValue value(std::string_view key, JsonValue otherwise) const;

    void push_back(const JsonValue& element);
    void erase(std::string_view key);
    void erase(std::size_t index);

    // The value as T; a test fails when it is of another kind.
    template <class T>
    T get() const {
        if constexpr (std::is_same_v<T, bool>) {
            return GetBool();
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(GetInteger());
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(GetDouble());
        } else if constexpr (std::is_same_v<T, std::string>) {
            return GetString();
        } else {
            T elements;
            for (const JsonValue& element : *this) {
                elements.push_back(element.get<typename T::value_type>());
            }
            return elements;
        }
    }
    explicit operator bool() const { return GetBool(); }
    explicit operator std::string() const { return GetString(); }

    // Each member's key and value, in the order of the keys.
    std::vector<std::pair<std::string, JsonValue>> items() const;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = JsonValue;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JsonValue;
        Iterator() = default;
        Iterator(const JsonValue& owner, std::size_t index) : owner_(&owner), index_(index) {}
        JsonValue operator*() const;
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        const JsonValue* owner_ = nullptr;
        std::size_t index_ = 0;
    };
    // The elements of an array, or the values of an object in the order of their keys.
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, is_array() || is_object() ? size() : 0}; }

    std::string dump() const { return engine::WriteJson(*value_); }

    friend bool operator==(const JsonValue& a, const JsonValue& b) {
        return *a.value_ == *b.value_;
    }
    // Numbers by value and texts bytewise; anything else is unordered.
    friend std::partial_ordering operator<=>(const JsonValue& a, const JsonValue& b);
    friend std::ostream& operator<<(std::ostream& out, const JsonValue& value) {
        return out << value.dump();
    }

private:
    // A view of `value`, inside the tree `document` holds.
    JsonValue(std::shared_ptr<engine::JsonDocument> document, engine::Json* value)
        : document_(std::move(document)), value_(value) {}

    bool GetBool() const;
    long long GetInteger() const;
    double GetDouble() const;
    std::string GetString() const;
    engine::JsonAllocator& Allocator() const { return document_->GetAllocator(); }
    engine::Json& MakeObject();

    std::shared_ptr<engine::JsonDocument> document_;
    engine::Json* value_;
};

}  // namespace testing_support
