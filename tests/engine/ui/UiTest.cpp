// Cameras, canvas fitting, the UI hit test and copying objects with their references.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "support/TestEngine.hpp"

namespace {

// Flattens a hit list into names in the order received, so that comparing the result with a vector
// checks membership and order at once. Each pointer is dereferenced, so the list must not hold a
// null.
std::vector<std::string> Names(std::span<engine::GameObject* const> hits) {
    std::vector<std::string> names;
    for (const engine::GameObject* hit : hits) {
        names.push_back(hit->Name());
    }
    return names;
}

// Each test builds its own small scene in the world of a new TestEngine: a camera, a canvas bound
// to it, then images parented to the canvas. The helpers return references to live objects, so a
// test can change them further before it queries the UI system.
struct UiFixture : ::testing::Test {
    // The orthographic size is half the visible height in world units: 9.6 shows 19.2 units, which
    // at the canvas scale of 0.01 gives the 1920 canvas units that the tests expect.
    engine::Camera& MakeCamera(engine::Rect viewport) {
        engine::GameObject& object = test.World().CreateObject("Camera");
        auto& camera = object.AddComponent<engine::Camera>();
        camera.viewport = viewport;
        camera.orthographicSize = 9.6F;
        camera.isMain = true;
        return camera;
    }
    // The camera must be assigned before the refresh, because the canvas takes its size from it.
    // Refreshing here lets a test read the size or run a hit test without stepping a frame first.
    engine::Canvas& MakeCanvas(engine::Camera& camera, const char* name = "Canvas") {
        auto& canvas = test.World().CreateObject(name).AddComponent<engine::Canvas>();
        canvas.camera = camera.RefAs<engine::Camera>();
        canvas.Refresh();
        return canvas;
    }
    // The position is relative to the parent and, below a canvas, in canvas units. It marks the
    // centre of the object, so a size of 300 reaches 150 units to each side. The Image component
    // is what makes the object a hit target; no sprite is needed for that.
    engine::GameObject& MakeImage(const char* name, engine::ObjectHandle parent, engine::Vec2 at,
                                  engine::Vec2 size) {
        engine::GameObject& object = test.World().CreateObject(name, parent);
        object.SetLocalPosition({at.x, at.y, 0.0F});
        object.SetSize(size);
        object.AddComponent<engine::Image>();
        return object;
    }
    engine::UiSystem& Ui() { return test.engine.Ui(); }

    TestEngine test;
};

TEST_F(UiFixture, CameraMapsScreenPointsThroughItsViewport) {
    // A 1536 x 2048 screen with a centred column 0.75 wide, as a 9:16 aspect gives.
    test.platform.SetScreenSize({1536, 2048});
    test.Step();
    engine::Camera& camera = MakeCamera({0.125F, 0.0F, 0.75F, 1.0F});
    // The camera's mapping calls take the screen size as an argument, so the numbers below follow
    // from this value and the viewport.
    const engine::Vec2i screen{1536, 2048};

    // The column starts at 0.125 * 1536 = 192 pixels and is 0.75 * 1536 = 1152 pixels wide; the
    // height is the full 2048.
    EXPECT_EQ(camera.PixelRect(screen), (engine::Rect{192.0F, 0.0F, 1152.0F, 2048.0F}));
    const engine::Vec2 leftEdge = camera.ScreenToViewportPoint({192.0F, 1024.0F}, screen);
    EXPECT_FLOAT_EQ(leftEdge.x, 0.0F);
    EXPECT_FLOAT_EQ(leftEdge.y, 0.5F);
    // The result is not clamped: pixel 0 gives (0 - 192) / 1152, about -0.17, which is how a
    // caller can tell that a point lies in a bar.
    const engine::Vec2 inBar = camera.ScreenToViewportPoint({0.0F, 0.0F}, screen);
    EXPECT_LT(inBar.x, 0.0F) << "points in the bars lie outside the viewport";

    // Pixel 1344 is 192 + 1152, the right edge of the column, and 2048 is the top, as y grows
    // upwards. The half height of 9.6 and the column's aspect give a half width of 9.6 * 1152 /
    // 2048 = 5.4.
    const engine::Vec3 world = camera.ScreenToWorldPoint({1344.0F, 2048.0F}, screen);
    EXPECT_NEAR(world.x, 9.6F * 1152.0F / 2048.0F, 1e-4);
    EXPECT_NEAR(world.y, 9.6F, 1e-4);
    // The way back has to add the viewport's offset again; without it x would come out as 1152
    // instead of 1344.
    const engine::Vec2 back = camera.WorldToScreenPoint(world, screen);
    EXPECT_NEAR(back.x, 1344.0F, 1e-3);
    EXPECT_NEAR(back.y, 2048.0F, 1e-3);
}

TEST_F(UiFixture, CanvasFillsItsCameraAndMapsScreenToCanvasUnits) {
    engine::Camera& camera = MakeCamera({0.0F, 0.0F, 1.0F, 1.0F});
    engine::Canvas& canvas = MakeCanvas(camera);

    EXPECT_EQ(canvas.Object().Size(), (engine::Vec2{1080.0F, 1920.0F}));
    EXPECT_FLOAT_EQ(canvas.Object().LocalScale().y, 0.01F);
    // Canvas coordinates have their origin in the centre and y upwards, so the screen centre maps
    // to zero and the top left corner to (-540, 960).
    EXPECT_EQ(canvas.ScreenToCanvas({540.0F, 960.0F}), (engine::Vec2{0.0F, 0.0F}));
    EXPECT_EQ(canvas.ScreenToCanvas({0.0F, 1920.0F}), (engine::Vec2{-540.0F, 960.0F}));
    // The canvas scale of 0.01 turns 540 units into 5.4 world units, which is the right edge of
    // the camera's view.
    const engine::Vec3 world = canvas.CanvasToWorld({540.0F, -960.0F});
    EXPECT_NEAR(world.x, 5.4F, 1e-5);
    EXPECT_NEAR(world.y, -9.6F, 1e-5);

    // A wider viewport widens the canvas, keeping its height.
    camera.viewport = {0.0F, 0.0F, 1.0F, 0.5F};
    // The viewport is now 1080 x 960 pixels, so the width becomes 1920 * 1080 / 960 = 2160. The
    // refresh is called by hand because no frame is stepped here.
    canvas.Refresh();
    EXPECT_FLOAT_EQ(canvas.Object().Size().y, 1920.0F);
    EXPECT_FLOAT_EQ(canvas.Object().Size().x, 1920.0F * 1080.0F / 960.0F);
}

// Targets are stacked in drawing order: a child lies above its parent, and a later sibling above
// an earlier one with its whole subtree. The hit list runs through that order backwards, from the
// top down.
TEST_F(UiFixture, HitTestReturnsEveryTargetUnderThePointTopmostFirst) {
    engine::Canvas& canvas = MakeCanvas(MakeCamera({0.0F, 0.0F, 1.0F, 1.0F}));
    const engine::ObjectHandle root = canvas.Handle();
    engine::GameObject& slot = MakeImage("slot", root, {0.0F, -600.0F}, {300.0F, 300.0F});
    MakeImage("cell", slot.Handle(), {0.0F, 0.0F}, {100.0F, 100.0F});
    // It has the same place and size as the cell, so it would turn up beside it in the first list
    // if a disabled image still counted. Its object stays active; only the component is off.
    engine::GameObject& off = MakeImage("disabled", slot.Handle(), {0.0F, 0.0F}, {100.0F, 100.0F});
    off.GetComponent<engine::Image>()->SetEnabled(false);
    // At 250 units to each side this covers all three probes on the slot's row, so each of those
    // lists would show it if inactive objects were hit.
    engine::GameObject& hidden = MakeImage("hidden", root, {0.0F, -600.0F}, {500.0F, 500.0F});
    hidden.SetActive(false);
    // The label fills the whole slot but carries only a Text, so its absence from the lists shows
    // that this text does not take hits.
    engine::GameObject& label = test.World().CreateObject("label", slot.Handle());
    label.SetSize({300.0F, 300.0F});
    label.AddComponent<engine::Text>("not a target");
    engine::GameObject& over = MakeImage("over", root, {0.0F, -600.0F}, {40.0F, 40.0F});
    over.SetLocalScale({10.0F, 10.0F, 1.0F});  // 400 units wide once scaled

    // Canvas centre is the screen centre (540, 960); the slot's centre is 600 units lower.
    EXPECT_EQ(Names(Ui().RaycastAll({540.0F, 360.0F})),
              (std::vector<std::string>{"over", "cell", "slot"}));
    // At 120 units to the right the point is past the cell's half width of 50, but within the
    // slot's 150 and the scaled image's 200.
    EXPECT_EQ(Names(Ui().RaycastAll({540.0F + 120.0F, 360.0F})),
              (std::vector<std::string>{"over", "slot"}));
    // At 180 units only the scaled image is left. Its unscaled half width is 20, so this hit
    // depends on the scale being taken into account.
    EXPECT_EQ(Names(Ui().RaycastAll({540.0F + 180.0F, 360.0F})),
              (std::vector<std::string>{"over"}));
    // This point is inside the canvas but 840 units above its centre, where no image lies; the
    // canvas itself is not reported as a hit.
    EXPECT_TRUE(Ui().RaycastAll({540.0F, 1800.0F}).empty());
}

// Unlike the full hit list, this query looks only at the handles passed in and ignores whatever
// else covers the point. Among the targets that are hit, the one drawn lowest is returned.
TEST_F(UiFixture, HitAmongTargetsSkipsWhatIsNoTargetAndTakesTheLowestTarget) {
    engine::Canvas& canvas = MakeCanvas(MakeCamera({0.0F, 0.0F, 1.0F, 1.0F}));
    const engine::ObjectHandle root = canvas.Handle();
    const engine::ObjectHandle slot =
        MakeImage("slot", root, {0.0F, -600.0F}, {300.0F, 300.0F}).Handle();
    const engine::ObjectHandle cell =
        MakeImage("cell", slot, {0.0F, 0.0F}, {100.0F, 100.0F}).Handle();
    engine::GameObject& hidden = MakeImage("hidden", root, {0.0F, -600.0F}, {500.0F, 500.0F});
    hidden.SetActive(false);
    // Created last, so it lies above the slot and the cell, yet no case names it as a target.
    MakeImage("over", root, {0.0F, -600.0F}, {400.0F, 400.0F});
    const engine::Vec2 middle{540.0F, 360.0F};
    const engine::Vec2 besideCell{540.0F + 120.0F, 360.0F};

    struct Case {
        const char* what;
        engine::Vec2 point;
        std::vector<engine::ObjectHandle> targets;
        // A default handle means that no target is hit.
        engine::ObjectHandle expected;
    };
    const std::vector<Case> cases{
        {"a covering non-target does not hide the cell", middle, {cell}, cell},
        {"of two targets hit, the lower", middle, {cell, slot}, slot},
        {"the same in either order of the targets", middle, {slot, cell}, slot},
        {"a target beside the point", besideCell, {cell}, {}},
        {"an inactive target", middle, {hidden.Handle()}, {}},
        {"an unset target is skipped", middle, {engine::ObjectHandle{}, cell}, cell},
        {"no targets", middle, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ui().HitAmong(c.point, c.targets), c.expected) << c.what;
    }
}

// Both canvases start with the same sorting order, so the one created later is on top. An explicit
// order then overrides this.
TEST_F(UiFixture, LaterCanvasesAreHitFirstAndScreenRectsFollowTheCanvas) {
    engine::Camera& camera = MakeCamera({0.0F, 0.0F, 1.0F, 1.0F});
    engine::Canvas& back = MakeCanvas(camera, "Back");
    engine::Canvas& front = MakeCanvas(camera, "Front");
    // The probe at x = 560 is 20 units right of the centre. This image spans -100 to 100 and the
    // other one 0 to 200, so both contain it.
    MakeImage("below", back.Handle(), {0.0F, 0.0F}, {200.0F, 200.0F});
    engine::GameObject& above =
        MakeImage("above", front.Handle(), {100.0F, 0.0F}, {200.0F, 100.0F});

    EXPECT_EQ(Names(Ui().RaycastAll({560.0F, 960.0F})),
              (std::vector<std::string>{"above", "below"}));
    // The hit test reads the order when it is called: neither a refresh nor a frame is needed for
    // the change to count.
    back.sortingOrder = 1;
    EXPECT_EQ(Names(Ui().RaycastAll({560.0F, 960.0F})),
              (std::vector<std::string>{"below", "above"}));

    // The image's centre is at (640, 960) on the screen. Half its size taken off gives the lower
    // left corner, (540, 910).
    const auto rect = Ui().ScreenRect(above);
    ASSERT_TRUE(rect.has_value());
    EXPECT_NEAR(rect->x, 540.0F, 1e-3);
    EXPECT_NEAR(rect->y, 910.0F, 1e-3);
    EXPECT_NEAR(rect->width, 200.0F, 1e-3);
    EXPECT_NEAR(rect->height, 100.0F, 1e-3);
}

// Holds references into its own subtree and one outside it.
class Holder : public engine::ComponentOf<Holder> {
public:
    std::array<engine::Ref<engine::Image>, 2> images;
    engine::ObjectHandle outside;

    // Lists the members that hold references, so that copying can find them. An array of typed
    // references and a plain handle are both covered, and each array element is remapped on its
    // own.
    static constexpr auto references = std::make_tuple(&Holder::images, &Holder::outside);
};

TEST_F(UiFixture, CopyRemapsReferencesIntoTheCopiedSubtree) {
    engine::Canvas& canvas = MakeCanvas(MakeCamera({0.0F, 0.0F, 1.0F, 1.0F}));
    engine::GameObject& original =
        MakeImage("piece", canvas.Handle(), {10.0F, 20.0F}, {50.0F, 50.0F});
    // The order of creation fixes the order of the children, and the checks below rely on it:
    // child 0 of the copy is the counterpart of this object and child 1 that of the next.
    engine::GameObject& a = MakeImage("a", original.Handle(), {0.0F, 0.0F}, {10.0F, 10.0F});
    engine::GameObject& b = MakeImage("b", original.Handle(), {5.0F, 0.0F}, {10.0F, 10.0F});
    // Created without a parent and so outside the copied subtree; a reference to it has no
    // counterpart in the copy.
    engine::GameObject& elsewhere = test.World().CreateObject("elsewhere");
    auto& holder = original.AddComponent<Holder>();
    holder.images = {a.GetRef<engine::Image>(), b.GetRef<engine::Image>()};
    holder.outside = elsewhere.Handle();
    engine::GameObject& space = test.World().CreateObject("space", canvas.Handle());

    const engine::ObjectHandle copy = test.World().Instantiate(original, space.Handle());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Parent(), space.Handle());
    EXPECT_EQ(copy->LocalPosition(), original.LocalPosition());
    // Fatal on failure, because the lines below index into the children.
    ASSERT_EQ(copy->Children().size(), 2U);
    const Holder* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->images[0].Object(), copy->Children()[0]);
    EXPECT_EQ(copied->images[1].Object(), copy->Children()[1]);
    EXPECT_EQ(copied->images[1].Get(), copy->Children()[1]->GetComponent<engine::Image>());
    EXPECT_EQ(copied->outside, elsewhere.Handle()) << "references outside the copy stay";

    // Had the reference not been remapped, this would switch off the original's image instead.
    copied->images[0]->SetEnabled(false);
    EXPECT_TRUE(a.GetComponent<engine::Image>()->Enabled()) << "the original is untouched";

    // The position given here is in world units, even though the parent sits under a canvas scaled
    // by 0.01. Taken as a local position, x = 1 would end up at 0.01.
    const engine::ObjectHandle placed =
        test.World().Instantiate(a, space.Handle(), engine::Vec3{1.0F, 2.0F, 0.0F});
    EXPECT_NEAR(placed->WorldPosition().x, 1.0F, 1e-5);
    EXPECT_NEAR(placed->WorldPosition().y, 2.0F, 1e-5);
}

}  // namespace

namespace {

TEST_F(UiFixture, ChildrenFollowANodeThatScalesThemWithItsSize) {
    engine::Canvas& canvas = MakeCanvas(MakeCamera({0.0F, 0.0F, 1.0F, 1.0F}));
    engine::GameObject& piece = MakeImage("piece", canvas.Handle(), {0.0F, 0.0F}, {300.0F, 300.0F});
    // Switched on while the size is 300, so that size counts as full scale for the children.
    piece.SetScalesChildrenWithSize(true);
    MakeImage("corner", piece.Handle(), {100.0F, 100.0F}, {100.0F, 100.0F});

    piece.SetSize({200.0F, 200.0F});  // children shrink to two thirds
    // The corner cell now spans 33.3 to 100 units on both axes.
    EXPECT_EQ(Names(Ui().RaycastAll({540.0F + 90.0F, 960.0F + 90.0F})),
              (std::vector<std::string>{"corner", "piece"}));
    // At 30 units the point falls just short of the shrunken corner cell, which starts at 33.3,
    // but is still within the piece's half width of 100.
    EXPECT_EQ(Names(Ui().RaycastAll({540.0F + 30.0F, 960.0F + 30.0F})),
              (std::vector<std::string>{"piece"}));
    const engine::Vec3 corner = piece.Children()[0]->WorldPosition();
    EXPECT_NEAR(corner.x, 100.0F * 2.0F / 3.0F * 0.01F, 1e-5);

    // A copy keeps following its own size.
    piece.SetSize({300.0F, 300.0F});
    // The piece is back at full size when it is copied. Setting the copy to 150 halves its
    // children's offsets: 100 units become 50, or 0.5 in the world.
    const engine::ObjectHandle copy = test.World().Instantiate(piece, canvas.Handle());
    copy->SetSize({150.0F, 150.0F});
    EXPECT_NEAR(copy->Children()[0]->WorldPosition().x, 50.0F * 0.01F, 1e-5);
}

}  // namespace

namespace {

TEST_F(UiFixture, AButtonClicksOnPressAndReleaseInsideItInTheReleaseFrame) {
    engine::Canvas& canvas = MakeCanvas(MakeCamera({0.0F, 0.0F, 1.0F, 1.0F}));
    engine::GameObject& object =
        MakeImage("Retry", canvas.Handle(), {0.0F, 0.0F}, {200.0F, 100.0F});
    // The label is an image above the button's middle, and both inside points fall on it. The
    // clicks expected below therefore have to reach the button through its child.
    engine::GameObject& label = MakeImage("label", object.Handle(), {0.0F, 0.0F}, {100.0F, 50.0F});
    int clicks = 0;
    auto& button = object.AddComponent<engine::Button>([&] { ++clicks; });
    const engine::Vec2 inside{540.0F, 960.0F};
    const engine::Vec2 outside{540.0F, 1500.0F};

    struct Case {
        const char* name;
        engine::Vec2 down, up;
        // With this set, press and release are both queued before a single step, so the button has
        // to handle the two in one frame.
        bool sameFrame;
        int expected;
    };
    const Case cases[] = {
        {"press and release inside", inside, {560.0F, 970.0F}, false, 1},
        {"both in one frame", inside, inside, true, 1},
        {"release outside", inside, outside, false, 0},
        {"press outside, release inside", outside, inside, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        test.platform.PointerDown(c.down);
        if (!c.sameFrame) {
            test.Step();
            EXPECT_EQ(clicks, 0) << "nothing happens on the press";
        }
        test.platform.PointerUp(c.up);
        test.Step();
        EXPECT_EQ(clicks, c.expected);
    }

    // A hidden button, or one hidden between press and release, is not clicked.
    clicks = 0;
    test.platform.PointerDown(inside);
    test.Step();
    // The press has already been taken by the button, so the release alone decides: it comes while
    // the object is inactive and must not click.
    object.SetActive(false);
    test.platform.PointerUp(inside);
    test.Step();
    object.SetActive(true);
    // The button is visible again but not interactable. The same press and release in one frame
    // counted as a click in the table above. The counter is checked once for both situations, so
    // it must still be zero.
    button.interactable = false;
    test.platform.PointerDown(inside);
    test.platform.PointerUp(inside);
    test.Step();
    EXPECT_EQ(clicks, 0);
    (void)label;
}

TEST_F(UiFixture, ABlockingOverlayTakesAllPointerInput) {
    engine::Camera& camera = MakeCamera({0.0F, 0.0F, 1.0F, 1.0F});
    engine::Canvas& game = MakeCanvas(camera, "Game");
    engine::GameObject& button = MakeImage("Button", game.Handle(), {0.0F, 0.0F}, {200.0F, 100.0F});
    int clicks = 0;
    button.AddComponent<engine::Button>([&] { ++clicks; });
    // The overlay has no images at all: it blocks what lies below through its flag and its higher
    // sorting order, not through a target that covers the button.
    engine::Canvas& overlay = MakeCanvas(camera, "Overlay");
    overlay.sortingOrder = 10;
    overlay.blocksLowerCanvases = true;

    EXPECT_TRUE(Ui().RaycastAll({540.0F, 960.0F}).empty());
    test.platform.PointerDown({540.0F, 960.0F});
    test.platform.PointerUp({540.0F, 960.0F});
    test.Step();
    EXPECT_EQ(clicks, 0);

    // An inactive overlay no longer blocks, although its flag is still set.
    overlay.Object().SetActive(false);
    EXPECT_EQ(Names(Ui().RaycastAll({540.0F, 960.0F})), (std::vector<std::string>{"Button"}));
}

}  // namespace
