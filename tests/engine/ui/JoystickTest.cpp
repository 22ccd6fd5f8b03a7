/*
 * Tests dragging through pointer calls on an EventSystem: first the plain drag events, then the
 * FixedJoystick, which turns the finger's place into a direction. Elements at offset {0, 0} are
 * centred on (270, 480). In both, the object pressed keeps following its finger outside its own
 * rectangle until the finger lifts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"

namespace engine {
namespace {

// Records the drag events it gets, with the finger's position.
class DragRecorder : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(const PointerEventData& d) override { Add("begin", d); }
    void OnDrag(const PointerEventData& d) override { Add("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Add("end", d); }
    std::vector<std::string> events;

private:
    // Only x is kept, cut to whole pixels: a move from 270 to 280 ends in "280 d10".
    void Add(const char* what, const PointerEventData& d) {
        events.push_back(std::string(what) + " " + std::to_string(static_cast<int>(d.position.x)) + " d" +
                         std::to_string(static_cast<int>(d.delta.x)));
    }
};

TEST(DragEvents, TheDraggedObjectFollowsTheFingerFromItsFirstMovementWhereverItGoes) {
    test::UiScene scene;
    GameObject& panel = scene.ImageElement("Panel", nullptr, {0, 0}, {100, 100}).gameObject();
    scene.ImageElement("Child", &panel, {0, 0}, {40, 40});
    auto& recorder = panel.AddComponent<DragRecorder>();
    EventSystem& events = scene.world.Service<EventSystem>();

    // The touch meets Child, which has no drag handler, so Panel above it becomes the dragged
    // object.
    events.PointerDown(0, {270, 480});
    events.PointerMove(0, {270, 480});  // no movement: no drag yet
    EXPECT_TRUE(recorder.events.empty());
    // The first real movement gives begin and drag with the same data. The release reports its own
    // step as well: 610 - 600 = 10.
    events.PointerMove(0, {280, 480});
    events.PointerMove(0, {600, 480});  // far outside the panel
    events.PointerUp(0, {610, 480});
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"begin 280 d10", "drag 280 d10", "drag 600 d320", "end 610 d10"}));

    recorder.events.clear();
    events.PointerDown(1, {270, 480});
    events.PointerUp(1, {270, 480});
    EXPECT_TRUE(recorder.events.empty()) << "a tap is no drag";
    events.PointerDown(2, {10, 10});
    events.PointerMove(2, {270, 480});
    EXPECT_TRUE(recorder.events.empty()) << "a finger that went down elsewhere drags nothing";
}

TEST(FixedJoystick, GivesTheDeflectionWithinTheUnitCircleAndRestsAtZero) {
    test::UiScene scene;
    GameObject& base = scene.ImageElement("Joystick", nullptr, {0, 0}, {200, 200}).gameObject();
    GameObject& knob = scene.Element("Handle", &base, {0, 0}, {60, 60});
    auto& stick = base.AddComponent<FixedJoystick>();
    stick.background = base.GetComponent<RectTransform>();
    stick.handle = knob.GetComponent<RectTransform>();
    EventSystem& events = scene.world.Service<EventSystem>();

    // Deflection is the offset from the centre over the base's half width of 100: (320 - 270) /
    // 100 = 0.5. The press alone sets it, without any movement.
    events.PointerDown(0, {320, 480});  // half way to the right rim
    EXPECT_NEAR(stick.Direction().x, 0.5f, 1e-5f);
    EXPECT_NEAR(stick.Direction().y, 0.0f, 1e-5f);
    EXPECT_EQ(knob.transform().Position(), (Vector3{320, 480, 0}));
    events.PointerMove(0, {270, 900});  // far above: clamped to length 1
    EXPECT_NEAR(stick.Direction().y, 1.0f, 1e-5f);
    EXPECT_EQ(knob.transform().Position(), (Vector3{270, 580, 0}));
    // An offset of (100, 100) gives (1, 1) with length 1.41, so it is scaled back to about 0.71
    // each way.
    events.PointerMove(0, {370, 580});
    EXPECT_NEAR(stick.Direction().Magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(stick.Horizontal(), stick.Vertical(), 1e-5f);
    events.PointerUp(0, {370, 580});
    EXPECT_EQ(stick.Direction(), (Vector2{0, 0}));
    EXPECT_EQ(knob.transform().Position(), (Vector3{270, 480, 0}));

    stick.deadZone = 0.2f;
    // 15 / 100 = 0.15 lies below the dead zone of 0.2, so the stick reads as at rest.
    events.PointerDown(0, {285, 480});
    EXPECT_EQ(stick.Direction(), (Vector2{0, 0})) << "inside the dead zone";
}

}  // namespace
}  // namespace engine
