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

// How a value that this copy and another copy of the program both changed since they last met
// is settled. Either way a value only one of them changed keeps that change.
enum class MergeRule {
    Latest,  // the copy writing now wins
    Larger,  // the larger number wins: progress never goes backwards
};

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

    // Another copy of the program may share the storage (a second window, a second tab). Every
    // write first takes what the others wrote since this copy last read or wrote, key by key;
    // Refresh takes it without writing.
    void SetMergeRule(std::string_view key, MergeRule rule);
    void Refresh();
    // Whether another copy has written `key` since this one last set, deleted or acknowledged
    // it: whether the value is still this copy's own.
    bool ChangedElsewhere(std::string_view key) const { return changedElsewhere_.contains(key); }
    void AcknowledgeChange(std::string_view key);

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
    // Reads the storage again and merges what another copy wrote since the last sync.
    void TakeOtherWrites();
    using Values = std::map<std::string, Value, std::less<>>;
    // `synced`: the values both copies started from.
    void Merge(const Values& theirs, const Values& synced);

    std::unique_ptr<PreferenceStorage> storage_;
    DebugLog& log_;
    std::map<std::string, Value, std::less<>> values_;
    // The stored text as this copy last read or wrote it: what both copies started from, so
    // that a merge can tell who changed what.
    std::optional<std::string> syncedText_;
    std::set<std::string, std::less<>> largerKeys_;
    std::set<std::string, std::less<>> changedElsewhere_;
    std::set<std::string, std::less<>> warnedKeys_;
    bool corruptOnDisk_ = false;
    bool persistent_ = true;
    // Why the last save failed, while saves keep failing; none after one succeeds.
    std::optional<std::string> lastWriteProblem_;
};

}  // namespace engine
