// The key-value preference store: integer, float and text values that survive restarts. Every
// change is written through at once as one JSON text, so nothing waits for a flush.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStorage.hpp"

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;

// A stored text read key by key: one bad value costs only that key.
struct PreferenceText {
    struct Problem {
        std::string key;  // empty when the problem is not one key's (an unknown section)
        std::string what;
    };
    std::map<std::string, PreferenceValue, std::less<>> values;
    std::vector<Problem> problems;
    // The text as a whole is no store (not JSON, not an object): nothing in it was read, and
    // `problems` holds the one reason.
    bool unreadable = false;
};

// Pure and total on any bytes, so that it can be fuzzed on its own.
PreferenceText ReadPreferenceText(std::string_view text);

class PreferenceStore {
public:
    // Reads the storage once. Each unreadable value (or a text that is no store at all) gives
    // one warning and reads as absent; the damaged copy is kept aside just before the first
    // write replaces it. A storage that cannot be used at all gives one warning, and then the
    // values live in memory for the session and the storage is never written.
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

    // A warning about the saved value of `key`, logged once until that key is set or deleted,
    // so that a value read every frame does not flood the log.
    void WarnAboutValue(std::string_view key, std::string text);

    // False when the storage could not be used: changes then last only for the session.
    bool Persistent() const { return persistent_; }
    const PreferenceStorage& Storage() const { return *storage_; }

private:
    using Value = PreferenceValue;

    template <class T>
    std::optional<T> Get(std::string_view key) const;
    void Set(std::string_view key, Value value);
    void Load();
    void Save();

    std::unique_ptr<PreferenceStorage> storage_;
    DebugLog& log_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> warnedKeys_;
    bool corruptOnDisk_ = false;
    bool persistent_ = true;
    // Why the last save failed, while saves keep failing; none after one succeeds.
    std::optional<std::string> lastWriteProblem_;
};

}  // namespace engine
