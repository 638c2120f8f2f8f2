// What a running game's snapshot reads from the parts whose state the engine does not hold: the
// back-end and the SDKs. Each part fills in what it knows and leaves the rest at its default, so
// tools and tests never need to know which implementation is installed.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct Inspection {
    // The full-screen advert shown over the game: "none", "interstitial" or "reward".
    std::string adOverlay = "none";
    // Addresses the game asked the back-end to open, oldest first (a back-end that really opens
    // them keeps none).
    std::vector<std::string> openedUrls;
    // Texts the game shared, oldest first (kept only by a back-end that shares nowhere).
    std::vector<std::string> sharedTexts;
};

}  // namespace engine
