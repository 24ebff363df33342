#include "tests/game/core/GameRig.h"
TEST(Placeholder, Builds) {}
