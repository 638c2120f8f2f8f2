/*
 * Keeps typed preference values in a map in memory and writes the whole map out as one JSON text
 * after a change. Loading parses the stored text key by key and turns defects in it into logged
 * warnings. A save takes the storage lock, merges in what another copy of the program wrote,
 * serializes the result and replaces the stored text. That merge is three-way: the text last read
 * or written is the common base, so it must move forward with each sync. Once the storage proves
 * unusable at load, saves and refreshes return at once.
 */
#include "engine/io/PreferenceStore.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/io/Json.hpp"
#include "engine/io/JsonReader.hpp"

namespace engine {
namespace {

// These names are written as the section keys and compared again on reading, so renaming one turns
// text already stored into an unknown section.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

// JSON has no NaN or infinity; these spellings keep such floats instead of turning them into
// null. A NaN comes back as the quiet NaN.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kNegativeInfinity = "-Infinity";

// StringRef keeps a pointer instead of copying the characters, which works here because the
// spellings are constants that live as long as the program.
Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return Json(rapidjson::StringRef(kNaN));
    }
    if (std::isinf(value)) {
        return Json(rapidjson::StringRef(value > 0 ? kInfinity : kNegativeInfinity));
    }
    // Widening is exact and the double is written in its shortest round-tripping form, so the
    // float reads back bit for bit.
    return Json(static_cast<double>(value));
}

// Accepts any JSON number, so a hand-written 3 reads as 3.0f, and the three special spellings
// matched exactly; other text gives none.
std::optional<float> FloatFromJson(const Json& value) {
    if (value.IsString()) {
        const std::string_view text = JsonStringOf(value);
        if (text == kNaN) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == kInfinity) {
            return std::numeric_limits<float>::infinity();
        }
        if (text == kNegativeInfinity) {
            return -std::numeric_limits<float>::infinity();
        }
        return std::nullopt;
    }
    if (!value.IsNumber()) {
        return std::nullopt;
    }
    const double number = value.GetDouble();
    // Checked before the cast, because converting a double outside the float range is undefined
    // behaviour. 1e39 is above the float maximum of about 3.4e38 and gives none.
    if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<int> IntFromJson(const Json& value) {
    // IsInt holds only for a whole number that fits 32 bits: 2147483647 is read, while 2147483648
    // and 1.5 are refused rather than cut down.
    if (!value.IsInt()) {
        return std::nullopt;
    }
    return value.GetInt();
}

std::optional<std::string> StringFromJson(const Json& value) {
    if (!value.IsString()) {
        return std::nullopt;
    }
    return std::string(JsonStringOf(value));
}

// The section name alone picks the type. The last branch takes every name that is not the int or
// float one, so the caller must have turned unknown sections away first.
std::optional<PreferenceValue> ValueFromJson(std::string_view section, const Json& value) {
    if (section == kIntSection) {
        if (auto number = IntFromJson(value)) {
            return *number;
        }
    } else if (section == kFloatSection) {
        if (auto number = FloatFromJson(value)) {
            return *number;
        }
    } else if (auto string = StringFromJson(value)) {
        return std::move(*string);
    }
    return std::nullopt;
}

// Strictly larger, so a tie keeps the value already held. Differing types, two texts and a
// comparison with NaN all give false, which leaves this copy's value in place.
bool IsLarger(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const int* number = std::get_if<int>(&a)) {
        return *number > std::get<int>(b);
    }
    if (const float* real = std::get_if<float>(&a)) {
        return *real > std::get<float>(b);
    }
    return false;
}

const char* SectionTypeName(std::string_view section) {
    if (section == kIntSection) {
        return "a 32-bit integer";
    }
    return section == kFloatSection ? "a float in range" : "a text";
}

}  // namespace

// Collects problems instead of stopping at the first, so good keys survive beside bad ones. An
// empty object is valid and gives no values and no problems.
PreferenceText ReadPreferenceText(std::string_view text) {
    PreferenceText result;
    ParsedJson whole = ParseJson(text);
    // A reference into `whole`, as are the members walked below, so `whole` has to stay alive
    // until the end of the function.
    const Json& root = whole.value;
    if (whole.errorByte || !root.IsObject()) {
        result.unreadable = true;
        // Load takes the front problem for its warning when the text is unreadable, so this path
        // must always add one.
        result.problems.push_back({{}, whole.errorByte ? "not valid JSON" : "not a JSON object"});
        return result;
    }
    // The later copy of a section or key may be a half-finished edit: the first one is read.
    for (const std::string& path : whole.duplicates) {
        result.problems.push_back({{}, "\"" + path + "\" appears twice; the first is read"});
    }
    std::set<std::string, std::less<>> twice;
    // In the order of their keys, as the problems have always been told.
    for (const JsonMember* sectionMember : SortedMembers(root)) {
        const std::string section(JsonStringOf(sectionMember->name));
        const Json& entries = sectionMember->value;
        if (section != kIntSection && section != kFloatSection && section != kStringSection) {
            result.problems.push_back({{}, "unknown section \"" + section + "\" is ignored"});
            // The skipped section is not in `values` and would vanish with the next save; the
            // problem recorded here is what makes the store keep the old text aside first.
            continue;
        }
        if (!entries.IsObject()) {
            result.problems.push_back({{}, "section \"" + section + "\" is not an object"});
            continue;
        }
        for (const JsonMember* entry : SortedMembers(entries)) {
            const std::string key(JsonStringOf(entry->name));
            std::optional<PreferenceValue> parsed = ValueFromJson(section, entry->value);
            if (!parsed) {
                result.problems.push_back(
                    {key, "its value in \"" + section + "\" is not " + SectionTypeName(section)});
            } else if (!result.values.emplace(key, std::move(*parsed)).second) {
                // emplace leaves the earlier value in place when the key is taken, so the key is
                // only noted here and removed after the loop. With "score" in both "float" and
                // "int", the float goes in first, the int is refused, and then neither remains.
                // Erasing at once would let a third section put the key back.
                twice.insert(key);
            }
        }
    }
    // Which of two typed values was meant cannot be told: neither is trusted.
    for (const std::string& key : twice) {
        result.values.erase(key);
        result.problems.push_back({key, "it appears in two sections"});
    }
    return result;
}

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceStorage> storage, DebugLog& log)
    : storage_(std::move(storage)), log_(log) {
    Load();
}

// Runs from the constructor and changes nothing in the storage: damaged text is only flagged for
// the first save to move aside.
void PreferenceStore::Load() {
    StoredPreferences stored = storage_->Read();
    if (stored.state == StoredPreferences::State::Unusable) {
        persistent_ = false;
        log_.LogWarning(storage_->Describe() + " cannot be used (" + stored.problem +
                        "); it is left as it is and saved values last only until the program ends");
        return;
    }
    if (stored.state == StoredPreferences::State::Absent) {
        // `syncedText_` stays empty, which stands for "nothing stored" when a later merge compares
        // it with the storage.
        return;
    }
    PreferenceText read = ReadPreferenceText(stored.text);
    values_ = std::move(read.values);
    // Kept even when the text was unreadable, so the next sync sees it as unchanged instead of as
    // another copy's write.
    syncedText_ = stored.text;
    // A single bad key is enough to set this: the next save writes only what was understood, and
    // the rest would be lost without the copy kept aside.
    corruptOnDisk_ = !read.problems.empty();
    if (read.unreadable) {
        log_.LogWarning("preferences in " + storage_->Describe() + " could not be read (" +
                        read.problems.front().what + "); starting with no saved values");
        return;
    }
    for (const PreferenceText::Problem& problem : read.problems) {
        if (problem.key.empty()) {
            log_.LogWarning("preferences in " + storage_->Describe() + ": " + problem.what);
            continue;
        }
        // Shares the set with WarnAboutValue, so a key reported here gives no second warning until
        // it is set or deleted.
        warnedKeys_.insert(problem.key);
        log_.LogWarning("saved value \"" + problem.key + "\" in " + storage_->Describe() +
                        " could not be read (" + problem.what + "); it reads as absent");
    }
}

void PreferenceStore::Save() {
    if (!persistent_) {
        return;
    }
    // Held until the function returns, so it covers the read, the merge and the write. Releasing
    // it earlier would let another copy write in between and have its values overwritten.
    const StorageLock lock = storage_->LockForUpdate();
    // Must come before the map is serialized, since it may change `values_` and may set
    // `corruptOnDisk_`, which is tested below.
    TakeOtherWrites();
    // Declared before the JSON values because its allocator owns their memory and has to outlive
    // them.
    JsonDocument document;
    JsonAllocator& allocator = document.GetAllocator();
    Json ints(rapidjson::kObjectType);
    Json floats(rapidjson::kObjectType);
    Json strings(rapidjson::kObjectType);
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            ints.AddMember(JsonString(key, allocator), Json(*number), allocator);
        } else if (const float* real = std::get_if<float>(&value)) {
            floats.AddMember(JsonString(key, allocator), FloatToJson(*real), allocator);
        } else {
            strings.AddMember(JsonString(key, allocator),
                              JsonString(std::get<std::string>(value), allocator), allocator);
        }
    }
    Json root(rapidjson::kObjectType);
    // AddMember moves its value, so `floats`, `ints` and `strings` are null afterwards and must be
    // complete by now. Empty sections are written too.
    root.AddMember(rapidjson::StringRef(kFloatSection), floats, allocator);
    root.AddMember(rapidjson::StringRef(kIntSection), ints, allocator);
    root.AddMember(rapidjson::StringRef(kStringSection), strings, allocator);
    if (corruptOnDisk_) {
        // Has to come before the write, which would otherwise replace the only copy of the damaged
        // text.
        storage_->KeepAsideCorrupt();
        corruptOnDisk_ = false;
        // Nothing is stored now; what was is no one's values to merge.
        syncedText_.reset();
    }
    // Text that came from outside may not be UTF-8: the writer replaces what is not.
    const std::string text = WriteJson(root);
    if (storage_->Write(text)) {
        lastWriteProblem_.reset();
        // Moved forward only on success. After a failed write the old base stays, so the unsaved
        // values still count as this copy's changes in the next merge.
        syncedText_ = text;
        return;
    }
    // A full or read-only disk fails every save alike: say so once, and again when the reason
    // changes.
    std::string problem = storage_->WriteProblem();
    // An empty optional differs from an empty string, so even a failure with no known reason is
    // logged the first time.
    if (lastWriteProblem_ == problem) {
        return;
    }
    log_.LogWarning("preferences could not be written to " + storage_->Describe() +
                    (problem.empty() ? std::string() : " (" + problem + ")") +
                    "; changes are kept only until the program ends");
    lastWriteProblem_ = std::move(problem);
}

// Callers hold the update lock. It changes only memory: the merged values reach the storage with
// the next write.
void PreferenceStore::TakeOtherWrites() {
    const StoredPreferences stored = storage_->Read();
    if (stored.state == StoredPreferences::State::Unusable) {
        return;
    }
    std::optional<std::string> text;
    if (stored.state == StoredPreferences::State::Present) {
        text = stored.text;
    }
    // The usual case when no other copy wrote. Absent storage equals an empty `syncedText_`, so a
    // store that was never written stops here too.
    if (text == syncedText_) {
        return;
    }
    // Storage that has gone absent reads as an empty object, so the merge treats each key of the
    // base as deleted by the other copy.
    PreferenceText read = ReadPreferenceText(text.value_or("{}"));
    // What cannot be read is no one's progress; this copy's values stand, and the text is kept
    // aside before it is replaced.
    if (read.unreadable || !read.problems.empty()) {
        corruptOnDisk_ = true;
    }
    if (!read.unreadable) {
        // What both copies started from: the text as this copy last read or wrote it.
        const PreferenceText base = ReadPreferenceText(syncedText_.value_or("{}"));
        Merge(read.values, base.values);
    }
    // Comes last because the base above is read from the old text. From here on the other copy's
    // text is the common start.
    syncedText_ = std::move(text);
}

// Goes through the keys of all three sides, with a null pointer for an absent key, so additions
// and deletions are settled like changed values.
void PreferenceStore::Merge(const Values& theirs, const Values& synced) {
    std::set<std::string, std::less<>> keys;
    for (const Values* values : std::initializer_list<const Values*>{&values_, &theirs, &synced}) {
        for (const auto& entry : *values) {
            keys.insert(entry.first);
        }
    }
    const auto valueOf = [](const auto& values, const std::string& key) -> const Value* {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    };
    const auto same = [](const Value* a, const Value* b) {
        return a == nullptr || b == nullptr ? a == b : *a == *b;
    };
    for (const std::string& key : keys) {
        const Value* mine = valueOf(values_, key);
        const Value* other = valueOf(theirs, key);
        const Value* base = valueOf(synced, key);
        // Nothing to take when the other copy left the key as it was, or when both sides already
        // agree.
        if (same(other, base) || same(mine, other)) {
            continue;
        }
        // Marked even when this copy's value wins: the mark says that another copy wrote the key,
        // not that the value here changed.
        changedElsewhere_.insert(key);
        const bool larger = largerKeys_.contains(key);
        // Under the larger rule a value gone is no progress, and only a number of the same type
        // is compared.
        const bool takeTheirs = !larger            ? same(mine, base)
                                : other == nullptr ? false
                                : mine == nullptr  ? true
                                                   : IsLarger(*other, *mine);
        if (!takeTheirs) {
            continue;
        }
        if (other == nullptr) {
            values_.erase(key);
        } else {
            values_.insert_or_assign(key, *other);
        }
    }
}

// Latest is the default and is stored as absence from `largerKeys_`. A rule affects only later
// merges, so it should be set before the first write or refresh.
void PreferenceStore::SetMergeRule(std::string_view key, MergeRule rule) {
    if (rule == MergeRule::Larger) {
        largerKeys_.insert(std::string(key));
    } else if (const auto found = largerKeys_.find(key); found != largerKeys_.end()) {
        largerKeys_.erase(found);
    }
}

void PreferenceStore::Refresh() {
    if (!persistent_) {
        return;
    }
    // A save that moves damaged text aside leaves the storage briefly empty before it writes.
    // Without the lock that gap would read as every key deleted.
    const StorageLock lock = storage_->LockForUpdate();
    TakeOtherWrites();
}

void PreferenceStore::AcknowledgeChange(std::string_view key) {
    if (const auto found = changedElsewhere_.find(key); found != changedElsewhere_.end()) {
        changedElsewhere_.erase(found);
    }
}

template <class T>
std::optional<T> PreferenceStore::Get(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

std::optional<int> PreferenceStore::GetInt(std::string_view key) const {
    return Get<int>(key);
}

std::optional<float> PreferenceStore::GetFloat(std::string_view key) const {
    return Get<float>(key);
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    return Get<std::string>(key);
}

// Changes the map first and saves second, so the merge sees the new value as this copy's change.
// Under the larger rule the save may still replace it: setting 12 while another copy stored 15
// leaves 15. An equal value is saved again as well.
void PreferenceStore::Set(std::string_view key, Value value) {
    if (const auto warned = warnedKeys_.find(key); warned != warnedKeys_.end()) {
        warnedKeys_.erase(warned);
    }
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    Save();
    // Whatever the save merged in for this key, the value is now this copy's.
    AcknowledgeChange(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // Done even when the key has no value, since an unreadable one reads as absent but still holds
    // its warning mark.
    if (const auto warned = warnedKeys_.find(key); warned != warnedKeys_.end()) {
        warnedKeys_.erase(warned);
    }
    const auto found = values_.find(key);
    // Deleting an absent key writes nothing.
    if (found != values_.end()) {
        values_.erase(found);
        Save();
    }
    AcknowledgeChange(key);
}

// The save still merges, so a key that another copy added since the last sync comes in and is
// marked as changed elsewhere. Merge rules are kept.
void PreferenceStore::DeleteAll() {
    values_.clear();
    warnedKeys_.clear();
    changedElsewhere_.clear();
    Save();
}

void PreferenceStore::WarnAboutValue(std::string_view key, std::string text) {
    if (warnedKeys_.insert(std::string(key)).second) {
        log_.LogWarning(std::move(text));
    }
}

}  // namespace engine
