/*
 * Makes the nodes that the scene builders put together, each helper adding one thing to a simpler
 * one. A node gets a name, parent, place and size; an image or a text is a node with one
 * component; a labelled box is a picture with a text inside; a button is a labelled box that takes
 * clicks. Objects are created in the world passed in, and callers get references to them for
 * further setup.
 */
#include "game/layout/UiKit.hpp"

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/World.hpp"
#include "engine/io/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace game::ui {

// Each call makes a new sprite. A picture that cannot be loaded gives a null sprite, which callers
// may pass on to MakeImage.
engine::SpriteRef LoadSprite(engine::World& world, std::string_view path) {
    auto texture = world.GetEngine().GetResources().LoadTexture(path);
    if (!texture) {
        return nullptr;
    }
    auto sprite = std::make_shared<engine::Sprite>();
    const auto width = static_cast<float>(texture->width);
    const auto height = static_cast<float>(texture->height);
    // The rect and pivot are in the texture's pixels: a picture of 200 by 100 gets its pivot at
    // (100, 50).
    sprite->rect = {0.0F, 0.0F, width, height};
    sprite->pivot = {width * 0.5F, height * 0.5F};
    // The texture is moved last, after its width and height have been read.
    sprite->texture = std::move(texture);
    return sprite;
}

// Out of line: the scenes call it dozens of times, and each copy of its body costs code.
[[gnu::noinline]] engine::GameObject& MakeNode(engine::World& world, std::string name,
                                               engine::ObjectHandle parent, engine::Vec3 position,
                                               engine::Vec2 size) {
    engine::GameObject& node = world.CreateObject(std::move(name), parent);
    node.SetLocalPosition(position);
    node.SetSize(size);
    return node;
}

// The name and the sprite are taken by value and moved along, so a caller that needs its string
// afterwards must keep a copy.
engine::Image& MakeImage(engine::World& world, std::string name, engine::ObjectHandle parent,
                         engine::Vec3 position, engine::Vec2 size, engine::Color color,
                         engine::SpriteRef sprite) {
    engine::GameObject& node = MakeNode(world, std::move(name), parent, position, size);
    auto& image = node.AddComponent<engine::Image>(std::move(sprite));
    image.color = color;
    return image;
}

// The picture is looked up before the node is made, as when callers load it themselves.
engine::Image& MakePicture(engine::World& world, std::string name, engine::ObjectHandle parent,
                           engine::Vec3 position, engine::Vec2 size, engine::Color color,
                           std::string_view picture) {
    engine::SpriteRef sprite = LoadSprite(world, picture);
    return MakeImage(world, std::move(name), parent, position, size, color, std::move(sprite));
}

// The size is that of the text's box and does not set the size of the letters, which is fontSize.
engine::Text& MakeText(engine::World& world, std::string name, engine::ObjectHandle parent,
                       engine::Vec3 position, engine::Vec2 size, std::string text, float fontSize,
                       engine::Color color) {
    engine::GameObject& node = MakeNode(world, std::move(name), parent, position, size);
    auto& label = node.AddComponent<engine::Text>(std::move(text), fontSize);
    label.color = color;
    return label;
}

engine::GameObject& MakeLabelledBox(engine::World& world, std::string name,
                                    engine::ObjectHandle parent, engine::Vec3 position,
                                    engine::Vec2 size, engine::Color color, std::string label,
                                    float fontSize, std::string_view picture) {
    // The label's name is built first because the next call moves name away.
    const std::string labelName = name + "Text";
    engine::Image& image =
        MakePicture(world, std::move(name), parent, position, size, color, picture);
    engine::GameObject& box = image.Object();
    // The label is a child at the box's own centre with the box's full size, so it moves with the
    // box. A later change to the box's size does not reach it here.
    MakeText(world, labelName, box.Handle(), {}, size, std::move(label), fontSize);
    return box;
}

engine::GameObject& MakeButton(engine::World& world, std::string name, engine::ObjectHandle parent,
                               engine::Vec3 position, engine::Vec2 size, engine::Color color,
                               std::string label, float fontSize, std::function<void()> onClick,
                               std::string_view picture) {
    engine::GameObject& box = MakeLabelledBox(world, std::move(name), parent, position, size, color,
                                              std::move(label), fontSize, picture);
    // The button component goes on the box, not on the label, and the box is what is returned. A
    // caller can therefore fetch the button from the result, as the records screen does to set
    // backsOut.
    box.AddComponent<engine::Button>(std::move(onClick));
    return box;
}

}  // namespace game::ui
