// Saved values: level, high score and the interstitial pause, through a running headless engine.
#include "game/save/SaveManager.hpp"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/DebugLog.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "tests/support/TestEngine.hpp"

namespace engine {

// Failure messages show the moment as text rather than as raw bytes.
static void PrintTo(const LocalDateTime& moment, std::ostream* out) {
    *out << moment.ToText() << '.' << std::setfill('0') << std::setw(3) << moment.millisecond;
}

}  // namespace engine

namespace game {
namespace {

using engine::LocalDateTime;
using engine::LogLevel;

class SaveManagerTest : public testing::Test {
protected:
    engine::PreferenceStore& Prefs() { return test_.engine.Prefs(); }
    engine::DebugLog& Log() { return test_.engine.Log(); }

    std::vector<engine::LogLine> Warnings() {
        std::vector<engine::LogLine> warnings;
        for (const auto& line : Log().Lines()) {
            if (line.level == LogLevel::Warning) {
                warnings.push_back(line);
            }
        }
        return warnings;
    }

    TestEngine test_;
};

TEST_F(SaveManagerTest, FreshInstallReadsZeroAndNoPause) {
    const LocalDateTime now{2024, 5, 10, 12, 0, 30, 400};
    test_.platform.SetLocalNow(now);

    EXPECT_EQ(SaveManager::LoadLevel(), 0);
    EXPECT_EQ(SaveManager::LoadHighScore(), 0.0F);
    EXPECT_FALSE(SaveManager::SaveHighScore(0.0F));
    EXPECT_FALSE(Prefs().HasKey(SaveManager::KEY_HIGHSCORE));

    const LocalDateTime stop = SaveManager::LoadInterstitialStopTime();
    EXPECT_EQ(stop, now.TruncatedToSecond());
    EXPECT_LT(stop, now);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SaveManagerTest, LevelIsStoredAsAnIntegerUnderItsKey) {
    SaveManager::SaveLevel(5);
    SaveManager::AddLevel(1);
    SaveManager::AddLevel(1);
    EXPECT_EQ(SaveManager::LoadLevel(), 7);
    EXPECT_EQ(Prefs().GetInt("key_level"), 7);

    SaveManager::DeleteLevel();
    EXPECT_FALSE(Prefs().HasKey("key_level"));
    EXPECT_EQ(SaveManager::LoadLevel(), 0);
}

TEST_F(SaveManagerTest, OnlyAStrictlyGreaterScoreIsANewHighScore) {
    struct Case {
        float stored;
        float score;
        bool isNew;
        float after;
    };
    const Case cases[] = {
        {42.0F, 42.0F, false, 42.0F},
        {41.0F, 42.0F, true, 42.0F},
        {41.0F, 40.0F, false, 41.0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " then " << c.score);
        Prefs().SetFloat("key_highScore", c.stored);
        EXPECT_EQ(SaveManager::SaveHighScore(c.score), c.isNew);
        EXPECT_EQ(SaveManager::LoadHighScore(), c.after);
        EXPECT_EQ(Prefs().GetFloat("key_highScore"), c.after);
    }
    SaveManager::DeleteHighScore();
    EXPECT_FALSE(Prefs().HasKey("key_highScore"));
    EXPECT_TRUE(SaveManager::SaveHighScore(1.0F));
}

TEST_F(SaveManagerTest, DeletesRemoveTheirOwnKeyAndDeleteAllKeyRemovesEveryKey) {
    SaveManager::SaveLevel(3);
    SaveManager::SaveHighScore(10.0F);
    SaveManager::SaveInterstitialStopTime();
    Prefs().SetString("someone_else", "x");

    SaveManager::DeleteInterstitialStopTime();
    EXPECT_FALSE(Prefs().HasKey("key_interstitialstoptime"));
    EXPECT_TRUE(Prefs().HasKey("key_level"));
    EXPECT_TRUE(Prefs().HasKey("key_highScore"));

    SaveManager::DeleteAllKey();
    EXPECT_EQ(SaveManager::LoadLevel(), 0);
    EXPECT_FALSE(Prefs().HasKey("key_highScore"));
    EXPECT_FALSE(Prefs().HasKey("someone_else"));
}

TEST_F(SaveManagerTest, StopTimeIsThreeMinutesFromNowToTheSecond) {
    test_.platform.SetLocalNow(LocalDateTime{2024, 5, 10, 12, 0, 30, 400});
    Log().TakeLines();

    SaveManager::SaveInterstitialStopTime();

    const std::vector<engine::LogLine> expectedLog = {
        {LogLevel::Normal, "now 2024/05/10 12:00:30"},
        {LogLevel::Normal, "set 2024/05/10 12:03:30"},
    };
    EXPECT_EQ(Log().Lines(), expectedLog);
    EXPECT_EQ(Prefs().GetString("key_interstitialstoptime"), "2024/05/10 12:03:30");

    const LocalDateTime stop = SaveManager::LoadInterstitialStopTime();
    EXPECT_EQ(stop, (LocalDateTime{2024, 5, 10, 12, 3, 30, 0}));
    // Interstitials come back once the stop time is earlier than now.
    EXPECT_FALSE(stop < (LocalDateTime{2024, 5, 10, 12, 3, 29, 999}));
    EXPECT_FALSE(stop < (LocalDateTime{2024, 5, 10, 12, 3, 30, 0}));
    EXPECT_TRUE(stop < (LocalDateTime{2024, 5, 10, 12, 3, 30, 1}));
}

TEST_F(SaveManagerTest, StopTimeCarriesOverMidnight) {
    test_.platform.SetLocalNow(LocalDateTime{2023, 12, 31, 23, 58, 59, 0});
    SaveManager::SaveInterstitialStopTime();
    EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), (LocalDateTime{2024, 1, 1, 0, 1, 59, 0}));
}

TEST_F(SaveManagerTest, UnreadableStopTimeMeansNoPauseWithOneWarning) {
    const LocalDateTime now{2024, 5, 10, 12, 0, 30, 400};
    test_.platform.SetLocalNow(now);
    Prefs().SetString("key_interstitialstoptime", "10.05.2024 12:03:30");
    Log().TakeLines();

    EXPECT_EQ(SaveManager::LoadInterstitialStopTime(), now.TruncatedToSecond());
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].text.find("10.05.2024 12:03:30"), std::string::npos);
    EXPECT_NE(warnings[0].text.find("could not be read"), std::string::npos);
}

}  // namespace
}  // namespace game
