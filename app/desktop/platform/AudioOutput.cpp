/*
 * Plays sound by letting SDL's audio thread pull samples from a replaceable source, with silence
 * when there is none. A mutex guards the source between setSource and the callback. The device
 * opens paused and is started last, so the sample rate is stored before the first callback reads
 * it.
 */
#include "app/desktop/platform/AudioOutput.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace app {

AudioOutput::~AudioOutput() {
    // Closing comes first: the callback uses the mutex and the source, which are destroyed after
    // this body.
    if (device_) SDL_CloseAudioDevice(device_);
    if (device_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioOutput::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::setSource(Source source) {
    std::lock_guard<std::mutex> lock(mutex_);
    source_ = std::move(source);
}

void AudioOutput::setPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::callback(void* self, unsigned char* stream, int len) {
    auto* out = static_cast<AudioOutput*>(self);
    std::memset(stream, 0, static_cast<std::size_t>(len));
    std::lock_guard<std::mutex> lock(out->mutex_);
    // A stereo frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
    if (out->source_)
        out->source_(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)), out->rate_);
}

}  // namespace app
