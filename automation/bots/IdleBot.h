#pragma once
// The arcade-idle bot. It plays from what is on the screen: the need labels of the building sites
// ("Wood 3"), the collect zones named by their labels, the resources stacked on the character's
// back, and the character itself. It picks the resource still needed most, walks with the
// joystick to the zone that makes it, stands there until it carries what the sites want (or the
// stack stops growing), then walks to a site that needs it and stands there while it hands over.
// Among the types still needed it goes for the one whose zone has the most waiting in its pile.
// It carries one type at a time; what no site needs any more it keeps as dead weight. Other
// panels it taps through.
#include <optional>
#include <string>
#include <vector>

#include "automation/bots/Bot.h"
#include "automation/bots/TapThroughBot.h"

namespace automation {

class IdleBot : public Bot {
  public:
    std::string name() const override { return "idle"; }
    void step(const BotView& view, BotInput& input) override;

    // A need label split into the resource name and the amount ("Wood 3" → Wood, 3).
    struct Need {
        std::string resource;
        int amount = 0;
    };
    static std::optional<Need> parseNeed(const std::string& label);
    // How many resources ride on the character's back, as seen around it.
    static int carriedCount(const std::vector<VisibleObject>& seen, const VisibleObject& player);
    // How many resources wait in a collect zone's pile.
    static int pileOf(const std::vector<VisibleObject>& seen, const VisibleObject& zone,
                      const VisibleObject& player);

  private:
    enum class Task { Choose, ToCollect, Collecting, ToSite, Delivering };

    void play(const BotView& view, BotInput& input);
    void choose(const std::vector<VisibleObject>& seen, const VisibleObject& player);
    static bool onBack(const VisibleObject& o, const VisibleObject& player);
    const VisibleObject* siteFor(const std::vector<VisibleObject>& seen, const std::string& resource) const;
    const VisibleObject* collectZoneFor(const std::vector<VisibleObject>& seen,
                                        const std::string& resource) const;
    // Walks toward the spot; true once the character stands on it.
    bool walk(const BotView& view, BotInput& input, const VisibleObject& player, engine::Vec2 spot);
    void lift(BotInput& input);
    void setTask(Task t, double now);

    TapThroughBot menus_;
    Task task_ = Task::Choose;
    std::string carrying_;  // the type being collected or delivered
    int wanted_ = 0;        // how many of it to carry
    int deadWeight_ = 0;    // carried resources no site needs any more
    int lastCount_ = 0;
    double changedAt_ = 0;              // when the stack last grew or shrank, or the bot arrived
    std::optional<engine::Vec2> spot_;  // where to stand, on the screen
    bool held_ = false;
    engine::Vec2 anchor_{};
    static constexpr int kLookEveryFrames = 3;  // 20 looks a second at 60 frames a second
    int framesToLook_ = 0;
};

}  // namespace automation
