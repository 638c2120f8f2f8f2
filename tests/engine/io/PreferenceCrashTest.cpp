// Crash injection: a child process saves the preference store again and again and is killed
// (SIGKILL) at a random moment, a thousand times over; after every kill the store must read
// back, without a warning, with the values of the save under way or of the one before it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStorage.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "tests/support/TempFolder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 1000;
constexpr int kLevel = 7;
constexpr float kHighScore = 123.0F;
// Kills land anywhere in this window after the child's first save began; one save takes well
// under it, so the kills spread over every step of a save.
constexpr int kMaxDelayMicroseconds = 1500;

// A few kilobytes that name their generation throughout, so a torn or mixed file shows.
std::string Payload(std::int64_t generation) {
    const std::string word = std::to_string(generation) + ";";
    std::string payload;
    while (payload.size() < 4096) {
        payload += word;
    }
    return payload;
}

// Kills hit a save sooner where syncing costs nothing; a kill tests the same either way, since
// the page cache outlives the process.
fs::path FastFolder() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
               ? fs::path("/dev/shm")
               : fs::path(testing::TempDir());
}

std::int64_t Generation(const std::string& payload) {
    return std::stoll(payload.substr(0, payload.find(';')));
}

void WriteNumber(int fd, std::int64_t number) {
    if (::write(fd, &number, sizeof number) != static_cast<ssize_t>(sizeof number)) {
        ::_exit(3);
    }
}

// The child: announce each save before it starts (+k) and after it has returned (-k).
[[noreturn]] void SaveForever(const fs::path& file, int announce) {
    ::alarm(20);  // never outlives a parent that failed to kill it
    DebugLog log;
    PreferenceStore store(std::make_unique<FilePreferenceStorage>(file), log);
    const std::int64_t start = Generation(store.GetString("payload").value_or("0;"));
    for (std::int64_t k = start + 1;; ++k) {
        WriteNumber(announce, k);
        store.SetString("payload", Payload(k));
        WriteNumber(announce, -k);
    }
}

struct Announced {
    std::int64_t started = 0;
    std::int64_t finished = 0;
};

void ReadAnnouncement(int fd, Announced& announced, bool& ended) {
    std::int64_t number = 0;
    const ssize_t count = ::read(fd, &number, sizeof number);
    if (count != static_cast<ssize_t>(sizeof number)) {
        ended = true;
        return;
    }
    (number > 0 ? announced.started : announced.finished) = number > 0 ? number : -number;
}

TEST(PreferenceCrashTest, AKillDuringASaveLeavesTheOldOrTheNewValues) {
    const testing_support::TempFolder folder("prefs-crash", FastFolder());
    const fs::path file = folder.Path() / "settings" / "prefs.json";
    {
        DebugLog log;
        PreferenceStore store(std::make_unique<FilePreferenceStorage>(file), log);
        store.SetInt("key_level", kLevel);
        store.SetFloat("key_highScore", kHighScore);
        store.SetString("payload", Payload(0));
    }

    const std::uint32_t seed = 20261224;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);
    int oldValues = 0;
    int newValues = 0;
    int staleTemporaries = 0;
    const auto begin = std::chrono::steady_clock::now();

    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(file, fds[1]);
        }
        ::close(fds[1]);
        Announced announced;
        bool ended = false;
        ReadAnnouncement(fds[0], announced, ended);
        ASSERT_FALSE(ended) << "the child never began a save";
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        while (!ended) {
            ReadAnnouncement(fds[0], announced, ended);
        }
        ::close(fds[0]);

        const FilePreferenceStorage names(file);
        staleTemporaries += fs::exists(names.TempFile()) ? 1 : 0;
        DebugLog log;
        PreferenceStore store(std::make_unique<FilePreferenceStorage>(file), log);
        ASSERT_TRUE(log.Lines().empty()) << "kill " << kill << ": " << log.Lines()[0].text;
        EXPECT_FALSE(fs::exists(names.TempFile()));
        ASSERT_EQ(store.GetInt("key_level"), kLevel);
        ASSERT_EQ(store.GetFloat("key_highScore"), kHighScore);
        const std::optional<std::string> payload = store.GetString("payload");
        ASSERT_TRUE(payload.has_value());
        if (*payload == Payload(announced.started)) {
            ++newValues;
        } else {
            // A save that had returned before the kill is never lost.
            ASSERT_LT(announced.finished, announced.started) << "kill " << kill;
            ASSERT_EQ(*payload, Payload(announced.started - 1)) << "kill " << kill;
            ++oldValues;
        }
    }

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - begin);
    std::cout << "crash injection: " << kKills << " kills (seed " << seed << ", " << folder.Path()
              << "): " << oldValues << " read back the old values, " << newValues
              << " the new ones; " << staleTemporaries
              << " stale temporary files removed at start-up; " << elapsed.count() << " ms\n";
}

}  // namespace
}  // namespace engine
