// The page's small read-only `window.puzzle`, for tests and support: the state snapshot, where a
// named object is on the page and its rectangle, and how long the last frames took to compute.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace engine {
class Engine;
}

namespace web {

class PageInterface {
public:
    explicit PageInterface(engine::Engine& engine) : engine_(engine) {}
    PageInterface(const PageInterface&) = delete;
    PageInterface& operator=(const PageInterface&) = delete;

    // Defines window.puzzle. This must outlive the page: its functions call back into it.
    void Install();
    // After each frame: the milliseconds its work took.
    void RecordFrameWork(double ms);

    // What window.puzzle's functions read, as JSON text kept until the next call.
    const char* StateJson();
    const char* LocateJson();
    const char* RectJson();
    const char* FrameWorkJson();
    // Where the page writes the name LocateJson and RectJson look for.
    char* Query() { return query_.data(); }

private:
    static constexpr std::size_t kFrameWorkKept = 600;

    engine::Engine& engine_;
    // Oldest overwritten first.
    std::array<float, kFrameWorkKept> work_{};
    std::size_t workCount_ = 0;
    std::string reply_;
    std::array<char, 256> query_{};
};

}  // namespace web
