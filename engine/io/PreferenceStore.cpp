#include "engine/io/PreferenceStore.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

// JSON has no NaN or infinity; these spellings keep such floats instead of turning them into
// null. A NaN comes back as the quiet NaN.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kNegativeInfinity = "-Infinity";

Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return kNaN;
    }
    if (std::isinf(value)) {
        return value > 0 ? kInfinity : kNegativeInfinity;
    }
    // Widening is exact and the double is written in its shortest round-tripping form, so the
    // float reads back bit for bit.
    return static_cast<double>(value);
}

std::optional<float> FloatFromJson(const Json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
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
    if (!value.is_number()) {
        return std::nullopt;
    }
    const auto number = value.get<double>();
    if (std::abs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

std::optional<int> IntFromJson(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<std::string> StringFromJson(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

// Reads the whole text or nothing: a half-understood store is as untrustworthy as garbage. The
// result names the first problem found.
template <class Map>
std::optional<std::string> ParseStore(const std::string& text, Map& values) {
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        return "not valid JSON";
    }
    if (!root.is_object()) {
        return "not a JSON object";
    }
    for (const auto& [section, entries] : root.items()) {
        if (section != kIntSection && section != kFloatSection && section != kStringSection) {
            return "unknown section \"" + section + "\"";
        }
        if (!entries.is_object()) {
            return "section \"" + section + "\" is not an object";
        }
        for (const auto& [key, value] : entries.items()) {
            std::optional<typename Map::mapped_type> parsed;
            if (section == kIntSection) {
                if (auto number = IntFromJson(value)) {
                    parsed = *number;
                }
            } else if (section == kFloatSection) {
                if (auto number = FloatFromJson(value)) {
                    parsed = *number;
                }
            } else if (auto string = StringFromJson(value)) {
                parsed = std::move(*string);
            }
            if (!parsed) {
                return "bad value for \"" + key + "\" in section \"" + section + "\"";
            }
            if (!values.emplace(key, std::move(*parsed)).second) {
                return "key \"" + key + "\" appears in two sections";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceStorage> storage, DebugLog& log)
    : storage_(std::move(storage)), log_(log) {
    Load();
}

void PreferenceStore::Load() {
    const std::optional<std::string> text = storage_->Read();
    if (!text) {
        return;
    }
    if (const auto problem = ParseStore(*text, values_)) {
        values_.clear();
        corruptOnDisk_ = true;
        log_.LogWarning("preferences in " + storage_->Describe() + " could not be read (" +
                        *problem + "); starting with no saved values");
    }
}

void PreferenceStore::Save() {
    Json root = {{kIntSection, Json::object()},
                 {kFloatSection, Json::object()},
                 {kStringSection, Json::object()}};
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            root[kIntSection][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            root[kFloatSection][key] = FloatToJson(*real);
        } else {
            root[kStringSection][key] = std::get<std::string>(value);
        }
    }
    if (corruptOnDisk_) {
        storage_->KeepAsideCorrupt();
        corruptOnDisk_ = false;
    }
    // Replacing invalid UTF-8 keeps dump() from throwing on text that came from outside.
    const std::string text = root.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (!storage_->Write(text)) {
        log_.LogWarning("preferences could not be written to " + storage_->Describe() +
                        "; the change is kept only until the program ends");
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

void PreferenceStore::Set(std::string_view key, Value value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        found->second = std::move(value);
    }
    Save();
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
    const auto found = values_.find(key);
    if (found == values_.end()) {
        return;
    }
    values_.erase(found);
    Save();
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    Save();
}

}  // namespace engine
