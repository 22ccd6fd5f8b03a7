#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Behaviour;
class Button;
class World;
}  // namespace engine

namespace app {

class GameProbe;

// A headless player. It sees the game as a person does (what is on the screen, the prices and
// the currency) and acts only through fingers injected into the finger input: taps on zones and
// buttons, sweeps over money piles and camera drags. Its strategy: do the tutorial, buy the
// cheapest affordable thing, otherwise sweep the fullest pile, dragging the camera to whatever
// is out of view.
class PlayerBot {
public:
    static constexpr int FingerId = 7;

    PlayerBot(engine::World& world, GameProbe& probe);

    // Called before every frame: goes on with the current gesture or chooses the next one.
    void BeforeStep();
    // A new building: what was learned about the last one's zones no longer applies.
    void Forget();

    // Gestures made so far, by kind, for reports and tests.
    int Taps() const { return taps_; }
    int Sweeps() const { return sweeps_; }
    int Drags() const { return drags_; }
    int LevelEndPresses() const { return levelEndPresses_; }

private:
    enum class Touch { Down, Move, Up, Wait };
    struct Step {
        Touch touch;
        engine::Vector2 position;
    };
    // What the bot may buy next, with where to tap it.
    struct Target {
        std::string key;
        int64_t price = 0;
        bool onScreenUi = false;
        engine::Vector3 world;   // for zones in the building
        engine::Vector2 screen;  // for buttons of the screen UI
    };

    void Decide();
    bool FindPurchase(Target& best) const;
    bool Touchable(const engine::Behaviour& zone) const;
    void Consider(Target& best, bool& found, std::string key, int64_t price,
                  const engine::Behaviour& zone) const;
    // Taps the world point when it is in view, otherwise drags the camera towards it.
    void Reach(const engine::Vector3& point, const std::string& key);
    // On the screen within the bot's band and, with checkUi, not under the screen UI.
    bool InView(const engine::Vector3& point, engine::Vector2& screen, bool checkUi = true) const;
    // The main camera, looked up again only once the one found is gone (a lookup walks the world).
    const engine::Camera* MainCamera() const;
    bool SweepFullestPile();
    // The level-end screen's button (next level, or restart), while the screen shows.
    const engine::Button* LevelEndButton() const;

    void Tap(engine::Vector2 at, const std::string& key);
    // A tap on the level-end screen's button: it buys nothing, so it never counts as failed.
    void PressLevelEnd(engine::Vector2 at);
    void Drag(float direction);
    void TutorialDrag();
    void Wait(int frames);

    engine::World& world_;
    GameProbe& probe_;
    std::deque<Step> steps_;
    // Targets tapped without effect are left alone for a while (a failed tap must not loop).
    std::map<std::string, int> tries_;
    std::map<std::string, uint64_t> restingUntil_;
    std::string lastTapped_;
    bool sawLevelEnd_ = false;
    int64_t currencyAtTap_ = 0;
    // +1 when moving the finger up moves the view up the building; learned from each drag.
    float dragSign_ = 1.0f;
    float lastDragDirection_ = 0.0f;
    float viewBeforeDrag_ = 0.0f;
    int taps_ = 0;
    int sweeps_ = 0;
    int drags_ = 0;
    int levelEndPresses_ = 0;
    mutable engine::Handle<engine::Camera> camera_;
};

}  // namespace app
