#pragma once
// Every number the game writes into a label goes through here.
//   plain(int)        decimal digits: "-3", "42"
//   plain(float)      the general format: the shortest text that reads back as the same float,
//                     no trailing zeros ("2.5", "1500", "0.1"); exponent form ("1E+15", "1E-05")
//                     outside 1e-4 <= |v| < 1e15
//   fixed(v, d)       exactly d decimals ("{0:0.0}" is d = 1, "{0:0.00}" d = 2, "{0:0}" d = 0),
//                     rounded half away from zero. The rounding works on the shortest decimal text
//                     of the float (what a reader sees as its value), so 10.05f gives "10.1" although
//                     its binary value lies a hair below or above. A result that rounds to zero has
//                     no minus sign.
#include <string>

namespace game::NumberFormat {

std::string plain(int v);
std::string plain(float v);
std::string fixed(float v, int decimals);

}  // namespace game::NumberFormat
