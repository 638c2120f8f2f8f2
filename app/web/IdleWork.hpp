// The start-up work left for after the first frame (the waiting pictures, then the sounds), run
// in short tasks of its own between frames, never inside one.
#pragma once

namespace engine {
class Engine;
}
namespace platform::web {
class WebPlatform;
}

namespace web {

// Starts running the engine's left work in the browser's idle time, a slice at a time, until
// none is left; each picture is uploaded as soon as its last band is drawn. The engine and the
// platform must outlive it: the browser calls back into them.
void StartIdleWork(engine::Engine& engine, platform::web::WebPlatform& platform);

// Inside a frame, at its end: the text font's atlas uploaded, then the pictures wanted soon (a
// scene about to be built shows them) drawn and uploaded while `budgetMs` lasts, so that the few
// frames before that build do it even when the browser finds no idle time between them.
void DrawWantedPictures(engine::Engine& engine, platform::web::WebPlatform& platform,
                        double budgetMs);

}  // namespace web
