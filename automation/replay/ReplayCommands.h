#pragma once
// The protocol's side of recording: which commands a replay keeps, and `replay save FILE`.
#include <string>
#include <vector>

namespace automation {

class ScriptContext;

// Keeps a command in the session's replay when it changes the game by other means than input
// (pointer commands and the bots reach the game through input, which is recorded anyway).
void recordForReplay(ScriptContext& context, const std::vector<std::string>& words);

}  // namespace automation
