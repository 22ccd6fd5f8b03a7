/*
 * Turns the texts and pictures of a running world into Labels: the screen rectangle their ink
 * covers, the object that owns them and, for texts, the height of a capital letter. World labels
 * go through the main camera as quads turned to face it, while screen elements take their drawn
 * rectangle from the canvas. Both paths narrow that rectangle to the painted part, using fractions
 * from TextMetrics for texts and from the picture's own pixels for sprites. Everything is read as
 * it stands at the time of the call, so the camera, the screen size and the layout must be settled
 * first; only the measured sprite bounds are kept between calls.
 */
#include "app/tools/LabelCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/data/SceneBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPlacement.h"
#include "engine/ui/WorldSprite.h"
#include "engine/ui/WorldText.h"
#include "game/level/LevelController.h"
#include "game/level/StairsUnlockArea.h"
#include "game/level/UnlockArea.h"
#include "game/level/UpgradeButton.h"

namespace app {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector3;

// Pictures fainter than this are not there for the eye.
constexpr float kVisibleAlpha = 0.05f;

// Null when the object has no source or one of another kind, so callers must test the result.
const engine::DataNodeSource* SourceOf(const GameObject& object) {
    return dynamic_cast<const engine::DataNodeSource*>(object.Source().get());
}

// The first object of a template copy: made from another file than its parent.
bool StartsTemplateCopy(const GameObject& object) {
    const engine::DataNodeSource* own = SourceOf(object);
    // A root object, or one whose parent has no data source, does not count as a copy: there is no
    // parent file to compare with.
    const engine::DataNodeSource* parent = object.Parent() ? SourceOf(*object.Parent()) : nullptr;
    return own && parent && own->file != parent->file;
}

// A price tag's parts belong to the zone that sells; a sign's to the model it is part of.
GameObject* WorldOwner(GameObject& label) {
    // This search runs all the way to the root before template copies are looked at. Otherwise a
    // tag part that is itself a template copy would become its own owner, and parts of one price
    // tag would be checked against each other.
    for (GameObject* g = label.Parent(); g; g = g->Parent())
        if (g->GetComponent<game::UnlockArea>() || g->GetComponent<game::StairsUnlockArea>() ||
            g->GetComponent<game::UpgradeButton>())
            return g;
    // Unlike the search above, this one starts at the label itself, so a label that heads a
    // template copy is its own owner.
    for (GameObject* g = &label; g; g = g->Parent())
        if (StartsTemplateCopy(*g)) return g;
    return label.Parent() ? label.Parent() : &label;
}

// One pixel of slack on each side absorbs rounding in the layout: on a 540 by 960 screen, a
// rectangle from 0.6 to 539.4 across still spans the width.
bool CoversScreen(const Rect& r) {
    const auto w = static_cast<float>(engine::Screen::Width()),
               h = static_cast<float>(engine::Screen::Height());
    return r.x <= 1.0f && r.y <= 1.0f && r.xMax() >= w - 1.0f && r.yMax() >= h - 1.0f;
}

// A screen element's widget: the element right below a backdrop over the whole screen (or
// below the canvas) that holds it.
GameObject* ScreenOwner(GameObject& element) {
    // The owner trails one step behind the walk, so when a canvas, a backdrop or an object without
    // a RectTransform stops it, the owner is the element just below. An element directly under the
    // canvas owns itself.
    GameObject* owner = &element;
    for (GameObject* g = element.Parent(); g; g = g->Parent()) {
        const auto* rt = g->GetComponent<engine::RectTransform>();
        if (!rt || g->GetComponent<engine::Canvas>() || CoversScreen(rt->ScreenRect())) break;
        owner = g;
    }
    return owner;
}

// Fractions count from the bottom-left corner. A rectangle at 100, 200 of 50 by 20, cut to 0.2 to
// 0.8 across and 0.25 to 0.75 up, gives 110, 205 of 30 by 10.
Rect Part(const Rect& whole, float left, float bottom, float right, float top) {
    return {whole.x + whole.width * left, whole.y + whole.height * bottom, whole.width * (right - left),
            whole.height * (top - bottom)};
}

// A closing line break counts as starting another line: both "A\nB" and "A\n" give 2.
int Lines(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Fills the screen rectangle and the eye's view of a quad facing the camera: its centre, size in
// world units and the part of it (fractions) that holds the ink.
bool PlaceOnScreen(Label& label, const engine::Camera& camera, const Vector3& centre, float width,
                   float height, float left, float bottom, float right, float top) {
    if (width <= 0.0f || height <= 0.0f) return false;
    const engine::Quaternion facing = camera.transform().Rotation();
    const Vector3 axisX = facing * Vector3::Right(), axisY = facing * Vector3::Up();
    // The fractions run from 0 to 1 but the quad is laid out from its centre, hence the 0.5. With
    // a width of 2 and ink from 0.25 to 0.75, the origin lies 0.5 left of the centre and inkRight
    // is 1 long.
    label.inkOrigin = centre + axisX * (width * (left - 0.5f)) + axisY * (height * (bottom - 0.5f));
    label.inkRight = axisX * (width * (right - left));
    label.inkUp = axisY * (height * (top - bottom));
    label.position = centre;
    label.depth = camera.WorldToScreenPoint(centre).z;
    // The quad lies in a plane facing the camera, so its corners are as deep as its centre and
    // this one test covers them all. It must come before the corners are projected; on false the
    // label is only partly filled and has to be dropped.
    if (label.depth <= camera.nearClipPlane) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Bit 0 of the corner picks left or right and bit 1 bottom or top, so 0 to 3 visit all four.
    for (int corner = 0; corner < 4; ++corner) {
        const Vector3 p = label.inkOrigin + label.inkRight * static_cast<float>(corner & 1) +
                          label.inkUp * static_cast<float>(corner >> 1);
        const Vector3 s = camera.WorldToScreenPoint(p);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    label.ink = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

std::string LabelCollector::NameOf(const GameObject& object) {
    std::string path;
    for (const GameObject* g = &object; g; g = g->Parent()) {
        path = path.empty() ? g->Name() : g->Name() + "/" + path;
        // The test follows the prepending, so the level's or canvas's own name opens the path.
        if (g->GetComponent<game::LevelController>() || g->GetComponent<engine::Canvas>()) break;
    }
    if (const engine::DataNodeSource* source = SourceOf(object))
        path += " (" + source->file + " " + source->node.to_string() + ")";
    return path;
}

// A null sprite yields the default bounds, the whole picture. Results are cached by sprite name,
// so two definitions sharing a name would share the bounds of the one measured first.
LabelCollector::Bounds LabelCollector::SpriteInk(const engine::SpriteDefinition* sprite) {
    if (!sprite) return {};
    auto it = spriteInk_.find(sprite->name);
    if (it != spriteInk_.end()) return it->second;
    const engine::SpritePixels pixels = engine::DrawSprite(*sprite);
    // The box starts inside out and its right and lower limits are exclusive, so x1 > x0 holds
    // below only if some pixel was opaque enough. If none was, the bounds stay at the whole
    // picture.
    int x0 = pixels.width, y0 = pixels.height, x1 = 0, y1 = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4 + 3] >= 64) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y + 1);
            }
    Bounds b;
    if (x1 > x0) {
        // Painted rows go top-down.
        const auto w = static_cast<float>(pixels.width), h = static_cast<float>(pixels.height);
        // Flipping swaps the roles of the rows: in a picture 64 high with ink in rows 8 to 47, y0
        // is 8 and y1 is 48, giving a bottom of 0.25 and a top of 0.875.
        b = {static_cast<float>(x0) / w, 1.0f - static_cast<float>(y1) / h, static_cast<float>(x1) / w,
             1.0f - static_cast<float>(y0) / h};
    }
    return spriteInk_.emplace(sprite->name, b).first->second;
}

std::vector<Label> LabelCollector::WorldLabels(const engine::World& world) {
    std::vector<Label> out;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return out;
    for (engine::WorldText* text : world.FindObjectsOfType<engine::WorldText>()) {
        if (!text->isActiveAndEnabled() || text->text().empty() || text->color().a < kVisibleAlpha) continue;
        const TextMetrics::Measure m =
            metrics_.Of(text->text(), engine::TextPlacement::WorldTextPixels, true);
        if (m.empty()) continue;
        Label label;
        label.kind = Label::Kind::WorldText;
        label.text = text->text();
        label.object = &text->gameObject();
        label.owner = WorldOwner(text->gameObject());
        const float scaleY = text->transform().LossyScale().y;
        const engine::Vector2 quad = engine::TextPlacement::WorldQuad(*text, scaleY, m.width, m.height);
        if (!PlaceOnScreen(label, *camera, text->transform().Position(), quad.x, quad.y, m.inkLeft,
                           m.inkBottom, m.inkRight, m.inkTop))
            continue;
        // The ink's height on the screen stands for the quad's: both scale with the distance.
        const float quadPixels = label.ink.height / (m.inkTop - m.inkBottom);
        // The quad holds all lines, so its height is shared among them. Ink 30 px high spanning
        // 0.2 to 0.8 of the quad means a quad of 50 px; two lines leave 25 px for each, and the
        // measured capital height is a fraction of that.
        label.capHeight = m.capHeight * quadPixels / static_cast<float>(Lines(label.text));
        out.push_back(std::move(label));
    }
    for (engine::WorldSprite* sprite : world.FindObjectsOfType<engine::WorldSprite>()) {
        if (!sprite->isActiveAndEnabled() || sprite->color().a < kVisibleAlpha) continue;
        const engine::SpriteDefinition* definition = sprite->sprite().Definition();
        if (!definition) continue;
        const Bounds ink = SpriteInk(definition);
        Label label;
        label.kind = Label::Kind::WorldSprite;
        label.object = &sprite->gameObject();
        label.owner = WorldOwner(sprite->gameObject());
        const Vector3 scale = sprite->transform().LossyScale();
        // A mirrored sprite has a negative scale, which PlaceOnScreen would turn away as having no
        // size; a scale of zero is still turned away.
        if (!PlaceOnScreen(label, *camera, sprite->transform().Position(), std::fabs(scale.x),
                           std::fabs(scale.y), ink.left, ink.bottom, ink.right, ink.top))
            continue;
        out.push_back(std::move(label));
    }
    return out;
}

std::vector<Label> LabelCollector::ScreenLabels(const engine::World& world) {
    std::vector<Label> out;
    for (engine::Canvas* canvas : world.FindObjectsOfType<engine::Canvas>()) {
        // Labels must leave in the order the canvas lists its graphics: LabelChecks drops what
        // comes before the last dimming backdrop and takes the earlier of two pictures as the one
        // behind.
        const std::vector<engine::Graphic*> graphics = canvas->Graphics();
        // A spotlight's cut-out is a hole in its mask, never drawn.
        std::vector<const engine::Graphic*> holes;
        // Holes are gathered in a pass of their own because a cut-out may be listed before the
        // mask that uses it.
        for (engine::Graphic* graphic : graphics)
            if (auto* mask = dynamic_cast<engine::SpotlightMask*>(graphic))
                if (const engine::Image* cutout = mask->cutout.Get()) holes.push_back(cutout);
        for (engine::Graphic* graphic : graphics) {
            engine::RectTransform* rt = graphic->rectTransform();
            if (!rt || dynamic_cast<engine::SpotlightMask*>(graphic)) continue;
            if (std::find(holes.begin(), holes.end(), graphic) != holes.end()) continue;
            if (graphic->DrawColor().a < kVisibleAlpha) continue;
            const Rect drawn = rt->ScreenRect();
            if (drawn.width <= 0.0f || drawn.height <= 0.0f) continue;
            Label label;
            label.object = &graphic->gameObject();
            label.owner = ScreenOwner(graphic->gameObject());
            label.alpha = graphic->DrawColor().a;
            if (auto* text = dynamic_cast<engine::Text*>(graphic)) {
                if (text->text().empty()) continue;
                const int pixels =
                    engine::TextPlacement::ScreenPixels(text->fontSize(), canvas->ScaleFactor());
                const bool bold = engine::TextPlacement::Bold(text->fontSize());
                const TextMetrics::Measure m = metrics_.Of(text->text(), pixels, bold);
                if (m.empty() || rt->Size().y <= 0.0f) continue;
                // Screen pixels per layout unit, times the font size over the size the text was
                // measured at. A box 40 units high drawn 60 px high with font size 20 measured at
                // 30 px gives 1.5 * 20 / 30 = 1, so the measured pixels are used as they are.
                const float scale = drawn.height / rt->Size().y * static_cast<float>(text->fontSize()) /
                                    static_cast<float>(pixels);
                const Rect quad =
                    engine::TextPlacement::ScreenQuad(text->alignment(), drawn, scale, m.width, m.height);
                label.kind = Label::Kind::ScreenText;
                label.text = text->text();
                label.ink = Part(quad, m.inkLeft, m.inkBottom, m.inkRight, m.inkTop);
                label.capHeight = m.capHeight * quad.height / static_cast<float>(Lines(label.text));
            } else if (auto* image = dynamic_cast<engine::Image*>(graphic)) {
                // An image without a sprite definition counts with its full rectangle.
                const Bounds ink = SpriteInk(image->sprite().Definition());
                label.kind = Label::Kind::ScreenImage;
                label.ink = Part(drawn, ink.left, ink.bottom, ink.right, ink.top);
                // The drawn rectangle is tested, not the ink, so a backdrop whose picture has
                // clear margins still counts as covering the screen.
                label.wholeScreen = CoversScreen(drawn);
            } else {
                continue;
            }
            out.push_back(std::move(label));
        }
    }
    return out;
}

}  // namespace app
