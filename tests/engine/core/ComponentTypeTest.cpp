// Finding components by type: by their own type and by a type they derive from, never by a
// sibling's or a derived one's; and a copied reference keeps its type.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "support/TestEngine.hpp"

namespace {

class Base : public engine::ComponentOf<Base> {};
class Derived : public engine::ComponentOf<Derived, Base> {};
class Other : public engine::ComponentOf<Other> {};

// Holds a reference to a Base that is a Derived, inside its own subtree.
class Pointer : public engine::ComponentOf<Pointer> {
public:
    engine::Ref<Base> target;

    static constexpr auto references = std::make_tuple(&Pointer::target);
};

TEST(ComponentType, GetComponentFindsTheFirstOfTheTypeOrOfATypeDerivedFromIt) {
    TestEngine test;
    engine::GameObject& ui = test.World().CreateObject("ui");
    auto& button = ui.AddComponent<engine::Button>(nullptr);
    auto& text = ui.AddComponent<engine::Text>();
    auto& image = ui.AddComponent<engine::Image>();

    EXPECT_EQ(ui.GetComponent<engine::Graphic>(), &text) << "the first graphic, a text";
    EXPECT_EQ(ui.GetComponent<engine::Image>(), &image) << "a text is not an image";
    EXPECT_EQ(ui.GetComponent<engine::Text>(), &text);
    EXPECT_EQ(ui.GetComponent<engine::Button>(), &button);
    EXPECT_EQ(ui.GetComponent<engine::Component>(), &button);
    EXPECT_EQ(ui.GetComponent<Base>(), nullptr);

    engine::GameObject& base = test.World().CreateObject("base");
    base.AddComponent<Other>();
    auto& onlyBase = base.AddComponent<Base>();
    EXPECT_EQ(base.GetComponent<Derived>(), nullptr) << "a base is not a derived one";
    EXPECT_EQ(base.GetComponent<Base>(), &onlyBase);

    engine::GameObject& derived = test.World().CreateObject("derived");
    auto& other = derived.AddComponent<Other>();
    auto& both = derived.AddComponent<Derived>();
    EXPECT_EQ(derived.GetComponent<Base>(), &both);
    EXPECT_EQ(derived.GetComponent<Derived>(), &both);
    EXPECT_EQ(derived.GetComponent<Other>(), &other);
    EXPECT_TRUE(both.Is<Base>());
    EXPECT_FALSE(both.Is<Other>());
    EXPECT_FALSE(onlyBase.Is<Derived>());
}

TEST(ComponentType, ACopiedReferenceToABasePointsAtTheCopysDerivedComponent) {
    TestEngine test;
    engine::GameObject& original = test.World().CreateObject("original");
    engine::GameObject& child = test.World().CreateObject("child", original.Handle());
    child.AddComponent<Other>();
    auto& target = child.AddComponent<Derived>();
    original.AddComponent<Pointer>().target = child.GetRef<Base>();
    ASSERT_EQ(original.GetComponent<Pointer>()->target.Get(), &target);

    const engine::ObjectHandle copy = test.World().Instantiate(original, {});
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->Children().size(), 1U);
    const engine::ObjectHandle copiedChild = copy->Children()[0];
    const Pointer* copied = copy->GetComponent<Pointer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target.Object(), copiedChild);
    EXPECT_EQ(copied->target.Get(), copiedChild->GetComponent<Derived>());
    EXPECT_NE(copied->target.Get(), &target);
}

}  // namespace
