// Small helpers the scene builders share: pictures by path, and nodes, images, texts and buttons
// placed in canvas units.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace game::ui {

// The colours both scenes' controls share: the main action and the quieter one.
inline constexpr engine::Color kPrimary{0.96F, 0.62F, 0.16F, 1.0F};
inline constexpr engine::Color kSecondary{0.30F, 0.36F, 0.52F, 1.0F};
// The night blue of panels and windows, as see-through as each needs.
constexpr engine::Color Night(float alpha) {
    return {0.08F, 0.09F, 0.16F, alpha};
}

// A sprite over the whole packaged picture of the world's engine, pivot at its centre; none when
// it is missing.
engine::SpriteRef LoadSprite(engine::World& world, std::string_view path);

engine::GameObject& MakeNode(engine::World& world, std::string name, engine::ObjectHandle parent,
                             engine::Vec3 position, engine::Vec2 size);

// A node with an image; without a sprite the image is a plain rectangle of its colour.
engine::Image& MakeImage(engine::World& world, std::string name, engine::ObjectHandle parent,
                         engine::Vec3 position, engine::Vec2 size, engine::Color color,
                         engine::SpriteRef sprite = nullptr);

// An image of the packaged picture at `picture`, tinted by color.
engine::Image& MakePicture(engine::World& world, std::string name, engine::ObjectHandle parent,
                           engine::Vec3 position, engine::Vec2 size, engine::Color color,
                           std::string_view picture);

engine::Text& MakeText(engine::World& world, std::string name, engine::ObjectHandle parent,
                       engine::Vec3 position, engine::Vec2 size, std::string text, float fontSize,
                       engine::Color color = {1.0F, 1.0F, 1.0F, 1.0F});

// A picture tinted by color with a centred label named name + "Text".
engine::GameObject& MakeLabelledBox(engine::World& world, std::string name,
                                    engine::ObjectHandle parent, engine::Vec3 position,
                                    engine::Vec2 size, engine::Color color, std::string label,
                                    float fontSize, std::string_view picture);

// A labelled box that calls onClick when tapped.
engine::GameObject& MakeButton(engine::World& world, std::string name, engine::ObjectHandle parent,
                               engine::Vec3 position, engine::Vec2 size, engine::Color color,
                               std::string label, float fontSize, std::function<void()> onClick,
                               std::string_view picture);

// An image of the packaged picture at `picture`, tinted by color.
engine::Image& MakePicture(engine::World& world, std::string name, engine::ObjectHandle parent,
                           engine::Vec3 position, engine::Vec2 size, engine::Color color,
                           std::string_view picture);

}  // namespace game::ui
