// The references the components of the built scenes declare: each is set and alive once both
// scenes are up, in play as in the menu, and copying an object with its children points the
// copies' references at the copy wherever the original pointed into the copied subtree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/SimDriver.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneManager.hpp"

namespace {

using namespace sim_driver;

// One declared reference as it stood when read.
struct Reference {
    engine::ObjectHandle object;
    std::optional<engine::Component*> component;  // none for an object handle
    bool optional = false;
};

class Collect final : public engine::ReferenceVisitor {
public:
    void Visit(engine::ObjectHandle& object, engine::Component** component,
               bool optional) override {
        Reference reference{object, std::nullopt, optional};
        if (component != nullptr) {
            reference.component = *component;
        }
        found.push_back(reference);
    }
    std::vector<Reference> found;
};

std::vector<Reference> ReferencesOf(engine::Component& component) {
    Collect collect;
    component.VisitReferences(collect);
    return collect.found;
}

// "Object/component index/reference index", for messages.
std::string Where(const engine::GameObject& object, std::size_t component, std::size_t reference) {
    return object.Name() + "/" + std::to_string(component) + "/" + std::to_string(reference);
}

bool Holds(const engine::GameObject& object, const engine::Component* component) {
    for (const auto& own : object.Components()) {
        if (own.get() == component) {
            return true;
        }
    }
    return false;
}

// Fails for every required reference that is empty, destroyed or names a component its object
// does not hold; returns how many references it saw.
std::size_t ExpectResolved(const engine::World& world) {
    std::size_t seen = 0;
    world.ForEachObject([&](engine::GameObject& object) {
        for (std::size_t c = 0; c < object.Components().size(); ++c) {
            const std::vector<Reference> references = ReferencesOf(*object.Components()[c]);
            for (std::size_t r = 0; r < references.size(); ++r) {
                ++seen;
                const Reference& reference = references[r];
                if (reference.optional) {
                    continue;
                }
                const engine::GameObject* target = reference.object.Get();
                EXPECT_NE(target, nullptr) << Where(object, c, r) << " is empty or destroyed";
                if (target != nullptr && reference.component) {
                    EXPECT_TRUE(*reference.component != nullptr &&
                                Holds(*target, *reference.component))
                        << Where(object, c, r) << " names no component of " << target->Name();
                }
            }
        }
    });
    return seen;
}

// The objects of a tree in creation order of a depth-first walk, which a copy repeats.
void Flatten(const engine::GameObject& root, std::vector<const engine::GameObject*>& out) {
    out.push_back(&root);
    for (const engine::ObjectHandle& child : root.Children()) {
        if (child) {
            Flatten(*child, out);
        }
    }
}

std::optional<std::size_t> IndexOf(const std::vector<const engine::GameObject*>& objects,
                                   const engine::GameObject* object) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] == object) {
            return i;
        }
    }
    return std::nullopt;
}

// Copies root with its children and compares every declared reference of every copied component
// with its original's, read just before the copy: one into the copied subtree must point at the
// matching copied object (and component), any other must be left as it was.
void ExpectCopyRemapped(engine::World& world, engine::GameObject& root) {
    std::vector<const engine::GameObject*> originals;
    Flatten(root, originals);
    std::vector<std::vector<std::vector<Reference>>> before;
    for (const engine::GameObject* object : originals) {
        auto& perComponent = before.emplace_back();
        for (const auto& component : object->Components()) {
            perComponent.push_back(ReferencesOf(*component));
        }
    }

    const engine::ObjectHandle copyRoot = world.Instantiate(root, root.Parent());
    ASSERT_TRUE(copyRoot) << root.Name();
    std::vector<const engine::GameObject*> copies;
    Flatten(*copyRoot, copies);
    ASSERT_EQ(copies.size(), originals.size()) << root.Name();

    for (std::size_t o = 0; o < originals.size(); ++o) {
        const auto& from = originals[o]->Components();
        const auto& to = copies[o]->Components();
        ASSERT_EQ(to.size(), from.size()) << originals[o]->Name() << ": every component copies";
        for (std::size_t c = 0; c < to.size(); ++c) {
            const std::vector<Reference> after = ReferencesOf(*to[c]);
            const std::vector<Reference>& original = before[o][c];
            ASSERT_EQ(after.size(), original.size()) << Where(*originals[o], c, 0);
            for (std::size_t r = 0; r < after.size(); ++r) {
                const std::string where =
                    Where(*originals[o], c, r) + " in a copy of " + root.Name();
                const std::optional<std::size_t> inside =
                    IndexOf(originals, original[r].object.Get());
                if (!inside) {
                    EXPECT_EQ(after[r].object, original[r].object) << where;
                    EXPECT_EQ(after[r].component, original[r].component) << where;
                    continue;
                }
                const engine::GameObject* expected = copies[*inside];
                EXPECT_EQ(after[r].object.Get(), expected) << where << " stayed on the original";
                if (!original[r].component) {
                    continue;
                }
                ASSERT_TRUE(after[r].component.has_value()) << where;
                const auto& targetFrom = originals[*inside]->Components();
                std::optional<std::size_t> slot;
                for (std::size_t k = 0; k < targetFrom.size(); ++k) {
                    if (targetFrom[k].get() == *original[r].component) {
                        slot = k;
                    }
                }
                ASSERT_TRUE(slot.has_value()) << where;
                EXPECT_EQ(*after[r].component, expected->Components()[*slot].get())
                    << where << " names the wrong component";
            }
        }
    }
    world.Destroy(copyRoot);
}

struct Phase {
    const char* name;
    const char* start;  // the menu button that starts a game first, or none
};

TEST(SceneReferences, EveryDeclaredReferenceResolvesInBothScenesAndFollowsACopy) {
    const Phase phases[] = {{"menu over the demonstration", nullptr},
                            {"stage play", "StageModeButton"},
                            {"endless play", "EndlessModeButton"}};
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        Sim sim;
        if (phase.start != nullptr) {
            sim.StartPlay(phase.start);
        } else {
            sim.Run("step 5");
        }
        engine::Engine& engine = sim.session.Engine();
        engine::World& world = engine.GetWorld();
        EXPECT_GT(ExpectResolved(world), 0U);

        std::vector<int> scenes;
        world.ForEachObject([&](engine::GameObject& object) {
            if (std::find(scenes.begin(), scenes.end(), object.SceneId()) == scenes.end()) {
                scenes.push_back(object.SceneId());
            }
        });
        for (const int scene : scenes) {
            for (const engine::ObjectHandle& root : world.Roots(scene)) {
                ExpectCopyRemapped(world, *root);
            }
        }
    }
}

}  // namespace
