// Packaged resources, addressed by a relative path without extension ("Stage/StageJson",
// "PanelImage/_0/_1"), as the game names them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/ResourceSource.hpp"
#include "engine/io/Texture.hpp"

namespace engine {

class Resources {
public:
    explicit Resources(std::unique_ptr<ResourceSource> source);
    // The files under root.
    explicit Resources(std::filesystem::path root);

    // `root/path.json`, else `root/path.txt`; none when neither exists. Paths that are absolute
    // or climb out of the root with ".." read as missing.
    std::optional<std::string> LoadText(std::string_view path) const;
    bool HasText(std::string_view path) const;

    // The source's picture at path as RGBA (`root/path.png` decoded, or drawn); nullptr when
    // missing or undecodable. A texture is made once and shared by every later call for the
    // same path.
    // A picture whose drawing may wait (ResourceSource::LaterPictureSize) comes back at its size
    // with no pixels until its last band is drawn (DrawPictureSlice, FinishPicture).
    std::shared_ptr<const Texture> LoadTexture(std::string_view path) const;
    // LoadTexture for a picture about to be shown: it is wanted soon, and one that waits is drawn
    // by the slices before every other waiting one.
    std::shared_ptr<const Texture> LoadTextureFirst(std::string_view path) const;
    bool HasTexture(std::string_view path) const;

    // About this many pixels are drawn by one DrawPictureSlice: a few milliseconds of a slow
    // phone's time.
    static constexpr int kSlicePixels = 8192;
    // Draws the next band of rows of the earliest wanted picture still waiting, else of the
    // earliest loaded one; its texture gets every pixel at once, when the last band is drawn.
    // False when none waits.
    bool DrawPictureSlice() const;
    // Draws what is left of the picture of `texture` now, when it still waits: it is about to
    // be shown. False when it did not wait.
    bool FinishPicture(const Texture& texture) const;
    bool PicturesWait() const { return !waiting_.empty(); }
    // Whether the next slice draws a picture wanted soon: worth a slice in a frame, not only
    // between frames.
    bool PictureWantedSoon() const;
    // The earliest picture wanted soon that waits no more (drawn, or never to be), taken off that
    // list: the time to upload it, before a frame shows it. None when there is none.
    std::shared_ptr<const Texture> TakeWantedPicture() const;
    // The texture the next slice draws into; none when none waits.
    std::shared_ptr<const Texture> NextWaiting() const;

    // `root/path` + extension (with its dot: ".ttf") as raw bytes; none when missing or
    // unreadable. Not cached: callers keep what they build from it.
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path,
                                                       std::string_view extension) const;

private:
    // The file name of path + extension when the source has it.
    std::optional<std::string> FileFor(std::string_view path, std::string_view extension) const;

    std::unique_ptr<ResourceSource> source_;
    // Only successful loads are kept, so a texture that appears later is still found.
    mutable std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures_;
    // A texture handed out before its pixels, and the bands of them drawn so far.
    struct Waiting {
        std::string path;
        std::shared_ptr<Texture> texture;
        std::vector<std::uint8_t> pixels;
        int rowsDrawn = 0;
    };
    // Draws the next band of `waiting`, at most `rows` high; true when the picture is done
    // (its texture has its pixels, or never will).
    bool DrawBand(Waiting& waiting, int rows) const;
    // The waiting picture the next slice draws: the earliest wanted, else the earliest loaded.
    std::vector<Waiting>::iterator NextToDraw() const;

    // In the order they were loaded.
    mutable std::vector<Waiting> waiting_;
    // Loaded by LoadTextureFirst and not yet taken, in that order.
    mutable std::vector<std::shared_ptr<const Texture>> wanted_;
};

}  // namespace engine
