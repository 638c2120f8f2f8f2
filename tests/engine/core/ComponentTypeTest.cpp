// Finding components by type: by their own type and by a type they derive from, never by a
// sibling's or a derived one's; and a copied reference keeps its type.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "support/TestEngine.hpp"

namespace {

// Three empty types that differ only in their place in the hierarchy. The second template argument
// names the parent, so a Derived also counts as a Base, while Other is related to neither.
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
    // The order of adding decides the results below, as a lookup returns the first match. The
    // button comes first and so answers for Component, but it is no Graphic, so that lookup passes
    // on to the text.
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
    // Put ahead of the component looked for, so a lookup that took the first component without
    // checking its type would fail.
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
    // The lookup by Base finds the child's Derived, so the reference is typed as the base while it
    // points at a derived component. The Other in front of it keeps the target from being simply
    // the child's first component.
    original.AddComponent<Pointer>().target = child.GetRef<Base>();
    ASSERT_EQ(original.GetComponent<Pointer>()->target.Get(), &target);

    const engine::ObjectHandle copy = test.World().Instantiate(original, {});
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->Children().size(), 1U);
    const engine::ObjectHandle copiedChild = copy->Children()[0];
    const Pointer* copied = copy->GetComponent<Pointer>();
    ASSERT_NE(copied, nullptr);
    // Object and component are checked apart: the reference must have moved to the copied child,
    // and there to its Derived, not to the Other or back to the original's component.
    EXPECT_EQ(copied->target.Object(), copiedChild);
    EXPECT_EQ(copied->target.Get(), copiedChild->GetComponent<Derived>());
    EXPECT_NE(copied->target.Get(), &target);
}

// Not copyable, so a copy of its object lacks it: the components after it shift.
class Unique : public engine::ComponentOf<Unique> {
public:
    std::unique_ptr<int> value;
};

class Pointers : public engine::ComponentOf<Pointers> {
public:
    engine::Ref<Base> kept;
    engine::Ref<Unique> lost;

    static constexpr auto references = std::make_tuple(&Pointers::kept, &Pointers::lost);
};

TEST(ComponentType, ACopiedReferencePointsAtTheCloneOfItsComponentPastOnesNotCopied) {
    TestEngine test;
    engine::GameObject& original = test.World().CreateObject("original");
    // The components are Unique, Derived, Unique, Derived, Pointers, at 0 to 4. Without the two
    // Unique ones the copy has Derived, Derived, Pointers, so second moves from 3 to 1. Reusing
    // the old index would run past the end, and a search by type would stop at 0.
    original.AddComponent<Unique>();
    original.AddComponent<Derived>();
    original.AddComponent<Unique>();
    auto& second = original.AddComponent<Derived>();
    auto& pointers = original.AddComponent<Pointers>();
    // Taken from the component itself, because a lookup by Base on the object would give the first
    // Derived, not this one.
    pointers.kept = second.RefAs<Base>();
    pointers.lost = original.GetRef<Unique>();

    const engine::ObjectHandle copy = test.World().Instantiate(original, {});
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->Components().size(), 3U) << "two of the five do not copy";
    const Pointers* copied = copy->GetComponent<Pointers>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->kept.Object(), copy);
    EXPECT_EQ(copied->kept.Get(), copy->Components()[1].get()) << "the second derived one";
    EXPECT_FALSE(copied->lost) << "its component has no copy";
    EXPECT_EQ(pointers.kept.Get(), &second) << "the original keeps its own";
}

// Declared references, seen through the visitor with their optional marks.
struct Seen {
    // Kept as an address, so the default comparison asks whether the very same member was visited.
    // The handles in these tests are all empty and could not be told apart by value.
    const engine::ObjectHandle* handle;
    bool optional;
    friend bool operator==(const Seen&, const Seen&) = default;
};

class Record final : public engine::ReferenceVisitor {
public:
    void Visit(engine::ObjectHandle& object, engine::Component** component,
               bool optional) override {
        EXPECT_EQ(component, nullptr) << "only object handles here";
        seen.push_back({&object, optional});
    }
    std::vector<Seen> seen;
};

// No component, but a plain struct with its own list of references. A component that lists a Group
// member has the handles inside visited one by one, each with the mark it has here.
struct Group {
    engine::ObjectHandle lead;
    engine::ObjectHandle spare;
    static constexpr auto references =
        std::make_tuple(&Group::lead, engine::OptionalReference{&Group::spare});
};

class Linked : public engine::ComponentOf<Linked> {
public:
    engine::ObjectHandle first;
    static constexpr auto references = std::make_tuple(&Linked::first);
};

// Adds references of its own to its base's.
class MoreLinked : public engine::ComponentOf<MoreLinked, Linked> {
public:
    // Starts with two empty handles so that the visitor has elements to show. The optional mark is
    // given once for the vector and must arrive with each element.
    std::vector<engine::ObjectHandle> more = std::vector<engine::ObjectHandle>(2);
    Group group;
    static constexpr auto references =
        std::make_tuple(engine::OptionalReference{&MoreLinked::more}, &MoreLinked::group);
};

// Declares none of its own: only the base's.
class SameLinked : public engine::ComponentOf<SameLinked, Linked> {};

// The base's references come first, then the type's own in the order of its tuple, with the vector
// and the group opened up in place. The components are made without a world, as visiting only
// walks their members.
TEST(ComponentType, EachTypeInAChainShowsTheReferencesItDeclaresOnce) {
    MoreLinked more;
    Record fromMore;
    more.VisitReferences(fromMore);
    EXPECT_EQ(fromMore.seen, (std::vector<Seen>{{&more.first, false},
                                                {&more.more[0], true},
                                                {&more.more[1], true},
                                                {&more.group.lead, false},
                                                {&more.group.spare, true}}));

    // SameLinked inherits the name references from Linked, so a walk that took the tuple at both
    // levels would report first twice.
    SameLinked same;
    Record fromSame;
    same.VisitReferences(fromSame);
    EXPECT_EQ(fromSame.seen, (std::vector<Seen>{{&same.first, false}}));

    Other none;
    Record fromNone;
    none.VisitReferences(fromNone);
    EXPECT_TRUE(fromNone.seen.empty());
}

}  // namespace
