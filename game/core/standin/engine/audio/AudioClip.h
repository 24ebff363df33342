#pragma once
// Stand-in: a named clip.
#include "engine/core/Asset.h"

namespace engine {
class AudioClip : public Asset {};
}  // namespace engine
