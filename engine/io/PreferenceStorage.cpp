/*
 * Keeps one preference text in a file, or in memory behind the same calls. A write goes to a temp
 * file beside the target, is synced, and then renamed over it, so the target's name leads to the
 * old text or the new one and not to a half-written mix. Symbolic links are resolved first, and
 * the temp, lock and set-aside names all derive from the resolved path. Read and Write do not take
 * the lock themselves: a caller that reads, changes and writes back holds the result of
 * LockForUpdate throughout.
 */
#include "engine/io/PreferenceStorage.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::string_view kLockSuffix = ".lock";
constexpr std::string_view kCorruptInfix = ".bad.";
// More links than this is a loop; the path is then used as it stands.
constexpr int kMaxLinkHops = 40;

// A single write may take only part of the text, so the loop drops what was taken and goes on with
// the rest. On failure errno is still that of the write, for the caller to report.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure only weakens that guarantee, so it is ignored.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

StoredPreferences Unusable(std::string problem) {
    return {StoredPreferences::State::Unusable, {}, std::move(problem)};
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string NotRegularProblem(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a directory";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO";
    }
    return "it is not a regular file";
}

// The number N of a name "<base>.bad.N", or none.
std::optional<std::uint64_t> CorruptCopyNumber(std::string_view name, std::string_view base) {
    // With base "prefs", "prefs.bad.12" gives 12, while "prefs.bad.", "prefs.bad.12x" and a number
    // too large for 64 bits give none.
    if (!name.starts_with(base) || !name.substr(base.size()).starts_with(kCorruptInfix)) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(base.size() + kCorruptInfix.size());
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

std::vector<std::pair<std::uint64_t, fs::path>> NumberedCorruptCopies(const fs::path& target) {
    std::vector<std::pair<std::uint64_t, fs::path>> copies;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string base = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (const auto number = CorruptCopyNumber(it->path().filename().string(), base)) {
            // Built on the target's own parent path, so that a bare target name yields bare names
            // without "./".
            copies.emplace_back(*number, target.parent_path() / it->path().filename());
        }
    }
    // Sorted by number, not by name, so that copy 10 comes after copy 9 and the oldest is in
    // front. A folder that cannot be listed gives an empty list.
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace

StorageLock::~StorageLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // releases the flock
    }
}

StorageLock& StorageLock::operator=(StorageLock&& other) noexcept {
    // Without this test, self-assignment would close the descriptor and then go on holding its
    // number. In a real move the old lock is released first, and the source is left with -1 so
    // that its destructor releases nothing.
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FilePreferenceStorage::FilePreferenceStorage(fs::path file, OpenForRead openForRead)
    : file_(std::move(file)), openForRead_(std::move(openForRead)) {
    // A function passed in must behave like open, returning a negative value with errno set on
    // failure, since Read relies on both.
    if (!openForRead_) {
        openForRead_ = [](const char* path, int flags) { return ::open(path, flags); };
    }
}

// Follows links by hand because a rename onto a link would replace the link itself, not the file
// it names. A link to a file that does not exist yet resolves to that file's path, so Write
// creates it there.
fs::path FilePreferenceStorage::TargetFile() const {
    fs::path path = file_;
    std::error_code ec;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        if (!fs::is_symlink(fs::symlink_status(path, ec))) {
            return path;
        }
        const fs::path link = fs::read_symlink(path, ec);
        if (ec) {
            return path;
        }
        // A relative link counts from the folder that holds it: "/a/prefs" linking to "../b/prefs"
        // becomes "/a/../b/prefs".
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return file_;
}

fs::path FilePreferenceStorage::TempFile() const {
    return WithSuffix(TargetFile(), kTempSuffix);
}

std::vector<fs::path> FilePreferenceStorage::CorruptFiles() const {
    std::vector<fs::path> files;
    for (auto& [number, path] : NumberedCorruptCopies(TargetFile())) {
        files.push_back(std::move(path));
    }
    return files;
}

StoredPreferences FilePreferenceStorage::Read() {
    std::error_code ec;
    const fs::path temp = TempFile();
    // A completed write leaves no temp file, as the rename takes it away, so a leftover is
    // dropped. The status is that of the name itself: a link or folder of this name stays.
    if (fs::is_regular_file(fs::symlink_status(temp, ec))) {
        fs::remove(temp, ec);
    }
    // Non-blocking, so that a FIFO at the path opens at once instead of waiting for a writer.
    const int fd = openForRead_(TargetFile().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A file that does not exist gives the default result; other failures to open are reported
        // as Unusable.
        if (error == ENOENT) {
            return {};
        }
        return Unusable("it cannot be opened: " + ErrnoText(error));
    }
    struct stat info {};
    // Checks the open descriptor instead of the path, so the answer concerns the very file read
    // below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string problem = NotRegularProblem(info.st_mode);
        ::close(fd);
        return Unusable(problem);
    }
    StoredPreferences stored{StoredPreferences::State::Present, {}, {}};
    std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            // Saved before close, which may change errno.
            const int error = errno;
            ::close(fd);
            return Unusable("it cannot be read: " + ErrnoText(error));
        }
        if (count == 0) {
            break;
        }
        stored.text.append(buffer.data(), static_cast<std::size_t>(count));
    }
    ::close(fd);
    return stored;
}

bool FilePreferenceStorage::Write(std::string_view text) {
    std::error_code ec;
    const fs::path target = TargetFile();
    const fs::path folder = target.parent_path();
    if (!folder.empty()) {
        // The error is not looked at here: if the folder is still absent, opening the temp file
        // fails and reports it.
        fs::create_directories(folder, ec);
    }
    const fs::path temp = WithSuffix(target, kTempSuffix);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return FailWrite(temp.filename().string() + " cannot be created: " + ErrnoText(errno));
    }
    // The sync must come before the rename; otherwise a crash could leave the new name on data
    // that never reached the disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Taken before close, which may set errno again.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // If the writing succeeded, it was close that failed and errno is its own; otherwise the
        // saved value tells the cause.
        const int error = written ? errno : writeError;
        fs::remove(temp, ec);
        return FailWrite(temp.filename().string() + " cannot be written: " + ErrnoText(error));
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // Copied first, because the remove below overwrites ec.
        const std::string problem = ec.message();
        fs::remove(temp, ec);
        return FailWrite(temp.filename().string() + " cannot replace the file: " + problem);
    }
    SyncFolder(folder);
    writeProblem_.clear();
    return true;
}

// Returns false in every case, so that Write can record the problem and fail in one statement.
bool FilePreferenceStorage::FailWrite(std::string problem) {
    writeProblem_ = std::move(problem);
    return false;
}

StorageLock FilePreferenceStorage::LockForUpdate() {
    const fs::path target = TargetFile();
    std::error_code ec;
    if (!target.parent_path().empty()) {
        fs::create_directories(target.parent_path(), ec);
    }
    // The lock sits on a file of its own because Write replaces the target: a lock on the target
    // would stay with the old file, and the next process would lock the new one. The lock file is
    // left in place afterwards.
    const int fd =
        ::open(WithSuffix(target, kLockSuffix).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {};
    }
    // Waits until the present holder lets go; a signal only restarts the wait.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return {};
        }
    }
    return StorageLock(fd);
}

void FilePreferenceStorage::KeepAsideCorrupt() {
    const fs::path target = TargetFile();
    auto copies = NumberedCorruptCopies(target);
    // Counts on from the highest number, not from the number of copies: with 3, 4 and 7 present
    // the next is 8, so no listed copy is overwritten.
    const std::uint64_t next = copies.empty() ? 1 : copies.back().first + 1;
    const fs::path copy = WithSuffix(target, std::string(kCorruptInfix) + std::to_string(next));
    std::error_code ec;
    fs::rename(target, copy, ec);
    if (ec) {
        return;
    }
    copies.emplace_back(next, copy);
    // Deletes from the front, the lowest number first. This is reached only after a successful
    // rename, so a failed one costs no older copy.
    while (copies.size() > kKeptCorruptCopies) {
        fs::remove(copies.front().second, ec);
        copies.erase(copies.begin());
    }
}

std::string FilePreferenceStorage::Describe() const {
    // Names the path as configured, not the file a link leads to.
    return "preference file " + file_.string();
}

StoredPreferences MemoryPreferenceStorage::Read() {
    if (!text_) {
        return {};
    }
    return {StoredPreferences::State::Present, *text_, {}};
}

bool MemoryPreferenceStorage::Write(std::string_view text) {
    // A refused write leaves the earlier text in place.
    if (writesFail_) {
        return false;
    }
    text_ = std::string(text);
    return true;
}

void MemoryPreferenceStorage::KeepAsideCorrupt() {
    if (text_) {
        // Leaves no text behind, so the next Read gives the default result, as after the file's
        // rename. Only the latest text is kept aside.
        keptAside_ = std::exchange(text_, std::nullopt);
    }
}

}  // namespace engine
