#pragma once

#include <string>
#include <vector>

#include "app/tools/LabelCollector.h"

namespace app {

class SceneOcclusion;

// One thing a player cannot read, naming what the data must change.
struct LabelFinding {
    std::string kind;     // what kind of problem: one finding of a kind per label pair and size
    std::string problem;  // what is wrong, with its figures
    std::string label;    // the label, as the data names it
    std::string other;    // the label or object in the way, if any
};

// The rules of a readable screen, applied to one view: every label large enough, inside the
// screen and in front of everything, and no two labels on top of each other.
class LabelChecks {
public:
    // A capital letter lower than this many pixels is too small to read on a phone screen of
    // 540 by 960; a smaller screen, which shows everything smaller, asks for as much less.
    static constexpr float MinCapHeight = 10.0f;
    static float MinCapHeightFor(int width, int height);

    // The world labels marked in `counted` are the ones this view is for (the floor the camera
    // stops at): each must read well. Any other label that shows must not lie over one of them.
    static std::vector<LabelFinding> Check(const std::vector<Label>& world, const std::vector<bool>& counted,
                                           const std::vector<Label>& screen, const SceneOcclusion& occlusion,
                                           const engine::Vector3& eye);
    // The same for the screen alone (a panel over the world).
    static std::vector<LabelFinding> CheckScreen(const std::vector<Label>& screen);

    // How a label is named in a finding: its text, if any, then the object.
    static std::string Describe(const Label& label);
};

}  // namespace app
