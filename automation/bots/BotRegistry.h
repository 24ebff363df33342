#pragma once
// Bots by game variant and mode. A mode is named by the registered type of its controller
// component ("RunnerGameController"); the scene's controller picks the bot, derived types match.
// A variant's entry without a mode serves every mode of that variant; the tap-through bot serves
// what nothing else does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/bots/Bot.h"

namespace automation {

class TargetResolver;

class BotRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Bot>()>;

    static BotRegistry& instance();

    // `variant` empty: any variant. `modeType` empty: any mode.
    void add(std::string variant, std::string modeType, Factory factory);
    // The most specific bot for the variant and the scene's controller.
    std::unique_ptr<Bot> create(const std::string& variant, const TargetResolver& scene) const;

  private:
    struct Entry {
        std::string variant, modeType;
        Factory factory;
    };
    std::vector<Entry> entries_;
};

}  // namespace automation
