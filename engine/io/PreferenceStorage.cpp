#include "engine/io/PreferenceStorage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine {
namespace {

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
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

}  // namespace

FilePreferenceStorage::FilePreferenceStorage(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path FilePreferenceStorage::TempFile() const {
    return WithSuffix(file_, ".tmp");
}

std::filesystem::path FilePreferenceStorage::CorruptFile() const {
    return WithSuffix(file_, ".bad");
}

std::optional<std::string> FilePreferenceStorage::Read() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        return std::string();
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::string();
    }
    return text;
}

bool FilePreferenceStorage::Write(std::string_view text) {
    std::error_code ec;
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
    }
    const std::filesystem::path temp = TempFile();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncFolder(folder);
    return true;
}

void FilePreferenceStorage::KeepAsideCorrupt() {
    std::error_code ec;
    std::filesystem::rename(file_, CorruptFile(), ec);
}

std::string FilePreferenceStorage::Describe() const {
    return "preference file " + file_.string();
}

bool MemoryPreferenceStorage::Write(std::string_view text) {
    if (writesFail_) {
        return false;
    }
    text_ = std::string(text);
    return true;
}

void MemoryPreferenceStorage::KeepAsideCorrupt() {
    if (text_) {
        keptAside_ = std::exchange(text_, std::nullopt);
    }
}

}  // namespace engine
