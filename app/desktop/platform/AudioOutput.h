#pragma once
// The SDL audio device: 48 kHz interleaved float stereo, filled from the audio thread by a source
// callback (the engine's mixer). Without a device (none on the machine, or SDL_AUDIODRIVER=dummy)
// the game runs silent.
#include <functional>
#include <mutex>
#include <string>

namespace app {

class AudioOutput {
  public:
    // Fills `frames` stereo frames into `out` (2 * frames floats). Called on the audio thread.
    using Source = std::function<void(float* out, int frames, int sampleRate)>;

    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool open(std::string& error);
    void setSource(Source source);
    void setPaused(bool paused);
    int sampleRate() const { return rate_; }
    bool isOpen() const { return device_ != 0; }

  private:
    static void callback(void* self, unsigned char* stream, int len);
    unsigned device_ = 0;
    int rate_ = 48000;
    std::mutex mutex_;
    Source source_;
};

}  // namespace app
