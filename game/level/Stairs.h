#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "game/core/ObjectFlagKey.h"

namespace engine {
class ParticleEffect;
}

namespace game {

class StairsUnlockArea;

// A flight of stairs that opens a floor once bought. Its bought flag is saved per level.
class Stairs : public engine::Behaviour {
public:
    engine::Handle<StairsUnlockArea> UnlockArea;
    // Preferences key, a GUID as for the shop slots: a free-form key could meet another at a
    // different level index ("1" + "1x" is "11" + "x").
    std::string saveKey;
    bool UnlockedByDefault = false;  // counts as bought from the start
    engine::Handle<engine::ParticleEffect> stairsUnlockParticle;

    bool HasUnlocked() const;
    void SetHasUnlocked(bool value);

    // Pops in on every enabling.
    void OnEnable() override;
    // Brings the stairs and their zone into the saved state.
    void Start() override;

private:
    mutable ObjectFlagKey _flagKey;
};

}  // namespace game
