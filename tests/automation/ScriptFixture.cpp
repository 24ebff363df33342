#include "ScriptFixture.h"

namespace automationtest {

void buildLoader(engine::Scene& s) {
    auto* canvas = s.createObject("Canvas");
    auto* panel = s.createObject("StartPanel", canvas);
    s.createObject("Title", panel)->addComponent<TextLabel>()->text = "Tap to play";
    s.createObject("Play", panel);
}

void buildLevel(engine::Scene& s) {
    auto* player = s.createObject("Player");
    auto* probe = player->addComponent<Probe>();
    auto* enemy = s.createObject("Enemy");
    enemy->setTag("Enemy");
    enemy->setLocalPosition({0.1f, 0, 5});
    auto* fancy = enemy->addComponent<FancyProbe>();
    s.createObject("Eye", enemy);
    auto* hidden = s.createObject("Hidden", enemy);
    hidden->setActive(false);
    s.createObject("Boss")->setTag("Enemy");
    s.createObject("Sign")->addComponent<TextLabel>()->text = "Level 1";
    probe->target = hidden;
    probe->partner = fancy;
}

}  // namespace automationtest
