/*
 * Moves a hand picture with the pointer, in one of two modes chosen by showHandAlways. In one the
 * hand is placed every frame and swaps pictures on press and release; in the other its object is
 * active only during a touch. Initialize and onDestroy make matching followMainPanels calls with
 * the same flags, true first and false at the end.
 */
#include "game/ui/RecordingPanel.h"

#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "game/ui/FollowMainPanels.h"
#include "game/ui/PanelParts.h"

namespace game {

void RecordingPanel::Initialize() {
    followMainPanels(this, recordingPanelShownPanels, true);
}

void RecordingPanel::onDestroy() {
    followMainPanels(this, recordingPanelShownPanels, false);
}

void RecordingPanel::placeHand(engine::SceneObject& hand) const {
    engine::Vec2 p = input().pointerPosition();
    // With the offsets 40 and -60, a pointer at (100, 200) puts the hand at (140, 140).
    hand.setPosition({p.x + kHandOffsetX, p.y + kHandOffsetY, 0});
}

void RecordingPanel::setPicture(engine::SceneObject& hand, const std::string& picture) {
    if (auto* image = hand.getComponent<engine::Image>())
        image->picture = picture;
    else
        ui::missing(*this, "Image on imageObject");
}

void RecordingPanel::onUpdate() {
    auto* hand = imageObject.get();
    if (!hand) return;
    const engine::Input& in = input();
    if (showHandAlways) {
        placeHand(*hand);
        // Press is handled before release, so a tap inside one frame ends on handImage and the
        // hand doesn't stay in its tapping picture.
        if (in.pointerDown()) setPicture(*hand, tapHandImage);
        if (in.pointerUp()) setPicture(*hand, handImage);
        return;
    }
    if (in.pointerDown()) hand->setActive(true);
    // A tap within one frame has gone up already; place it for that frame too.
    if (in.pointerHeld() || in.pointerDown()) placeHand(*hand);
    if (in.pointerUp()) hand->setActive(false);
}

void RecordingPanel::reflect(engine::TypeBuilder<RecordingPanel>& t) {
    t.field("handImage", &RecordingPanel::handImage)
        .field("tapHandImage", &RecordingPanel::tapHandImage)
        .field("imageObject", &RecordingPanel::imageObject)
        .field("showHandAlways", &RecordingPanel::showHandAlways)
        .field("recordingPanelShownPanels", &RecordingPanel::recordingPanelShownPanels);
}

}  // namespace game
