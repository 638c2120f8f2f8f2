// The browser's touches and mouse as the engine's one primary pointer, and CSS pixels turned
// into drawing-buffer pixels with the origin at the bottom-left.
#include "platform/web/PointerTracker.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::web::CssToScreen;
using platform::web::PointerTracker;
using Touch = PointerTracker::Touch;

TEST(CssToScreen, ScalesByTheBufferAndFlipsY) {
    struct Case {
        engine::Vec2 css;
        engine::Vec2 cssSize;
        engine::Vec2i buffer;
        engine::Vec2 expected;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {390, 844}, {780, 1688}, {0, 1688}},        // top-left is the top row
        {{390, 844}, {390, 844}, {780, 1688}, {780, 0}},     // bottom-right is the origin's row
        {{100, 200}, {390, 844}, {780, 1688}, {200, 1288}},  // device pixel ratio 2
        {{10, 10}, {400, 300}, {600, 450}, {15, 435}},       // ratio 1.5
        {{5, 5}, {0, 0}, {10, 10}, {0, 0}},                  // a collapsed canvas maps nowhere
    };
    for (const Case& c : cases) {
        const engine::Vec2 at = CssToScreen(c.css, c.cssSize, c.buffer);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.css.x << "," << c.css.y;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.css.x << "," << c.css.y;
    }
}

TEST(PointerTracker, FirstTouchIsThePointerAndOtherFingersAreIgnored) {
    PointerTracker tracker;
    const std::vector<Touch> first{{7, {10, 20}}};
    tracker.TouchStart(first);
    // A second finger lands and moves, and lifts: none of it reaches the pointer.
    const std::vector<Touch> second{{9, {300, 400}}};
    tracker.TouchStart(second);
    tracker.TouchMove(std::vector<Touch>{{9, {310, 410}}});
    auto sample = tracker.Sample();
    EXPECT_TRUE(sample.wentDown);
    EXPECT_TRUE(sample.pressed);
    EXPECT_FLOAT_EQ(sample.position.x, 10.0F);
    tracker.TouchEnd(std::vector<Touch>{{9, {310, 410}}});
    sample = tracker.Sample();
    EXPECT_TRUE(sample.pressed);
    EXPECT_FALSE(sample.wentUp);

    // One event may carry both fingers; only the first one's position counts.
    tracker.TouchMove(std::vector<Touch>{{9, {1, 1}}, {7, {50, 60}}});
    EXPECT_FLOAT_EQ(tracker.Sample().position.y, 60.0F);
    tracker.TouchEnd(first);
    sample = tracker.Sample();
    EXPECT_TRUE(sample.wentUp);
    EXPECT_FALSE(sample.pressed);
    EXPECT_FLOAT_EQ(sample.position.x, 10.0F);

    // With the first finger gone, the next touch is the pointer.
    tracker.TouchStart(second);
    EXPECT_TRUE(tracker.Sample().wentDown);
}

TEST(PointerTracker, EdgesLastOneSampleAndATapWithinOneFrameShowsBoth) {
    PointerTracker tracker;
    tracker.TouchStart(std::vector<Touch>{{1, {5, 5}}});
    tracker.TouchEnd(std::vector<Touch>{{1, {6, 6}}});
    auto sample = tracker.Sample();
    EXPECT_TRUE(sample.wentDown);
    EXPECT_TRUE(sample.wentUp);
    EXPECT_FALSE(sample.pressed);
    sample = tracker.Sample();
    EXPECT_FALSE(sample.wentDown);
    EXPECT_FALSE(sample.wentUp);
}

TEST(PointerTracker, CancelledTouchReleasesAwayFromEverything) {
    PointerTracker tracker;
    tracker.TouchStart(std::vector<Touch>{{3, {100, 100}}});
    tracker.Sample();
    tracker.TouchMove(std::vector<Touch>{{3, {120, 130}}});
    // Cancelling another finger changes nothing; cancelling the pointer's releases it away.
    tracker.TouchCancel(std::vector<Touch>{{4, {0, 0}}});
    EXPECT_TRUE(tracker.Sample().pressed);
    tracker.TouchCancel(std::vector<Touch>{{3, {120, 130}}});
    const auto sample = tracker.Sample();
    EXPECT_TRUE(sample.wentUp);
    EXPECT_FALSE(sample.pressed);
    EXPECT_EQ(sample.position, PointerTracker::kAway);
}

TEST(PointerTracker, MouseDrivesThePointerOnlyWhileNoFingerIsDown) {
    PointerTracker tracker;
    tracker.MouseMove({4, 4});
    tracker.MouseDown({5, 5});
    tracker.TouchStart(std::vector<Touch>{{1, {90, 90}}});  // ignored: the mouse holds it
    auto sample = tracker.Sample();
    EXPECT_TRUE(sample.wentDown);
    EXPECT_FLOAT_EQ(sample.position.x, 5.0F);
    EXPECT_EQ(sample.kind, engine::PointerKind::Mouse);
    tracker.MouseUp({8, 8});
    sample = tracker.Sample();
    EXPECT_TRUE(sample.wentUp);
    EXPECT_FLOAT_EQ(sample.position.x, 8.0F);

    tracker.TouchStart(std::vector<Touch>{{2, {30, 30}}});
    tracker.MouseDown({1, 1});
    tracker.MouseMove({2, 2});
    tracker.MouseUp({2, 2});
    sample = tracker.Sample();
    EXPECT_TRUE(sample.pressed) << "the finger still holds the pointer";
    EXPECT_EQ(sample.kind, engine::PointerKind::Finger);
    EXPECT_FALSE(sample.wentUp);
    EXPECT_FLOAT_EQ(sample.position.x, 30.0F);
}

}  // namespace
