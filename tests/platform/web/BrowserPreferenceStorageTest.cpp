// Saved values in the browser's storage: written at every save, and a browser that refuses
// writes (private mode, quota) leaves the values in memory with one warning for the session.
#include "platform/web/BrowserPreferenceStorage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStore.hpp"

namespace {

using platform::web::BrowserPreferenceStorage;
using platform::web::StorageCalls;

// A fake localStorage: one stored text, and a switch that makes it throw on access.
struct FakeBrowser {
    std::optional<std::string> stored;
    bool refuses = false;
    int writes = 0;

    // The callbacks capture this, so the FakeBrowser must stay where it is and outlive every
    // storage built from them. A refusing browser reads as nullopt, the same answer as one that
    // has nothing stored yet.
    StorageCalls Calls() {
        return {[this]() { return refuses ? std::nullopt : stored; },
                [this](std::string_view text) {
                    // Counted before the refusal check, so writes is the number of attempts and
                    // not of successes.
                    ++writes;
                    if (refuses) {
                        return false;
                    }
                    stored = std::string(text);
                    return true;
                }};
    }
};

std::size_t Warnings(const engine::DebugLog& log) {
    std::size_t count = 0;
    for (const auto& line : log.Lines()) {
        count += line.level == engine::LogLevel::Warning ? 1 : 0;
    }
    return count;
}

TEST(BrowserPreferenceStorage, EverySaveIsWrittenAndReadBackByTheNextPage) {
    FakeBrowser browser;
    engine::DebugLog log;
    {
        // The count is checked while this store is still alive, so the two writes come from the
        // two Set calls and not from a flush at destruction. The block then ends the first page
        // before the second one reads.
        engine::PreferenceStore store(std::make_unique<BrowserPreferenceStorage>(browser.Calls()),
                                      log);
        store.SetInt("key_level", 3);
        store.SetFloat("key_highScore", 120.0F);
        EXPECT_EQ(browser.writes, 2);
    }
    engine::PreferenceStore reloaded(std::make_unique<BrowserPreferenceStorage>(browser.Calls()),
                                     log);
    EXPECT_EQ(reloaded.GetInt("key_level"), 3);
    EXPECT_EQ(reloaded.GetFloat("key_highScore"), 120.0F);
    EXPECT_EQ(Warnings(log), 0U);
}

TEST(BrowserPreferenceStorage, RefusingBrowserKeepsValuesInMemoryWithOneWarning) {
    FakeBrowser browser;
    browser.refuses = true;
    engine::DebugLog log;
    auto storage = std::make_unique<BrowserPreferenceStorage>(browser.Calls());
    // Taken before the move: the store becomes the owner, but the object stays at its address, so
    // Refused and Describe can still be asked for as long as the store lives.
    const BrowserPreferenceStorage& kept = *storage;
    engine::PreferenceStore store(std::move(storage), log);
    store.SetInt("key_level", 1);
    store.SetInt("key_level", 2);
    store.SetString("key_interstitialstoptime", "2026-12-24 10:00:00");
    EXPECT_EQ(store.GetInt("key_level"), 2);
    EXPECT_EQ(store.GetString("key_interstitialstoptime"), "2026-12-24 10:00:00");
    EXPECT_EQ(Warnings(log), 1U);
    EXPECT_EQ(browser.writes, 3) << "each save still tries the browser";
    EXPECT_TRUE(kept.Refused());
    EXPECT_NE(kept.Describe().find("memory"), std::string::npos);
}

TEST(BrowserPreferenceStorage, ABrowserThatAcceptsAgainGetsTheWholeText) {
    FakeBrowser browser;
    browser.refuses = true;
    engine::DebugLog log;
    engine::PreferenceStore store(std::make_unique<BrowserPreferenceStorage>(browser.Calls()), log);
    store.SetInt("key_level", 4);
    // The level set above was refused and so far lives only in memory. The next save has to carry
    // it along with the new score, otherwise the reloaded store would find no key_level.
    browser.refuses = false;
    store.SetFloat("key_highScore", 9.0F);
    engine::PreferenceStore reloaded(std::make_unique<BrowserPreferenceStorage>(browser.Calls()),
                                     log);
    EXPECT_EQ(reloaded.GetInt("key_level"), 4);
    EXPECT_EQ(reloaded.GetFloat("key_highScore"), 9.0F);
}

}  // namespace
