#pragma once
// Reads one variant's content folder into what a session plays.
#include <string>

#include "game/session/GameSession.h"

namespace game {

bool loadVariantContent(const std::string& variantDir, SessionContent& out, std::string& error);

}  // namespace game
