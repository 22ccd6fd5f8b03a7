#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/InternetReachability.h"
#include "engine/platform/recording/FixedReachability.h"
#include "game/core/GameManager.h"
#include "game/input/TouchController.h"
#include "game/level/UnlockArea.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOverlay.h"
#include "tests/game/play/PlaySession.h"

namespace {

// With no network the pop-up says so, and play goes on under it: the game needs nothing from the
// network (an installed browser copy starts with none at all).
TEST(OfflinePlayTest, TheNoInternetPopUpDoesNotStopATap) {
    auto before = engine::InternetReachability::SetBackend(
        std::make_shared<engine::FixedReachability>(engine::NetworkReachability::NotReachable));
    {
        play::PlaySession session(3);
        std::string error;
        ASSERT_TRUE(session.Load(&error)) << error;
        session.Run(1.5f);
        ASSERT_TRUE(game::GameManager::Instance()->uiManager->overlay->noInternetPopUp->ActiveInHierarchy());
        const int currency = session.Currency();
        game::UnlockArea& zone = *session.Touch().tutorialUnlockArea;
        session.TapObject(zone.gameObject());
        EXPECT_EQ(session.Currency(), currency - zone.unlockPrice);
    }
    engine::InternetReachability::SetBackend(before);
}

}  // namespace
