/*
 * Owns the tree of game objects and drives its scripts from Awake to OnDestroy and through the
 * steps of each frame. Any script call may switch, move or destroy other objects, so changes
 * collect ids first and look each script up again before calling it. Destroyed objects lose their
 * registration at once, but their memory waits in the graveyards until the outermost DispatchScope
 * closes, so code further up the stack can still return through them. Step fixes the order of
 * phases, passes and routines, and its Flush carries out queued destruction and scene reloads.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The world made last. Each world keeps the one before it in previous_ and puts it back when
// destroyed, so a scratch world made during a game takes over just for its own lifetime.
World* gCurrent = nullptr;

// A behaviour looked up again by an id collected from it: ids are never given again, so a live
// one is that behaviour.
Behaviour* FindCollected(ObjectId id) {
    return static_cast<Behaviour*>(Object::Find(id));
}
}  // namespace

// Scopes nest: a DestroyImmediate from outside opens depth 1, DestroyNow 2 and Deactivate 3, and
// the graveyard is emptied only when the count is back at 0. Freeing earlier could delete a script
// whose own call is still on the stack.
World::DispatchScope::~DispatchScope() {
    if (--world_.dispatchDepth_ == 0) world_.FreeGraveyard();
}

World::World() : routines_(*this), previous_(gCurrent) {
    gCurrent = this;
}

// Scene objects go first, then those kept across loads, and services last, so that an OnDestroy
// can still reach both Current() and the services. The kept roots are copied out because
// DestroyNow takes each one out of roots_; the open scope keeps the copied pointers readable if
// one root's OnDestroy destroys another.
World::~World() {
    {
        DispatchScope scope(*this);
        UnloadScene();
        std::vector<GameObject*> kept = Roots();
        for (GameObject* go : kept) DestroyNow(*go);
    }
    FreeGraveyard();
    services_.clear();
    if (gCurrent == this) gCurrent = previous_;
}

// The count is shared by all worlds, so a world may meet a high slot first: with slot 3 as its
// first service, serviceBySlot_ grows to four entries and the first three stay null.
size_t World::NextServiceSlot() {
    static size_t next = 0;
    return next++;
}

// Needs a living world; code that may run without one asks CurrentOrNull() instead.
World& World::Current() {
    return *gCurrent;
}
World* World::CurrentOrNull() {
    return gCurrent;
}

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *go;
    Reattach(std::move(go), parent);
    return ref;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

// Depth-first without recursion. Roots and children are pushed last to first so that the first is
// popped first: with roots A and B and a child C under A, the visits go A, C, B, and the earliest
// match in scene order wins.
GameObject* World::FindGameObject(const std::string& name) const {
    std::vector<const GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        if (g->ActiveInHierarchy() && g->Name() == name) return const_cast<GameObject*>(g);
        for (size_t i = g->ChildCount(); i-- > 0;) stack.push_back(g->Child(i));
    }
    return nullptr;
}

bool World::InSceneOrder(const Component& a, const Component& b) {
    const GameObject& ga = a.gameObject();
    const GameObject& gb = b.gameObject();
    if (&ga == &gb) {
        for (const auto& c : ga.components_) {
            // Whichever component the walk meets first is the earlier one. A component compared
            // with itself gives false, as a strict order used for sorting must.
            if (c.get() == &a) return &a != &b;
            if (c.get() == &b) return false;
        }
        return false;
    }
    // Paths from the roots down; below the last shared ancestor the earlier sibling comes first.
    std::vector<const GameObject*> pa;
    std::vector<const GameObject*> pb;
    for (const GameObject* g = &ga; g; g = g->parent_) pa.push_back(g);
    for (const GameObject* g = &gb; g; g = g->parent_) pb.push_back(g);
    auto ia = pa.rbegin();
    auto ib = pb.rbegin();
    while (ia != pa.rend() && ib != pb.rend() && *ia == *ib) ++ia, ++ib;
    if (ia == pa.rend()) return true;  // a's object is an ancestor of b's
    if (ib == pb.rend()) return false;
    // Both paths now stand at the first place where they part. With a under root/child 2 and b
    // under root/child 1/child 5, the shared root is skipped and 2 is compared with 1, so b comes
    // first however deep it lies.
    return (*ia)->SiblingIndex() < (*ib)->SiblingIndex();
}

// Takes the object out of its owner's list and hands the ownership to the caller, with no
// lifecycle calls. The object must be in its parent's list, or in roots_ when it has no parent,
// because the search result is used as found.
std::unique_ptr<GameObject> World::Detach(GameObject& go) {
    auto& list = go.parent_ ? go.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &go; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    go.parent_ = nullptr;
    return owned;
}

void World::Reattach(std::unique_ptr<GameObject> go, GameObject* parent) {
    // Set while go still owns the object, since the push below empties the pointer. The object
    // becomes the last sibling under its new parent.
    go->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(go));
    } else {
        roots_.push_back(std::move(go));
    }
}

// The mark goes on the root because UnloadScene looks at roots alone: marking a child keeps its
// whole tree.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->dontDestroyOnLoad_ = true;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    if (!original.Source() || !instantiator_) {
        Log::Error("Cannot copy " + original.Name() + ": it was not made from designer data", &original);
        return nullptr;
    }
    DispatchScope scope(*this);
    // The copy is built afresh from designer data, so of the original's present state just the
    // root's local placement, set below, carries over.
    GameObject* copy = instantiator_(*this, *original.Source(), parent);
    if (copy) {
        copy->transform().SetLocalPosition(original.transform().LocalPosition());
        copy->transform().SetLocalRotation(original.transform().LocalRotation());
        copy->transform().SetLocalScale(original.transform().LocalScale());
    }
    return copy;
}

void World::BeginConstruction(GameObject& root) {
    root.constructing_ = true;
}

void World::EndConstruction(GameObject& root) {
    root.constructing_ = false;
    // InConstruction() is asked again after this root's own flag is cleared, because an ancestor
    // may still be under construction; waking then waits for that one to end.
    if (!root.InConstruction() && root.ActiveInHierarchy()) Activate(root);
}

void World::OnAttached(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    behaviours_.push_back(b->Id());
    // Orders only rise, which lets RunPass tell the scripts added during a pass from those present
    // when it began.
    b->order_ = nextOrder_++;
    GameObject& go = component.gameObject();
    if (go.InConstruction() || !go.ActiveInHierarchy()) return;
    DispatchScope scope(*this);
    WakeAndEnable(*b);
}

void World::WakeAndEnable(Behaviour& behaviour) {
    ObjectId id = behaviour.Id();
    if (!behaviour.awoken_) {
        // Set before the call, so that an Awake which switches its own object off and on does not
        // run twice. During that, inAwake_ holds back OnEnable in the nested call, and this outer
        // call gives it once Awake has returned.
        behaviour.awoken_ = true;
        behaviour.inAwake_ = true;
        behaviour.Awake();
        if (auto* live = dynamic_cast<Behaviour*>(Object::Find(id))) live->inAwake_ = false;
    }
    // Awake may have disabled the script or deactivated, rebuilt or destroyed its object.
    auto* b = dynamic_cast<Behaviour*>(Object::Find(id));
    // The test of enabledActive_ prevents a second OnEnable: if an earlier script in Activate's
    // list toggles a later one's object, the nested Activate enables that script and the outer
    // loop then finds it already on.
    if (b && b->enabledSelf_ && !b->enabledActive_ && !b->inAwake_ && !b->gameObject().InConstruction() &&
        b->gameObject().ActiveInHierarchy())
        EnableBehaviour(*b);
}

// With activeOnly, an object switched off hides its whole subtree. The root's ancestors are not
// looked at, so callers check ActiveInHierarchy() themselves.
void World::CollectBehaviours(GameObject& root, bool activeOnly, std::vector<ObjectId>& out) const {
    if (activeOnly && !root.activeSelf_) return;
    for (const auto& c : root.components_)
        if (c->IsBehaviour() && c->IsAlive()) out.push_back(c->Id());
    for (const auto& child : root.children_) CollectBehaviours(*child, activeOnly, out);
}

World::IdList::IdList(World& w)
    : ids(w.idListsLent_ < w.idLists_.size() ? w.idLists_[w.idListsLent_] : w.idLists_.emplace_back()),
      world_(w) {
    // Lists are lent like a stack: the outer propagation holds list 0, one started inside it gets
    // list 1, and the count falls back as each ends. Lists must therefore be given back in reverse
    // order, which scoped locals ensure.
    ++world_.idListsLent_;
    ids.clear();
}

World::IdList::~IdList() {
    --world_.idListsLent_;
}

// Structural-change rule: propagation works on the behaviours collected when it begins.
// Before each call the behaviour is looked up again and the call is made only if it is still
// alive and the state the call announces still holds.
void World::Activate(GameObject& root) {
    DispatchScope scope(*this);
    IdList list(*this);
    CollectBehaviours(root, true, list.ids);
    for (ObjectId id : list.ids) {
        Behaviour* b = FindCollected(id);
        if (!b || b->gameObject().InConstruction() || !b->gameObject().ActiveInHierarchy()) continue;
        WakeAndEnable(*b);
    }
}

void World::Deactivate(GameObject& root) {
    DispatchScope scope(*this);
    IdList list(*this);
    // Collects inactive objects too: the root's own activeSelf_ is already false here, so an
    // active-only walk would stop at once and find nothing.
    CollectBehaviours(root, false, list.ids);
    for (ObjectId id : list.ids) {
        Behaviour* b = FindCollected(id);
        if (!b || b->gameObject().ActiveInHierarchy()) continue;
        if (b->enabledActive_) {
            DisableBehaviour(*b);
        } else {
            routines_.StopAll(id);  // started before its Awake, or in an Awake that deactivated it
        }
    }
}

void World::EnableBehaviour(Behaviour& b) {
    DispatchScope scope(*this);
    // The flag and the passes come before OnEnable, so that an OnEnable which deactivates its own
    // object is seen as enabled by Deactivate and gets a proper OnDisable.
    b.enabledActive_ = true;
    JoinPasses(b);
    b.OnEnable();
}

void World::DisableBehaviour(Behaviour& b) {
    DispatchScope scope(*this);
    b.enabledActive_ = false;
    LeavePasses(b);
    routines_.StopAll(b.Id());
    b.OnDisable();
}

void World::Destroy(Object& object) {
    if (!object.IsAlive()) return;
    // Queues an id, not a pointer: if the object is queued twice or destroyed earlier by other
    // means, Flush finds nothing under the id and moves on.
    pendingDestroy_.push_back(object.Id());
}

void World::Destroy(Object& object, float delay) {
    if (!object.IsAlive()) return;
    if (delay <= 0.0f) {
        Destroy(object);
        return;
    }
    delayedDestroy_.emplace_back(object.Id(), time_ + delay);
}

void World::DestroyImmediate(Object& object) {
    DispatchScope scope(*this);
    DestroyNow(object);
}

void World::DestroyNow(Object& object) {
    if (!object.IsAlive()) return;
    DispatchScope scope(*this);
    passesDirty_ = behavioursGone_ = true;
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyTree(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*c);
    }
}

// Runs in stages: OnDisable for the tree, OnDestroy for its scripts, then unregistering and
// burial. Script calls in the first two may destroy the object themselves, so it is found again by
// id after each and the work ends if it is gone.
void World::DestroyTree(GameObject& go) {
    ObjectId goId = go.Id();
    if (go.ActiveInHierarchy()) {
        // Deactivate passes over scripts still active in the hierarchy, so the root is switched
        // off first. The flag is put back afterwards, so OnDestroy reads the object's own switch
        // as it stood before.
        go.activeSelf_ = false;
        Deactivate(go);
        if (auto* alive = dynamic_cast<GameObject*>(Object::Find(goId))) alive->activeSelf_ = true;
    }
    auto* still = dynamic_cast<GameObject*>(Object::Find(goId));
    if (!still) return;
    std::vector<ObjectId> ids;
    CollectBehaviours(*still, false, ids);
    for (ObjectId id : ids) {
        auto* b = dynamic_cast<Behaviour*>(Object::Find(id));
        if (!b) continue;
        routines_.StopAll(id);
        // A script whose Awake never ran gets no OnDestroy, so a tree that was never active goes
        // without these calls.
        if (b->awoken_) b->OnDestroy();
    }
    still = dynamic_cast<GameObject*>(Object::Find(goId));
    if (!still) return;
    // Whatever is in the tree now goes: unregister all of it so no handle reaches it.
    std::vector<GameObject*> stack{still};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_) {
            // Stops routines again, since an OnDisable or OnDestroy above may have started new
            // ones.
            routines_.StopAll(c->Id());
            c->Unregister();
        }
        for (auto& child : g->children_) stack.push_back(child.get());
        g->Unregister();
    }
    objectGraveyard_.push_back(Detach(*still));
}

void World::DestroyComponent(Component& c) {
    ObjectId id = c.Id();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->enabledActive_) DisableBehaviour(*b);
        b = dynamic_cast<Behaviour*>(Object::Find(id));
        if (!b) return;
        routines_.StopAll(id);
        if (b->awoken_) b->OnDestroy();
    }
    auto* live = dynamic_cast<Component*>(Object::Find(id));
    if (!live) return;
    routines_.StopAll(id);
    live->Unregister();
    auto& list = live->gameObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == live; });
    // Moved to the graveyard before the erase: erasing an owning entry would delete the component
    // at once, perhaps in the middle of its own Update.
    componentGraveyard_.push_back(std::move(*it));
    list.erase(it);
}

void World::FreeGraveyard() {
    // Destructors run no engine calls, so nothing is added while freeing.
    componentGraveyard_.clear();
    objectGraveyard_.clear();
}

void World::UnloadScene() {
    DispatchScope scope(*this);
    // Holds ids because each destruction changes roots_ and may take other roots with it. A root
    // made by an OnDestroy meanwhile is not in the list and stays.
    std::vector<ObjectId> ids;
    for (const auto& r : roots_)
        if (!r->dontDestroyOnLoad_) ids.push_back(r->Id());
    for (ObjectId id : ids)
        if (Object* o = Object::Find(id)) DestroyNow(*o);
}

void World::SendApplicationPause(bool paused) {
    DispatchScope scope(*this);
    // Works on a copy, as a handler may add scripts and make behaviours_ reallocate under the
    // loop.
    std::vector<ObjectId> ids = behaviours_;
    for (ObjectId id : ids)
        if (auto* b = static_cast<Behaviour*>(Object::Find(id)); b && b->enabledActive_)
            b->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
    DispatchScope scope(*this);
    std::vector<ObjectId> ids = behaviours_;
    for (ObjectId id : ids)
        if (auto* b = static_cast<Behaviour*>(Object::Find(id)); b && b->enabledActive_)
            b->OnApplicationQuit();
}

void World::RunPhase(FramePhase phase) {
    // Services made during a phase join from the next one on.
    size_t n = services_.size();
    // Goes by index because an OnPhase that asks for a new service grows services_ and may move
    // it.
    for (size_t i = 0; i < n; ++i) services_[i]->OnPhase(phase);
}

void World::Step(float deltaTime) {
    DispatchScope scope(*this);
    inFrame_ = true;
    ++frame_;
    deltaTime_ = deltaTime;
    // Summed as a double: past 131072 seconds a float moves in steps of 1/64 second, about as
    // coarse as a whole frame.
    time_ += static_cast<double>(deltaTime);

    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Physics);

    // Behaviours added during a pass wait for the next frame: each pass covers those present
    // when it began.
    RunPass(startPass_, [](Behaviour& b) {
        if (!b.enabledActive_) return true;
        // Set before Start, so a script that is switched off and on inside its Start does not join
        // the start pass again.
        b.started_ = true;
        b.Start();
        return false;
    });
    RunPass(updatePass_, [](Behaviour& b) {
        // A script added by some Start this frame is already in this pass but not yet started; it
        // waits here so that its first Update follows its own Start next frame.
        if (b.enabledActive_ && b.started_) b.Update();
        return !b.lacksUpdate_;
    });
    routines_.Run();
    RunPhase(FramePhase::Tweens);
    RunPass(latePass_, [](Behaviour& b) {
        if (b.enabledActive_ && b.started_) b.LateUpdate();
        return !b.lacksLateUpdate_;
    });
    Flush();
    RunPhase(FramePhase::EndOfFrame);
    inFrame_ = false;
}

void World::Flush() {
    DispatchScope scope(*this);
    if (!delayedDestroy_.empty()) {
        std::vector<std::pair<ObjectId, double>> keep;
        for (const auto& [id, at] : delayedDestroy_) {
            // The small allowance absorbs rounding in the summed time: due at 1.5, an object goes
            // when time_ reads 1.4999995 instead of one frame later.
            if (time_ + 1e-6 >= at) {
                pendingDestroy_.push_back(id);
            } else {
                keep.emplace_back(id, at);
            }
        }
        delayedDestroy_ = std::move(keep);
    }
    // OnDestroy may destroy more: keep going until nothing is pending.
    while (!pendingDestroy_.empty()) {
        // Swapped out so that a Destroy called from an OnDestroy fills the emptied list and not
        // the one being walked.
        std::vector<ObjectId> batch;
        batch.swap(pendingDestroy_);
        for (ObjectId id : batch)
            if (Object* o = Object::Find(id)) DestroyNow(*o);
    }
    if (reloadRequested_) {
        // Cleared first, so that a ReloadScene called while unloading or loading holds for the
        // next flush.
        reloadRequested_ = false;
        UnloadScene();
        if (sceneLoader_) sceneLoader_(*this);
    }
    CompactPassLists();
}

void World::JoinPasses(Behaviour& b) {
    if (!b.started_) startPass_.Join(b.order_, b.Id(), b.passes_);
    if (!b.lacksUpdate_) updatePass_.Join(b.order_, b.Id(), b.passes_);
    if (!b.lacksLateUpdate_) latePass_.Join(b.order_, b.Id(), b.passes_);
}

void World::LeavePasses(Behaviour& b) {
    for (FramePass* pass : {&startPass_, &updatePass_, &latePass_})
        if (pass->Leave(b.order_, b.passes_)) passesDirty_ = true;
}

template <class Call>
void World::RunPass(FramePass& pass, Call call) {
    const bool left = pass.Run(
        nextOrder_, [&call](Object& o) { return call(static_cast<Behaviour&>(o)); },
        [](Object& o) -> uint8_t& { return static_cast<Behaviour&>(o).passes_; });
    if (left) passesDirty_ = true;
}

// Swept last at frame 100 and dirtied at 103, the lists wait until frame 130. The flags stay set
// meanwhile, and dead ids are skipped by lookup.
void World::CompactPassLists() {
    // Passes skip what is gone, so the lists are swept twice a second at most: a game that
    // destroys a few objects every frame would otherwise sweep every list every frame.
    if (!passesDirty_ || frame_ < compactedFrame_ + CompactInterval) return;
    passesDirty_ = false;
    compactedFrame_ = frame_;
    if (behavioursGone_) std::erase_if(behaviours_, [](ObjectId id) { return Object::Find(id) == nullptr; });
    behavioursGone_ = false;
    for (FramePass* pass : {&startPass_, &updatePass_, &latePass_}) pass->Compact();
}

}  // namespace engine
