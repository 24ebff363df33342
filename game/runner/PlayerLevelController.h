#pragma once
// The machine's tier and length. Between runs the "Press" upgrade level picks the tier (a whole
// player object swapped in from a template) and sets the length; during a run Length gates
// stretch or shorten it. The current tier instance is child 0 of this object.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Template;
}

namespace game {

// One machine tier: used from `startLevel` of the "Press" upgrade on.
struct ModeInfo {
    // Lets a list of tiers be declared as template references in the registry.
    using element_type = engine::Template;

    int startLevel = 0;
    std::shared_ptr<engine::Template> objPrefab;
};

class PlayerLevelController : public engine::Component {
  public:
    // Raised 0.1 s after a tier swap, so the camera follows the new machine.
    static inline engine::Event<> OnSetCamFollow;

    std::vector<ModeInfo> ModelDatas;
    int currentIndex = 0;
    int level = 0;

    void CheckLevelStart();
    void CheckLevel();
    void ChangeScale(int count);
    void ChangeScaleRelative(int count);
    engine::Routine ChangeScaleStart(int count);
    void ThrowCamEvent();

    void onFirstFrame() override { CheckLevelStart(); }
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<PlayerLevelController>& t);

  private:
    static int pressLevel();
    std::optional<int> tierFor(int upgradeLevel) const;
    engine::SceneObject* currentInstance() const;
    void swapTo(int index, engine::SceneObject& old);
    void stopLengthTweens();
    // The seven length tweens: absolute values for `count`, or relative by `count`.
    void tweenLength(float count, float duration, bool relative);
};

}  // namespace game

namespace engine {

// A tier in content: {"startLevel": 5, "objPrefab": "PressMachine 2"}.
template <>
struct FieldTraits<game::ModeInfo> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    static Json toJson(const game::ModeInfo& m);
    static std::string fromJson(game::ModeInfo& out, const Json& v, RefResolver& r);
};

}  // namespace engine
