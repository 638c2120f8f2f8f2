// The GL renderer: draws a draw list with OpenGL ES 2 calls only, so the same code runs on
// GLES2, on desktop GL 2.1 and, compiled with Emscripten, on WebGL 1. One shader (textured,
// tinted), one dynamic vertex buffer, the pictures' textures in a TextureCache of its own
// (shared pages, uploaded at their first use), so a frame needs few texture changes.
//
// Use: make the GL context current, construct the renderer, then each frame
// `list.Rebuild(engine); renderer.Draw(list, framebufferPixels);` and swap. The context must stay
// current for the renderer's whole life; one renderer per context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/io/Texture.hpp"
#include "engine/render/IntRect.hpp"

namespace engine {

class DrawList;

// Where a renderer's linked program may be kept between runs, for a driver that hands programs
// out as bytes: linked from them, the program needs no shader compiler (Mesa's stays resident,
// several MB, once it has compiled anything). Without one, the program is compiled from source.
class ProgramCache {
public:
    virtual ~ProgramCache() = default;
    // Links the GL program from what an earlier run kept for the same `sources` (a mark of the
    // shaders' texts); false when nothing is kept for them or it does not link (another driver,
    // say).
    virtual bool Restore(unsigned int program, std::uint64_t sources) = 0;
    // Keeps the linked GL program, built from `sources`, for later runs.
    virtual void Keep(unsigned int program, std::uint64_t sources) = 0;
};

class GlRenderer {
public:
    // With Release, each picture's pixels are dropped once uploaded: for a context that is never
    // lost, and pictures no other renderer draws.
    explicit GlRenderer(PixelsAfterUpload after = PixelsAfterUpload::Keep,
                        std::unique_ptr<ProgramCache> cache = nullptr);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shader did not build; Error() says why, and Draw does nothing.
    bool Ready() const;
    const std::string& Error() const;

    // Clears the framebuffer to black, then draws each batch inside its viewport. The list's
    // screen is stretched over the framebuffer, so a high-density framebuffer of another size
    // draws the same picture. With `only` (in the list's screen pixels) it clears and draws
    // just that part and leaves the rest of the framebuffer as it was.
    void Draw(const DrawList& list, Vec2i framebuffer, std::optional<IntRect> only = {});

    // Uploads the picture now rather than where a frame first draws it: between frames, that
    // frame is spared the copy. A picture without its pixels yet is left for later.
    void Upload(const Texture& texture);

    // The framebuffer as RGBA with rows from the top down, as Texture keeps them (WritePng
    // takes it as it is).
    Texture ReadPixels(Vec2i framebuffer) const;

    struct FrameStats {
        std::size_t quads = 0;
        std::size_t drawCalls = 0;
        std::size_t textureUploads = 0;
        // Framebuffer pixels cleared and drawn over.
        std::size_t pixels = 0;
    };
    const FrameStats& LastFrame() const;
    // GL textures the renderer holds now; a font's is given back once no drawn list has it.
    std::size_t LiveTextures() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
