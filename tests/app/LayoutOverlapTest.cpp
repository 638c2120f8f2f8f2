// Nothing a player must read overlaps, on tall, very tall, squarish and landscape screens: the
// shown texts, buttons, tray slots, field, banner, result panel and advert windows, read from
// the drawn frame in every state where they show together. A panel or window that covers an
// object whole hides it on purpose; one that covers only part of it cuts it. Every button a
// thumb is meant to hit is at least 44 CSS pixels on each side, with room between buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "app/ContinueDriver.hpp"
#include "app/SimDriver.hpp"
#include "app/inspect/GameSnapshot.hpp"
#include "app/inspect/ShownRects.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/io/LocalDateTime.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/play/PuzzleBehaviour.hpp"
#include "game/rules/DailyPuzzle.hpp"
#include "game/rules/DailyReplay.hpp"
#include "game/save/Records.hpp"
#include "game/shared/DailyToday.hpp"
#include "game/shared/Phrases.hpp"
#include "game/shared/Texts.hpp"
#include "game/shared/Translator.hpp"
#include "support/JsonValue.hpp"

namespace {

using namespace sim_driver;

struct Aspect {
    const char* name;
    engine::Vec2i screen;
    // Device pixels per CSS pixel of the device this shape stands for, for the thumb check.
    float pixelRatio;
    // Pixels per density-independent pixel the platform reports: the banner's size follows. A
    // desktop window's is 1, though its buttons are held to a phone's thumb.
    float density = 1.0F;
};

void PrintTo(const Aspect& aspect, std::ostream* out) {
    *out << aspect.name;
}

// Phones 390 CSS pixels across their short side, a tablet at ratio 2.
constexpr float kPhoneRatio = 1080.0F / 390.0F;
constexpr std::array kAspects = {
    Aspect{"Tall9x16", {1080, 1920}, kPhoneRatio, 3.0F},
    Aspect{"VeryTall9x19_5", {1080, 2340}, kPhoneRatio, 2.75F},
    Aspect{"Squarish3x4", {1536, 2048}, 2.0F, 2.0F},
    Aspect{"Landscape16x9", {1920, 1080}, kPhoneRatio, 1.0F},
    // A phone on its side in the browser: the banner takes a larger share of a short column.
    Aspect{"LandscapePhone", {1688, 780}, 2.0F, 2.0F},
};

// A fingertip's target, and the least room between two of them, in CSS pixels.
constexpr float kThumbTarget = 44.0F;
constexpr float kButtonRoom = 8.0F;

// Shown areas that are neither a text nor a button.
constexpr std::array<std::string_view, 6> kAreas = {"BannerAd",       "ResultPanel",
                                                    "StagePreview",   "WatchMovieConfirmPanel",
                                                    "RecordsSummary", "RecordsEndless"};
// Panels and windows drawn over other things: whatever they cover whole is hidden by them.
constexpr std::array<std::string_view, 5> kCovers = {
    "ResultPanel", "WatchMovieConfirmWindow", "AdOverlayBackground", "NowLoading", "RecordsCover"};
// Half a pixel of touching is not an overlap.
constexpr float kTolerance = 0.5F;

bool In(std::string_view name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsSlot(const engine::GameObject& object) {
    const engine::GameObject* parent = object.Parent().Get();
    return parent != nullptr && parent->Name() == "Tray";
}

struct Element {
    std::string name;
    engine::Rect rect;
    std::size_t order = 0;
    const engine::GameObject* object = nullptr;
    bool cover = false;
};

// A clear's points rise from the cleared cells: over the field on purpose, over nothing else.
bool MeantOverTheField(const Element& a, const Element& b) {
    return (a.name == "Field" && b.name == "DeleteGainText") ||
           (b.name == "Field" && a.name == "DeleteGainText");
}

bool IsAncestor(const engine::GameObject* ancestor, const engine::GameObject* object) {
    for (const engine::GameObject* node = object->Parent().Get(); node != nullptr;
         node = node->Parent().Get()) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

bool Related(const Element& a, const Element& b) {
    return IsAncestor(a.object, b.object) || IsAncestor(b.object, a.object);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return width > kTolerance && height > kTolerance;
}

bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
           inner.x + inner.width <= outer.x + outer.width + kTolerance &&
           inner.y + inner.height <= outer.y + outer.height + kTolerance;
}

std::string Describe(const engine::Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.x)) + "," +
           std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.width)) +
           "x" + std::to_string(static_cast<int>(r.height)) + "]";
}

// What the frame shows that a player must read, or that covers it.
std::vector<Element> Elements(engine::Engine& engine, engine::DrawList& list) {
    std::vector<Element> elements;
    std::optional<Element> field;
    for (const inspect::ShownRect& shown : inspect::ShownRects(engine, list)) {
        const engine::GameObject& object = *shown.object;
        const engine::GameObject* parent = object.Parent().Get();
        if (parent != nullptr && parent->Name() == "Field") {
            // The field is one area: the cells it draws.
            if (!field) {
                field = Element{"Field", shown.rect, shown.drawOrder, parent, false};
            }
            const float right =
                std::max(field->rect.x + field->rect.width, shown.rect.x + shown.rect.width);
            const float top =
                std::max(field->rect.y + field->rect.height, shown.rect.y + shown.rect.height);
            field->rect.x = std::min(field->rect.x, shown.rect.x);
            field->rect.y = std::min(field->rect.y, shown.rect.y);
            field->rect.width = right - field->rect.x;
            field->rect.height = top - field->rect.y;
            continue;
        }
        const bool cover = In(object.Name(), kCovers);
        if (cover || object.GetComponent<engine::Text>() != nullptr ||
            object.GetComponent<engine::Button>() != nullptr || In(object.Name(), kAreas) ||
            IsSlot(object)) {
            elements.push_back({object.Name(), shown.rect, shown.drawOrder, &object, cover});
        }
    }
    if (field) {
        elements.push_back(*field);
    }
    // The room the menu keeps for one more button, while that button is not there (once it
    // shows, it is checked as every button is).
    const engine::ObjectHandle room = engine.GetWorld().Find("ContinueButtonSpace");
    const bool taken = inspect::TopmostShown(engine, "ContinueButton") != nullptr;
    if (const auto rect = room && !taken ? engine.Ui().ScreenRect(*room) : std::nullopt) {
        elements.push_back({"ContinueButtonSpace", *rect, 0, room.Get(), false});
    }
    return elements;
}

struct Frame {
    std::vector<Element> elements;  // in drawing order
    std::vector<bool> shown;        // not hidden whole under a cover
};

Frame Read(engine::Engine& engine, engine::DrawList& list) {
    std::vector<Element> elements = Elements(engine, list);
    std::sort(elements.begin(), elements.end(),
              [](const Element& a, const Element& b) { return a.order < b.order; });
    const auto hidden = [&](const Element& below) {
        return std::any_of(elements.begin(), elements.end(), [&](const Element& cover) {
            return cover.cover && cover.order > below.order && !Related(cover, below) &&
                   Contains(cover.rect, below.rect);
        });
    };
    std::vector<bool> shown(elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        shown[i] = !hidden(elements[i]);
    }
    return {std::move(elements), std::move(shown)};
}

// Every overlap the frame shows, one line each.
std::vector<std::string> Overlaps(const Frame& frame) {
    const std::vector<Element>& elements = frame.elements;
    const std::vector<bool>& shown = frame.shown;
    std::vector<std::string> found;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            const Element& below = elements[i];
            const Element& above = elements[j];
            // Whatever lies on a cover is meant to be there.
            if (!shown[i] || !shown[j] || below.cover || Related(below, above) ||
                MeantOverTheField(below, above) || !Overlap(below.rect, above.rect)) {
                continue;
            }
            found.push_back(below.name + " " + Describe(below.rect) +
                            (above.cover ? " is cut by " : " is under ") + above.name + " " +
                            Describe(above.rect));
        }
    }
    return found;
}

// The advert network's own views draw their own controls, outside the game's layout.
bool IsGameButton(const Element& element) {
    return !element.cover && element.object->GetComponent<engine::Button>() != nullptr &&
           !element.name.starts_with("Ad");
}

float Gap(const engine::Rect& a, const engine::Rect& b) {
    const float across = std::max(a.x, b.x) - std::min(a.x + a.width, b.x + b.width);
    const float up = std::max(a.y, b.y) - std::min(a.y + a.height, b.y + b.height);
    return std::max(across, up);
}

// Every button too small for a thumb, and every two shown ones too close, one line each.
std::vector<std::string> SmallButtons(const Frame& frame, float pixelRatio) {
    const float least = kThumbTarget * pixelRatio - kTolerance;
    const float room = kButtonRoom * pixelRatio;
    std::vector<std::string> found;
    for (std::size_t i = 0; i < frame.elements.size(); ++i) {
        const Element& button = frame.elements[i];
        if (!IsGameButton(button)) {
            continue;
        }
        if (button.rect.width < least || button.rect.height < least) {
            found.push_back(button.name + " " + Describe(button.rect) + " is smaller than " +
                            std::to_string(static_cast<int>(least + kTolerance)) + " px a side");
        }
        for (std::size_t j = i + 1; j < frame.elements.size(); ++j) {
            const Element& other = frame.elements[j];
            if (frame.shown[i] && frame.shown[j] && IsGameButton(other) &&
                Gap(button.rect, other.rect) < room) {
                found.push_back(button.name + " " + Describe(button.rect) + " is too close to " +
                                other.name + " " + Describe(other.rect));
            }
        }
    }
    return found;
}

// The line height a text is drawn at, in CSS pixels: its font size, or less where it had to shrink
// to fit its box.
float DrawnLineHeight(engine::Engine& engine, const engine::DrawList& list,
                      const engine::GameObject& object, float pixelRatio) {
    const auto* text = object.GetComponent<engine::Text>();
    const auto rect = engine.Ui().ScreenRect(object);
    const engine::Vec2 size = object.Size();
    if (text == nullptr || !rect || list.Font() == nullptr || size.y <= 0.0F) {
        return 0.0F;
    }
    std::vector<engine::PlacedGlyph> glyphs;
    const engine::TextLayoutResult laid = engine::LayOutText(
        *list.Font(), text->text, text->fontSize, {-size.x * 0.5F, -size.y * 0.5F, size.x, size.y},
        text->alignment, glyphs);
    return laid.fontSize * rect->height / size.y / pixelRatio;
}

// Each screen shape in each shipped language: German and Russian run long, Japanese and Chinese
// have no spaces to break at.
class LayoutOverlap : public ::testing::TestWithParam<std::tuple<Aspect, std::string_view>> {
protected:
    static const Aspect& Shape() { return std::get<0>(GetParam()); }
    static sim::SimOptions Options() {
        sim::SimOptions options = Sim::Options();
        options.screen = Shape().screen;
        options.density = Shape().density;
        options.lang = std::string(std::get<1>(GetParam()));
        options.ads.fill = 1.0;  // every advert there when asked for
        options.ads.playFail = 0.0;
        return options;
    }

    void Check(const std::string& when) { CheckOn(sim, when); }
    void CheckOn(Sim& on, const std::string& when) {
        const Frame frame = Read(on.session.Engine(), drawList_);
        for (const std::string& overlap : Overlaps(frame)) {
            ADD_FAILURE() << when << " (" << Shape().name << ", " << std::get<1>(GetParam())
                          << "): " << overlap;
        }
        for (const std::string& small : SmallButtons(frame, Shape().pixelRatio)) {
            ADD_FAILURE() << when << " (" << Shape().name << ", " << std::get<1>(GetParam())
                          << "): " << small;
        }
    }

    // Checks every few frames for that long.
    void CheckFor(const std::string& when, double seconds, int everyFrames = 3) {
        const double until = sim.State()["time"].get<double>() + seconds;
        while (sim.State()["time"].get<double>() < until) {
            sim.Run("step " + std::to_string(everyFrames));
            const json state = sim.State();
            Check(when + ", " + std::string(state["sequence"]) + " at " +
                  std::to_string(state["time"].get<double>()) + " s");
            sawClearText_ = sawClearText_ || state["texts"].contains("DeleteScoreText");
        }
    }

    bool Shows(const char* name) { return !sim.Run(std::string("locate ") + name).is_null(); }

    // Plays the arranged drop that ends the game: a clear to the target or a stalemate.
    void EndGame(bool clears, int scoreBefore) {
        game::StagePanel::Field field = FixedField();
        field[6] = field[10] = clears ? PANEL_TYPE::_2 : PANEL_TYPE::_CANTDELETE;
        field[7] = field[8] = field[9] = PANEL_TYPE::_BLANK;
        const auto bar = clears ? Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2)
                                : Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_0);
        sim.Arrange(0, bar, field);
        sim.Find<game::PuzzleBehaviour>()->score = scoreBefore;
        sim.Run("drag 0 8");
        CheckFor("the last drop and the result", 1.6, 2);
        ASSERT_EQ(sim.State()["sequence"], "RESULT");
    }

    Sim sim{Options()};
    engine::DrawList drawList_;
    bool sawClearText_ = false;
};

TEST_P(LayoutOverlap, MenuWhileTheDemonstrationPlaysWithTheBanner) {
    sim.Run("wait 2.5");
    const json state = sim.State();
    ASSERT_EQ(state["ads"]["banner"], "SHOW");
    ASSERT_TRUE(Shows("BannerAd"));
    ASSERT_TRUE(Shows("MovieButton"));
    // Ten moves of about two seconds: a whole round of the demonstration, clears included.
    int clears = 0;
    const double until = state["time"].get<double>() + 21.0;
    while (sim.State()["time"].get<double>() < until) {
        sim.Run("step 6");
        Check("the menu at " + std::to_string(sim.State()["time"].get<double>()) + " s");
        clears += sim.State()["effects"]["copies"].get<int>() > 0 ? 1 : 0;
    }
    EXPECT_GT(clears, 0) << "the demonstration cleared nothing while it was checked";
}

TEST_P(LayoutOverlap, MenuWithAGameToContinue) {
    const continue_driver::PrefsFolder folder("layout-continue");
    sim::SimOptions options = Options();
    options.prefsFile = folder.File();
    {
        Sim first(options);
        first.StartPlay("StageModeButton");
        ASSERT_TRUE(continue_driver::DropFitting(first));
    }
    Sim menu(options);
    menu.Run("wait 2.5");
    ASSERT_FALSE(menu.Run("locate ContinueButton").is_null());
    ASSERT_FALSE(menu.Run("locate BannerAd").is_null());
    const double until = menu.State()["time"].get<double>() + 6.0;
    while (menu.State()["time"].get<double>() < until) {
        menu.Run("step 6");
        CheckOn(menu, "the menu with Continue at " +
                          std::to_string(menu.State()["time"].get<double>()) + " s");
    }
}

TEST_P(LayoutOverlap, MenuWindowsOfTheVideoOffer) {
    sim.Run("wait 2.5");
    sim.Run("tap MovieButton");
    sim.Run("step");
    ASSERT_TRUE(Shows("WatchMovieYesButton"));
    Check("the watch-video window");
    sim.Run("tap WatchMovieYesButton");
    sim.Run("step 2");
    ASSERT_EQ(sim.State()["ads"]["overlay"], "reward");
    Check("the rewarded video counting down");
    sim.Run("wait 5.5");
    ASSERT_EQ(sim.State()["ads"]["overlay"], "reward");
    Check("the rewarded video earned");
}

TEST_P(LayoutOverlap, PlayWithTheTextOfAClear) {
    sim.StartPlay("StageModeButton");
    sim.Run("wait 1.5");  // the shuffle buttons show once a video is ready
    ASSERT_TRUE(Shows("ShuffleButton0"));
    Check("play");
    // A run of five on an open field: the game goes on after it.
    game::StagePanel::Field field{};
    field.fill(PANEL_TYPE::_BLANK);
    field[6] = field[10] = PANEL_TYPE::_2;
    sim.Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2), field);
    sim.Run("drag 0 8");
    CheckFor("a clear's text", 1.4, 2);
    EXPECT_TRUE(sawClearText_);
    EXPECT_EQ(sim.State()["sequence"], "PLAY");
}

TEST_P(LayoutOverlap, ResultOfAClearedStageWhileItsLastTextFades) {
    sim.StartPlay("StageModeButton");
    EndGame(true, 27);
    EXPECT_TRUE(sawClearText_);
    EXPECT_EQ(sim.State()["texts"]["StageEndTitleText"],
              game::Tr(sim.session.Engine())(game::texts::kClearTitle));
    CheckFor("the result", 0.5);
}

TEST_P(LayoutOverlap, ResultOfAFailedStageAndTheInterstitialAfterIt) {
    sim.StartPlay("StageModeButton");
    EndGame(false, 0);
    EXPECT_EQ(sim.State()["texts"]["StageEndTitleText"],
              game::Tr(sim.session.Engine())(game::texts::kFailTitle));
    CheckFor("the result", 0.3);
    // With nothing stored the pause ends at this second; a clock read exactly on the second
    // would still be inside it and show no interstitial.
    sim.session.Platform().SetLocalNow(engine::LocalDateTime{2026, 12, 22, 10, 0, 0, 500});
    sim.Run("tap RetryButton");
    sim.Run("step 2");
    ASSERT_EQ(sim.State()["ads"]["overlay"], "interstitial");
    Check("the interstitial");
}

TEST_P(LayoutOverlap, ResultOfADailyGameWithRetryAndShareSideBySide) {
    sim.StartPlay("DailyModeButton");
    EndGame(false, 0);
    game::Translator& tr = game::Tr(sim.session.Engine());
    ASSERT_EQ(sim.State()["texts"]["ShareButtonText"], tr(game::texts::kShare));
    CheckFor("the result", 0.3);
    sim.Run("tap ShareButton");
    EXPECT_EQ(sim.State()["texts"]["ShareButtonText"], tr(game::texts::kCopied));
    Check("the result once shared");
}

// The widest day name over the field, between the menu and sound controls: a daily game and the
// same day's shared run played back.
TEST_P(LayoutOverlap, PlayOfADailyGameAndOfAReplayNamedByTheirDay) {
    constexpr game::CalendarDate kDay{2026, 5, 28};
    sim::SimOptions options = Options();
    options.date = kDay;
    options.gameClock = true;
    Sim daily(options);
    daily.StartPlay("DailyModeButton");
    daily.Run("wait 1.5");
    ASSERT_TRUE(!daily.Run("locate ShuffleButton0").is_null());
    const std::string header = daily.State()["texts"]["ScoreText"].get<std::string>();
    ASSERT_EQ(header.substr(0, header.find('\n')),
              game::DailyHeader(game::Tr(daily.session.Engine()), 5, 28, false));
    CheckOn(daily, "a daily game");

    std::vector<game::DailyMove> moves;
    {
        const engine::Engine::CurrentScope scope(daily.session.Engine());
        const std::optional<game::DailyPuzzle> puzzle = game::DailyPuzzleOf(kDay);
        ASSERT_TRUE(puzzle);
        game::DailyGame game(*puzzle);
        for (int cell = 0; cell < 36 && moves.size() < 3; ++cell) {
            if (game.Play(game::DailyMove::Drop(0, cell))) {
                moves.push_back(game::DailyMove::Drop(0, cell));
            }
        }
    }
    const std::optional<std::string> code = game::EncodeReplay({kDay, moves});
    ASSERT_TRUE(code);
    options.link = "index.html?replay=" + *code;
    Sim replay(options);
    replay.Run("step 5");
    replay.Run("wait 1.2");
    ASSERT_EQ(replay.State()["sequence"], "PLAY");
    const std::string replayHeader = replay.State()["texts"]["ScoreText"].get<std::string>();
    ASSERT_EQ(replayHeader.substr(0, replayHeader.find('\n')),
              game::DailyHeader(game::Tr(replay.session.Engine()), 5, 28, true));
    CheckOn(replay, "a replay in progress");
}

// The month page over the daily result: a month of six weeks (March 2026 starts on a Sunday)
// with today at its end, and the month before it, each with its page buttons.
TEST_P(LayoutOverlap, TheMonthPageOfADailyResult) {
    sim.session.Platform().SetLocalNow(engine::LocalDateTime{2026, 3, 31, 12, 0, 0, 0});
    {
        game::Records records(sim.session.Engine().Prefs());
        for (const int day : {2, 3, 4, 12, 27, 28}) {
            records.AddDailyGame({2026, 2, day}, 60 + day, day != 12);
        }
        records.AddDailyGame({2026, 3, 30}, 64, true);
    }
    sim.StartPlay("DailyModeButton");
    EndGame(true, 55);
    sim.Run("tap MonthButton");
    sim.Run("step 2");
    game::Translator& tr = game::Tr(sim.session.Engine());
    ASSERT_EQ(sim.State()["texts"]["MonthTitleText"], game::MonthTitle(tr, 2026, 3));
    ASSERT_TRUE(Shows("MonthDayText36")) << "the sixth week";
    ASSERT_TRUE(Shows("MonthTodayFrame"));
    Check("the month page");
    sim.Run("tap MonthEarlierButton");
    sim.Run("step 2");
    ASSERT_EQ(sim.State()["texts"]["MonthTitleText"], game::MonthTitle(tr, 2026, 2));
    ASSERT_TRUE(Shows("MonthLaterButton"));
    Check("the month before");
}

TEST_P(LayoutOverlap, ResultOfAnEndlessGame) {
    sim.StartPlay("EndlessModeButton");
    EndGame(false, 12);
    EXPECT_TRUE(sim.State()["texts"].contains("EndlessTitleText"));
    CheckFor("the result", 0.3);
}

// The records screen at its fullest: the largest numbers each record holds. Every part lies on
// the screen, nothing is cut or overlaps, and every text is drawn at a size a phone can read.
TEST_P(LayoutOverlap, RecordsScreenAtItsFullest) {
    // Lines of a phone's body text are 16 CSS pixels or more; the screen's smallest, the table's
    // column heads, are a little under.
    constexpr float kReadableLine = 14.0F;
    const continue_driver::PrefsFolder folder("layout-records");
    folder.Write(
        R"({"int":{"key_records_playedStage":2147483647,"key_records_wonStage":2147483647,)"
        R"("key_records_playedEndless":2147483647,"key_records_playedDaily":2147483647,)"
        R"("key_records_wonDaily":2147483647,"key_records_bestDrop":2880,)"
        R"("key_records_dailyBestStreak":2147483647},)"
        R"("string":{"key_records_stagesCleared":"0,1,2,3,4,5,6,7,8,9,10,999",)"
        R"("key_records_endlessBest":"288000000@2026-12-31,288000000@2026-12-31,)"
        R"(288000000@2026-12-31,288000000@2026-12-31,288000000@2026-12-31"}})");
    sim::SimOptions options = Options();
    options.prefsFile = folder.File();
    Sim records(options);
    records.Run("wait 2.5");
    ASSERT_FALSE(records.Run("locate BannerAd").is_null());
    records.Run("tap RecordsButton");
    records.Run("step");
    const json state = records.State();
    ASSERT_EQ(state["texts"]["RecordsEndless5ScoreText"],
              game::Tr(records.session.Engine())(game::texts::kEndlessPlace,
                                                 {{"rank", 5}, {"score", 288000000}}));
    ASSERT_EQ(state["texts"]["RecordsStagePlayedText"], "2147483647");
    CheckOn(records, "the records screen");

    engine::Engine& engine = records.session.Engine();
    const engine::Vec2i screen = engine.GetScreen().Size();
    const engine::Rect onScreen{0.0F, 0.0F, static_cast<float>(screen.x),
                                static_cast<float>(screen.y)};
    const engine::GameObject* recordsScreen = engine.GetWorld().Find("RecordsScreen").Get();
    ASSERT_NE(recordsScreen, nullptr);
    int texts = 0;
    for (const Element& element : Read(engine, drawList_).elements) {
        if (element.cover || !IsAncestor(recordsScreen, element.object)) {
            continue;
        }
        EXPECT_TRUE(Contains(onScreen, element.rect))
            << element.name << " " << Describe(element.rect) << " is cut by the screen's edge";
        if (element.object->GetComponent<engine::Text>() != nullptr) {
            ++texts;
            EXPECT_GE(DrawnLineHeight(engine, drawList_, *element.object, Shape().pixelRatio),
                      kReadableLine)
                << element.name << " is too small to read";
        }
    }
    int shownTexts = 0;
    for (const auto& [name, text] : state["texts"].items()) {
        shownTexts += name.starts_with("Records") ? 1 : 0;
    }
    EXPECT_EQ(texts, shownTexts) << "not every text of the records screen was checked";
}

constexpr std::array<std::string_view, game::kLanguages.size()> kLanguageCodes = [] {
    std::array<std::string_view, game::kLanguages.size()> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        codes[i] = game::kLanguages[i].code;
    }
    return codes;
}();

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutOverlap,
    ::testing::Combine(::testing::ValuesIn(kAspects), ::testing::ValuesIn(kLanguageCodes)),
    [](const ::testing::TestParamInfo<std::tuple<Aspect, std::string_view>>& param) {
        return std::string(std::get<0>(param.param).name) + "_" +
               std::string(std::get<1>(param.param));
    });

// A tray piece lies inside the frame of its slot, across and upright, with room to spare.
TEST(TrayLayout, PiecesSitInsideTheirSlotFrames) {
    Sim sim;
    sim.StartPlay("StageModeButton");
    game::GameDefines::SelectPanels upright{};
    upright.fill(PANEL_TYPE::_BLANK);
    upright[1] = upright[4] = upright[7] = PANEL_TYPE::_1;
    sim.Arrange(0, Bar(PANEL_TYPE::_0, PANEL_TYPE::_1, PANEL_TYPE::_2), FixedField());
    sim.Arrange(1, upright, FixedField());
    sim.Run("step");
    engine::DrawList list;
    const std::vector<inspect::ShownRect> shown = inspect::ShownRects(sim.session.Engine(), list);
    for (const char* slotName : {"Slot0", "Slot1"}) {
        SCOPED_TRACE(slotName);
        const auto slot = std::find_if(shown.begin(), shown.end(),
                                       [&](const auto& s) { return s.object->Name() == slotName; });
        ASSERT_NE(slot, shown.end());
        // The frame is drawn a little inside the slot's picture, with rounded corners.
        const float margin = slot->rect.width * 0.05F;
        const engine::Rect inner{slot->rect.x + margin, slot->rect.y + margin,
                                 slot->rect.width - 2.0F * margin,
                                 slot->rect.height - 2.0F * margin};
        int cells = 0;
        for (const inspect::ShownRect& cell : shown) {
            if (cell.object->Parent().Get() != slot->object) {
                continue;
            }
            ++cells;
            EXPECT_TRUE(Contains(inner, cell.rect))
                << cell.object->Name() << " " << Describe(cell.rect) << " in " << Describe(inner);
        }
        EXPECT_EQ(cells, 3);
    }
}

}  // namespace

namespace {

std::optional<engine::Rect> RectOf(const Frame& frame, std::string_view name) {
    for (const Element& element : frame.elements) {
        if (element.name == name) {
            return element.rect;
        }
    }
    return std::nullopt;
}

// A phone turned in the middle of a game: the layout follows the screen's shape both ways, and
// the game goes on where it was.
TEST(TurnedScreen, TheGameLaysItselfOutAgainAndPlaysOn) {
    struct Turn {
        engine::Vec2i screen;
        float pixelRatio;
        bool sideBySide;
    };
    Sim sim;
    sim.StartPlay("StageModeButton");
    engine::DrawList list;
    for (const Turn& turn : {Turn{{1688, 780}, 2.0F, true}, Turn{{1080, 1920}, kPhoneRatio, false},
                             Turn{{2532, 1170}, 3.0F, true}}) {
        SCOPED_TRACE(std::to_string(turn.screen.x) + "x" + std::to_string(turn.screen.y));
        sim.session.Platform().SetScreenSize(turn.screen);
        sim.Run("step 2");
        const Frame frame = Read(sim.session.Engine(), list);
        for (const std::string& problem : Overlaps(frame)) {
            ADD_FAILURE() << problem;
        }
        for (const std::string& problem : SmallButtons(frame, turn.pixelRatio)) {
            ADD_FAILURE() << problem;
        }
        const auto field = RectOf(frame, "Field");
        const auto slot = RectOf(frame, "Slot0");
        ASSERT_TRUE(field && slot);
        if (turn.sideBySide) {
            EXPECT_LT(field->x + field->width, slot->x) << "the tray is beside the field";
        } else {
            EXPECT_LT(slot->y + slot->height, field->y) << "the tray is under the field";
        }
        // Cells keep the size a phone gives them upright: 54 CSS pixels.
        EXPECT_NEAR(field->width / 6.0F / turn.pixelRatio, 54.0F, 4.0F);
    }
    // The pointer still finds the cell it is over.
    game::StagePanel::Field open{};
    open.fill(PANEL_TYPE::_BLANK);
    open[6] = open[10] = PANEL_TYPE::_2;
    sim.Arrange(0, Bar(PANEL_TYPE::_2, PANEL_TYPE::_2, PANEL_TYPE::_2), open);
    sim.Run("drag 0 8");
    EXPECT_EQ(sim.State()["score"], 15);
    EXPECT_EQ(sim.State()["sequence"], "PLAY");
}

}  // namespace
