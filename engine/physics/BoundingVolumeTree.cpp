/*
 * Holds item boxes in a binary tree so that rays and box queries look at only a few of them. Build
 * copies the boxes, splits them recursively and then links each item to its leaf and each node to
 * its parent; Refit uses those links to update boxes upwards without changing the tree's shape.
 * Leaves refer to ranges of order_, a reordered list of item indices, so searches hand visitors
 * the caller's own indices. A running sum of the nodes' surface areas is kept through both.
 */
#include "engine/physics/BoundingVolumeTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// A range of this many items or fewer becomes a leaf.
constexpr int LeafSize = 4;

// Uses double because Refit adds and subtracts these values over and over in one sum. A box of 1
// by 2 by 3 gives 2 * (2 + 6 + 3) = 22.
double SurfaceArea(const Bounds& box) {
    const Vector3 size = box.Size();
    return 2.0 * (static_cast<double>(size.x) * size.y + static_cast<double>(size.y) * size.z +
                  static_cast<double>(size.z) * size.x);
}

bool SameBox(const Bounds& a, const Bounds& b) {
    return a.min.x == b.min.x && a.min.y == b.min.y && a.min.z == b.min.z && a.max.x == b.max.x &&
           a.max.y == b.max.y && a.max.z == b.max.z;
}

float Component(const Vector3& v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

// Entry distance of the ray into the box (0 when it starts inside); false when it misses
// or enters beyond maxDistance.
bool EnterBounds(const Bounds& box, const Vector3& origin, const Vector3& inverse, float maxDistance,
                 float& entry) {
    // Narrows the stretch of ray inside the box axis by axis. Starting at 0 discards boxes behind
    // the origin. From x = 0 with inverse 0.5, a box from 2 to 4 gives 1 to 2: results count in
    // lengths of the direction, so it must be a unit vector for them to be distances.
    float tmin = 0.0f;
    float tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float o = Component(origin, i);
        float inv = Component(inverse, i);
        float lo = Component(box.min, i);
        float hi = Component(box.max, i);
        // The ray runs parallel to this pair of faces, so only the origin's place between them
        // matters. The formula below would give NaN for an origin exactly on a face, as zero times
        // infinity.
        if (std::isinf(inv)) {
            if (o < lo || o > hi) return false;
            continue;
        }
        float t1 = (lo - o) * inv;
        float t2 = (hi - o) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    entry = tmin;
    return true;
}

}  // namespace

void BoundingVolumeTree::Clear() {
    nodes_.clear();
    order_.clear();
    leafOf_.clear();
    items_.clear();
    centres_.clear();
    for (auto& axis : centreAxes_) axis.clear();
    area_ = builtArea_ = 0.0;
}

void BoundingVolumeTree::Build(const std::vector<Bounds>& items) {
    Clear();
    items_ = items;
    if (items_.empty()) return;
    centres_.resize(items_.size());
    for (auto& axis : centreAxes_) axis.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        centres_[i] = items_[i].Center();
        centreAxes_[0][i] = centres_[i].x;
        centreAxes_[1][i] = centres_[i].y;
        centreAxes_[2][i] = centres_[i].z;
    }
    order_.resize(items_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int>(i);
    // Only a starting size: 100 items reserve 52 nodes but need 63, so nodes_ may still move while
    // it is being filled.
    nodes_.reserve(2 * items_.size() / LeafSize + 2);
    BuildRange(0, static_cast<int>(order_.size()));
    leafOf_.resize(items_.size());
    for (size_t n = 0; n < nodes_.size(); ++n) {
        const Node& node = nodes_[n];
        area_ += SurfaceArea(node.box);
        // A count of zero marks an inner node, whose `first` and `right` are child nodes; in a
        // leaf `first` is a position in order_. No node names node 0 as its child, so its parent
        // stays as Node sets it, and Refit's climb needs that to be negative.
        if (node.count == 0) {
            nodes_[node.first].parent = nodes_[node.right].parent = static_cast<int>(n);
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) leafOf_[order_[i]] = static_cast<int>(n);
    }
    // Keeps the sum as built, while SetBox goes on changing area_.
    builtArea_ = area_;
}

// Adjusts the sum by the difference, so the tree need not be walked again. The result tells Refit
// whether the nodes above can have changed.
bool BoundingVolumeTree::SetBox(Node& node, const Bounds& box) {
    if (SameBox(node.box, box)) return false;
    area_ += SurfaceArea(box) - SurfaceArea(node.box);
    node.box = box;
    return true;
}

// `items` must have the size and order given to Build, and a change to an item not listed in
// `moved` goes unnoticed. The splits stay as they were, so searches remain correct but nodes may
// overlap more as items drift apart.
void BoundingVolumeTree::Refit(const std::vector<Bounds>& items, const std::vector<int>& moved) {
    // All new boxes are copied before any node is worked out, so a leaf holding two moved items
    // sees both final boxes the first time.
    for (int item : moved) items_[item] = items[item];
    // Each node is worked out from its children (or items) as a refit of the whole tree does;
    // a node above two moved items is worked out again after the second, from final values. A
    // node that comes out as it was leaves the nodes above it as they were.
    for (int item : moved) {
        int n = leafOf_[item];
        Node& leaf = nodes_[n];
        Bounds box = items_[order_[leaf.first]];
        for (int i = leaf.first + 1; i < leaf.first + leaf.count; ++i)
            box = Bounds::Union(box, items_[order_[i]]);
        if (!SetBox(leaf, box)) continue;
        for (n = leaf.parent; n >= 0; n = nodes_[n].parent) {
            Node& node = nodes_[n];
            if (!SetBox(node, Bounds::Union(nodes_[node.first].box, nodes_[node.right].box))) break;
        }
    }
}

// Returns the index of the node for positions begin to end - 1 of order_; the range must not be
// empty. Nodes are addressed by index throughout because the recursive calls append to nodes_ and
// can move it.
int BoundingVolumeTree::BuildRange(int begin, int end) {
    int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    Bounds box = items_[order_[begin]];
    Vector3 lo = centres_[order_[begin]];
    Vector3 hi = lo;
    for (int i = begin + 1; i < end; ++i) {
        const Bounds& b = items_[order_[i]];
        const Vector3& c = centres_[order_[i]];
        box.min = {std::min(box.min.x, b.min.x), std::min(box.min.y, b.min.y), std::min(box.min.z, b.min.z)};
        box.max = {std::max(box.max.x, b.max.x), std::max(box.max.y, b.max.y), std::max(box.max.z, b.max.z)};
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    nodes_[index].box = box;
    if (end - begin <= LeafSize) {
        nodes_[index].first = begin;
        nodes_[index].count = end - begin;
        return index;
    }
    // Median split along the widest spread of centres.
    Vector3 spread = hi - lo;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    // Splits by count and not by position in space, so both halves have items even when all
    // centres coincide, and the recursion ends. Five items split into 2 and 3.
    int mid = (begin + end) / 2;
    const float* key = centreAxes_[axis].data();
    // Only separates smaller keys from larger ones, which is cheaper than a full sort. It reorders
    // just this node's range, so the ranges of finished nodes stay valid.
    std::nth_element(order_.begin() + begin, order_.begin() + mid, order_.begin() + end,
                     [key](int a, int b) { return key[a] < key[b]; });
    int left = BuildRange(begin, mid);
    int right = BuildRange(mid, end);
    nodes_[index].first = left;
    nodes_[index].right = right;
    return index;
}

// Calls `visit` for items whose box, grown by radius, the ray enters. The visitor returns the
// distance still worth searching, and a smaller value prunes the rest; a larger one has no effect.
// It must not rebuild the tree, since a node reference is held during the call.
void BoundingVolumeTree::Raycast(const Vector3& origin, const Vector3& direction, float radius,
                                 float maxDistance, const RayVisitor& visit) const {
    if (nodes_.empty()) return;
    constexpr float Inf = std::numeric_limits<float>::infinity();
    // Infinity marks an axis the ray does not move along, which EnterBounds treats apart.
    Vector3 inverse{direction.x != 0.0f ? 1.0f / direction.x : Inf,
                    direction.y != 0.0f ? 1.0f / direction.y : Inf,
                    direction.z != 0.0f ? 1.0f / direction.z : Inf};
    struct Entry {
        int node;
        float entry;
    };
    std::vector<Entry> stack;
    stack.reserve(64);
    float entry = 0.0f;
    if (!EnterBounds(nodes_[0].box.Expanded(radius), origin, inverse, maxDistance, entry)) return;
    stack.push_back({0, entry});
    while (!stack.empty()) {
        Entry e = stack.back();
        stack.pop_back();
        // The limit may have shrunk since this node was pushed: a child entered at 8 is dropped
        // once a hit at 5 has been found.
        if (e.entry > maxDistance) continue;
        const Node& node = nodes_[e.node];
        if (node.count > 0) {
            // Items within a leaf come in stored order, not by distance, so a visitor may be given
            // a farther item before a nearer one.
            for (int i = node.first; i < node.first + node.count; ++i)
                if (EnterBounds(items_[order_[i]].Expanded(radius), origin, inverse, maxDistance, entry))
                    maxDistance = std::min(maxDistance, visit(order_[i], maxDistance));
            continue;
        }
        float tl = 0.0f;
        float tr = 0.0f;
        bool hitLeft = EnterBounds(nodes_[node.first].box.Expanded(radius), origin, inverse, maxDistance, tl);
        bool hitRight =
            EnterBounds(nodes_[node.right].box.Expanded(radius), origin, inverse, maxDistance, tr);
        // Push the farther child first so that the nearer one is searched first.
        if (hitLeft && hitRight) {
            bool leftNear = tl <= tr;
            stack.push_back(leftNear ? Entry{node.right, tr} : Entry{node.first, tl});
            stack.push_back(leftNear ? Entry{node.first, tl} : Entry{node.right, tr});
        } else if (hitLeft) {
            stack.push_back({node.first, tl});
        } else if (hitRight) {
            stack.push_back({node.right, tr});
        }
    }
}

// Visits items whose boxes intersect `box`, at most once each since an item lies in a single leaf.
// The order follows the tree, not distance, and the visitor must not rebuild the tree meanwhile.
void BoundingVolumeTree::Query(const Bounds& box, const std::function<void(int item)>& visit) const {
    if (nodes_.empty()) return;
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const Node& node = nodes_[stack.back()];
        stack.pop_back();
        if (!node.box.Intersects(box)) continue;
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i)
                if (items_[order_[i]].Intersects(box)) visit(order_[i]);
            continue;
        }
        // The right child goes on first so that the left one is taken off the stack next.
        stack.push_back(node.right);
        stack.push_back(node.first);
    }
}

}  // namespace engine
