// Where the preference store keeps its serialized text: a file written atomically on native
// builds, memory in tests. A back-end with other storage (the browser's) adds one more subclass.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What a storage held when it was read.
struct StoredPreferences {
    enum class State {
        Absent,    // nothing was ever stored
        Present,   // `text` is the whole stored text
        Unusable,  // something is there but cannot be read; `problem` says why
    };
    State state = State::Absent;
    std::string text;
    std::string problem;
};

// Holds another copy of the program off the storage while one reads, merges and writes it;
// released when it goes. An empty one holds nothing.
class StorageLock {
public:
    StorageLock() = default;
    explicit StorageLock(int fd) : fd_(fd) {}
    ~StorageLock();
    StorageLock(StorageLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    StorageLock& operator=(StorageLock&& other) noexcept;
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;

private:
    int fd_ = -1;
};

class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;

    // Taken around every read-modify-write, so that two copies of the program never interleave
    // theirs. Storage that one program alone sees needs none.
    virtual StorageLock LockForUpdate() { return {}; }

    virtual StoredPreferences Read() = 0;
    // Replaces the stored text as one unit; false when it could not be stored.
    virtual bool Write(std::string_view text) = 0;
    // Why the last Write failed, in the system's words where it gave any; empty when unknown.
    virtual std::string WriteProblem() const { return {}; }
    // Moves an unreadable copy out of the way so that the next Write does not destroy it.
    virtual void KeepAsideCorrupt() = 0;
    // Names the storage in log messages.
    virtual std::string Describe() const = 0;
};

class FilePreferenceStorage final : public PreferenceStorage {
public:
    // Opens a path for reading the way ::open does: a descriptor, or -1 with errno set. Tests
    // replace it to fail the way a protected file does, also when they run as root.
    using OpenForRead = std::function<int(const char* path, int flags)>;

    static constexpr std::size_t kKeptCorruptCopies = 5;

    explicit FilePreferenceStorage(std::filesystem::path file, OpenForRead openForRead = {});

    // Removes a temporary file left by a save that was killed half-way, then reads the file.
    // Anything at the path that is not a readable regular file (a directory, a FIFO, a file
    // without read permission) is Unusable: it must neither block nor be replaced.
    StoredPreferences Read() override;
    // Writes a temporary file beside the real file, syncs it and renames it over the real file:
    // a crash at any point leaves either the old or the new text, never a torn file. A symbolic
    // link at the path is followed, so the link stays and its target gets the new text.
    bool Write(std::string_view text) override;
    std::string WriteProblem() const override { return writeProblem_; }
    // An advisory lock (flock) on `<file>.lock` beside the file's target; nothing when the lock
    // file cannot be made (the update then runs unguarded, as it did before there were two).
    StorageLock LockForUpdate() override;
    // Renames the file to the next numbered `.bad.N` copy and keeps only the newest
    // kKeptCorruptCopies of them.
    void KeepAsideCorrupt() override;
    std::string Describe() const override;

    const std::filesystem::path& File() const { return file_; }
    // The file the text really lives in: the path with symbolic links followed.
    std::filesystem::path TargetFile() const;
    std::filesystem::path TempFile() const;
    // The kept corrupt copies, oldest first.
    std::vector<std::filesystem::path> CorruptFiles() const;

private:
    bool FailWrite(std::string problem);

    std::filesystem::path file_;
    OpenForRead openForRead_;
    std::string writeProblem_;
};

class MemoryPreferenceStorage final : public PreferenceStorage {
public:
    explicit MemoryPreferenceStorage(std::optional<std::string> initial = std::nullopt)
        : text_(std::move(initial)) {}

    StoredPreferences Read() override;
    bool Write(std::string_view text) override;
    std::string WriteProblem() const override { return writesFail_ ? failure_ : std::string(); }
    void KeepAsideCorrupt() override;
    std::string Describe() const override { return "in-memory preferences"; }

    const std::optional<std::string>& Text() const { return text_; }
    const std::optional<std::string>& KeptAside() const { return keptAside_; }
    // Makes every later Write fail, as a full disk would, for the reason given.
    void SetWritesFail(bool fail, std::string reason = "writes are refused") {
        writesFail_ = fail;
        failure_ = std::move(reason);
    }

private:
    std::optional<std::string> text_;
    std::optional<std::string> keptAside_;
    bool writesFail_ = false;
    std::string failure_;
};

}  // namespace engine
