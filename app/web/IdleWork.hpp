// The start-up work left for after the first frame (the waiting pictures, then the sounds), run
// in short tasks of its own between frames, never inside one.
#pragma once

namespace engine {
class Engine;
}

namespace web {

// Starts running the engine's left work in the browser's idle time, a slice at a time, until
// none is left. The engine must outlive it: the browser calls back into it.
void StartIdleWork(engine::Engine& engine);

}  // namespace web
