/*
 * Moves the shipped character with an injected finger and reads the result from its transform. The
 * fixture builds the camera rig, floor, character and joystick, then steps one frame so that each
 * test begins in gameplay. Input goes from Push through the world's finger input to the joystick,
 * and from there to the movement, but that last link exists just after Wire has run. Push leaves
 * the finger down, so Release must come before another Push in the same test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/DataLibrary.h"
#include "engine/input/FingerInput.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWalkable.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/GameTypes.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMovement.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// A flat 40 x 40 floor with a navigation mesh, the shipped character on it at the origin, a
// game manager with the camera rig, and a fixed joystick of 200 px centred at (100, 100).
class PlayerCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferencesStore>());
        engine::Screen::Reset();
        RegisterAllTypes();
        library = std::make_shared<engine::DataLibrary>(STOREYS_SOURCE_DATA_DIR);
        engine::DataLibrary::SetDefault(library);

        engine::GameObject& root = world.CreateGameObject("GameManager");
        // Inactive while it is being built, so that whatever the components do on activation finds
        // the settings and the default camera in place. The level below is built the same way,
        // with its agent types and floor set before it is switched on.
        root.SetActive(false);
        gm = &root.AddComponent<GameManager>();
        gm->gameSettingsData = std::make_shared<GameSettingsData>();
        engine::GameObject& rig = world.CreateGameObject("Cameras", &root);
        cameras = &rig.AddComponent<CameraManager>();
        engine::GameObject& cam = world.CreateGameObject("Main Camera", &rig);
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        cam.AddComponent<engine::CameraBrain>();
        // Kept as the object rather than the Camera component, since the tests turn its transform
        // and also use it as a follow target that isn't the character.
        camera = &cam;
        engine::GameObject& vcam = world.CreateGameObject("Default Camera", &rig);
        cameras->defaultVirtualCamera = &vcam.AddComponent<engine::VirtualCamera>();
        engine::GameObject& other = world.CreateGameObject("Other Camera", &rig);
        otherCamera = &other.AddComponent<engine::VirtualCamera>();
        other.SetActive(false);
        root.SetActive(true);

        engine::GameObject& level = world.CreateGameObject("FixtureLevel");
        level.SetActive(false);
        level.AddComponent<engine::NavMeshSurface>().agentTypes =
            library->LoadAsset<engine::NavAgentTypes>("navigation/Agents.json");
        engine::GameObject& floor = world.CreateGameObject("Floor", &level);
        // Lowered by half of its 0.2 thickness, which puts the walking surface at y = 0, the
        // height of the origin.
        floor.transform().SetPosition({0, -0.1f, 0});
        floor.transform().SetLocalScale({40, 0.2f, 40});
        floor.AddComponent<engine::NavWalkable>();
        level.SetActive(true);

        engine::DataErrors errors;
        auto playerTemplate = library->LoadTemplate("player/Player.json", &errors);
        ASSERT_TRUE(playerTemplate) << (errors.empty() ? "" : errors.front().ToString());
        engine::GameObject* made = playerTemplate->Instantiate(world);
        ASSERT_NE(made, nullptr);
        player = PlayerController::Instance();
        // The singleton must be the object just made, which also shows that the controller sits on
        // the template's root.
        ASSERT_EQ(&player->gameObject(), made);
        movement = player->playerMovement.Get();
        ASSERT_NE(movement, nullptr);

        engine::GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::GameObject& stick = world.CreateGameObject("Joystick", &canvas);
        auto& rt = stick.AddComponent<engine::RectTransform>();
        // With both anchors in the lower left corner, the size delta is the full size and the
        // position is an offset in pixels, so the stick covers 0 to 200 on both axes. Push relies
        // on this centre and half size.
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetSizeDelta({200, 200});
        rt.SetAnchoredPosition({100, 100});
        stick.AddComponent<engine::Image>();
        joystick = &stick.AddComponent<engine::FixedJoystick>();
        joystick->background = &rt;

        // One frame is enough for the game manager to reach gameplay. Outside that state the
        // character doesn't move, so the tests would otherwise measure nothing.
        world.Step(kFrame);
        ASSERT_EQ(gm->GameState(), GameState::Gameplay);
    }
    void TearDown() override { engine::PlayerPrefs::SetStore(nullptr); }

    // What the game does not do yet: wire the character's parts and give it the joystick.
    void Wire() {
        // Each Initialize returns the part it was called on, and the checks hold it to that while
        // doing the wiring. The joystick is handed over separately, to the movement alone.
        EXPECT_EQ(movement->Initialize(*player), movement);
        EXPECT_EQ(player->playerAnimator->Initialize(*player), player->playerAnimator.Get());
        EXPECT_EQ(player->playerCollision->Initialize(*player), player->playerCollision.Get());
        movement->SetJoystick(joystick);
    }

    // Holds a finger on the joystick at `deflection` (in half sizes) for `seconds`.
    void Push(engine::Vector2 deflection, float seconds) {
        auto& input = world.Service<engine::FingerInput>();
        // A deflection of {0, 0.9} lands at (100, 190), still inside the stick. The finger goes
        // down once and stays there, so the stick keeps its value through all the frames.
        input.InjectDown(1, {100 + deflection.x * 100, 100 + deflection.y * 100});
        // Rounding matters because 0.5 s divided by the frame time may come out just under 30, and
        // truncation would then lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) world.Step(kFrame);
    }
    void Release() {
        world.Service<engine::FingerInput>().InjectUp(1, {100, 100});
        // The extra frame lets the lift be handled, so the next Push starts from a stick at rest.
        world.Step(kFrame);
    }
    engine::Vector3 Position() const { return player->transform().Position(); }

    // Declared before the world, so it is constructed first and destroyed last, and it also
    // captures what is logged while the world goes away.
    engine::ScopedLogCapture log;
    engine::World world;
    std::shared_ptr<engine::DataLibrary> library;
    GameManager* gm = nullptr;
    CameraManager* cameras = nullptr;
    engine::GameObject* camera = nullptr;
    engine::VirtualCamera* otherCamera = nullptr;
    PlayerController* player = nullptr;
    PlayerMovement* movement = nullptr;
    engine::FixedJoystick* joystick = nullptr;
};

TEST_F(PlayerCharacterTest, UnwiredTheCharacterStandsStillWhateverTheJoystickShows) {
    const engine::Vector3 start = Position();
    Push({0, 0.9f}, 1.0f);
    // The stick itself reads the push, so the missing wiring is what keeps the character still,
    // not a finger that missed.
    EXPECT_NEAR(joystick->Direction().y, 0.9f, 1e-5f);
    EXPECT_EQ(Position(), start);
}

TEST_F(PlayerCharacterTest, OnlyADeflectionAbove0Point1MovesAndThenAtFullSpeed) {
    Wire();
    struct Case {
        engine::Vector2 deflection;
        bool moves;
    };
    // The limit is exclusive: 0.1 along either axis does nothing and 0.11 already moves. The
    // diagonal case has a length of about 0.85, and its travel must still match that of a push
    // along one axis.
    for (Case c : {Case{{0, 0}, false}, Case{{0.1f, 0}, false}, Case{{0, -0.1f}, false},
                   Case{{0.11f, 0}, true}, Case{{0, 0.9f}, true}, Case{{-0.6f, -0.6f}, true}}) {
        // Read anew for each case, because the character stays where the previous case left it.
        const engine::Vector3 start = Position();
        const engine::Quaternion turned = player->transform().Rotation();
        Push(c.deflection, 0.5f);
        engine::Vector3 moved = Position() - start;
        // The first step also settles the character onto the mesh's surface.
        moved.y = 0;
        if (!c.moves) {
            EXPECT_EQ(moved, engine::Vector3{}) << c.deflection.x << "," << c.deflection.y;
            EXPECT_EQ(player->transform().Rotation(), turned) << "no turn either";
        } else {
            // Full speed whatever the deflection: 5 units a second.
            EXPECT_NEAR(moved.Magnitude(), 2.5f, 0.15f) << c.deflection.x << "," << c.deflection.y;
            const engine::Vector3 dir = moved.Normalized();
            // Stick x maps to world x and stick y to world z, with no camera involved, as
            // useCameraDirectionAsForward is left at its default here.
            const engine::Vector3 want = engine::Vector3{c.deflection.x, 0, c.deflection.y}.Normalized();
            EXPECT_NEAR(engine::Vector3::Dot(dir, want), 1.0f, 1e-3f);
            EXPECT_NEAR(engine::Vector3::Dot(player->transform().Forward(), want), 1.0f, 1e-2f)
                << "faces the way";
        }
        Release();
    }
}

TEST_F(PlayerCharacterTest, OutsideGameplayTheCharacterStaysPut) {
    Wire();
    // The parts are wired and the stick is pushed, so the Fail state is the one thing left that
    // can hold the character in place.
    gm->LevelFinish(false);
    ASSERT_EQ(gm->GameState(), GameState::Fail);
    const engine::Vector3 start = Position();
    Push({0.9f, 0}, 0.5f);
    EXPECT_EQ(Position(), start);
}

TEST_F(PlayerCharacterTest, WithTheCameraAsForwardASteepCameraStillMovesAlongTheGround) {
    movement->useCameraDirectionAsForward = true;
    Wire();
    struct Case {
        float pitch;
        float yaw;
        engine::Vector3 up;  // where pushing up goes
    };
    // Looking down at 80 degrees with a yaw of 90, up on the stick means +x. At 89.9 the level
    // part of the view direction is only about 0.0017 long, yet the result must have full length.
    // At 90 that part vanishes, so flattening the view direction alone could not give the expected
    // +z.
    for (Case c : {Case{80, 90, {1, 0, 0}}, Case{89.9f, 180, {0, 0, -1}}, Case{90, 0, {0, 0, 1}}}) {
        camera->transform().SetRotation(engine::Quaternion::Euler(c.pitch, c.yaw, 0));
        engine::Vector3 m = movement->GroundDirection({0, 1});
        EXPECT_NEAR(m.x, c.up.x, 1e-3f) << c.pitch << "/" << c.yaw;
        EXPECT_EQ(m.y, 0.0f);
        EXPECT_NEAR(m.z, c.up.z, 1e-3f) << c.pitch << "/" << c.yaw;
    }
    // The brain places the main camera where the active virtual camera is.
    cameras->defaultVirtualCamera->transform().SetRotation(engine::Quaternion::Euler(80, 90, 0));
    // The main camera is turned as well, so the first pushed frame sees this view whether the
    // brain or the movement updates first.
    camera->transform().SetRotation(engine::Quaternion::Euler(80, 90, 0));
    const engine::Vector3 start = Position();
    Push({0, 0.9f}, 0.5f);
    const engine::Vector3 moved = Position() - start;
    EXPECT_NEAR(moved.x, 2.5f, 0.15f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-2f);
}

TEST_F(PlayerCharacterTest, TheCameraManagerSeesWhenItsActiveCameraFollowsTheCharacter) {
    // No virtual camera follows anything yet, so the answer starts as false.
    EXPECT_FALSE(cameras->IsPlayerTargeted());
    cameras->SetPlayerTarget(&player->gameObject());
    EXPECT_TRUE(cameras->IsPlayerTargeted());
    otherCamera->SetFollow(&player->gameObject());
    cameras->ActivateVirtualCamera(otherCamera);
    EXPECT_TRUE(cameras->IsPlayerTargeted()) << "any active camera that follows it";
    // The active camera still follows something here, just not the character, so having a target
    // at all isn't enough.
    otherCamera->SetFollow(camera);
    EXPECT_FALSE(cameras->IsPlayerTargeted());
    EXPECT_EQ(world.FindObjectsOfType<PlayerController>().size(), 1u);
}

TEST_F(PlayerCharacterTest, ThePartsKnowTheirOwnerAndTheAnimatorItsController) {
    Wire();
    EXPECT_EQ(player->playerCollision->playerController(), player);
    EXPECT_NE(player->playerAnimator->animator(), nullptr);
    // The key must equal the hash of the name "Speed", since a parameter looked up by a different
    // hash would not be the one meant.
    EXPECT_EQ(PlayerAnimator::AnimatorParameterKey::Speed(), engine::Animator::StringToHash("Speed"));
}

}  // namespace
}  // namespace game
