// The effects of a clear: cell copies flashing one by one, the lines through the runs and the
// floating score text, driven frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LineRenderer.hpp"
#include "engine/ui/Material.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/DeleteLine.hpp"
#include "game/play/DeleteScoreBehaviour.hpp"
#include "game/play/PanelDeleteBehaviour.hpp"
#include "game/shared/Defines.hpp"
#include "support/TestEngine.hpp"

namespace {

// The single-precision waits (0.1 s, 0.5 s, 1.0 s) are whole multiples of this frame, so every
// time below is an exact frame number: 0.1 s = 4 frames, 0.125 s = 5, 0.5 s = 20, 1.0 s = 40.
constexpr double kFrame = static_cast<double>(0.025F);
// Red, green and blue differ from white and alpha is not zero, so one step of a fade towards
// WhiteClear shows in all four channels.
constexpr engine::Color kCellColor{0.2F, 0.4F, 0.6F, 1.0F};
constexpr engine::Color kOpaqueWhite{1.0F, 1.0F, 1.0F, 1.0F};
constexpr int kCellCount = 6;

using Log = std::vector<std::string>;

// Builds a log entry: "gone 0@29" says that copy 0 was found destroyed in frame 29.
std::string At(const std::string& what, int frame) {
    return what + "@" + std::to_string(frame);
}

// Sorts as text, not by frame, so "fire 3@10" comes after "fire 2@12". Both sides of a comparison
// have to pass through here; the order of entries then does not matter, but a duplicate does, and
// an effect that fires twice fails the test.
Log Sorted(Log log) {
    std::sort(log.begin(), log.end());
    return log;
}

// The prefix picks one kind of event, such as "line" for the "line gone" entries. The result is
// already sorted, so the expected list must be sorted as well.
Log Only(const Log& log, const std::string& prefix) {
    Log kept;
    std::copy_if(log.begin(), log.end(), std::back_inserter(kept),
                 [&](const std::string& line) { return line.starts_with(prefix); });
    return Sorted(kept);
}

void ExpectColorNear(engine::Color actual, engine::Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
    EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

void ExpectVecNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

// A row of field cells, the three effect components as the scene wires them, and a log of
// what each cell copy and line does in which frame (frame 0: the first launch).
struct EffectsRig {
    // The refs turn false once their object is destroyed, which is how Probe notices the end.
    // cleared and gone are latches: each event is logged in the first frame it is seen and not
    // again.
    struct CopyProbe {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Image> frame;
        engine::Ref<engine::ParticleEffect> particles;
        bool cleared = false;
        bool gone = false;
    };
    struct LineProbe {
        engine::ObjectHandle line;
        bool gone = false;
    };

    EffectsRig() {
        // Set before the first step, because the frame numbers in the tests hold for this duration
        // alone.
        test.platform.SetFrameDuration(kFrame);
        engine::World& world = test.World();

        engine::GameObject& board = world.CreateObject("Board");
        // The board and the parents of the copies and lines have different offsets, so a position
        // carried over without conversion shows up. Cell 2 stands at world (-60, 400); its local
        // (240, 0) reused under DeletePanels would land at (275, -20).
        board.SetLocalPosition({-300.0F, 400.0F, 0.0F});
        for (int i = 0; i < kCellCount; ++i) {
            engine::GameObject& cell =
                world.CreateObject("Cell" + std::to_string(i), board.Handle());
            cell.SetLocalPosition({120.0F * static_cast<float>(i), 0.0F, 0.0F});
            cell.SetSize({110.0F, 110.0F});
            cell.AddComponent<engine::Image>().color = kCellColor;
            cells.push_back(cell.Handle());
        }

        engine::GameObject& copies = world.CreateObject("DeletePanels");
        copies.SetLocalPosition({35.0F, -20.0F, 0.0F});
        engine::GameObject& particles = world.CreateObject("DeleteParticle");
        // An offset of its own lets the tests see that a copy's particles are put back to local
        // zero instead of keeping the template's position.
        particles.SetLocalPosition({7.0F, 9.0F, 0.0F});
        particles.AddComponent<engine::ParticleEffect>();
        engine::GameObject& lines = world.CreateObject("DeleteLines");
        lines.SetLocalPosition({10.0F, 5.0F, 0.0F});

        engine::GameObject& scoreNode = world.CreateObject("ScoreText");
        scoreNode.AddComponent<engine::Text>().color = game::Defines::WhiteClear;
        engine::GameObject& from = world.CreateObject("ScoreFrom");
        // The ends lie 400 apart on y, so a tenth of the glide is 40 units and the first step puts
        // the text at -160.
        from.SetLocalPosition({0.0F, -200.0F, 0.0F});
        engine::GameObject& to = world.CreateObject("ScoreTo");
        to.SetLocalPosition({0.0F, 200.0F, 0.0F});

        engine::GameObject& effects = world.CreateObject("Effects");
        auto& panelDelete = effects.AddComponent<game::PanelDeleteBehaviour>();
        panelDelete.deletePanelParent = copies.Handle();
        panelDelete.deleteFrame = frameSprite;
        panelDelete.deleteParticleObject = particles.Handle();
        auto& deleteLine = effects.AddComponent<game::DeleteLine>();
        deleteLine.deleteLineObjParent = lines.Handle();
        deleteLine.lineMaterial = lineMaterial;
        deleteLine.softPointSprite = dotSprite;
        auto& score = effects.AddComponent<game::DeleteScoreBehaviour>();
        score.scoreTextTr = scoreNode.Handle();
        score.scoreText = scoreNode.GetRef<engine::Text>();
        score.scoreTextFrom = from.Handle();
        score.scoreTextTo = to.Handle();

        panels = panelDelete.RefAs<game::PanelDeleteBehaviour>();
        line = deleteLine.RefAs<game::DeleteLine>();
        scoreBehaviour = score.RefAs<game::DeleteScoreBehaviour>();
        copyParent = copies.Handle();
        scoreTr = scoreNode.Handle();
        scoreText = scoreNode.GetRef<engine::Text>();
        scoreTo = to.Handle();
        // One frame passes with the scene complete before a test launches anything. It goes
        // through test.Step() and not StepFrames, so frame stays 0 and nothing is probed.
        test.Step();
    }

    // The field's part before the launch: one copy per cleared cell, in field order.
    void Generate(std::initializer_list<int> cleared) {
        for (const int index : cleared) {
            // The new copy is taken from the back of the list below, which is right just when this
            // call added exactly one entry; hence the size check first.
            const std::size_t before = panels->deletePanelImageList.size();
            panels->GenerateDeletePanel(*cells[static_cast<std::size_t>(index)]);
            ASSERT_EQ(panels->deletePanelImageList.size(), before + 1);
            const engine::Ref<engine::Image> image = panels->deletePanelImageList.back();
            // frame and particles start empty and stay so if the child is not found. Probe then
            // logs "frame changed" for the lacking frame, and a copy without particles logs no
            // "fire", so either shows in the log.
            CopyProbe probe{image, {}, {}};
            if (const engine::GameObject* copy = image.Object().Get()) {
                if (const engine::GameObject* frameNode = copy->FindChild("frameObj").Get()) {
                    probe.frame = frameNode->GetRef<engine::Image>();
                }
                if (const engine::GameObject* effect = copy->FindChild("DeleteParticle").Get()) {
                    probe.particles = effect->GetRef<engine::ParticleEffect>();
                }
            }
            // The number in the log is the position in this list, counted over all clears of the
            // rig, not the cell's index. The two agree in the tests that clear 0, 1, 2 and then 3,
            // 4.
            copyProbes.push_back(probe);
        }
    }

    // The rest of the field's order: launch, one line through the run, the line wait.
    engine::RoutineHandle Launch(std::initializer_list<int> run) {
        // The animation goes first because the line wait needs its handle. The line has to exist
        // before that wait starts: on a run that has already ended, the wait removes the lines at
        // once.
        const engine::RoutineHandle handle = panels->LaunchDeleteAnimation();
        // An empty run has no first or last cell to read, so it gets no line, but the line wait
        // below is still started.
        if (run.size() > 0) {
            const engine::Vec3 start =
                cells[static_cast<std::size_t>(*run.begin())]->WorldPosition();
            // initializer_list has no back(), hence end() - 1. For a run of one cell this is the
            // same cell as the start.
            const engine::Vec3 end =
                cells[static_cast<std::size_t>(*(run.end() - 1))]->WorldPosition();
            line->GenerateLineObj(start, end);
            lineProbes.push_back({line->lineObj.back()});
        }
        line->LaunchLineObjDeleteWait(handle);
        return handle;
    }

    // Copies must be made before the launch, which animates what was generated up to then. Tests
    // that need to step in between, such as destroying a copy first, call Generate and Launch
    // themselves.
    engine::RoutineHandle Clear(std::initializer_list<int> cleared) {
        Generate(cleared);
        return Launch(cleared);
    }

    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            test.Step();
            // Raised after the step and before the probe, so an entry carries the number of the
            // frame that has just run; the first step after a launch at frame 0 is frame 1.
            ++frame;
            Probe();
        }
    }

    void Probe() {
        for (std::size_t i = 0; i < copyProbes.size(); ++i) {
            CopyProbe& probe = copyProbes[i];
            const std::string id = " " + std::to_string(i);
            if (probe.gone) {
                continue;
            }
            // Has to come before the checks below, which read through the image and would
            // otherwise follow a ref to a destroyed copy.
            if (!probe.image) {
                probe.gone = true;
                log.push_back(At("gone" + id, frame));
                continue;
            }
            // Particles age in the per-frame hooks, before routines run: age 0 means played now.
            if (probe.particles && probe.particles->IsPlaying() &&
                probe.particles->Particles().front().age == 0.0F) {
                log.push_back(At("fire" + id, frame));
            }
            // The exact comparison works because the last fade step lands on zero alpha. The latch
            // matters here: a copy stays transparent for another 21 frames before it is gone, and
            // would log each of them.
            if (!probe.cleared && probe.image->color.a == 0.0F) {
                probe.cleared = true;
                log.push_back(At("clear" + id, frame));
            }
            // No latch on this one: a frame image that lost its white, or was removed while its
            // copy lives, logs an entry in every frame, so tests that expect a full log or no
            // "frame" entries fail.
            if (!probe.frame || probe.frame->color != kOpaqueWhite) {
                log.push_back(At("frame changed" + id, frame));
            }
        }
        for (std::size_t i = 0; i < lineProbes.size(); ++i) {
            if (!lineProbes[i].gone && !lineProbes[i].line) {
                lineProbes[i].gone = true;
                log.push_back(At("line gone " + std::to_string(i), frame));
            }
        }
    }

    // Declared first, so the engine is built before the refs and handles below and destroyed after
    // them. The constructor body runs once all members exist, which lets it hand out frameSprite,
    // dotSprite and lineMaterial.
    TestEngine test;
    // Two separate sprites, so comparing pointers tells the copy's frame from the dots at the ends
    // of a line.
    engine::SpriteRef frameSprite = std::make_shared<engine::Sprite>();
    engine::SpriteRef dotSprite = std::make_shared<engine::Sprite>();
    engine::MaterialRef lineMaterial = std::make_shared<engine::Material>();
    std::vector<engine::ObjectHandle> cells;
    engine::ObjectHandle copyParent;
    engine::ObjectHandle scoreTr;
    engine::ObjectHandle scoreTo;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<game::PanelDeleteBehaviour> panels;
    engine::Ref<game::DeleteLine> line;
    engine::Ref<game::DeleteScoreBehaviour> scoreBehaviour;
    std::vector<CopyProbe> copyProbes;
    std::vector<LineProbe> lineProbes;
    Log log;
    int frame = 0;
};

TEST(PanelDeleteBehaviour, CopyStandsInPlaceOfTheCellWithFrameAndParticles) {
    EffectsRig rig;
    const engine::GameObject& cell = *rig.cells[2];
    rig.Generate({2});

    const engine::Ref<engine::Image> image = rig.panels->deletePanelImageList.at(0);
    const engine::GameObject* copy = image.Object().Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->ObjectId(), cell.ObjectId()) << "the cell itself stays on the field";
    EXPECT_EQ(copy->Parent(), rig.copyParent);
    ExpectVecNear(copy->WorldPosition(), cell.WorldPosition());
    EXPECT_EQ(copy->Size(), cell.Size());
    // The copy also has a frame child with an Image, so this makes sure that the list holds the
    // one that fades and not the frame's.
    EXPECT_EQ(image.Get(), copy->GetComponent<engine::Image>()) << "the copy's own image";
    EXPECT_EQ(image->color, kCellColor);

    const engine::GameObject* frame = copy->FindChild("frameObj").Get();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(frame->GetComponent<engine::Image>()->sprite, rig.frameSprite);
    // Zero offset, scale one and the cell's size together make the frame cover the copy exactly.
    EXPECT_EQ(frame->LocalPosition(), (engine::Vec3{}));
    EXPECT_EQ(frame->LocalScale(), (engine::Vec3{1.0F, 1.0F, 1.0F}));
    EXPECT_EQ(frame->Size(), cell.Size());

    const engine::GameObject* particles = copy->FindChild("DeleteParticle").Get();
    ASSERT_NE(particles, nullptr);
    // The template stands at (7, 9), so zero here means that the offset was reset when the
    // particles were attached to the copy.
    EXPECT_EQ(particles->LocalPosition(), (engine::Vec3{}));
    ASSERT_NE(particles->GetComponent<engine::ParticleEffect>(), nullptr);
    EXPECT_FALSE(particles->GetComponent<engine::ParticleEffect>()->IsPlaying())
        << "a copy's particles wait for its turn";
}

TEST(PanelDeleteBehaviour, ClearOfThreeCellsFlashesOneCopyEveryTenthOfASecond) {
    EffectsRig rig;
    rig.Clear({0, 1, 2});

    // Each copy waits 0.1 s, 4 frames, before it fires, so frame 4 is the first in which anything
    // changes.
    rig.StepFrames(4);
    // The first fade step runs in the frame the copy fires; the others still show the cell.
    ExpectColorNear(rig.copyProbes[0].image->color,
                    engine::Lerp(kCellColor, game::Defines::WhiteClear, 0.2F));
    EXPECT_EQ(rig.copyProbes[1].image->color, kCellColor);
    EXPECT_EQ(rig.copyProbes[2].image->color, kCellColor);

    // Brings the count to frame 40, past the last expected event at 37. A copy's fade takes five
    // steps of 0.2, for copy 0 in frames 4 to 8. It is gone in frame 29, 25 after it fired: 20 of
    // those are the 0.5 s wait. The line goes at 12, with the last firing, while copies 1 and 2
    // are still fading.
    rig.StepFrames(36);
    // Fire at 0.1, 0.2, 0.3 s; transparent 0.125 s later; gone 0.5 s after the fade ended.
    EXPECT_EQ(Sorted(rig.log),
              Sorted({"fire 0@4", "fire 1@8", "fire 2@12", "clear 0@8", "clear 1@12", "clear 2@16",
                      "gone 0@29", "gone 1@33", "gone 2@37", "line gone 0@12"}));
    for (const engine::ObjectHandle& cell : rig.cells) {
        EXPECT_EQ(cell->GetComponent<engine::Image>()->color, kCellColor) << "only the copies fade";
    }
    EXPECT_TRUE(rig.copyParent->Children().empty());
    EXPECT_TRUE(rig.line->lineObj.empty());
}

TEST(PanelDeleteBehaviour, EmptyRunEndsInsideTheLaunchAndTakesEarlierLinesWithIt) {
    EffectsRig rig;
    rig.Clear({0, 1, 2});
    // Two frames are less than the first wait of 4, so none of the three copies has fired when the
    // empty run is launched.
    rig.StepFrames(2);
    // Copied out of the list, because the launch below empties lineObj while the handle can still
    // be asked whether its line exists.
    const engine::ObjectHandle earlierLine = rig.line->lineObj.at(0);

    const engine::RoutineHandle empty = rig.Launch({});
    // With no new copies there is nothing to wait for, so the routine is over before
    // LaunchDeleteAnimation returns; it does not pick up the three copies of the first run.
    EXPECT_FALSE(rig.test.engine.GetScheduler().IsRunning(empty));
    EXPECT_FALSE(earlierLine) << "the wait on an ended run removes every line at once";
    EXPECT_TRUE(rig.line->lineObj.empty());
    EXPECT_EQ(rig.copyParent->Children().size(), 3U) << "the empty clear makes no copy";

    rig.StepFrames(40);
    EXPECT_EQ(Only(rig.log, "fire"), Sorted({"fire 0@4", "fire 1@8", "fire 2@12"}))
        << "the earlier clear's copies flash on";
}

TEST(PanelDeleteBehaviour, SecondClearDuringARunFlashesItsOwnCopiesOnce) {
    EffectsRig rig;
    rig.Clear({0, 1, 2});
    // The second launch comes at frame 6, while copy 1 is waiting. Its own copies count from
    // there: 6 + 4 = 10 and 14, in between and after the first run's 8 and 12, and each is gone 25
    // frames after firing.
    rig.StepFrames(6);
    rig.Clear({3, 4});
    rig.StepFrames(40);

    EXPECT_EQ(Only(rig.log, "fire"),
              Sorted({"fire 0@4", "fire 1@8", "fire 2@12", "fire 3@10", "fire 4@14"}));
    EXPECT_EQ(Only(rig.log, "gone"),
              Sorted({"gone 0@29", "gone 1@33", "gone 2@37", "gone 3@35", "gone 4@39"}));
    // The first run's end removes the second clear's line too.
    EXPECT_EQ(Only(rig.log, "line"), Sorted({"line gone 0@12", "line gone 1@12"}));
    // Covers 46 frames over both clears: the frame images stay opaque white while the copies
    // beneath them fade.
    EXPECT_EQ(Only(rig.log, "frame"), Log{});
}

TEST(PanelDeleteBehaviour, CopyGoneBeforeItsTurnIsSkippedWithoutItsWait) {
    struct Case {
        const char* name;
        // Position in copyProbes, which equals the order of creation because each case starts with
        // a fresh rig.
        int copy;
        int destroyAtFrame;  // -1: between making the copies and the launch
        Log fires;
        Log lines;
    };
    // A copy found gone when its turn begins costs no time: without copy 0 the others fire at 4
    // and 8. One lost during its wait does: copy 1 destroyed at 6 leaves its wait running until 8,
    // so copy 2 still fires at 12. The line follows the end of the run, at 8 or 12.
    const Case cases[] = {
        {"first copy gone before the launch", 0, -1, {"fire 1@4", "fire 2@8"}, {"line gone 0@8"}},
        {"last copy gone while the first waits", 2, 2, {"fire 0@4", "fire 1@8"}, {"line gone 0@8"}},
        {"copy gone during its own wait", 1, 6, {"fire 0@4", "fire 2@12"}, {"line gone 0@12"}},
        {"copy gone in the middle of its fade",
         0,
         6,
         {"fire 0@4", "fire 1@8", "fire 2@12"},
         {"line gone 0@12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectsRig rig;
        rig.Generate({0, 1, 2});
        // Destroys the whole copy with its frame and particles, not just the image, as a scene
        // change could do behind the running animation.
        const auto destroy = [&] {
            rig.test.World().Destroy(
                rig.copyProbes[static_cast<std::size_t>(c.copy)].image.Object());
        };
        if (c.destroyAtFrame < 0) {
            destroy();
        }
        rig.Launch({0, 1, 2});
        if (c.destroyAtFrame >= 0) {
            rig.StepFrames(c.destroyAtFrame);
            destroy();
        }
        // Tops up to frame 40 whatever was stepped before, so the cases cover the same span and
        // the last copy, due to go at 37, is included.
        rig.StepFrames(40 - rig.frame);
        EXPECT_EQ(Only(rig.log, "fire"), Sorted(c.fires));
        EXPECT_EQ(Only(rig.log, "line"), Sorted(c.lines));
        EXPECT_TRUE(rig.copyParent->Children().empty());
    }
}

TEST(DeleteLine, LineJoinsTheRunEndsWithADotAtEach) {
    EffectsRig rig;
    // The ends have different z values, 5 and -2, so that the checks below can show both being
    // flattened to 0.
    rig.line->GenerateLineObj({1.0F, 2.0F, 5.0F}, {3.0F, -4.0F, -2.0F});

    ASSERT_EQ(rig.line->lineObj.size(), 1U);
    const engine::GameObject* line = rig.line->lineObj[0].Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Name(), "DeleteLine");
    EXPECT_EQ(line->Parent(), rig.test.World().Find("DeleteLines"));
    // The parent DeleteLines stands at (10, 5), so a line left at local zero would fail here. With
    // the line at the world's origin, its dots' local and world positions are the same.
    ExpectVecNear(line->WorldPosition(), {});  // made at the origin, kept there

    const auto* renderer = line->GetComponent<engine::LineRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->positions[0], (engine::Vec3{1.0F, 2.0F, 0.0F}));
    EXPECT_EQ(renderer->positions[1], (engine::Vec3{3.0F, -4.0F, 0.0F}));
    EXPECT_FLOAT_EQ(renderer->startWidth, 0.25F);
    EXPECT_FLOAT_EQ(renderer->endWidth, 0.25F);
    EXPECT_EQ(renderer->material, rig.lineMaterial);

    const struct {
        const char* name;
        engine::Vec3 at;
    } dots[] = {{"DeleteLineStart", {1.0F, 2.0F, 0.0F}}, {"DeleteLineEnd", {3.0F, -4.0F, 0.0F}}};
    for (const auto& dot : dots) {
        SCOPED_TRACE(dot.name);
        const engine::GameObject* object = line->FindChild(dot.name).Get();
        ASSERT_NE(object, nullptr);
        // Compared in world space, where the dots must meet the two ends given to GenerateLineObj.
        ExpectVecNear(object->WorldPosition(), dot.at);
        EXPECT_EQ(object->LocalScale(), (engine::Vec3{0.1F, 0.1F, 0.0F}));
        ASSERT_NE(object->GetComponent<engine::SpriteRenderer>(), nullptr);
        EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->sprite, rig.dotSprite);
    }
}

TEST(DeleteScoreBehaviour, TextGlidesInHoldsASecondThenVanishes) {
    EffectsRig rig;
    rig.scoreBehaviour->SetText(6, 2);
    EXPECT_EQ(rig.scoreText->text, "6 panels\n2 line bonus");

    rig.scoreBehaviour->LaunchScoreTextAnimation();
    // One frame into the glide already.
    ExpectVecNear(rig.scoreTr->LocalPosition(), {0.0F, -160.0F, 0.0F});
    EXPECT_NEAR(rig.scoreText->color.a, 0.1F, 1e-4);

    engine::Vec3 to{0.0F, 200.0F, 0.0F};
    // The launch already took the first of ten steps, so frame k stands at (k + 1) tenths and the
    // glide is complete at k = 9.
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE("glide frame " + std::to_string(k));
        if (k == 5) {
            // The end is read in every frame.
            to = {100.0F, 300.0F, 0.0F};
            // At k = 5 progress is 0.6, so the text must be at (60, 100). Had the end been read
            // once at launch, it would be at (0, 40).
            rig.scoreTo->SetLocalPosition(to);
        }
        rig.StepFrames(1);
        // The minimum keeps rounding in the tenth step from asking for more than full progress.
        const float progress = std::min(1.0F, 0.1F * static_cast<float>(k + 1));
        ExpectVecNear(rig.scoreTr->LocalPosition(),
                      engine::Lerp(engine::Vec3{0.0F, -200.0F, 0.0F}, to, progress));
        ExpectColorNear(rig.scoreText->color, {1.0F, 1.0F, 1.0F, progress});
    }
    // Frame 49 is the last in which the text shows; the next step, frame 50, clears colour and
    // string together.
    rig.StepFrames(40);
    EXPECT_EQ(rig.scoreText->color, kOpaqueWhite) << "held for 1.0 s";
    EXPECT_EQ(rig.scoreText->text, "6 panels\n2 line bonus");
    ExpectVecNear(rig.scoreTr->LocalPosition(), to);

    rig.StepFrames(1);
    EXPECT_EQ(rig.scoreText->color, game::Defines::WhiteClear);
    EXPECT_EQ(rig.scoreText->text, "");
}

TEST(DeleteScoreBehaviour, RelaunchRestartsTheGlideWithTheNewNumbers) {
    EffectsRig rig;
    rig.scoreBehaviour->SetText(3, 1);
    rig.scoreBehaviour->LaunchScoreTextAnimation();
    // Frame 20 lies in the hold, after the glide ended, so the relaunch has to bring position and
    // alpha back and not just go on.
    rig.StepFrames(20);
    ASSERT_EQ(rig.scoreText->color, kOpaqueWhite);

    rig.scoreBehaviour->SetText(8, 2);
    rig.scoreBehaviour->LaunchScoreTextAnimation();
    ExpectVecNear(rig.scoreTr->LocalPosition(), {0.0F, -160.0F, 0.0F});
    EXPECT_NEAR(rig.scoreText->color.a, 0.1F, 1e-4);

    // The first launch would have ended at frame 50; the second runs until frame 70.
    rig.StepFrames(49);
    EXPECT_EQ(rig.scoreText->color, kOpaqueWhite);
    EXPECT_EQ(rig.scoreText->text, "8 panels\n2 line bonus");
    rig.StepFrames(1);
    EXPECT_EQ(rig.scoreText->color, game::Defines::WhiteClear);
    EXPECT_EQ(rig.scoreText->text, "");
}

TEST(DeletionEffects, StoppingMidEffectRemovesEverythingAtOnce) {
    EffectsRig rig;
    rig.Clear({0, 1, 2});
    rig.scoreBehaviour->SetText(3, 1);
    rig.scoreBehaviour->LaunchScoreTextAnimation();
    rig.StepFrames(10);  // one copy faded, one fading, one waiting; the text fully shown

    // As the field does when it is set up again; a second round finds nothing to stop.
    for (int round = 0; round < 2; ++round) {
        // Stopping the score makes the text transparent but leaves its string, unlike the natural
        // end, which empties both.
        rig.scoreBehaviour->StopScoreTextAnimation();
        rig.panels->StopDeleteAnimation();
        rig.line->StopLineObjDeleteWait();
    }
    EXPECT_TRUE(rig.copyParent->Children().empty());
    // The three copies were in different stages: copy 0 transparent and waiting to be removed,
    // copy 1 fading since frame 8, copy 2 due at 12. Stopping has to reach copies that already
    // fired as well as the waiting one.
    for (const auto& probe : rig.copyProbes) {
        EXPECT_FALSE(probe.image);
    }
    EXPECT_FALSE(rig.lineProbes.at(0).line);
    EXPECT_TRUE(rig.line->lineObj.empty());
    EXPECT_EQ(rig.scoreText->color, game::Defines::WhiteClear);
    EXPECT_EQ(rig.scoreText->text, "3 panels\n1 line bonus") << "the string stays";
    // The stored handle is reset too, so a later stop or launch does not act on a routine that has
    // ended.
    EXPECT_FALSE(rig.scoreBehaviour->scoreTextAnimation);

    const engine::Vec3 stoppedAt = rig.scoreTr->LocalPosition();
    rig.StepFrames(60);
    // Frame 70 is past the points where copy 2 would have fired, at 12, and where the text would
    // have ended, at 50.
    EXPECT_EQ(Only(rig.log, "fire"), Sorted({"fire 0@4", "fire 1@8"})) << "nothing fires later";
    EXPECT_EQ(rig.scoreText->color, game::Defines::WhiteClear);
    EXPECT_EQ(rig.scoreText->text, "3 panels\n1 line bonus");
    EXPECT_EQ(rig.scoreTr->LocalPosition(), stoppedAt);
    // The rig starts no routines of its own, so zero means that the copy fades, the run, the line
    // wait and the glide have all left the scheduler.
    EXPECT_EQ(rig.test.engine.GetScheduler().RunningCount(), 0U);
}

TEST(DeletionEffects, CopiedEffectsPointAtTheCopysOwnNodes) {
    TestEngine test;
    engine::World& world = test.World();
    // EffectsRig is not used here because it makes its nodes as roots. In this scene they are
    // children of Effects, so that Instantiate copies them along with the components that point at
    // them.
    engine::GameObject& effects = world.CreateObject("Effects");
    engine::GameObject& copies = world.CreateObject("DeletePanels", effects.Handle());
    engine::GameObject& particles = world.CreateObject("DeleteParticle", effects.Handle());
    engine::GameObject& cell = world.CreateObject("Cell", copies.Handle());
    cell.AddComponent<engine::Image>();
    engine::GameObject& lines = world.CreateObject("DeleteLines", effects.Handle());
    engine::GameObject& line = world.CreateObject("DeleteLine", lines.Handle());
    engine::GameObject& text = world.CreateObject("ScoreText", effects.Handle());
    text.AddComponent<engine::Text>();
    engine::GameObject& from = world.CreateObject("ScoreFrom", effects.Handle());
    engine::GameObject& to = world.CreateObject("ScoreTo", effects.Handle());

    auto& panelDelete = effects.AddComponent<game::PanelDeleteBehaviour>();
    panelDelete.deletePanelParent = copies.Handle();
    panelDelete.deleteParticleObject = particles.Handle();
    // Put in by hand instead of by a launch, to have a ref inside a list, and to a grandchild at
    // that, which the copy has to redirect.
    panelDelete.deletePanelImageList.push_back(cell.GetRef<engine::Image>());
    auto& deleteLine = effects.AddComponent<game::DeleteLine>();
    deleteLine.deleteLineObjParent = lines.Handle();
    deleteLine.lineObj.push_back(line.Handle());
    auto& score = effects.AddComponent<game::DeleteScoreBehaviour>();
    score.scoreTextTr = text.Handle();
    score.scoreText = text.GetRef<engine::Text>();
    score.scoreTextFrom = from.Handle();
    score.scoreTextTo = to.Handle();

    // Each handle or ref a component holds must now lead into the copied tree. One left as it was
    // would make the copy animate or destroy nodes of the source.
    const engine::ObjectHandle copyHandle = world.Instantiate(effects, {});
    const engine::GameObject& copy = *copyHandle;
    const engine::GameObject& copiedPanels = *copy.FindChild("DeletePanels");
    const engine::GameObject& copiedLines = *copy.FindChild("DeleteLines");
    const engine::GameObject& copiedText = *copy.FindChild("ScoreText");

    const auto& p = *copy.GetComponent<game::PanelDeleteBehaviour>();
    EXPECT_EQ(p.deletePanelParent, copiedPanels.Handle());
    EXPECT_EQ(p.deleteParticleObject, copy.FindChild("DeleteParticle"));
    ASSERT_EQ(p.deletePanelImageList.size(), 1U);
    // The node is looked up under the copied DeletePanels, so a ref still pointing at the source's
    // Cell fails although the names are equal.
    EXPECT_EQ(p.deletePanelImageList[0].Get(),
              copiedPanels.FindChild("Cell")->GetComponent<engine::Image>());
    const auto& d = *copy.GetComponent<game::DeleteLine>();
    EXPECT_EQ(d.deleteLineObjParent, copiedLines.Handle());
    ASSERT_EQ(d.lineObj.size(), 1U);
    EXPECT_EQ(d.lineObj[0], copiedLines.FindChild("DeleteLine"));
    const auto& s = *copy.GetComponent<game::DeleteScoreBehaviour>();
    EXPECT_EQ(s.scoreTextTr, copiedText.Handle());
    // Compares component addresses, since the two Text components have the same contents and could
    // not be told apart by value.
    EXPECT_EQ(s.scoreText.Get(), copiedText.GetComponent<engine::Text>());
    EXPECT_EQ(s.scoreTextFrom, copy.FindChild("ScoreFrom"));
    EXPECT_EQ(s.scoreTextTo, copy.FindChild("ScoreTo"));
}

}  // namespace
