#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

// Broad phase: a bounding-volume hierarchy over a list of boxes. A tree stays fast however
// the boxes are spread, unlike a grid that needs a cell size. Moved boxes are taken in by a
// refit, which keeps the tree's shape; a rebuild sorts it anew. The tree keeps the sum of its
// nodes' surface areas, which is what a query pays for: boxes that move apart from the others
// in their leaf grow it, and Degraded() tells when a rebuild is worth its cost.
class BoundingVolumeTree {
public:
    void Build(const std::vector<Bounds>& items);
    // New boxes for the items listed in `moved` (indices into `items`, which holds the same
    // items in the same order as at the build): their leaves and the nodes above them are
    // refitted, the rest of the tree is kept.
    void Refit(const std::vector<Bounds>& items, const std::vector<int>& moved);
    void Clear();
    // True once refits have grown the nodes' total surface area to twice what the build left.
    bool Degraded() const { return area_ > DegradedGrowth * builtArea_; }

    // Visits the items whose box, grown by `radius`, the ray enters within `maxDistance`,
    // nearest subtrees first. The visitor returns the distance still worth searching (the
    // nearest hit so far), which prunes farther subtrees.
    using RayVisitor = std::function<float(int item, float maxDistance)>;
    void Raycast(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
                 const RayVisitor& visit) const;

    // Visits the items whose box intersects `box`.
    void Query(const Bounds& box, const std::function<void(int item)>& visit) const;

private:
    struct Node {
        Bounds box;
        int first = 0;  // leaf: first entry in order_; inner: index of the left child
        int count = 0;  // leaf: number of items; inner: 0
        int right = 0;  // inner: index of the right child
        int parent = -1;
    };

    static constexpr double DegradedGrowth = 2.0;

    int BuildRange(int begin, int end);
    // Sets a node's box and keeps the area sum; false when the box is unchanged.
    bool SetBox(Node& node, const Bounds& box);

    std::vector<Node> nodes_;
    std::vector<int> order_;
    std::vector<int> leafOf_;  // by item
    std::vector<Bounds> items_;
    std::vector<Vector3> centres_;
    std::array<std::vector<float>, 3> centreAxes_;  // the centres' x, y and z, for the sorts
    double area_ = 0.0;                             // sum of the nodes' surface areas
    double builtArea_ = 0.0;                        // the same just after the build
};

}  // namespace engine
