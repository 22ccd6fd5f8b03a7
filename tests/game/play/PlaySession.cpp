/*
 * Plays the main scene from test code by injecting finger events and stepping frames by hand. The
 * constructor swaps the process-wide services first and builds the world last; Load then fills
 * that world, and the destructor undoes the swaps. The finger helpers inject an event and leave it
 * to Step to run the frame in which the game handles it. Time passes here through Step alone, so
 * observers see each frame of a tap, drag or sweep. The accessors at the end go through the
 * running GameManager and need a loaded level.
 */
#include "PlaySession.h"

#include <algorithm>
#include <unordered_map>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Random.h"
#include "engine/data/DataLibrary.h"
#include "engine/input/FingerInput.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/recording/RecordingHaptics.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/customers/CustomerManager.h"
#include "game/input/TouchController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelManager.h"
#include "game/level/StoreController.h"
#include "game/money/CollectableMoney.h"
#include "game/money/MoneyStashArea.h"
#include "game/services/HapticManager.h"

namespace play {

namespace {
// Down, move and up must carry the same id to count as one touch.
constexpr int FingerId = 0;
}  // namespace

PlaySession::PlaySession(uint32_t seed, std::shared_ptr<engine::MemoryPreferencesStore> store)
    : store_(store ? std::move(store) : std::make_shared<engine::MemoryPreferencesStore>()),
      haptics_(std::make_shared<engine::RecordingHaptics>()) {
    game::RegisterAllTypes();
    engine::Screen::Reset();
    // The same seed gives the same random sequence, so a failing run can be repeated.
    engine::Random::InitState(seed);
    engine::PlayerPrefs::SetStore(store_);
    // The gate is static and outlives a world, while a new world's clock starts again at zero. A
    // gate left at 100 s would hold a 0.2 s call back until 100.2 s of the new session.
    game::HapticManager::ResetIntervalGate();
    previousHaptics_ = engine::Haptics::SetBackend(haptics_);
    log_ = std::make_unique<engine::ScopedLogCapture>();
    world_ = std::make_unique<engine::World>();
}

PlaySession::~PlaySession() {
    // The world goes first, while the log capture, haptics and save its objects may use are still
    // there. Left to the members' reverse order, log_ would be destroyed before world_.
    world_.reset();
    log_.reset();
    engine::Haptics::SetBackend(previousHaptics_);
    engine::PlayerPrefs::SetStore(nullptr);
}

bool PlaySession::Load(std::string* error) {
    library_ = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
    // The level-end buttons reload the scene the game's way: built again from the same save.
    world_->SetSceneLoader([library = library_](engine::World& w) {
        // A reload has no caller to hand its errors to, so they go to the log, where ErrorsSince
        // finds them.
        engine::DataErrors failed;
        if (!library->LoadScene(w, "scenes/Main.json", &failed))
            for (const engine::DataError& e : failed) engine::Log::Error(e.ToString());
    });
    engine::DataErrors errors;
    if (library_->LoadScene(*world_, "scenes/Main.json", &errors)) return true;
    // A failed load may leave the list empty, and front() on an empty vector is undefined, hence
    // the fixed text.
    if (error) *error = errors.empty() ? "scenes/Main.json did not load" : errors.front().ToString();
    return false;
}

std::vector<std::string> PlaySession::ErrorsSince(size_t from) const {
    std::vector<std::string> errors;
    const auto& entries = (**log_).entries;
    for (size_t i = from; i < entries.size(); ++i)
        if (entries[i].type == engine::LogType::Error) errors.push_back(entries[i].text);
    return errors;
}

void PlaySession::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->Step(FrameTime);
        // An observer must not call OnFrame: growing the vector would invalidate this loop.
        for (const auto& observer : observers_) observer();
    }
}

void PlaySession::Run(float seconds) {
    // The half rounds to the nearest frame. 1.5 s is 90 frames, but a float quotient just under 90
    // would be cut to 89 without it.
    Step(static_cast<int>(seconds / FrameTime + 0.5f));
}

bool PlaySession::RunUntil(const std::function<bool()>& done, float timeout) {
    double end = Time() + timeout;
    while (Time() < end) {
        // The frame comes before the check, so a condition that already holds still costs one
        // frame, and a timeout of zero returns false without asking.
        Step();
        if (done()) return true;
    }
    return false;
}

void PlaySession::FingerDown(engine::Vector2 screen) {
    world_->Service<engine::FingerInput>().InjectDown(FingerId, screen);
    // Kept so that SweepPile can lift the finger where it last was.
    fingerAt_ = screen;
}

void PlaySession::FingerMove(engine::Vector2 screen) {
    world_->Service<engine::FingerInput>().InjectMove(FingerId, screen);
    fingerAt_ = screen;
}

void PlaySession::FingerUp(engine::Vector2 screen) {
    world_->Service<engine::FingerInput>().InjectUp(FingerId, screen);
    fingerAt_ = screen;
}

void PlaySession::Tap(engine::Vector2 screen) {
    FingerDown(screen);
    Step();
    FingerUp(screen);
    Step();
}

void PlaySession::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    FingerDown(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
        // Runs from 1/frames up to 1, so four frames give 0.25, 0.5, 0.75 and 1. With zero frames
        // the loop, and so the division, is skipped and the finger lifts at `to` straight away.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        FingerMove(from + (to - from) * t);
        Step();
    }
    FingerUp(to);
    Step();
}

engine::Vector2 PlaySession::ScreenPoint(const engine::Vector3& world) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

engine::Vector2 PlaySession::ScreenPointOf(const engine::GameObject& object) const {
    // The collider's centre is preferred because an object's origin can lie outside the shape that
    // a touch has to hit.
    if (auto* collider = object.GetComponent<engine::Collider>())
        return ScreenPoint(collider->bounds().Center());
    return ScreenPoint(object.transform().Position());
}

void PlaySession::TapUi(const engine::GameObject& element) {
    if (auto* rect = element.GetComponent<engine::RectTransform>()) Tap(rect->ScreenRect().Center());
}

bool PlaySession::OnScreen(const engine::Vector3& world) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vector3 p = camera->WorldToScreenPoint(world);
    // A point behind the camera can still project inside the screen, so z is checked too. The far
    // edges are exclusive: at width 100, x = 99.5 is on the screen and x = 100 is not.
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::Width()) &&
           p.y < static_cast<float>(engine::Screen::Height());
}

// Counts by comparing the pile before and after each frame: an object that was there and is gone
// adds its last seen value. With A worth 5 and B worth 10 lying there, a frame that leaves only B
// adds 5.
int64_t PlaySession::SweepPile(game::MoneyStashArea& pile, float timeout) {
    auto lying = [&pile] {
        std::unordered_map<engine::ObjectId, int> money;
        // Keyed by object and not by place, so money that shifts to another place is not counted
        // as collected.
        for (const auto& place : pile.StashPosHolders())
            if (const game::CollectableMoney* m = place.stashMoney.Get()) money[m->Id()] = m->GetValue();
        return money;
    };
    // The top of the pile first: it is what a finger coming from the camera touches.
    auto top = [&pile]() -> game::CollectableMoney* {
        const auto& places = pile.StashPosHolders();
        for (auto it = places.rbegin(); it != places.rend(); ++it)
            if (game::CollectableMoney* money = it->stashMoney.Get()) return money;
        return nullptr;
    };
    int64_t collected = 0;
    auto before = lying();
    auto step = [&] {
        Step();
        auto now = lying();
        for (const auto& [id, value] : before)
            if (!now.count(id)) collected += value;
        before = std::move(now);
    };
    game::CollectableMoney* target = top();
    // An empty pile returns before the finger goes down, so no frame passes.
    if (!target) return 0;
    double end = Time() + timeout;
    FingerDown(ScreenPointOf(target->gameObject()));
    step();
    // The top is looked up again after each frame, since the last target may have left the pile in
    // it.
    while (Time() < end && (target = top())) {
        FingerMove(ScreenPointOf(target->gameObject()));
        step();
    }
    FingerUp(fingerAt_);
    // The frame that handles the lift can still take money off the pile, so it is counted too.
    step();
    return collected;
}

// Looked up at each call because a scene reload builds a new level; do not keep the reference
// across one.
game::LevelController& PlaySession::Level() const {
    return *game::GameManager::Instance()->levelManager->currentLevel();
}

game::TouchController& PlaySession::Touch() const {
    return *Level().touchController;
}

game::CustomerManager& PlaySession::Customers() const {
    return *Level().customerManager;
}

std::vector<game::StoreController*> PlaySession::Slots() const {
    return Level().gameObject().GetComponentsInChildren<game::StoreController>(true);
}

int PlaySession::Currency() const {
    return game::DataManager::Currency();
}

}  // namespace play
