#pragma once

#include <AL/alc.h>

#include <string>

namespace engine {

// An OpenAL device with its context, opened the platform's way: the desktop opens OpenAL Soft at
// first use and keeps its probing off the terminal.
struct SoundDevice {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int sampleRate = 0;

    explicit operator bool() const { return context != nullptr; }

    // The default output device; empty with the reason when there is none to play on.
    static SoundDevice OpenDefault(std::string* why);
    // A device whose output the caller renders (float stereo at `sampleRate`), for measuring what
    // was played; empty with the reason where the platform's OpenAL has none.
    static SoundDevice OpenLoopback(int sampleRate, std::string* why);
    // Renders `frames` stereo frames of a loopback device into `out`; false where there is none.
    static bool RenderLoopback(ALCdevice* device, float* out, int frames);
};

}  // namespace engine
