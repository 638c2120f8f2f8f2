// The renderer's linked program kept in a file between runs as the GL driver's own bytes
// (OpenGL ES 3, GL_OES_get_program_binary or GL_ARB_get_program_binary), so that later starts
// link it without the driver's shader compiler. A file from another driver, kept for other
// shader texts, or a damaged one, does not link: the program is compiled again and the file
// rewritten.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/GlRenderer.hpp"

namespace platform::sdl {

// For the current GL context; none (always compiled) when it hands out no program bytes.
std::unique_ptr<engine::ProgramCache> ProgramBinaryFile(std::filesystem::path file);

}  // namespace platform::sdl
