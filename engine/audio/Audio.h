#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The device every audio source plays on. It starts as SilentAudio, so tests and tools never
// touch a device; the program opens the default one with OpenDefaultDevice().
class Audio {
public:
    static AudioBackend& Backend();
    // Installs a back end and returns the previous one; null installs SilentAudio.
    static std::shared_ptr<AudioBackend> SetBackend(std::shared_ptr<AudioBackend> backend);

    // The default OpenAL Soft device, or SilentAudio with one log line when there is none or
    // the null driver is chosen (ALSOFT_DRIVERS=null).
    static std::shared_ptr<AudioBackend> OpenDefaultDevice();
};

}  // namespace engine
