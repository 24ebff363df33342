#pragma once
// The curves behind punch, shake and jump tweens, kept apart from the tween machinery so their
// promises (a punch and a jump land exactly on their end, a shake keeps to its strength) are
// plain functions of time.
#include "engine/math/Vec.h"

namespace engine {

class Random;

namespace tweenshape {

// Offset factor of a punch at time fraction t: 0 at both ends, `vibrato` oscillations between.
// The first swing reaches the full punch; each swing back past the start reaches `elasticity`
// (0..1) of the swing before it, and the swings shrink linearly to nothing at the end.
float punch(float t, int vibrato, float elasticity);

// Height factor of a jump at time fraction t: `jumps` parabolic hops, each peaking at 1.
float jump(float t, int jumps);

// The next direction of a shake: roughly opposite the previous one, turned by up to
// `randomnessDegrees` about a random axis. With a zero `previous` it is a random unit vector.
Vec3 shakeDirection(Vec3 previous, float randomnessDegrees, Random& random);

}  // namespace tweenshape
}  // namespace engine
