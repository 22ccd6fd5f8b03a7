#include "app/tools/LabelChecks.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/tools/SceneOcclusion.h"
#include "engine/camera/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

using engine::Rect;

// Rectangles that share less than this, each way, only touch.
constexpr float kOverlap = 2.0f;
// Inks this close to an edge still show whole.
constexpr float kEdge = 0.5f;
// A backdrop at least this opaque puts what is under it out of play.
constexpr float kBackdropAlpha = 0.3f;
// Points looked at on each label's ink, across and up, from just inside one edge to just inside
// the other: a cut-off top or end counts.
constexpr int kAcross = 7, kUp = 4;
constexpr float kInset = 0.05f;

std::string Pixels(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return w >= kOverlap && h >= kOverlap;
}

std::string OwnerName(const Label& label) {
    const engine::GameObject* owner = label.owner.Get();
    return owner ? LabelCollector::NameOf(*owner) : LabelChecks::Describe(label);
}

void CheckSize(const Label& label, std::vector<LabelFinding>& out) {
    const float least = LabelChecks::MinCapHeightFor(engine::Screen::Width(), engine::Screen::Height());
    if (label.text.empty() || label.capHeight >= least) return;
    out.push_back({"small",
                   "capital letters " + Pixels(label.capHeight) + " px high, under " + Pixels(least) + " px",
                   LabelChecks::Describe(label), ""});
}

void CheckEdges(const Label& label, std::vector<LabelFinding>& out) {
    const auto w = static_cast<float>(engine::Screen::Width()),
               h = static_cast<float>(engine::Screen::Height());
    const Rect& r = label.ink;
    std::vector<std::string> edges;
    if (r.x < -kEdge) edges.push_back("left");
    if (r.xMax() > w + kEdge) edges.push_back("right");
    if (r.y < -kEdge) edges.push_back("bottom");
    if (r.yMax() > h + kEdge) edges.push_back("top");
    if (edges.empty()) return;
    std::string which;
    for (size_t i = 0; i < edges.size(); ++i) which += (i ? " and " : "") + edges[i];
    const bool gone = r.xMax() <= 0 || r.x >= w || r.yMax() <= 0 || r.y >= h;
    out.push_back(
        {"edge",
         gone ? "off the screen past its " + which + " edge" : "cut by the " + which + " edge of the screen",
         LabelChecks::Describe(label), ""});
}

bool Within(const Label& inner, const Label& outer) {
    const engine::GameObject* o = outer.object.Get();
    for (const engine::GameObject* g = inner.object.Get(); g; g = g->Parent())
        if (g == o) return true;
    return false;
}

// A picture drawn behind another that it holds whole is that one's backing (a badge's icon on
// its shine), as a parent picture is.
bool Backs(const Label& back, const Label& front) {
    return back.kind == Label::Kind::ScreenImage && front.kind == Label::Kind::ScreenImage &&
           back.ink.x <= front.ink.x && back.ink.y <= front.ink.y && back.ink.xMax() >= front.ink.xMax() &&
           back.ink.yMax() >= front.ink.yMax();
}

// Screen elements of one widget may lie on the picture behind them (a button's text on the
// button, an icon on the picture that backs it), never on another sibling; elements of two
// widgets never on each other. The labels come in drawing order.
void CheckScreenPairs(const std::vector<const Label*>& labels, std::vector<LabelFinding>& out) {
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const Label& a = *labels[i];
            const Label& b = *labels[j];
            if (!Overlap(a.ink, b.ink)) continue;
            if (a.owner == b.owner && (Within(a, b) || Within(b, a) || Backs(a, b))) continue;
            out.push_back({"overlap", "overlaps", LabelChecks::Describe(a), LabelChecks::Describe(b)});
        }
}

// Screen text must stay on the picture behind it (a button, a panel).
void CheckInsideBackground(const Label& label, std::vector<LabelFinding>& out) {
    const engine::GameObject* object = label.object.Get();
    if (label.kind != Label::Kind::ScreenText || !object) return;
    for (const engine::GameObject* g = object->Parent(); g; g = g->Parent()) {
        const auto* image = g->GetComponent<engine::Image>();
        const auto* rt = g->GetComponent<engine::RectTransform>();
        if (!image || !rt || !image->isActiveAndEnabled()) continue;
        const Rect back = rt->ScreenRect();
        const Rect& r = label.ink;
        if (r.x < back.x - kEdge || r.xMax() > back.xMax() + kEdge || r.y < back.y - kEdge ||
            r.yMax() > back.yMax() + kEdge)
            out.push_back({"spill", "runs out of the picture behind it", LabelChecks::Describe(label),
                           LabelCollector::NameOf(*g)});
        return;
    }
}

void CheckCovered(const Label& label, const SceneOcclusion& occlusion, const engine::Vector3& eye,
                  std::vector<LabelFinding>& out) {
    SceneOcclusion::Box region;
    region.Add(eye);
    for (int corner = 0; corner < 4; ++corner)
        region.Add(label.inkOrigin + label.inkRight * static_cast<float>(corner & 1) +
                   label.inkUp * static_cast<float>(corner >> 1));
    const std::vector<size_t> near = occlusion.Near(region);
    if (near.empty()) return;
    // In the order first hit, so that of two covering equally much the one named does not
    // depend on where the objects happen to lie in memory.
    std::vector<std::pair<engine::GameObject*, int>> hits;
    for (int i = 0; i < kAcross; ++i)
        for (int j = 0; j < kUp; ++j) {
            const float u = kInset + (1.0f - 2.0f * kInset) * static_cast<float>(i) / (kAcross - 1);
            const float v = kInset + (1.0f - 2.0f * kInset) * static_cast<float>(j) / (kUp - 1);
            engine::GameObject* in =
                occlusion.Between(eye, label.inkOrigin + label.inkRight * u + label.inkUp * v, near);
            if (!in) continue;
            auto seen = std::find_if(hits.begin(), hits.end(), [in](const auto& h) { return h.first == in; });
            if (seen == hits.end())
                hits.emplace_back(in, 1);
            else
                ++seen->second;
        }
    if (hits.empty()) return;
    int covered = 0;
    auto worst = hits.begin();
    for (auto it = hits.begin(); it != hits.end(); ++it) {
        covered += it->second;
        if (it->second > worst->second) worst = it;
    }
    out.push_back({"covered",
                   "covered at " + std::to_string(covered) + " of " + std::to_string(kAcross * kUp) +
                       " points by the scene in front of it",
                   LabelChecks::Describe(label), LabelCollector::NameOf(*worst->first)});
}

// Whether the middle of a label is on the screen and nothing solid stands in front of it.
bool Shows(const Label& label, const SceneOcclusion& occlusion, const engine::Vector3& eye) {
    const engine::Vector2 middle = label.ink.Center();
    if (middle.x < 0 || middle.y < 0 || middle.x > static_cast<float>(engine::Screen::Width()) ||
        middle.y > static_cast<float>(engine::Screen::Height()))
        return false;
    const engine::Vector3 point = label.inkOrigin + label.inkRight * 0.5f + label.inkUp * 0.5f;
    SceneOcclusion::Box region;
    region.Add(eye);
    region.Add(point);
    return occlusion.Between(eye, point, occlusion.Near(region)) == nullptr;
}

}  // namespace

float LabelChecks::MinCapHeightFor(int width, int height) {
    const float share =
        std::min({1.0f, static_cast<float>(width) / 540.0f, static_cast<float>(height) / 960.0f});
    return MinCapHeight * share;
}

std::string LabelChecks::Describe(const Label& label) {
    const engine::GameObject* object = label.object.Get();
    const std::string name = object ? LabelCollector::NameOf(*object) : "(gone)";
    if (!label.text.empty()) return "\"" + label.text + "\" " + name;
    return (label.InWorld() ? "icon " : "picture ") + name;
}

std::vector<LabelFinding> LabelChecks::CheckScreen(const std::vector<Label>& screen) {
    std::vector<LabelFinding> out;
    std::vector<const Label*> laid;
    // What lies under a dimming backdrop (an open panel) is out of play until it closes.
    size_t first = 0;
    for (size_t i = 0; i < screen.size(); ++i)
        if (screen[i].wholeScreen && screen[i].alpha >= kBackdropAlpha) first = i + 1;
    for (size_t i = first; i < screen.size(); ++i) {
        const Label& label = screen[i];
        CheckSize(label, out);
        CheckEdges(label, out);
        CheckInsideBackground(label, out);
        if (!label.wholeScreen) laid.push_back(&label);
    }
    CheckScreenPairs(laid, out);
    return out;
}

std::vector<LabelFinding> LabelChecks::Check(const std::vector<Label>& world,
                                             const std::vector<bool>& counted,
                                             const std::vector<Label>& screen,
                                             const SceneOcclusion& occlusion, const engine::Vector3& eye) {
    std::vector<LabelFinding> out = CheckScreen(screen);
    // A dimming backdrop over the whole screen (the level-end screen) puts the scene out of play
    // as it does the screen elements under it.
    if (std::any_of(screen.begin(), screen.end(),
                    [](const Label& s) { return s.wholeScreen && s.alpha >= kBackdropAlpha; }))
        return out;
    for (size_t i = 0; i < world.size(); ++i) {
        if (!counted[i]) continue;
        const Label& label = world[i];
        CheckSize(label, out);
        CheckEdges(label, out);
        for (const Label& over : screen)
            if (!over.wholeScreen && Overlap(label.ink, over.ink)) {
                out.push_back({"under", "under the screen element", Describe(label), OwnerName(over)});
                break;
            }
        CheckCovered(label, occlusion, eye, out);
    }
    // A label of another floor that shows over one of these is in the way as much as one of
    // their own.
    for (size_t i = 0; i < world.size(); ++i) {
        if (!counted[i]) continue;
        for (size_t j = 0; j < world.size(); ++j) {
            const Label& a = world[i];
            const Label& b = world[j];
            if (j == i || (counted[j] && j < i) || a.owner == b.owner || !Overlap(a.ink, b.ink)) continue;
            if (!counted[j] && !Shows(b, occlusion, eye)) continue;
            out.push_back({"overlap", "overlaps", Describe(a), Describe(b)});
        }
    }
    return out;
}

}  // namespace app
