#pragma once

#include <string>

namespace game {

// The preferences key of a world object's saved flag, "<level index><saveKey>", kept between
// reads: it is built again only when the level index or the saveKey differs from what it was
// built from, so an object asked for its flag every frame builds no string.
class ObjectFlagKey {
public:
    // The key for `saveKey` at the current level index.
    const std::string& Get(const std::string& saveKey);

private:
    std::string key_;
    std::string saveKey_;
    int level_ = 0;
    bool built_ = false;
};

}  // namespace game
