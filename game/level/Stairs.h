#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// A flight of stairs that opens a floor once bought. Its bought flag is saved per level.
class Stairs : public engine::Behaviour {
public:
    std::string saveKey;             // unique per flight of stairs
    bool UnlockedByDefault = false;  // counts as bought from the start

    bool HasUnlocked() const;
    void SetHasUnlocked(bool value);

    // Before the first frame: stairs bought by default save that flag.
    void Start() override;
};

}  // namespace game
