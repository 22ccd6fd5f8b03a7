#include "engine/platform/SoundDevice.h"

namespace engine {

// Emscripten's OpenAL plays through WebAudio; the browser starts its audio context at the first
// touch, click or key.
SoundDevice SoundDevice::OpenDefault(std::string* why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (why) *why = "the browser has no WebAudio";
        return {};
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        if (why) *why = "the browser refused an audio context";
        return {};
    }
    ALCint rate = 44100;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    return {device, context, rate};
}

SoundDevice SoundDevice::OpenLoopback(int, std::string* why) {
    if (why) *why = "the browser's OpenAL has no loopback device";
    return {};
}

bool SoundDevice::RenderLoopback(ALCdevice*, float*, int) {
    return false;
}

}  // namespace engine
