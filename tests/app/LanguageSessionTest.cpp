// The game in the device's language: the menu and a stage's result read in it, English when the
// device asks for it, and a language the player chose wins over the device's next time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SimDriver.hpp"
#include "engine/io/PreferenceStore.hpp"
#include "game/rules/CalendarDate.hpp"
#include "game/shared/Translator.hpp"
#include "support/JsonValue.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using namespace sim_driver;

// Starts from the shared simulator options and changes only the device language; the tests add a
// date, a clock or a preference file to the copy they get back.
sim::SimOptions InLanguage(const std::string& code) {
    sim::SimOptions options = Sim::Options();
    options.lang = code;
    return options;
}

// One language's expected texts. Whole texts are compared, except the last two: they are matched
// as the start and the end of the result text, so the score between them is left open.
struct Shown {
    const char* lang;
    const char* stageButton;
    const char* endlessButton;
    const char* caption;
    const char* failTitle;
    const char* retry;
    const char* scoreWord;  // the result's first line, before the number
    const char* stalemate;  // its last line
};

TEST(LanguageSession, TheMenuAndAStagesResultShowTheDevicesLanguage) {
    const std::vector<Shown> cases{
        {"en", "Stage", "Endless", "Stage 1: target 30", "Fail...", "Retry", "Score ", "Stalemate"},
        {"de", "Stufen", "Endlos", "Stufe 1: Ziel 30", "Verloren...", "Nochmal", "Punkte ", "Patt"},
        {"ja", "ステージ", "エンドレス", "ステージ1: 目標30", "失敗...", "リトライ", "スコア ",
         "手詰まり"},
        {"ru", "Этапы", "Бесконечно", "Этап 1: цель 30", "Неудача...", "Заново", "Очки ",
         "Нет ходов"},
    };
    for (const Shown& expected : cases) {
        SCOPED_TRACE(expected.lang);
        // Each row needs a session of its own, because it ends on the result screen and the next
        // one starts from the menu.
        Sim sim(InLanguage(expected.lang));
        sim.Run("step 5");
        const json menu = sim.State();
        // The state names a language only when it is not English, so for "en" the missing key is
        // the thing to check.
        if (std::string(expected.lang) == "en") {
            EXPECT_FALSE(menu.contains("lang"));
        } else {
            EXPECT_EQ(menu["lang"], expected.lang);
        }
        EXPECT_EQ(menu["texts"]["StageModeButtonText"], expected.stageButton);
        EXPECT_EQ(menu["texts"]["EndlessModeButtonText"], expected.endlessButton);
        EXPECT_EQ(menu["texts"]["StageCaptionText"], expected.caption);

        sim.Run("tap StageModeButton");
        sim.Run("wait 0.5");
        sim.Run("step");
        // No move left: the first release ends the game.
        sim.Arrange(0, Bar(PANEL_TYPE::_1, PANEL_TYPE::_2, PANEL_TYPE::_1), FixedField());
        sim.Run("drag 0 14");
        // The result does not come with the last drop: the game stays in PLAY for a moment first,
        // and the wait has to outlast that.
        sim.Run("wait 1.0");
        const json result = sim.State();
        ASSERT_EQ(result["sequence"], "RESULT");
        EXPECT_EQ(result["texts"]["StageEndTitleText"], expected.failTitle);
        EXPECT_EQ(result["texts"]["StageEndButtonText"], expected.retry);
        const auto lines = result["texts"]["ResultText"].get<std::string>();
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "starts with" test.
        EXPECT_EQ(lines.rfind(expected.scoreWord, 0), 0U) << lines;
        // The line break is part of the match, so the reason must stand on a line of its own at
        // the end.
        EXPECT_TRUE(lines.ends_with(std::string("\n") + expected.stalemate)) << lines;
    }
}

// The records screen and a daily game's header, each a text of its own in every language: the
// header's day in the language's short form.
TEST(LanguageSession, TheRecordsAndTheDailyHeaderShowTheDevicesLanguage) {
    struct Case {
        const char* lang;
        const char* recordsButton;
        const char* playedHead;
        const char* stagesCleared;
        const char* back;
        const char* header;
    };
    const std::vector<Case> cases{
        {"en", "Records", "Played", "Stages cleared: 0", "Back", "Daily Jan 20"},
        {"de", "Rekorde", "Gespielt", "Stufen geschafft: 0", "Zurück", "Rätsel vom 20. Jan."},
        {"ja", "記録", "プレイ", "クリアしたステージ: 0", "戻る", "デイリー 1月20日"},
        {"ru", "Рекорды", "Сыграно", "Этапов пройдено: 0", "Назад", "Задача 20 янв."},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.lang);
        sim::SimOptions options = InLanguage(expected.lang);
        // A fixed day lets the header be written out in the table: 20 January becomes "Jan 20" in
        // English and "20. Jan." in German, which tests the order as well as the month's short
        // form.
        options.date = game::CalendarDate{2027, 1, 20};
        options.gameClock = true;
        Sim sim(options);
        sim.Run("step 5");
        EXPECT_EQ(sim.State()["texts"]["RecordsButtonText"], expected.recordsButton);
        sim.Run("tap RecordsButton");
        sim.Run("step");
        const json records = sim.State();
        // The screen's title uses the same word as the button that opens it, so one expected text
        // serves both.
        EXPECT_EQ(records["texts"]["RecordsTitleText"], expected.recordsButton);
        EXPECT_EQ(records["texts"]["RecordsPlayedHeadText"], expected.playedHead);
        EXPECT_EQ(records["texts"]["RecordsStagesClearedText"], expected.stagesCleared);
        EXPECT_EQ(records["texts"]["RecordsBackButtonText"], expected.back);
        // The daily button is on the menu, so the records screen has to be left first.
        sim.Run("tap RecordsBackButton");
        sim.Run("step");

        sim.Run("tap DailyModeButton");
        sim.Run("wait 0.5");
        sim.Run("step");
        const auto header = sim.State()["texts"]["ScoreText"].get<std::string>();
        // Only the first line is the header. Without a line break, find gives npos and substr
        // keeps the whole text.
        EXPECT_EQ(header.substr(0, header.find('\n')), expected.header);
    }
}

TEST(LanguageSession, TheSavedChoiceWinsOverTheDevicesLanguage) {
    const testing_support::TempFolder folder("language");
    sim::SimOptions options = InLanguage("de");
    options.prefsFile = folder.Path() / "prefs.json";
    {
        // This session ends with the block, before the next one opens the same file, so the choice
        // can reach the second session only through that file.
        Sim sim(options);
        sim.Run("step 5");
        EXPECT_EQ(sim.State()["lang"], "de");
        ASSERT_TRUE(game::ChooseLanguage(sim.session.Engine(), "ja"));
        // An unknown code is refused, and the "ja" read by the second session shows that the
        // refusal left the earlier choice alone.
        EXPECT_FALSE(game::ChooseLanguage(sim.session.Engine(), "xx"));
    }
    // The options still ask for "de", so Japanese here can only come from the saved choice.
    Sim again(options);
    again.Run("step 5");
    const json menu = again.State();
    EXPECT_EQ(menu["lang"], "ja");
    EXPECT_EQ(menu["texts"]["StageModeButtonText"], "ステージ");
}

TEST(LanguageSession, TheLanguageButtonCyclesEveryLanguageInItsOwnNameAndIsRemembered) {
    const testing_support::TempFolder folder("language-button");
    sim::SimOptions options = InLanguage("ru");
    options.prefsFile = folder.Path() / "prefs.json";
    {
        Sim sim(options);
        sim.Run("step 5");
        // From the device's language through every other one and back to it.
        std::size_t at = 6;
        // The walk starts from a fixed index, so a reordered language table stops the test here
        // instead of failing at every later step.
        ASSERT_EQ(game::kLanguages[at].code, "ru");
        // The bound is inclusive: with N languages the loop checks N + 1 menus, the device's
        // language first and again after N taps. The last tap then moves one further, from index 6
        // to the one after it, so the saved choice differs from the device's.
        for (std::size_t tap = 0; tap <= game::kLanguages.size(); ++tap) {
            const game::Language& language = game::kLanguages[at];
            const json menu = sim.State();
            SCOPED_TRACE(std::string(language.code));
            EXPECT_EQ(menu["texts"]["LanguageButtonText"], language.name);
            // A missing key stands for English, hence the default.
            EXPECT_EQ(menu.value("lang", "en"), language.code);
            // The expected label comes from the session's own translator, which shows that the
            // menu was redrawn after the switch; the fixed words at the end of the test check the
            // translation itself.
            EXPECT_EQ(menu["texts"]["StageModeButtonText"],
                      game::Tr(sim.session.Engine())(game::texts::kStageMode));
            sim.Run("tap LanguageButton");
            sim.Run("step 3");
            sim.Run("wait 1.0");
            at = (at + 1) % game::kLanguages.size();
        }
        EXPECT_EQ(sim.State()["lang"], "tr") << "one past the device's, after a whole round";
        // Checks the stored preference as well as the shown state, since the next session has only
        // the file to go by.
        EXPECT_EQ(sim.session.Engine().Prefs().GetString(game::KEY_LANGUAGE), "tr");
    }
    // The choice wins over the device's language at the next start.
    Sim again(options);
    again.Run("step 5");
    const json menu = again.State();
    EXPECT_EQ(menu["lang"], "tr");
    EXPECT_EQ(menu["texts"]["LanguageButtonText"], "Türkçe");
    EXPECT_EQ(menu["texts"]["StageModeButtonText"], "Bölüm");
}

}  // namespace
