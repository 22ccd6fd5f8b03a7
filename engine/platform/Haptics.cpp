/*
 * Gates preset requests on a global switch and a range check, then hands them to the installed
 * back end. Switch and back end share one static, built on first use.
 */
#include "engine/platform/Haptics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/NoHaptics.h"

namespace engine {

namespace {

struct State {
    bool active = true;
    std::shared_ptr<HapticsBackend> backend = std::make_shared<NoHaptics>();
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

void Haptics::SetHapticsActive(bool active) {
    TheState().active = active;
}

bool Haptics::HapticsActive() {
    return TheState().active;
}

void Haptics::PlayPreset(int preset) {
    State& s = TheState();
    // The switch is tested first, so a bad preset gives no warning while haptics are off.
    if (!s.active) return;
    if (preset < 0 || preset >= kPresetCount) {
        Log::Warning("Haptics: no preset " + std::to_string(preset));
        return;
    }
    s.backend->Play(preset);
}

std::shared_ptr<HapticsBackend> Haptics::SetBackend(std::shared_ptr<HapticsBackend> backend) {
    State& s = TheState();
    std::shared_ptr<HapticsBackend> previous = std::move(s.backend);
    // Refilled even for null, so PlayPreset can call through the pointer unchecked.
    s.backend = backend ? std::move(backend) : std::make_shared<NoHaptics>();
    return previous;
}

}  // namespace engine
