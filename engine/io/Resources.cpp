/*
 * Resolves paths without extension against one ResourceSource and hands out text, raw bytes and
 * shared textures. A texture whose drawing may wait enters the cache and waiting_ together, as one
 * shared object; DrawPictureSlice and FinishPicture both go through DrawBand to fill it. wanted_
 * holds textures about to be shown: it decides what NextToDraw picks, and TakeWantedPicture
 * empties it as they leave waiting_. The const methods change these mutable lists without a lock,
 * so calls belong on one thread.
 */
#include "engine/io/Resources.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// No absolute path and no step out through "..": checked on the text, so that the browser build,
// which reads from memory, needs no file-system library.
bool IsInsideRoot(std::string_view relative) {
    if (relative.empty() || relative.front() == '/') {
        return false;
    }
    // Compares whole segments: "UI/../x" fails at its second one, while "a..b" passes. A ".." that
    // would stay inside the root is refused too.
    while (!relative.empty()) {
        const std::size_t slash = relative.find('/');
        if (relative.substr(0, slash) == "..") {
            return false;
        }
        // The last segment has no slash, and npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        relative.remove_prefix(slash == std::string_view::npos ? relative.size() : slash + 1);
    }
    return true;
}

}  // namespace

Resources::Resources(std::unique_ptr<ResourceSource> source) : source_(std::move(source)) {}

Resources::Resources(std::filesystem::path root) : Resources(FolderResources(std::move(root))) {}

std::optional<std::string> Resources::FileFor(std::string_view path,
                                              std::string_view extension) const {
    if (!IsInsideRoot(path)) {
        return std::nullopt;
    }
    std::string file(path);
    file += extension;
    if (!source_->Has(file)) {
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    for (const std::string_view extension : {".json", ".txt"}) {
        if (const auto file = FileFor(path, extension)) {
            const auto bytes = source_->Read(*file);
            // A .json that exists but cannot be read ends the search; the .txt is not tried in its
            // place.
            if (!bytes) {
                return std::nullopt;
            }
            return std::string(bytes->begin(), bytes->end());
        }
    }
    return std::nullopt;
}

bool Resources::HasText(std::string_view path) const {
    return FileFor(path, ".json").has_value() || FileFor(path, ".txt").has_value();
}

std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path) const {
    // Looking here before checking the path is fine, as only paths that passed the check are
    // inserted.
    if (const auto cached = textures_.find(path); cached != textures_.end()) {
        return cached->second;
    }
    if (!IsInsideRoot(path)) {
        return nullptr;
    }
    if (const auto size = source_->LaterPictureSize(path)) {
        auto waiting = std::make_shared<Texture>();
        waiting->width = size->width;
        waiting->height = size->height;
        waiting_.push_back({std::string(path), waiting, {}, 0});
        textures_.emplace(std::string(path), waiting);
        return waiting;
    }
    auto picture = source_->LoadPicture(path);
    if (!picture) {
        return nullptr;
    }
    auto texture = std::make_shared<const Texture>(std::move(*picture));
    textures_.emplace(std::string(path), texture);
    return texture;
}

std::shared_ptr<const Texture> Resources::LoadTextureFirst(std::string_view path) const {
    auto texture = LoadTexture(path);
    // Textures that never waited are listed too, so that TakeWantedPicture can offer them for
    // upload. One already taken is listed again if it is loaded first again.
    if (texture && std::find(wanted_.begin(), wanted_.end(), texture) == wanted_.end()) {
        wanted_.push_back(texture);
    }
    return texture;
}

std::vector<Resources::Waiting>::iterator Resources::NextToDraw() const {
    // Searches in load order, not in the order of wanted_: with A, B, C waiting and C, B wanted, B
    // is next.
    const auto wanted = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& w) {
        return std::find(wanted_.begin(), wanted_.end(), w.texture) != wanted_.end();
    });
    return wanted != waiting_.end() ? wanted : waiting_.begin();
}

bool Resources::PictureWantedSoon() const {
    const auto next = NextToDraw();
    // NextToDraw falls back to an unwanted picture, so its result has to be looked up again.
    return next != waiting_.end() &&
           std::find(wanted_.begin(), wanted_.end(), next->texture) != wanted_.end();
}

std::shared_ptr<const Texture> Resources::NextWaiting() const {
    const auto next = NextToDraw();
    return next != waiting_.end() ? next->texture : nullptr;
}

std::shared_ptr<const Texture> Resources::TakeWantedPicture() const {
    // Goes in the order of wanted_ and steps over those still waiting, so a slow picture does not
    // hold back a finished one.
    const auto at = std::find_if(wanted_.begin(), wanted_.end(), [&](const auto& texture) {
        return std::none_of(waiting_.begin(), waiting_.end(),
                            [&](const Waiting& w) { return w.texture == texture; });
    });
    if (at == wanted_.end()) {
        return nullptr;
    }
    auto taken = *at;
    wanted_.erase(at);
    return taken;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path,
                                                              std::string_view extension) const {
    const auto file = FileFor(path, extension);
    if (!file) {
        return std::nullopt;
    }
    return source_->Read(*file);
}

bool Resources::DrawBand(Waiting& waiting, int rows) const {
    Texture& texture = *waiting.texture;
    const int top = waiting.rowsDrawn;
    const int bottom = std::min(texture.height, top + rows);
    auto band = source_->LoadPictureRows(waiting.path, {top, bottom});
    // A band of another size than asked leaves the texture without pixels: the renderer shows
    // such a texture as plain white rather than reading past its end.
    if (!band || band->width != texture.width || band->height != bottom - top) {
        return true;
    }
    // Bands gather outside the texture, so its pixels are either empty or complete, never partial.
    waiting.pixels.insert(waiting.pixels.end(), band->pixels.begin(), band->pixels.end());
    waiting.rowsDrawn = bottom;
    if (bottom < texture.height) {
        return false;
    }
    texture.pixels = std::move(waiting.pixels);
    return true;
}

bool Resources::DrawPictureSlice() const {
    if (waiting_.empty()) {
        return false;
    }
    const auto next = NextToDraw();
    // A width of 256 gives 32 rows a slice. Above 8192 the division gives 0, and one row is drawn
    // so that the picture still advances.
    const int rows = std::max(1, kSlicePixels / std::max(1, next->texture->width));
    if (DrawBand(*next, rows)) {
        waiting_.erase(next);
    }
    return true;
}

bool Resources::FinishPicture(const Texture& texture) const {
    const auto at = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const Waiting& w) { return w.texture.get() == &texture; });
    if (at == waiting_.end()) {
        return false;
    }
    // The full height is enough from any row, since DrawBand stops at the last one. The entry goes
    // whether or not drawing succeeded, so a failure is not repeated.
    DrawBand(*at, texture.height);
    waiting_.erase(at);
    return true;
}

bool Resources::HasTexture(std::string_view path) const {
    return textures_.contains(path) || (IsInsideRoot(path) && source_->HasPicture(path));
}

}  // namespace engine
