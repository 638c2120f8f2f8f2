/*
 * Flattens the scene into screen-space quads, grouped into one batch per camera with a visible
 * viewport and a last one for canvases without a camera. Rebuild runs a Builder, which first
 * gathers and sorts the world renderers outside canvases, then draws them and the matching
 * canvases for each camera. Every quad ends in Push, which culls against the open batch, so
 * drawing has to happen between BeginBatch and EndBatch. Component kinds and text layouts stay in
 * Scratch from one rebuild to the next, which only helps when the same list is rebuilt.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InsertionSort.hpp"
#include "engine/core/World.hpp"
#include "engine/io/Resources.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/ui/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LineRenderer.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// p * scale + offset, per axis: every mapping here is a scale and a shift (there is no rotation).
struct Affine {
    Vec2 scale{1.0F, 1.0F};
    Vec2 offset;
    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
};

// By default the whole texture: v runs downwards, so the bottom edge is 1 and the top edge 0.
struct UvBox {
    Vec2 bottomLeft{0.0F, 1.0F};
    Vec2 topRight{1.0F, 0.0F};
};

// The texture is borrowed from a sprite, a material or the font; null means plain colour.
struct Skin {
    const Texture* texture = nullptr;
    UvBox uv;
};

// The sprite's rectangle of its texture; a sprite without a usable texture shows plain colour.
Skin SkinOf(const Sprite* sprite) {
    if (sprite == nullptr || !sprite->texture || sprite->texture->width <= 0 ||
        sprite->texture->height <= 0) {
        return {};
    }
    const Texture& texture = *sprite->texture;
    const auto width = static_cast<float>(texture.width);
    const auto height = static_cast<float>(texture.height);
    // Sprite rects count rows from the bottom of the picture; texture rows run from the top.
    const Rect& r = sprite->rect;
    // In a 100 x 200 texture, the rect x 10, y 50, width 30, height 40 gives a bottom left of
    // (0.1, 0.75) and a top right of (0.4, 0.55).
    return {&texture,
            {{r.x / width, 1.0F - r.y / height},
             {(r.x + r.width) / width, 1.0F - (r.y + r.height) / height}}};
}

Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The range is tested first because shifting by a negative count or by 32 and more is undefined. A
// layer outside 0 to 31 is hidden even with every bit of the mask set.
bool LayerVisible(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && ((mask >> static_cast<unsigned>(layer)) & 1U) != 0U;
}

// Rounds the edges rather than the size, so that rectangles sharing an edge still share it
// afterwards: 0 to 100.4 and 100.4 to 200.8 become 0 to 100 and 100 to 201, with no gap or
// overlap.
IntRect Round(Rect r) {
    const auto x0 = static_cast<int>(std::lround(r.x));
    const auto y0 = static_cast<int>(std::lround(r.y));
    const auto x1 = static_cast<int>(std::lround(r.x + r.width));
    const auto y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

// World units to screen pixels through an orthographic camera.
Affine CameraMap(const Camera& camera, Vec2i screen) {
    const Rect pixels = camera.PixelRect(screen);
    const Vec3 centre = camera.Object().WorldPosition();
    // orthographicSize is half the visible height: 5 in a viewport 720 pixels high gives 72 pixels
    // a unit, on both axes. A size of 0 or less gives 0, which shrinks everything to a point that
    // Push then drops.
    const float k =
        camera.orthographicSize > 0.0F ? pixels.height / (2.0F * camera.orthographicSize) : 0.0F;
    return {{k, k},
            {pixels.x + pixels.width * 0.5F - centre.x * k,
             pixels.y + pixels.height * 0.5F - centre.y * k}};
}

// The two mappings of a canvas: its own units (from its centre), and world units for the world
// renderers that sit in its tree.
struct CanvasMaps {
    Affine canvasToScreen;
    Affine worldToScreen;
    // World position and scale of the canvas object, with which DrawCanvas turns placements inside
    // the canvas into world ones.
    Vec3 origin;
    Vec3 worldScale;
};

CanvasMaps MapsOf(const Canvas& canvas) {
    const GameObject& node = canvas.Object();
    const Rect pixels = canvas.ViewportPixels();
    const Vec2 size = node.Size();
    CanvasMaps maps;
    maps.origin = node.WorldPosition();
    maps.worldScale = node.WorldScale();
    // A canvas 800 units wide on a 1600 pixel viewport gives 2 pixels a unit; with a world scale
    // of 0.01 that makes 200 pixels a world unit below. A zero size or scale gives 0 instead of a
    // division by zero.
    const Vec2 k{size.x > 0.0F ? pixels.width / size.x : 0.0F,
                 size.y > 0.0F ? pixels.height / size.y : 0.0F};
    maps.canvasToScreen = {k, {pixels.x + pixels.width * 0.5F, pixels.y + pixels.height * 0.5F}};
    const Vec2 w{maps.worldScale.x != 0.0F ? k.x / maps.worldScale.x : 0.0F,
                 maps.worldScale.y != 0.0F ? k.y / maps.worldScale.y : 0.0F};
    // Taking the origin off puts the canvas object's world position at the centre of the viewport,
    // where canvasToScreen puts its own zero.
    maps.worldToScreen = {w,
                          {maps.canvasToScreen.offset.x - maps.origin.x * w.x,
                           maps.canvasToScreen.offset.y - maps.origin.y * w.y}};
    return maps;
}

enum class Kind { None, Canvas, Image, Text, Sprite, Line, Particles };

Kind KindOfType(const Component& component) {
    if (component.Is<Image>()) {
        return Kind::Image;
    }
    if (component.Is<Text>()) {
        return Kind::Text;
    }
    if (component.Is<SpriteRenderer>()) {
        return Kind::Sprite;
    }
    if (component.Is<LineRenderer>()) {
        return Kind::Line;
    }
    if (component.Is<ParticleEffect>()) {
        return Kind::Particles;
    }
    return component.Is<Canvas>() ? Kind::Canvas : Kind::None;
}

// A component's kind follows from its type alone: found once per type and then looked up, since
// most components are of none of these kinds and would fail every test each frame.
class KindCache {
public:
    Kind Of(const Component& component) {
        const Component::Type* type = &component.DynamicType();
        // Types are told apart by address, so this relies on DynamicType returning the same object
        // for every component of one type.
        for (const auto& [known, kind] : kinds_) {
            if (known == type) {
                return kind;
            }
        }
        const Kind kind = KindOfType(component);
        kinds_.emplace_back(type, kind);
        return kind;
    }

private:
    std::vector<std::pair<const Component::Type*, Kind>> kinds_;
};

// Texts laid out in earlier builds, by everything the layout depends on (the font is the list's
// own; a new one clears them), so that a text that stays the same is not measured again each frame.
// Kept while used: a build drops the ones it did not draw.
class LayoutCache {
public:
    const std::vector<PlacedGlyph>& Lay(const GlyphAtlas& font, const Text& text, Vec2 size) {
        // The text is compared last, after the cheaper tests have ruled out most other entries.
        for (Entry& entry : entries_) {
            if (entry.fontSize == text.fontSize && entry.size == size &&
                entry.alignment == text.alignment && entry.text == text.text) {
                entry.used = build_;
                return entry.glyphs;
            }
        }
        Entry& entry = entries_.emplace_back(
            Entry{text.text, text.fontSize, size, text.alignment, {}, build_});
        // The box is centred on zero and unscaled (a size of 200 x 50 starts at -100, -25), so a
        // text that only moves or changes scale or colour keeps its layout.
        LayOutText(font, text.text, text.fontSize, {-size.x * 0.5F, -size.y * 0.5F, size.x, size.y},
                   text.alignment, entry.glyphs);
        return entry.glyphs;
    }

    // The glyphs laid out point into the font they were laid out with.
    void Clear() { entries_.clear(); }

    void EndBuild() {
        // Entries marked in this build stay; one last used in build 7 goes at the end of build 8.
        // The counter moves on only after the sweep, or every entry would look unused.
        std::erase_if(entries_, [this](const Entry& entry) { return entry.used != build_; });
        ++build_;
    }

private:
    struct Entry {
        std::string text;
        float fontSize = 0.0F;
        Vec2 size;
        Text::Align alignment = Text::Align::Center;
        std::vector<PlacedGlyph> glyphs;
        std::uint64_t used = 0;
    };
    // A glyph list from Lay is read before the next Lay, which may move the entries.
    std::vector<Entry> entries_;
    std::uint64_t build_ = 0;
};

bool IsWorldRenderer(Kind kind) {
    return kind == Kind::Sprite || kind == Kind::Line || kind == Kind::Particles;
}

// A world renderer outside every canvas, with its object's world placement.
struct WorldItem {
    const Component* component = nullptr;
    Kind kind = Kind::None;
    int sortingOrder = 0;
    // Only particle effects set a layer; sprites and lines stay on 0, so bit 0 of a camera's mask
    // shows or hides them.
    int layer = 0;
    int objectId = 0;
    Vec3 position;
    Vec3 scale;
};

// The kind has to be one that IsWorldRenderer accepts: whatever is neither sprite nor line is cast
// to a ParticleEffect.
WorldItem MakeWorldItem(const Component& component, Kind kind, const GameObject& object,
                        Vec3 position, Vec3 scale) {
    WorldItem item{&component, kind, 0, 0, object.ObjectId(), position, scale};
    if (kind == Kind::Sprite) {
        item.sortingOrder = static_cast<const SpriteRenderer&>(component).sortingOrder;
    } else if (kind == Kind::Line) {
        item.sortingOrder = static_cast<const LineRenderer&>(component).sortingOrder;
    } else {
        const auto& effect = static_cast<const ParticleEffect&>(component);
        item.sortingOrder = effect.sortingOrder;
        item.layer = effect.layer;
    }
    return item;
}

}  // namespace

struct DrawList::Scratch {
    std::vector<WorldItem> world;
    KindCache kinds;
    LayoutCache layouts;
};

class DrawList::Builder {
public:
    Builder(DrawList& list, Engine& engine) : list_(list), engine_(engine) {}

    // The order matters: cameras read the world items collected first, overlays come after every
    // camera so that they end up on top, and EndBuild comes last because it drops each layout not
    // yet drawn in this build.
    void Run() {
        list_.screen_ = engine_.GetScreen().Size();
        list_.quads_.clear();
        list_.batches_.clear();
        CollectWorldItems();

        const UiSystem& ui = engine_.Ui();
        const std::vector<Canvas*> canvases = ui.CanvasesInDrawOrder();
        for (const Camera* camera : ui.CamerasInDrawOrder()) {
            DrawCamera(*camera, canvases);
        }
        DrawOverlays(canvases);
        Lists().layouts.EndBuild();
    }

private:
    void CollectWorldItems() {
        std::vector<WorldItem>& items = Lists().world;
        items.clear();
        // Walks start at roots only, since CollectWorld reaches the children itself and would
        // otherwise add them twice.
        engine_.GetWorld().ForEachObject([this](GameObject& object) {
            if (!object.Parent()) {
                CollectWorld(object, object.LocalPosition(), object.LocalScale());
            }
        });
        // Equal sorting orders fall back to the object id, so that two objects do not swap places
        // when the walk meets them in another order.
        InsertionSort(items, [](const WorldItem& a, const WorldItem& b) {
            if (a.sortingOrder != b.sortingOrder) {
                return a.sortingOrder < b.sortingOrder;
            }
            return a.objectId < b.objectId;
        });
    }

    // Walks a tree outside the canvases, carrying the world placement down as GameObject
    // computes it, so that no node walks up its parents again.
    void CollectWorld(GameObject& object, Vec3 position, Vec3 scale) {
        // An inactive object hides its whole subtree, as its children are not visited.
        if (!object.ActiveSelf()) {
            return;
        }
        // Renderers listed before a Canvas on the same object are already in the list when the
        // canvas is found; this count lets them be taken out again. The return then skips the
        // children too, even when the canvas is disabled.
        const std::size_t before = Lists().world.size();
        for (const auto& component : object.Components()) {
            const Kind kind = Lists().kinds.Of(*component);
            if (kind == Kind::Canvas) {
                // Drawn with its canvas, in tree order.
                Lists().world.resize(before);
                return;
            }
            if (IsWorldRenderer(kind) && component->Enabled()) {
                Lists().world.push_back(MakeWorldItem(*component, kind, object, position, scale));
            }
        }
        // The size ratio stretches the children but not the object's own renderers. With a scale
        // of 2 and a ratio of 1.5, a child at local x 10 lands 30 from its parent.
        const Vec2 ratio = object.SizeRatio();
        const Vec3 childScale = Scale(scale, {ratio.x, ratio.y, 1.0F});
        for (const ObjectHandle& handle : object.Children()) {
            // A handle may no longer lead to an object; such a child is passed over.
            if (GameObject* child = handle.Get()) {
                CollectWorld(*child, position + Scale(childScale, child->LocalPosition()),
                             Scale(childScale, child->LocalScale()));
            }
        }
    }

    void DrawCamera(const Camera& camera, const std::vector<Canvas*>& canvases) {
        const IntRect viewport = Round(camera.PixelRect(list_.screen_));
        // Without a visible area the camera adds no batch, so its clear colour and its canvases
        // are left out as well.
        if (viewport.width <= 0 || viewport.height <= 0) {
            return;
        }
        BeginBatch(viewport,
                   camera.clearColor ? std::optional<Color>(camera.background) : std::nullopt);
        const Affine map = CameraMap(camera, list_.screen_);
        for (const WorldItem& item : Lists().world) {
            if (LayerVisible(camera.cullingMask, item.layer)) {
                DrawWorld(*item.component, item.kind, item.position, item.scale, map,
                          item.objectId);
            }
        }
        // Canvases follow the world items in the same batch, so they are drawn over them.
        for (const Canvas* canvas : canvases) {
            if (canvas->camera.Get() == &camera) {
                DrawCanvas(*canvas, camera.cullingMask);
            }
        }
        EndBatch();
    }

    void DrawOverlays(const std::vector<Canvas*>& canvases) {
        // Asked beforehand so that a scene without overlay canvases gets no empty batch.
        const bool any = std::any_of(canvases.begin(), canvases.end(),
                                     [](const Canvas* canvas) { return !canvas->camera; });
        if (!any) {
            return;
        }
        BeginBatch({0, 0, list_.screen_.x, list_.screen_.y}, std::nullopt);
        for (const Canvas* canvas : canvases) {
            if (!canvas->camera) {
                // No camera means no culling mask: all 32 bits are set, so layers 0 to 31 show.
                DrawCanvas(*canvas, ~0U);
            }
        }
        EndBatch();
    }

    void DrawCanvas(const Canvas& canvas, std::uint32_t cullingMask) {
        struct Pass {
            CanvasMaps maps;
            std::uint32_t cullingMask;
        };
        const Pass pass{MapsOf(canvas), cullingMask};
        UiSystem::VisitInDrawOrder(
            canvas, [this, &pass](GameObject& object, const UiSystem::Placement& placement) {
                const CanvasMaps& maps = pass.maps;
                for (const auto& component : object.Components()) {
                    if (!component->Enabled()) {
                        continue;
                    }
                    const Kind kind = Lists().kinds.Of(*component);
                    if (kind == Kind::Image) {
                        DrawImage(static_cast<const Image&>(*component),
                                  placement.Bounds(object.Size()), maps.canvasToScreen,
                                  object.ObjectId());
                    } else if (kind == Kind::Text) {
                        DrawText(static_cast<const Text&>(*component), object, placement,
                                 maps.canvasToScreen);
                    } else if (IsWorldRenderer(kind)) {
                        // Sprites and particles are sized in world units, so the placement is
                        // first taken to world space: origin 5, centre 100 and world scale 0.01
                        // give 6. worldToScreen then brings it to the same pixel that
                        // canvasToScreen would give for the centre.
                        const WorldItem item = MakeWorldItem(
                            *component, kind, object,
                            maps.origin + Vec3{placement.centre.x * maps.worldScale.x,
                                               placement.centre.y * maps.worldScale.y, 0.0F},
                            Scale(maps.worldScale, {placement.scale.x, placement.scale.y, 1.0F}));
                        if (LayerVisible(pass.cullingMask, item.layer)) {
                            DrawWorld(*component, kind, item.position, item.scale,
                                      maps.worldToScreen, item.objectId);
                        }
                    }
                }
            });
    }

    // A line gets neither position nor scale because its two points are already in world units;
    // particles follow the position but ignore the scale.
    void DrawWorld(const Component& component, Kind kind, Vec3 position, Vec3 scale,
                   const Affine& map, int objectId) {
        if (kind == Kind::Sprite) {
            DrawSprite(static_cast<const SpriteRenderer&>(component), position, scale, map,
                       objectId);
        } else if (kind == Kind::Line) {
            DrawLine(static_cast<const LineRenderer&>(component), map, objectId);
        } else if (kind == Kind::Particles) {
            DrawParticles(static_cast<const ParticleEffect&>(component), position, map, objectId);
        }
    }

    void DrawImage(const Image& image, Rect bounds, const Affine& map, int objectId) {
        const float fill = Clamp01(image.fillAmount);
        if (fill <= 0.0F) {
            return;
        }
        Skin skin = SkinOf(image.sprite.get());
        // The rectangle and its texture coordinates shrink together, so the picture is cut off
        // rather than squeezed. A fill of 0.25 on a width of 200 draws the left 50 units with the
        // left quarter of the picture; the other branch fills from the bottom up.
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            bounds.width *= fill;
            skin.uv.topRight.x = Lerp(skin.uv.bottomLeft.x, skin.uv.topRight.x, fill);
        } else {
            bounds.height *= fill;
            skin.uv.topRight.y = Lerp(skin.uv.bottomLeft.y, skin.uv.topRight.y, fill);
        }
        PushRect(skin, bounds, map, image.color, objectId);
    }

    void DrawText(const Text& text, const GameObject& object, const UiSystem::Placement& placement,
                  const Affine& map) {
        // Tested before Font is called, so that a build with no visible text does not load a font.
        if (text.text.empty() || text.color.a <= 0.0F) {
            return;
        }
        const GlyphAtlas* font = Font();
        if (font == nullptr) {
            return;
        }
        const std::vector<PlacedGlyph>& glyphs = Lists().layouts.Lay(*font, text, object.Size());
        for (const PlacedGlyph& placed : glyphs) {
            // Glyph boxes are relative to the text's centre and unscaled: a centre of 300, a box x
            // of -40 and a scale of 2 give 220.
            const Rect box{placement.centre.x + placed.box.x * placement.scale.x,
                           placement.centre.y + placed.box.y * placement.scale.y,
                           placed.box.width * placement.scale.x,
                           placed.box.height * placement.scale.y};
            const Skin skin{font->AtlasTexture().get(),
                            {placed.glyph->uvBottomLeft, placed.glyph->uvTopRight}};
            PushRect(skin, box, map, text.color, object.ObjectId());
        }
    }

    void DrawSprite(const SpriteRenderer& renderer, Vec3 position, Vec3 scale, const Affine& map,
                    int objectId) {
        const Sprite* sprite = renderer.sprite.get();
        // The scale below divides by pixelsPerUnit, so a sprite without a positive one is not
        // drawn.
        if (sprite == nullptr || sprite->pixelsPerUnit <= 0.0F) {
            return;
        }
        const float perUnit = 1.0F / sprite->pixelsPerUnit;
        // The pivot, in pixels from the bottom left of the sprite's rect, lands on the position.
        // At 100 pixels a unit, a sprite 200 wide with its pivot at 100 reaches from 1 unit left
        // of the position to 1 unit right of it.
        const Rect box{position.x - sprite->pivot.x * perUnit * scale.x,
                       position.y - sprite->pivot.y * perUnit * scale.y,
                       sprite->rect.width * perUnit * scale.x,
                       sprite->rect.height * perUnit * scale.y};
        PushRect(SkinOf(sprite), box, map, renderer.color, objectId);
    }

    void DrawLine(const LineRenderer& line, const Affine& map, int objectId) {
        const Vec3 from = line.positions[0];
        const Vec3 to = line.positions[1];
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        const float length = std::hypot(dx, dy);
        // A line without length has no direction, and the division by length would fail to give
        // one.
        if (length <= 0.0F) {
            return;
        }
        // Half widths across the line, in world units.
        const Vec2 across{-dy / length, dx / length};
        // `across` is the unit normal: a line along (3, 4) has length 5 and gives (-0.8, 0.6),
        // which a width of 2 leaves as it is. The two ends have widths of their own, so the line
        // can taper.
        const Vec2 start = across * (line.startWidth * 0.5F);
        const Vec2 end = across * (line.endWidth * 0.5F);
        const Vec2 a{from.x, from.y};
        const Vec2 b{to.x, to.y};
        Color color = line.color;
        const Texture* texture = nullptr;
        if (const Material* material = line.material.get()) {
            color = Tint(color, material->color);
            texture = material->texture.get();
        }
        // Corners go round in the same order as in PushRect. The texture's u runs along the line
        // from start to end, and its v across it.
        Push(texture,
             {map.Apply(a - start), map.Apply(b - end), map.Apply(b + end), map.Apply(a + start)},
             {Vec2{0.0F, 1.0F}, Vec2{1.0F, 1.0F}, Vec2{1.0F, 0.0F}, Vec2{0.0F, 0.0F}}, color,
             objectId);
    }

    void DrawParticles(const ParticleEffect& effect, Vec3 position, const Affine& map,
                       int objectId) {
        const Skin skin = SkinOf(effect.sprite.get());
        // The size is used as it is: neither the object's scale nor the particle's age changes it,
        // while the colour below fades with age.
        const float half = effect.startSize * 0.5F;
        for (const ParticleEffect::Particle& particle : effect.Particles()) {
            const Vec3 centre = position + particle.offset;
            const Color color =
                Lerp(effect.startColor, effect.endColor, effect.LifeFraction(particle));
            PushRect(skin, {centre.x - half, centre.y - half, half * 2.0F, half * 2.0F}, map, color,
                     objectId);
        }
    }

    // Two opposite corners are enough to map, since a scale and a shift keep the rectangle's sides
    // parallel to the axes.
    void PushRect(const Skin& skin, Rect box, const Affine& map, Color color, int objectId) {
        const Vec2 low = map.Apply({box.x, box.y});
        const Vec2 high = map.Apply({box.x + box.width, box.y + box.height});
        const UvBox& uv = skin.uv;
        Push(skin.texture, {low, Vec2{high.x, low.y}, high, Vec2{low.x, high.y}},
             {uv.bottomLeft, Vec2{uv.topRight.x, uv.bottomLeft.y}, uv.topRight,
              Vec2{uv.bottomLeft.x, uv.topRight.y}},
             color, objectId);
    }

    // Invisible quads and quads wholly outside the batch's viewport are left out.
    void Push(const Texture* texture, const std::array<Vec2, 4>& positions,
              const std::array<Vec2, 4>& uvs, Color color, int objectId) {
        if (color.a <= 0.0F) {
            return;
        }
        const DrawQuad quad{texture, positions, uvs, color, objectId};
        const Rect bounds = quad.Bounds();
        // Touching counts as outside: in a viewport from 0 to 800, a quad that starts at 800 is
        // dropped. Culling before the pixel test below also means that only pictures really in
        // view are finished at once.
        if (bounds.x + bounds.width <= cull_.x || bounds.x >= cull_.x + cull_.width ||
            bounds.y + bounds.height <= cull_.y || bounds.y >= cull_.y + cull_.height ||
            bounds.width <= 0.0F || bounds.height <= 0.0F) {
            return;
        }
        // Pixels are also empty once a renderer has released them, or when drawing failed;
        // FinishPicture then finds nothing waiting and returns.
        if (texture != nullptr && texture->pixels.empty()) {
            // A picture still waiting for its pixels is finished now: one slow frame is better
            // than one that shows it unfinished.
            engine_.GetResources().FinishPicture(*texture);
        }
        list_.quads_.push_back(quad);
    }

    // Batches do not nest: cull_ and EndBatch know only the latest. The quad count stays 0 until
    // EndBatch, which takes everything pushed since: a first quad of 10 and 25 quads in all make
    // 15.
    void BeginBatch(IntRect viewport, std::optional<Color> clear) {
        list_.batches_.push_back({viewport, clear, list_.quads_.size(), 0});
        cull_ = {static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                 static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
    }

    void EndBatch() {
        DrawBatch& batch = list_.batches_.back();
        batch.quadCount = list_.quads_.size() - batch.firstQuad;
    }

    const GlyphAtlas* Font() {
        // The shown language's font, once one is set, wins over the packaged one; unset again,
        // the packaged one comes back.
        if (const auto& shown = engine_.TextFont(); shown != list_.languageFont_) {
            // Remembering the font last seen keeps this to one run per change, so the cached
            // layouts are not thrown away at every text.
            list_.languageFont_ = shown;
            list_.font_ = shown;
            list_.fontLoadTried_ = false;
            Lists().layouts.Clear();
        }
        if (!list_.font_ && !list_.fontLoadTried_) {
            // Set before the attempt, so that a missing font is looked for and warned about once,
            // not for each text of each frame.
            list_.fontLoadTried_ = true;
            // Lists that share a PackagedFont share its atlas: the first to need it loads it, and
            // the others pick it up here for as long as it is still held.
            list_.font_ = list_.packaged_->font.lock();
            if (!list_.font_) {
                list_.font_ = GlyphAtlas::LoadPackaged(engine_.GetResources());
                list_.packaged_->font = list_.font_;
            }
            if (!list_.font_) {
                engine_.Log().LogWarning("font \"" + std::string(GlyphAtlas::kFontPath) +
                                         "\" is missing or unreadable: texts are not drawn");
            }
        }
        return list_.font_.get();
    }

    DrawList::Scratch& Lists() { return *list_.scratch_; }

    DrawList& list_;
    Engine& engine_;
    // Viewport of the open batch in screen pixels, as floats to compare with quad bounds.
    Rect cull_;
};

DrawList::DrawList() : DrawList(std::make_shared<PackagedFont>()) {}

// Must not be given null. font_ is read from `packaged` before packaged_ moves it away, which
// relies on font_ being declared first in the class.
DrawList::DrawList(std::shared_ptr<PackagedFont> packaged)
    : font_(packaged->font.lock()),
      packaged_(std::move(packaged)),
      scratch_(std::make_unique<Scratch>()) {}

// Defaulted here, where Scratch is a complete type that unique_ptr can delete.
DrawList::~DrawList() = default;
DrawList::DrawList(DrawList&&) noexcept = default;
DrawList& DrawList::operator=(DrawList&&) noexcept = default;

void DrawList::Rebuild(Engine& engine) {
    // A list that was moved from has lost its scratch and its packaged font; both are made anew so
    // that it can be rebuilt.
    if (!scratch_) {
        scratch_ = std::make_unique<Scratch>();
    }
    if (!packaged_) {
        packaged_ = std::make_shared<PackagedFont>();
    }
    Builder(*this, engine).Run();
}

// Starts with empty caches and a PackagedFont of its own, so nothing carries over between calls;
// for repeated frames, keep one DrawList and call Rebuild.
DrawList BuildDrawList(Engine& engine) {
    DrawList list;
    list.Rebuild(engine);
    return list;
}

}  // namespace engine
