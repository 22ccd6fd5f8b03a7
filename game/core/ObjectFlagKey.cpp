/*
 * Joins the current level index and a saveKey into one cached string; the returned reference shows
 * the new text after a later rebuild.
 */
#include "game/core/ObjectFlagKey.h"

#include "game/core/DataManager.h"

namespace game {

const std::string& ObjectFlagKey::Get(const std::string& saveKey) {
    const int level = DataManager::CurrentLevelIndex();
    // Without built_, a first call at level 0 with an empty saveKey would match the initial fields
    // and return an unbuilt key.
    if (!built_ || level != level_ || saveKey != saveKey_) {
        key_ = std::to_string(level);
        key_ += saveKey;
        saveKey_ = saveKey;
        level_ = level;
        built_ = true;
    }
    return key_;
}

}  // namespace game
