// The key-value preference store: integer, float and text values that survive restarts. Every
// change is written through at once as one JSON text, so nothing waits for a flush.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStorage.hpp"

namespace engine {

class PreferenceStore {
public:
    // Reads the storage once. Unreadable contents start the store empty with one warning; the
    // unreadable copy is kept aside just before the first write replaces it.
    PreferenceStore(std::unique_ptr<PreferenceStorage> storage, DebugLog& log);

    // A key holds one type: asking for another type reads as none.
    std::optional<int> GetInt(std::string_view key) const;
    std::optional<float> GetFloat(std::string_view key) const;
    std::optional<std::string> GetString(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const PreferenceStorage& Storage() const { return *storage_; }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    std::optional<T> Get(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Load();
    void Save();

    std::unique_ptr<PreferenceStorage> storage_;
    DebugLog& log_;
    std::map<std::string, Value, std::less<>> values_;
    bool corruptOnDisk_ = false;
};

}  // namespace engine
