#pragma once
// Text of the tuning editor's rows, both ways. Parsing is strict: the whole text must be one
// number of the row's kind and fit its type, so "-", ".", "12abc" or a number beyond the type's
// range are refused (nullopt) instead of being read as part of a number or as garbage.
#include <optional>
#include <string>
#include <string_view>

namespace game::VariableText {

// Integers in plain decimal; floats as the shortest text that reads back as the same float, with
// no trailing zeros and never in exponent form ("2.5", "1500", "0.00001"), since a decimal input
// field admits only digits, a leading minus and one point.
std::string show(int v);
std::string show(float v);

std::optional<int> parseInt(std::string_view text);
// Finite 32-bit floats only.
std::optional<float> parseFloat(std::string_view text);

}  // namespace game::VariableText
