/*
 * Opens OpenAL outputs, either the system's default device or a loopback device whose mix is
 * handed back as samples. Both ways check that the library loads, open a device, create a context
 * on it and return the two with the sample rate. A failure at any step closes what was opened,
 * gives the reason through `why` when it is not null, and returns an empty SoundDevice.
 * RenderLoopback then draws samples from a loopback device.
 */
#include "engine/platform/SoundDevice.h"

#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/desktop/OpenAlLibrary.h"

namespace engine {

namespace {

// Probing for a device makes OpenAL and ALSA print their own lines when there is none; the
// game says so in one line of its log instead.
ALCdevice* OpenQuietly() {
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY);
    // Redirected only when the copy of stderr exists, since without it the stream could not be put
    // back.
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    // Flushed while still redirected, so that text buffered during the probe does not appear after
    // the restore.
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
}

}  // namespace

SoundDevice SoundDevice::OpenDefault(std::string* why) {
    // OpenAL Soft's null driver plays nothing: the library is not even opened for it.
    if (const char* drivers = std::getenv("ALSOFT_DRIVERS"); drivers && std::strcmp(drivers, "null") == 0) {
        if (why) *why = "the null driver is chosen (ALSOFT_DRIVERS=null)";
        return {};
    }
    if (std::string error; !OpenAlAvailable(&error)) {
        if (why) *why = "no sound output device (" + error + ")";
        return {};
    }
    ALCdevice* device = OpenQuietly();
    if (!device) {
        if (why) *why = "no sound output device";
        return {};
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        if (why) *why = "the sound device refused a context";
        return {};
    }
    // Stands as the rate if the query leaves the variable unwritten.
    ALCint rate = 44100;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    return {device, context, rate};
}

SoundDevice SoundDevice::OpenLoopback(int sampleRate, std::string* why) {
    if (std::string error; !OpenAlAvailable(&error)) {
        if (why) *why = "no loopback device (" + error + ")";
        return {};
    }
    // Asked with a null device because none is open yet; the extension's functions are likewise
    // fetched by name at run time.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        if (why) *why = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return {};
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device) {
        if (why) *why = "the loopback device did not open";
        return {};
    }
    // A loopback device has no hardware format to follow, so the context states one: stereo floats
    // at the caller's rate, as key and value pairs ended by 0.
    ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                           ALC_STEREO_SOFT,
                           ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT,
                           ALC_FREQUENCY,
                           sampleRate,
                           0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        if (why) *why = "the loopback device refused the format";
        return {};
    }
    return {device, context, sampleRate};
}

bool SoundDevice::RenderLoopback(ALCdevice* device, float* out, int frames) {
    // Frames count samples per channel: in the stereo format set by OpenLoopback, 100 frames write
    // 200 floats, so `out` needs room for twice `frames`.
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    if (!render) return false;
    render(device, out, frames);
    return true;
}

}  // namespace engine
