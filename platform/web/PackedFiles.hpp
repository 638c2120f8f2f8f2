// The resources of the browser build, built into the program: the page has no file system to
// read them from. tools/web/pack_assets.py writes the definition at build time.
#pragma once

#include <span>

#include "engine/io/ResourceSource.hpp"

namespace platform::web {

std::span<const engine::PackedFile> PackedFiles();

}  // namespace platform::web
