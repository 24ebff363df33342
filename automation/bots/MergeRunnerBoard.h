#pragma once
// A line-sized account of the runner-merge board in the active scene, for the level reports: each
// occupied merge-area holder as "<cell>:<W|M><version>", with "*" when it is its type's equipped
// object, in holder order. Nullopt when the scene has no runner-merge board.
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace automation {

class MergeRunnerBoard {
  public:
    static std::optional<std::string> describe(engine::Runtime& rt);
};

}  // namespace automation
