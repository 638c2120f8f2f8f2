// Saved values in the browser's storage: written at every save, and a browser that refuses
// writes (private mode, quota) leaves the values in memory with one warning for the session. A
// read that fails leaves the browser's copy alone; a text that does not read is kept aside
// before the first save replaces it.
#include "platform/web/BrowserPreferenceStorage.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStore.hpp"

namespace {

using platform::web::BrowserPreferenceStorage;
using platform::web::StorageCalls;

// A fake browser store: one stored text, a second key for a copy kept aside, and switches that
// make reading or writing fail.
struct FakeBrowser {
    // An empty optional stands for a browser with nothing saved yet, and read then gives a default
    // StoredPreferences; a failing read is switched on by readFails instead.
    std::optional<std::string> stored;
    std::optional<std::string> aside;
    // Refusal touches writes alone: the attempt is still counted and logged, but stored keeps its
    // earlier text.
    bool refuses = false;
    bool readFails = false;
    int writes = 0;
    std::vector<std::string> calls;

    // The three lambdas capture this, so the FakeBrowser has to outlive the stores built on it and
    // stay at its address. Calling Calls() again gives a second storage over the same text, which
    // is how the tests play a page reload.
    StorageCalls Calls() {
        StorageCalls result;
        result.read = [this]() -> engine::StoredPreferences {
            // Tested before stored, so a failed read is reported as Unusable even while a text is
            // there, and is not mistaken for an empty store.
            if (readFails) {
                return {engine::StoredPreferences::State::Unusable, {}, "the browser refused"};
            }
            if (!stored) {
                return {};
            }
            return {engine::StoredPreferences::State::Present, *stored, {}};
        };
        result.write = [this](std::string_view text) {
            // Counted ahead of the refusal, so writes is the number of attempts, not of successes.
            ++writes;
            calls.emplace_back("write");
            if (refuses) {
                return false;
            }
            stored = std::string(text);
            return true;
        };
        result.keepAside = [this]() {
            calls.emplace_back("keep aside");
            // Copies whatever is stored at this moment, so it saves the old text just when it runs
            // before the write that replaces it; calls records that order.
            aside = stored;
        };
        result.place = "IndexedDB";
        return result;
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
        engine::PreferenceStore store(std::make_unique<BrowserPreferenceStorage>(browser.Calls()),
                                      log);
        store.SetInt("key_level", 3);
        store.SetFloat("key_highScore", 120.0F);
        // Two setters gave two writes while the store is still alive, so saving does not wait for
        // its destructor.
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
    // Taken before the move, since storage is null afterwards; the object itself stays where it is
    // on the heap, and the reference holds as long as store keeps it.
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
    browser.refuses = false;
    // This one save carries key_level 4 as well, although that value was refused earlier: the
    // write hands over the whole text, not just the changed key.
    store.SetFloat("key_highScore", 9.0F);
    engine::PreferenceStore reloaded(std::make_unique<BrowserPreferenceStorage>(browser.Calls()),
                                     log);
    EXPECT_EQ(reloaded.GetInt("key_level"), 4);
    EXPECT_EQ(reloaded.GetFloat("key_highScore"), 9.0F);
}

TEST(BrowserPreferenceStorage, AReadThatFailsLeavesTheBrowsersCopyAloneForTheSession) {
    FakeBrowser browser;
    const std::string saved =
        R"({"int":{"key_level":7},"float":{"key_highScore":123},"string":{}})";
    browser.stored = saved;
    browser.readFails = true;
    engine::DebugLog log;
    {
        engine::PreferenceStore store(std::make_unique<BrowserPreferenceStorage>(browser.Calls()),
                                      log);
        EXPECT_EQ(store.GetInt("key_level"), std::nullopt);
        store.SetInt("key_level", 1);
        store.SetFloat("key_highScore", 5.0F);
        EXPECT_EQ(store.GetInt("key_level"), 1) << "the session's values live in memory";
    }
    // Both setters above ran without one attempt on the browser: after a failed read, a write
    // could replace the saved level 7 with a text holding the session's values alone.
    EXPECT_EQ(browser.writes, 0);
    EXPECT_EQ(browser.stored, saved);
    ASSERT_EQ(Warnings(log), 1U);
    EXPECT_NE(log.Lines().back().text.find("the browser's IndexedDB"), std::string::npos);

    browser.readFails = false;
    engine::PreferenceStore later(std::make_unique<BrowserPreferenceStorage>(browser.Calls()), log);
    EXPECT_EQ(later.GetInt("key_level"), 7);
    EXPECT_EQ(later.GetFloat("key_highScore"), 123.0F);
}

TEST(BrowserPreferenceStorage, ATextThatDoesNotReadIsKeptAsideBeforeTheFirstSave) {
    struct Case {
        const char* what;
        std::string text;
        // nullopt where nothing can be recovered. In the third case key_sound has a string among
        // the ints, and key_level beside it still reads as 7.
        std::optional<int> level;
    };
    const std::vector<Case> cases = {
        {"cut short", R"({"int":{"key_level":7},"float":{"key_high)", std::nullopt},
        {"not an object", "[1,2]", std::nullopt},
        {"one value of a wrong type", R"({"int":{"key_level":7,"key_sound":"on"}})", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeBrowser browser;
        browser.stored = c.text;
        engine::DebugLog log;
        engine::PreferenceStore store(std::make_unique<BrowserPreferenceStorage>(browser.Calls()),
                                      log);
        EXPECT_EQ(store.GetInt("key_level"), c.level);
        EXPECT_EQ(Warnings(log), 1U);
        store.SetFloat("key_highScore", 9.0F);
        store.SetFloat("key_highScore", 10.0F);
        // Still the original text after two saves, so the second save did not put the first one's
        // text aside.
        EXPECT_EQ(browser.aside, c.text);
        EXPECT_EQ(browser.calls, (std::vector<std::string>{"keep aside", "write", "write"}));
        engine::PreferenceStore reloaded(
            std::make_unique<BrowserPreferenceStorage>(browser.Calls()), log);
        EXPECT_EQ(reloaded.GetFloat("key_highScore"), 10.0F);
        // A recovered 7 has to survive the rewrite too: it was read at the start, so both saves
        // wrote it back with the score.
        EXPECT_EQ(reloaded.GetInt("key_level"), c.level);
    }
}

}  // namespace
