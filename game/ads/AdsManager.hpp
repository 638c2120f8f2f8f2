// The advert flows the screens use. For now an empty holder on the "AdsManager" object, so that
// the menu can find it by name.
#pragma once

#include "engine/core/Component.hpp"

namespace game {

class AdsManager : public engine::ComponentOf<AdsManager> {};

}  // namespace game
