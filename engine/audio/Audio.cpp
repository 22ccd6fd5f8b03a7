/*
 * Holds the one back end shared by the whole program and never leaves it null, which lets Backend
 * dereference it unchecked. Opening a device does not install it: the result of OpenDefaultDevice
 * takes effect only once it is passed to SetBackend.
 */
#include "engine/audio/Audio.h"

#include <string>

#include "engine/audio/OpenAlAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::shared_ptr<AudioBackend>& TheBackend() {
    static std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudio>();
    return backend;
}

}  // namespace

AudioBackend& Audio::Backend() {
    return *TheBackend();
}

std::shared_ptr<AudioBackend> Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    // Moving out empties the shared slot, so the next line has to refill it even when the argument
    // is null.
    std::shared_ptr<AudioBackend> previous = std::move(TheBackend());
    TheBackend() = backend ? std::move(backend) : std::make_shared<SilentAudio>();
    return previous;
}

std::shared_ptr<AudioBackend> Audio::OpenDefaultDevice() {
    std::string error;
    std::shared_ptr<OpenAlAudio> device = OpenAlAudio::OpenDefault(&error);
    if (!device) {
        Log::Info("Audio: " + error + "; the game runs silent");
        return std::make_shared<SilentAudio>();
    }
    return device;
}

}  // namespace engine
