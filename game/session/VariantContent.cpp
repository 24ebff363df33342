#include "game/session/VariantContent.h"

namespace game {

bool loadVariantContent(const std::string& variantDir, SessionContent&, std::string& error) {
    error = "cannot load '" + variantDir + "': this build has no content loader";
    return false;
}

}  // namespace game
