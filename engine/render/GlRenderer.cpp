#include "engine/render/GlRenderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/InsertionSort.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/GlyphAtlas.hpp"
#include "engine/render/TextureCache.hpp"

namespace engine {
namespace {

// GLSL 1.00 (GLES2, WebGL 1) and GLSL 1.10 (GL 2.1) both read this; only GLSL ES knows
// precision statements.
constexpr const char* kVertexShader = R"(
#ifdef GL_ES
precision highp float;
#endif
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Marks the shaders' texts, so that a program kept from other texts is never linked for these
// (FNV-1a over both).
constexpr std::uint64_t SourcesMark(std::string_view vertex, std::string_view fragment) {
    std::uint64_t mark = 14695981039346656037ULL;
    for (const std::string_view text : {vertex, std::string_view("\0", 1), fragment}) {
        for (const char c : text) {
            mark = (mark ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        }
    }
    return mark;
}
constexpr std::uint64_t kSources = SourcesMark(kVertexShader, kFragmentShader);

// Mesa draws a scissored clear with shaders of its own, which its software rasterizers compile
// and keep just for that (memory a desktop holds for nothing): natively, a clear of part of the
// framebuffer is a quad of ours. A browser clears a scissored area itself, and the bytes of the
// quads would only add to the download.
// WebGL hands out no linked programs either.
#if defined(__EMSCRIPTEN__)
constexpr bool kClearPartsByQuad = false;
constexpr bool kProgramsKept = false;
#else
constexpr bool kClearPartsByQuad = true;
constexpr bool kProgramsKept = true;
#endif

constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kUvAttribute = 1;
constexpr GLuint kColorAttribute = 2;

struct Vertex {
    float x;
    float y;
    float u;
    float v;
    std::array<std::uint8_t, 4> rgba;
};

// 16-bit indices reach 65536 vertices: longer batches are drawn in pieces of this many quads.
constexpr std::size_t kQuadsPerDraw = 65536 / 4;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(channel) * 255.0F));
}

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The shaders and their program, asked for without asking how it went: every status query
// waits for the GPU side, which can compile meanwhile (CheckProgram asks at the first use).
struct PendingProgram {
    GLuint vertex = 0;
    GLuint fragment = 0;
    GLuint program = 0;
    // Linked from a cache's bytes: nothing compiled, nothing to keep.
    bool restored = false;
};

PendingProgram StartProgram(ProgramCache* cache) {
    PendingProgram pending;
    if (kProgramsKept && cache != nullptr) {
        pending.program = glCreateProgram();
        if (cache->Restore(pending.program, kSources)) {
            pending.restored = true;
            return pending;
        }
        glDeleteProgram(pending.program);
    }
    pending.vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    pending.fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    pending.program = glCreateProgram();
    glAttachShader(pending.program, pending.vertex);
    glAttachShader(pending.program, pending.fragment);
    glBindAttribLocation(pending.program, kPositionAttribute, "aPosition");
    glBindAttribLocation(pending.program, kUvAttribute, "aUv");
    glBindAttribLocation(pending.program, kColorAttribute, "aColor");
    glLinkProgram(pending.program);
    glFlush();
    return pending;
}

// The linked program, or 0 with `error` saying which step failed.
GLuint CheckProgram(const PendingProgram& pending, std::string& error) {
    GLint ok = GL_FALSE;
    glGetProgramiv(pending.program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const auto compiled = [](GLuint shader) {
            GLint status = GL_FALSE;
            glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
            return status == GL_TRUE;
        };
        if (!compiled(pending.vertex)) {
            error = "vertex shader: " + ShaderLog(pending.vertex);
        } else if (!compiled(pending.fragment)) {
            error = "fragment shader: " + ShaderLog(pending.fragment);
        } else {
            GLint length = 0;
            glGetProgramiv(pending.program, GL_INFO_LOG_LENGTH, &length);
            std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
            glGetProgramInfoLog(pending.program, length, nullptr, log.data());
            error = "shader link: " + log;
        }
    }
    glDeleteShader(pending.vertex);
    glDeleteShader(pending.fragment);
    if (ok != GL_TRUE) {
        glDeleteProgram(pending.program);
        return 0;
    }
    return pending.program;
}

// The indices of every quad a draw call can reach: two triangles each, the same for all.
GLuint MakeIndexBuffer() {
    std::vector<GLushort> indices(kQuadsPerDraw * 6);
    for (std::size_t quad = 0; quad < kQuadsPerDraw; ++quad) {
        const auto v = static_cast<GLushort>(quad * 4);
        const std::array<GLushort, 6> two{
            v, static_cast<GLushort>(v + 1), static_cast<GLushort>(v + 2),
            v, static_cast<GLushort>(v + 2), static_cast<GLushort>(v + 3)};
        std::copy(two.begin(), two.end(), indices.begin() + static_cast<std::ptrdiff_t>(quad * 6));
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    return buffer;
}

GLuint MakeBuffer() {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    return buffer;
}

// Clears inside the scissor, the colour taken as the bytes a clear quad's vertices carry, so that
// both kinds of clear agree (drivers round a clear colour their own way).
void ClearArea(const Color& colour) {
    if (kClearPartsByQuad) {
        const auto channel = [](float c) { return static_cast<float>(ToByte(c)) / 255.0F; };
        glClearColor(channel(colour.r), channel(colour.g), channel(colour.b), 1.0F);
    } else {
        glClearColor(colour.r, colour.g, colour.b, 1.0F);
    }
    glClear(GL_COLOR_BUFFER_BIT);
}

const void* ByteOffset(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// Viewports round to the nearest framebuffer pixel; a changed area rounds outwards, so that every
// pixel it touches stays in.
enum class Rounding { Nearest, Outwards };

IntRect ToFramebuffer(const IntRect& screen, float kx, float ky, Rounding rounding) {
    const auto edge = [rounding](int value, float k, bool upper) {
        const float scaled = static_cast<float>(value) * k;
        if (rounding == Rounding::Nearest) {
            return static_cast<int>(std::lround(scaled));
        }
        return static_cast<int>(upper ? std::ceil(scaled) : std::floor(scaled));
    };
    const int x0 = edge(screen.x, kx, false);
    const int y0 = edge(screen.y, ky, false);
    return {x0, y0, edge(screen.x + screen.width, kx, true) - x0,
            edge(screen.y + screen.height, ky, true) - y0};
}

}  // namespace

struct GlRenderer::State {
    State(PixelsAfterUpload after, std::unique_ptr<ProgramCache> cache)
        : programCache(std::move(cache)), textures(after) {}

    std::unique_ptr<ProgramCache> programCache;
    // In this order: the shaders are asked for first, so that the GPU side compiles them while
    // the rest is made.
    // Until the first Ready(), the program as asked for; then checked once.
    std::optional<PendingProgram> pending = StartProgram(programCache.get());
    GLuint indexBuffer = MakeIndexBuffer();
    GLuint vertexBuffer = MakeBuffer();
    TextureCache textures;
    std::string error;
    GLuint program = 0;
    GLint textureUniform = -1;
    std::size_t vertexBufferBytes = 0;
    std::vector<Vertex> vertices;
    // The GL texture of each quad of the frame.
    std::vector<GLuint> quadTextures;
    // The frame's pictures not uploaded yet.
    std::vector<const Texture*> fresh;
    FrameStats stats;

    // Positions go to the GPU in clip space, mapped from the list's screen here: a vertex shader
    // without uniforms spares the driver a buffer for uploading them (a megabyte on Mesa's).
    void FillVertices(const DrawList& list, Vec2i screen) {
        const auto w = static_cast<float>(screen.x);
        const auto h = static_cast<float>(screen.y);
        vertices.clear();
        quadTextures.clear();
        vertices.reserve(list.Quads().size() * 4);
        quadTextures.reserve(list.Quads().size());
        // Uploads first, since one may grow a page, which moves the placements on it; tallest
        // first, which leaves fewer empty rows in the pages.
        fresh.clear();
        for (const DrawQuad& quad : list.Quads()) {
            // Runs of glyphs share one texture: each run counts once.
            if (quad.texture != nullptr && !textures.Holds(*quad.texture) &&
                (fresh.empty() || fresh.back() != quad.texture)) {
                fresh.push_back(quad.texture);
            }
        }
        InsertionSort(fresh,
                      [](const Texture* a, const Texture* b) { return a->height > b->height; });
        for (const Texture* texture : fresh) {
            textures.PlacementOf(texture);
        }
        for (const DrawQuad& quad : list.Quads()) {
            const TextureCache::Placement placement = textures.PlacementOf(quad.texture);
            quadTextures.push_back(placement.name);
            const std::array<std::uint8_t, 4> rgba{ToByte(quad.color.r), ToByte(quad.color.g),
                                                   ToByte(quad.color.b), ToByte(quad.color.a)};
            for (std::size_t i = 0; i < 4; ++i) {
                const Vec2 uv = placement.Map(quad.uvs[i]);
                vertices.push_back({quad.positions[i].x / w * 2.0F - 1.0F,
                                    quad.positions[i].y / h * 2.0F - 1.0F, uv.x, uv.y, rgba});
            }
        }
    }

    // After the list's quads: an opaque quad over the whole screen, which the scissor keeps
    // inside the area to clear.
    void AddClearQuad(const Color& clear) {
        const TextureCache::Placement white = textures.PlacementOf(nullptr);
        const Vec2 uv = white.Map({});
        const std::array<std::uint8_t, 4> rgba{ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                                               255};
        quadTextures.push_back(white.name);
        vertices.push_back({-1.0F, -1.0F, uv.x, uv.y, rgba});
        vertices.push_back({1.0F, -1.0F, uv.x, uv.y, rgba});
        vertices.push_back({1.0F, 1.0F, uv.x, uv.y, rgba});
        vertices.push_back({-1.0F, 1.0F, uv.x, uv.y, rgba});
    }

    void Upload() {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        const std::size_t bytes = vertices.size() * sizeof(Vertex);
        if (bytes > vertexBufferBytes) {
            vertexBufferBytes = std::max(bytes, vertexBufferBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferBytes), nullptr,
                         GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    }

    // Without vertex array objects (not in GLES2 / WebGL 1) the attribute pointers are set here;
    // pointing them at a piece's first vertex stands in for a base-vertex draw.
    static void PointAttributesAt(std::size_t firstQuad) {
        const std::size_t base = firstQuad * 4 * sizeof(Vertex);
        constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              ByteOffset(base + offsetof(Vertex, x)));
        glVertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                              ByteOffset(base + offsetof(Vertex, u)));
        glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              ByteOffset(base + offsetof(Vertex, rgba)));
    }

    // Runs of quads on the same GL texture become one draw call each.
    void DrawPiece(std::size_t first, std::size_t count) {
        PointAttributesAt(first);
        std::size_t start = 0;
        while (start < count) {
            const GLuint name = quadTextures[first + start];
            std::size_t end = start + 1;
            while (end < count && quadTextures[first + end] == name) {
                ++end;
            }
            textures.Bind(name);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - start) * 6), GL_UNSIGNED_SHORT,
                           ByteOffset(start * 6 * sizeof(GLushort)));
            ++stats.drawCalls;
            start = end;
        }
    }
};

GlRenderer::GlRenderer(PixelsAfterUpload after, std::unique_ptr<ProgramCache> cache)
    : state_(std::make_unique<State>(after, std::move(cache))) {}

void GlRenderer::Upload(const Texture& texture) {
    if (!texture.pixels.empty()) {
        state_->textures.PlacementOf(&texture);
    }
}

GlRenderer::~GlRenderer() {
    State& s = *state_;
    if (s.vertexBuffer != 0) {
        glDeleteBuffers(1, &s.vertexBuffer);
    }
    if (s.indexBuffer != 0) {
        glDeleteBuffers(1, &s.indexBuffer);
    }
    if (s.pending) {
        glDeleteShader(s.pending->vertex);
        glDeleteShader(s.pending->fragment);
        glDeleteProgram(s.pending->program);
    }
    if (s.program != 0) {
        glDeleteProgram(s.program);
    }
}

bool GlRenderer::Ready() const {
    State& s = *state_;
    if (s.pending) {
        const bool compiled = !s.pending->restored;
        s.program = CheckProgram(*s.pending, s.error);
        s.pending.reset();
        if (kProgramsKept && s.program != 0 && compiled && s.programCache) {
            s.programCache->Keep(s.program, kSources);
        }
        if (s.program != 0) {
            s.textureUniform = glGetUniformLocation(s.program, "uTexture");
        }
    }
    return s.program != 0;
}

const std::string& GlRenderer::Error() const {
    Ready();
    return state_->error;
}

const GlRenderer::FrameStats& GlRenderer::LastFrame() const {
    return state_->stats;
}

std::size_t GlRenderer::LiveTextures() const {
    return state_->textures.LiveTextures();
}

void GlRenderer::Draw(const DrawList& list, Vec2i framebuffer, std::optional<IntRect> only) {
    State& s = *state_;
    s.stats = {};
    if (!Ready() || framebuffer.x <= 0 || framebuffer.y <= 0) {
        return;
    }
    const Vec2i screen =
        list.ScreenSize().x > 0 && list.ScreenSize().y > 0 ? list.ScreenSize() : framebuffer;
    const float kx = static_cast<float>(framebuffer.x) / static_cast<float>(screen.x);
    const float ky = static_cast<float>(framebuffer.y) / static_cast<float>(screen.y);
    const IntRect whole{0, 0, framebuffer.x, framebuffer.y};
    const IntRect area =
        only ? Intersection(ToFramebuffer(*only, kx, ky, Rounding::Outwards), whole) : whole;
    s.stats.pixels = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
    if (area.Empty()) {
        return;
    }

    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    // Black shows only where no camera clears; each cleared pixel costs fill rate.
    // Iterator algorithms, not ranges: Emscripten's libc++ has no ranges algorithms yet.
    const auto batches = list.Batches();
    const auto scissorOf = [&](const DrawBatch& batch) {
        return Intersection(ToFramebuffer(batch.viewport, kx, ky, Rounding::Nearest), area);
    };
    const bool coveredByAClear = std::any_of(
        batches.begin(), batches.end(),
        [&](const DrawBatch& batch) { return batch.clear && scissorOf(batch) == area; });
    const auto byQuad = [&](const IntRect& scissor) {
        return kClearPartsByQuad && scissor != whole;
    };
    const bool clearBlack = !coveredByAClear;
    if (clearBlack && !byQuad(area)) {
        ClearArea({0.0F, 0.0F, 0.0F, 1.0F});
    }
    const bool blackQuad = clearBlack && byQuad(area);
    if (list.Quads().empty() && batches.empty() && !blackQuad) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }

    glEnable(GL_BLEND);
    // Destination alpha stays opaque, so read-back pictures are not see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.program);
    glUniform1i(s.textureUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    // Someone else may have bound textures since the last frame.
    s.textures.ForgetBinding();

    // A font no list draws any more (the language changed) gives its texture back before this
    // frame's uploads may take its place.
    s.textures.Sweep();
    const std::size_t uploadsBefore = s.textures.Uploads();
    s.FillVertices(list, screen);
    if (const GlyphAtlas* font = list.Font()) {
        s.textures.Lease(font->AtlasTexture());
    }
    s.stats.textureUploads = s.textures.Uploads() - uploadsBefore;
    s.stats.quads = list.Quads().size();
    if (blackQuad) {
        s.AddClearQuad({0.0F, 0.0F, 0.0F, 1.0F});
    }
    for (const DrawBatch& batch : batches) {
        const IntRect scissor = scissorOf(batch);
        if (batch.clear && !scissor.Empty() && byQuad(scissor)) {
            s.AddClearQuad(*batch.clear);
        }
    }
    if (!s.vertices.empty()) {
        s.Upload();
    }
    glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kUvAttribute);
    glEnableVertexAttribArray(kColorAttribute);

    // The clears drawn as quads come after the list's quads, in the order they are drawn.
    std::size_t nextClear = list.Quads().size();
    if (blackQuad) {
        s.DrawPiece(nextClear++, 1);
    }
    for (const DrawBatch& batch : batches) {
        const IntRect scissor = scissorOf(batch);
        if (scissor.Empty()) {
            continue;
        }
        glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
        if (batch.clear && !byQuad(scissor)) {
            ClearArea(*batch.clear);
        } else if (batch.clear) {
            s.DrawPiece(nextClear++, 1);
        }
        for (std::size_t done = 0; done < batch.quadCount; done += kQuadsPerDraw) {
            const std::size_t count = std::min(kQuadsPerDraw, batch.quadCount - done);
            s.DrawPiece(batch.firstQuad + done, count);
        }
    }

    glDisable(GL_SCISSOR_TEST);
    glDisableVertexAttribArray(kPositionAttribute);
    glDisableVertexAttribArray(kUvAttribute);
    glDisableVertexAttribArray(kColorAttribute);
}

Texture GlRenderer::ReadPixels(Vec2i framebuffer) const {
    Texture picture;
    if (framebuffer.x <= 0 || framebuffer.y <= 0) {
        return picture;
    }
    picture.width = framebuffer.x;
    picture.height = framebuffer.y;
    const std::size_t row = static_cast<std::size_t>(framebuffer.x) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(framebuffer.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, framebuffer.x, framebuffer.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    picture.pixels.resize(bottomUp.size());
    for (std::size_t y = 0; y < static_cast<std::size_t>(framebuffer.y); ++y) {
        const auto source = bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row);
        const auto target =
            picture.pixels.begin() +
            static_cast<std::ptrdiff_t>((static_cast<std::size_t>(framebuffer.y) - 1 - y) * row);
        std::copy(source, source + static_cast<std::ptrdiff_t>(row), target);
    }
    return picture;
}

}  // namespace engine
