// Where the preference store keeps its serialized text: a file written atomically on native
// builds, memory in tests. A back-end with other storage (the browser's) adds one more subclass.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;

    // The whole stored text; none when nothing was ever stored.
    virtual std::optional<std::string> Read() = 0;
    // Replaces the stored text as one unit; false when it could not be stored.
    virtual bool Write(std::string_view text) = 0;
    // Moves an unreadable copy out of the way so that the next Write does not destroy it.
    virtual void KeepAsideCorrupt() = 0;
    // Names the storage in log messages.
    virtual std::string Describe() const = 0;
};

class FilePreferenceStorage final : public PreferenceStorage {
public:
    explicit FilePreferenceStorage(std::filesystem::path file);

    // A file that exists but cannot be read comes back as empty text, which is then treated
    // as corrupt rather than as "nothing stored" (that would overwrite it silently).
    std::optional<std::string> Read() override;
    // Writes `file.tmp`, syncs it and renames it over the file: a crash at any point leaves
    // either the old or the new text, never a torn file.
    bool Write(std::string_view text) override;
    // Renames the file to `file.bad`, replacing an older one.
    void KeepAsideCorrupt() override;
    std::string Describe() const override;

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path TempFile() const;
    std::filesystem::path CorruptFile() const;

private:
    std::filesystem::path file_;
};

class MemoryPreferenceStorage final : public PreferenceStorage {
public:
    explicit MemoryPreferenceStorage(std::optional<std::string> initial = std::nullopt)
        : text_(std::move(initial)) {}

    std::optional<std::string> Read() override { return text_; }
    bool Write(std::string_view text) override;
    void KeepAsideCorrupt() override;
    std::string Describe() const override { return "in-memory preferences"; }

    const std::optional<std::string>& Text() const { return text_; }
    const std::optional<std::string>& KeptAside() const { return keptAside_; }
    // Makes every later Write fail, as a full disk would.
    void SetWritesFail(bool fail) { writesFail_ = fail; }

private:
    std::optional<std::string> text_;
    std::optional<std::string> keptAside_;
    bool writesFail_ = false;
};

}  // namespace engine
