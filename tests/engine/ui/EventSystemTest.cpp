/*
 * Drives the EventSystem with hand-made finger events and checks which object each touch reaches
 * and which callbacks follow. Points are screen pixels with y upwards; on the 540 x 960 screen an
 * element at offset {0, 0} is centred on (270, 480), so a 100 x 100 one covers 220..320 x
 * 430..530. Recorders on several objects append to one shared log, so the order between objects is
 * tested too. No world step is run: a change of the scene has to show in the very next touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using test::UiScene;

// Records every pointer event it receives as "<object> <event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
public:
    // Has to be set before the first event, since Add writes through it unchecked; Record does so.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { Add("down"); }
    void OnPointerUp(const PointerEventData&) override { Add("up"); }
    void OnPointerExit(const PointerEventData&) override { Add("exit"); }
    void OnPointerClick(const PointerEventData&) override { Add("click"); }

private:
    void Add(const char* what) { log->push_back(gameObject().Name() + " " + what); }
};

class EventSystemTest : public ::testing::Test {
protected:
    EventSystem& events() { return ui.world.Service<EventSystem>(); }
    Recorder& Record(GameObject& go) {
        auto& r = go.AddComponent<Recorder>();
        r.log = &log;
        return r;
    }
    // A miss becomes the text "none", so a case table can expect it like a name.
    std::string Hit(Vector2 p) {
        GameObject* go = events().Raycast(p);
        return go ? go->Name() : "none";
    }

    UiScene ui;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TopMostRaycastTargetTakesTheTouch) {
    // back: 100..300 x 100..300; front (later sibling) overlaps its right half; badge is a
    // child of back that sits over the overlap; glass is on top of all but ignores touches.
    Image& back = ui.ImageElement("back", nullptr, {-70, -280}, {200, 200});
    Image& front = ui.ImageElement("front", nullptr, {30, -280}, {200, 200});
    // A child's offset counts from its parent's centre, here (200, 200), so badge covers 240..280
    // x 180..220 and holds the point (250, 200).
    Image& badge = ui.ImageElement("badge", &back.gameObject(), {60, 0}, {40, 40});
    Image& glass = ui.ImageElement("glass", nullptr, {0, 0}, {540, 960});
    glass.SetRaycastTarget(false);

    struct Case {
        Vector2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{120, 200}, "back"},   // only back
        {{250, 200}, "front"},  // front is a later sibling of back, so over it and its child
        {{390, 200}, "front"}, {{50, 50}, "none"},  // glass does not take touches
        {{300, 300}, "none"},                       // top and right edges are outside
    };
    for (const Case& c : cases) EXPECT_EQ(Hit(c.point), c.expected) << c.point.x << "," << c.point.y;

    // The remaining checks build on each other and peel the stack one layer at a time: front goes,
    // then badge, then the whole canvas.
    front.gameObject().SetActive(false);
    EXPECT_EQ(Hit({250, 200}), "badge");  // a child is drawn over its parent
    badge.SetEnabled(false);
    EXPECT_EQ(Hit({250, 200}), "back");
    ui.canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Hit({120, 200}), "none");
    EXPECT_FALSE(events().IsPointerOverUI({120, 200}));
}

// Touches test the graphics the world knows of: every change of the scene must reach them,
// with canvases in scene order and each canvas's own elements in tree order.
TEST(EventSystemOrderTest, TouchesFollowCanvasesAndElementsAsTheSceneChanges) {
    // Members are built in declaration order: ui must exist before MakeCanvas uses its world, and
    // overlay comes after ui's own canvas, which puts it later in scene order. low and high cover
    // the same pixels on different canvases, so order alone decides which is hit.
    struct Scene {
        UiScene ui;
        GameObject& overlay = MakeCanvas("overlay", nullptr);
        Image& low = ui.ImageElement("low", nullptr, {0, 0}, {100, 100});
        Image& high = ui.ImageElement("high", &overlay, {0, 0}, {100, 100});

        GameObject& MakeCanvas(const char* name, GameObject* parent) {
            GameObject& go = ui.world.CreateGameObject(name, parent);
            go.AddComponent<Canvas>();
            go.AddComponent<RectTransform>().Resolve();
            return go;
        }
    };
    struct Case {
        const char* what;
        void (*change)(Scene&);
        const char* expected;
    };
    const Case cases[] = {
        {"the later canvas is on top", [](Scene&) {}, "high"},
        {"its canvas switched off", [](Scene& s) { s.overlay.GetComponent<Canvas>()->SetEnabled(false); },
         "low"},
        {"its canvas deactivated", [](Scene& s) { s.overlay.SetActive(false); }, "low"},
        {"the first canvas moved below a later root",
         [](Scene& s) { s.ui.canvas->SetParent(&s.ui.world.CreateGameObject("late")); }, "low"},
        {"moved to the other canvas before the other element",
         [](Scene& s) {
             s.overlay.SetActive(false);
             s.high.gameObject().SetParent(s.ui.canvas);
             // SetParent puts the object last among its new siblings, so leaving and rejoining the
             // canvas turns the order low, high into high, low.
             s.low.gameObject().SetParent(nullptr);
             s.low.gameObject().SetParent(s.ui.canvas);
         },
         "low"},
        {"moved to the other canvas after the other element",
         [](Scene& s) {
             s.overlay.GetComponent<Canvas>()->SetEnabled(false);
             s.high.gameObject().SetParent(s.ui.canvas);
         },
         "high"},
        {"the element switched off", [](Scene& s) { s.high.SetEnabled(false); }, "low"},
        {"the element destroyed", [](Scene& s) { s.ui.world.DestroyImmediate(s.high.gameObject()); }, "low"},
        {"the element's graphic re-enabled",
         [](Scene& s) {
             s.high.SetEnabled(false);
             s.high.SetEnabled(true);
         },
         "high"},
        // A canvas inside another draws after all of the outer canvas's own elements.
        {"a canvas nested first in the other canvas",
         [](Scene& s) {
             s.overlay.SetActive(false);
             GameObject& inner = s.MakeCanvas("inner", s.ui.canvas);
             s.ui.ImageElement("nested", &inner, {0, 0}, {100, 100});
             // Rejoining puts low after inner in the child list. Plain tree order would now have
             // low on top; nested still wins because it belongs to an inner canvas.
             s.low.gameObject().SetParent(nullptr);
             s.low.gameObject().SetParent(s.ui.canvas);
         },
         "nested"},
    };
    for (const Case& c : cases) {
        // Each case changes its scene for good, so it gets a fresh one.
        Scene scene;
        c.change(scene);
        GameObject* hit = scene.ui.world.Service<EventSystem>().Raycast({270, 480});
        EXPECT_EQ(hit ? hit->Name() : "none", c.expected) << c.what;
    }
}

// The icon spans x 220..320 at full size and 245..295 at half size, so 310 drops out while 290
// stays in. At scale zero the area is empty and even the centre misses.
TEST_F(EventSystemTest, ScaleChangesTheTouchArea) {
    Image& icon = ui.ImageElement("icon", nullptr, {0, 0}, {100, 100});
    EXPECT_TRUE(events().IsPointerOverUI({310, 480}));
    icon.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FALSE(events().IsPointerOverUI({310, 480}));
    EXPECT_TRUE(events().IsPointerOverUI({290, 480}));
    icon.transform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(events().IsPointerOverUI({270, 480}));
}

TEST_F(EventSystemTest, PressReleaseAndLeaving) {
    // A text child sits on the button; events from it go to the nearest handler above it.
    Image& button = ui.ImageElement("button", nullptr, {0, 0}, {200, 100});  // 170..370 x 430..530
    ui.Element("label", &button.gameObject(), {0, 0}, {100, 40}).AddComponent<Text>();
    Record(button.gameObject());
    Image& other = ui.ImageElement("other", nullptr, {0, 300}, {200, 100});
    Record(other.gameObject());

    struct Step {
        char action;  // d(own), m(ove), u(p)
        Vector2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // The pressed object gets the up wherever the finger lifts; a click also needs the finger to
    // be over it at that moment. Lifting ends the hover, so the object under the finger gets an
    // exit last, even "other", which was never pressed. Coming back onto the button logs nothing
    // because Recorder takes no enter event.
    const std::vector<Case> cases = {
        {"tap on the label",
         {{'d', {270, 480}}, {'u', {275, 485}}},
         {"button down", "button up", "button click", "button exit"}},
        {"moved within",
         {{'d', {200, 450}}, {'m', {350, 510}}, {'u', {350, 510}}},
         {"button down", "button up", "button click", "button exit"}},
        {"dragged off",
         {{'d', {270, 480}}, {'m', {270, 600}}, {'u', {270, 600}}},
         {"button down", "button exit", "button up"}},
        {"dragged off and back",
         {{'d', {270, 480}}, {'m', {20, 20}}, {'m', {270, 480}}, {'u', {270, 480}}},
         {"button down", "button exit", "button up", "button click", "button exit"}},
        {"released over another",
         {{'d', {270, 480}}, {'m', {270, 780}}, {'u', {270, 780}}},
         {"button down", "button exit", "button up", "other exit"}},
        {"down outside, up on it", {{'d', {20, 20}}, {'m', {270, 480}}, {'u', {270, 480}}}, {"button exit"}},
    };
    // All cases share one EventSystem and finger 3, so each must end with the finger up, or the
    // next would start with a press still held.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        for (const Step& s : c.steps) {
            if (s.action == 'd') events().PointerDown(3, s.at);
            if (s.action == 'm') events().PointerMove(3, s.at);
            if (s.action == 'u') events().PointerUp(3, s.at);
        }
        EXPECT_EQ(log, c.expected);
    }
}

// Finger 1 stays down on b while finger 0 finishes its tap on a, so the up and click on a must not
// disturb the press on b. Finger 1 then slides off before lifting, which gives b its exit before
// its up and no click.
TEST_F(EventSystemTest, FingersAreIndependent) {
    Image& a = ui.ImageElement("a", nullptr, {-100, 0}, {100, 100});
    Image& b = ui.ImageElement("b", nullptr, {100, 0}, {100, 100});
    Record(a.gameObject());
    Record(b.gameObject());
    events().PointerDown(0, {170, 480});
    events().PointerDown(1, {370, 480});
    events().PointerUp(0, {170, 480});
    events().PointerMove(1, {20, 20});
    events().PointerUp(1, {20, 20});
    events().PointerUp(1, {370, 480});  // already lifted
    EXPECT_EQ(log,
              (std::vector<std::string>{"a down", "b down", "a up", "a click", "a exit", "b exit", "b up"}));
}

TEST_F(EventSystemTest, DisabledOrInactiveHandlersTakeNoInput) {
    Image& parent = ui.ImageElement("parent", nullptr, {0, 0}, {300, 300});
    Image& child = ui.ImageElement("child", &parent.gameObject(), {0, 0}, {100, 100});
    Record(parent.gameObject());
    Recorder& childRecorder = Record(child.gameObject());
    // Only the recorder is off; the child's Image still takes the touch, and the search for a
    // handler goes up from there.
    childRecorder.SetEnabled(false);
    // The child's own handler is disabled, so its parent takes the events.
    events().PointerDown(0, {270, 480});
    events().PointerUp(0, {270, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"parent down", "parent up", "parent click", "parent exit"}));

    // An object that goes inactive while pressed gets no release and no click.
    log.clear();
    childRecorder.SetEnabled(true);
    events().PointerDown(0, {270, 480});
    // With the child out of the hit test, the release lands on the parent. That was not the object
    // pressed, so it gets only the exit that ends the hover.
    child.gameObject().SetActive(false);
    events().PointerUp(0, {270, 480});
    EXPECT_EQ(log, (std::vector<std::string>{"child down", "parent exit"}));
}

int gClicks = 0;
void CountClick() {
    ++gClicks;
}

TEST_F(EventSystemTest, ButtonClicksOnlyWhenInteractable) {
    Image& image = ui.ImageElement("button", nullptr, {0, 0}, {200, 100});
    Button& button = image.gameObject().AddComponent<Button>();
    button.onClick.listeners.Add(&CountClick);
    // Nothing here has set targetGraphic: the button took the Image on its own object.
    EXPECT_EQ(button.targetGraphic.Get(), &image);
    gClicks = 0;

    events().PointerDown(0, {270, 480});
    // Tints are checked right after each call, without a frame step, so the colour has to change
    // at once.
    EXPECT_EQ(image.tint(), button.colors.pressedColor);
    events().PointerUp(0, {270, 480});
    EXPECT_EQ(gClicks, 1);
    EXPECT_EQ(image.tint(), button.colors.normalColor);

    // Dragged off: no click; the tint springs back as soon as the finger leaves.
    events().PointerDown(0, {270, 480});
    events().PointerMove(0, {270, 700});
    EXPECT_EQ(image.tint(), button.colors.normalColor);
    events().PointerUp(0, {270, 700});
    EXPECT_EQ(gClicks, 1);

    button.SetInteractable(false);
    EXPECT_EQ(image.tint(), button.colors.disabledColor);
    events().PointerDown(0, {270, 480});
    events().PointerUp(0, {270, 480});
    EXPECT_EQ(gClicks, 1);
    // The button still blocks touches to what lies below it.
    EXPECT_TRUE(events().IsPointerOverUI({270, 480}));

    // Turned off during the press: the release does not click.
    button.SetInteractable(true);
    events().PointerDown(0, {270, 480});
    // The press was taken while the button was interactable, so the flag has to count at the
    // release too.
    button.SetInteractable(false);
    events().PointerUp(0, {270, 480});
    EXPECT_EQ(gClicks, 1);
}

}  // namespace
}  // namespace engine
