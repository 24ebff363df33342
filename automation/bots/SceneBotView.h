#pragma once
// The bots' view of a running game and their finger on its input queue.
#include "automation/bots/Bot.h"

namespace automation {

class SceneBotView : public BotView {
  public:
    SceneBotView(engine::Runtime& runtime, const PanelProbe* const& panels)
        : runtime_(runtime), panels_(panels) {}

    engine::Vec2 screenSize() const override;
    std::optional<std::string> panel() const override;
    bool panelIsA(const std::string& typeName) const override;
    std::vector<VisibleButton> buttons() const override;
    std::vector<std::string> texts() const override;
    std::optional<engine::Vec2> screenPoint(const engine::SceneObject& object) const override;
    std::vector<VisibleObject> sceneObjects() const override;
    double gameSeconds() const override;

  private:
    engine::Runtime& runtime_;
    const PanelProbe* const& panels_;  // follows the context's probe as it is set
};

class QueueBotInput : public BotInput {
  public:
    explicit QueueBotInput(engine::Runtime& runtime) : runtime_(runtime) {}
    void down(engine::Vec2 p) override;
    void move(engine::Vec2 p) override;
    void up() override;

  private:
    engine::Runtime& runtime_;
};

}  // namespace automation
