// Where one ad format stands between the ad SDK's events and the client's own requests.
#pragma once

#include <cstdint>

namespace game {

// CALL is declared for completeness; nothing moves a format into it.
enum class AD_STATE : std::int32_t {
    NONE = 0,
    LOAD_WAIT = 1,
    LOAD = 2,
    LOAD_FAIL = 3,
    READY = 4,
    CALL = 5,
    SHOW = 6,
    CLOSED = 7,
    MAX = 8
};

}  // namespace game
