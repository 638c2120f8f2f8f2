// The shots of a puzzle-sim built where SDL2 and GL were not found: there are none, and the
// session says so at each `shot`.
#include "app/sim/SimShot.hpp"

namespace sim {

std::unique_ptr<Shooter> MakeShooter() {
    return nullptr;
}

}  // namespace sim
