#include "app/desktop/platform/DesktopDevices.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/services/Haptics.h"
#include "engine/store/Store.h"

namespace app {

DesktopDevices::~DesktopDevices() {
    // The callback runs on the audio thread; it must be gone before the mixer may be.
    audio_.setSource(nullptr);
    // The rumble goes with this object; the run may outlive it.
    if (rt_)
        if (auto* h = rt_->service<engine::Haptics>(); h && h->device() == haptics_.get())
            h->setDevice(nullptr);
}

void DesktopDevices::install(engine::Runtime& rt, const std::string& storePath) {
    rt_ = &rt;
    std::string error;
    if (audio_.open(error)) {
        std::shared_ptr<engine::AudioMixer> mixer = engine::AudioSystem::of(rt).sharedMixer();
        audio_.setSource([mixer](float* out, int frames, int rate) {
            mixer->mix(out, static_cast<std::size_t>(frames), rate);
        });
    } else {
        rt.log().debug("sound off: " + error);
    }
    rumble_.refresh();
    haptics_ = std::make_shared<GamepadHaptics>(rumble_);
    if (auto* h = rt.service<engine::Haptics>())
        h->setDevice(haptics_);
    else
        rt.emplaceService<engine::Haptics>(haptics_);
    if (!rt.service<engine::Store>() && !storePath.empty())
        rt.emplaceService<engine::Store>(storePath, rt.log());
}

void DesktopDevices::update() {
    // A gamepad plugged in during play is picked up within a couple of seconds.
    if (++frames_ % 120 == 0) rumble_.refresh();
    rumble_.update(SDL_GetTicks());
}

bool saveStore(engine::Runtime& rt) {
    auto* store = rt.service<engine::Store>();
    if (!store) return true;
    if (store->hasUnsavedChanges()) store->save();
    return store->flush();
}

}  // namespace app
