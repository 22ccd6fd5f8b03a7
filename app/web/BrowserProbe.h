#pragma once

#include <memory>
#include <string>

namespace engine {
class World;
}  // namespace engine

namespace app {

class GameProbe;

// What the page's window.storeys.probe() reports, for browser tests: the game state, the
// currency, the purchases, the tutorial steps done, the frames run, and where the tutorial hand,
// the top of every pile with money and the screen UI's counter, gear and upgrade buttons are
// (screen pixels, origin bottom-left). It only reads.
class BrowserProbe {
public:
    explicit BrowserProbe(engine::World& world);
    ~BrowserProbe();

    std::string Json();

private:
    engine::World& world_;
    std::unique_ptr<GameProbe> game_;
};

}  // namespace app
