#pragma once
// Every texture and picture of the game, drawn by code. Textures tile (for materials: "stripes",
// "grid", "dough", "checker", "white"); pictures have transparent backgrounds (for UI images and
// sprites: "hand", "sound_on", "sound_off", "vibration_on", "vibration_off", "settings", "pause",
// "retry", "coin", "character_1".."character_3", "upgrade_press", "upgrade_power", "lock", "star",
// "ring", "circle"). An unknown name gives an empty pixmap.
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/art/Pixmap.h"

namespace app {

Pixmap makeTexture(std::string_view name);
Pixmap makePicture(std::string_view name);
const std::vector<std::string>& textureNames();
const std::vector<std::string>& pictureNames();

}  // namespace app
