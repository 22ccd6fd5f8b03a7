#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace game {

// A floor decoration that shows one picture drawn at random from its list.
class SignBoard : public engine::Behaviour {
public:
    std::vector<std::string> iconList;  // procedural texture names; at least one

    void Awake() override;
};

}  // namespace game
