// A decoded picture in memory, ready to be uploaded by the renderer.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Texture {
    int width = 0;
    int height = 0;
    // RGBA, 8 bits a channel, rows from the top of the picture down. Mutable, like gpuHandle,
    // so that a renderer may drop them from a shared texture once they are on the GPU.
    mutable std::vector<std::uint8_t> pixels;
    // The renderer's name for its uploaded copy; 0 until uploaded. Mutable so that shared,
    // otherwise read-only textures can still be uploaded lazily.
    mutable std::uint32_t gpuHandle = 0;
};

// Whether a picture's pixels stay in memory once a renderer has put them on the GPU. Released,
// only the renderer that released them can draw the picture, and only while its context lasts.
enum class PixelsAfterUpload { Keep, Release };

}  // namespace engine
