#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePass.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/WorldService.h"

namespace engine {

// The running scene and its clock. Frame order, lifecycle and the rules for structural
// changes during a frame are described in docs/ARCHITECTURE.md.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the engine is running; game code reaches it as the engine's globals.
    static World& Current();
    static World* CurrentOrNull();

    GameObject& CreateGameObject(std::string name = "GameObject", GameObject* parent = nullptr);

    // Destroys at the frame's flush point (a scene object with its children and components).
    void Destroy(Object& object);
    // Destroys at the first flush point at or after `delay` seconds of engine time.
    void Destroy(Object& object, float delay);
    // Destroys now: the lifecycle calls run and handles read null at once.
    void DestroyImmediate(Object& object);
    void DontDestroyOnLoad(GameObject& object);

    // Copies a scene object that came from designer data (see ObjectSource), as `parent`'s
    // child with the original's local placement; the copy runs its creation calls at once.
    // Null, with an error, for an object made in code.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    using Instantiator = std::function<GameObject*(World&, const ObjectSource&, GameObject* parent)>;
    void SetInstantiator(Instantiator instantiator) { instantiator_ = std::move(instantiator); }

    // Objects made while construction is open run no lifecycle calls until it ends; the data
    // loader builds a whole tree this way and then activates it in one pass.
    void BeginConstruction(GameObject& root);
    void EndConstruction(GameObject& root);

    // One frame of `deltaTime` seconds.
    void Step(float deltaTime);
    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    uint64_t FrameCount() const { return frame_; }
    bool InFrame() const { return inFrame_; }

    std::vector<GameObject*> Roots() const;
    // First script of class T on an active object (a behaviour must also be enabled).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_)
            if (T* t = FindIn<T>(*root, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive))
                if (includeInactive || Counts(dynamic_cast<const Object*>(t))) out.push_back(t);
        }
        return out;
    }
    GameObject* FindGameObject(const std::string& name) const;
    // Whether `a` comes before `b` in the order FindObjectsOfType lists them: depth-first,
    // an object's components (in their order) before its children's.
    static bool InSceneOrder(const Component& a, const Component& b);

    template <class S>
    S& Service() {
        if (S* s = FindService<S>()) return *s;
        const size_t slot = ServiceSlot<S>();
        services_.push_back(std::make_unique<S>(*this));
        if (serviceBySlot_.size() <= slot) serviceBySlot_.resize(slot + 1, nullptr);
        serviceBySlot_[slot] = services_.back().get();
        return static_cast<S&>(*services_.back());
    }
    template <class S>
    S* FindService() const {
        const size_t slot = ServiceSlot<S>();
        return slot < serviceBySlot_.size() ? static_cast<S*>(serviceBySlot_[slot]) : nullptr;
    }

    RoutineScheduler& Routines() { return routines_; }

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Scene reload: at the next flush point every object not kept across loads is destroyed
    // and the loader builds the scene again.
    using SceneLoader = std::function<void(World&)>;
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    void ReloadScene() { reloadRequested_ = true; }
    // Destroys every object not kept across loads, now.
    void UnloadScene();

private:
    friend class GameObject;
    friend class Behaviour;

    // Counts nested engine calls; memory of destroyed objects is freed when it drops to zero.
    class DispatchScope {
    public:
        explicit DispatchScope(World& w) : world_(w) { ++world_.dispatchDepth_; }
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        World& world_;
    };

    // A list of ids for one propagation, lent from the world's spares and given back after, so
    // that switching objects on and off allocates nothing once the game has run a while. A
    // propagation may start others (an OnEnable activating an object), each with a list of its own.
    class IdList {
    public:
        explicit IdList(World& w);
        ~IdList();
        IdList(const IdList&) = delete;
        IdList& operator=(const IdList&) = delete;
        std::vector<ObjectId>& ids;

    private:
        World& world_;
    };

    // Each service class gets a number of its own the first time it is asked for, so finding
    // a world's service is an index, not a lookup by type name.
    template <class S>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    static size_t NextServiceSlot();

    template <class T>
    static T* FindIn(const GameObject& go, bool includeInactive) {
        if (!includeInactive && !go.ActiveInHierarchy()) return nullptr;
        for (const auto& c : go.Components())
            if (auto* t = dynamic_cast<T*>(c.get());
                t && c->IsAlive() && (includeInactive || Counts(c.get())))
                return t;
        for (size_t i = 0; i < go.ChildCount(); ++i)
            if (T* t = FindIn<T>(*go.Child(i), includeInactive)) return t;
        return nullptr;
    }
    static bool Counts(const Object* o) {
        auto* b = dynamic_cast<const Behaviour*>(o);
        return !b || b->enabled();
    }

    void OnAttached(Component& component);
    // Awake once, then OnEnable if the script is still enabled and active in the hierarchy.
    void WakeAndEnable(Behaviour& behaviour);
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void DestroyNow(Object& object);
    void DestroyTree(GameObject& go);
    void DestroyComponent(Component& c);
    std::unique_ptr<GameObject> Detach(GameObject& go);
    void Reattach(std::unique_ptr<GameObject> go, GameObject* parent);
    void CollectBehaviours(GameObject& root, bool activeOnly, std::vector<ObjectId>& out) const;
    void Flush();
    void RunPhase(FramePhase phase);

    // Puts an enabled script into the passes it still needs, and takes one out of them all.
    void JoinPasses(Behaviour& b);
    void LeavePasses(Behaviour& b);
    // One frame pass over the scripts added before it began; drops those done with it.
    template <class Call>
    void RunPass(FramePass& pass, Call call);
    void CompactPassLists();
    void FreeGraveyard();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<ObjectId> behaviours_;  // every behaviour, in the order it was added
    uint64_t nextOrder_ = 0;
    FramePass startPass_{1};
    FramePass updatePass_{2};
    FramePass latePass_{4};
    bool passesDirty_ = false;     // a pass holds a cleared entry or a destroyed script
    bool behavioursGone_ = false;  // behaviours_ holds a destroyed script
    static constexpr uint64_t CompactInterval = 30;
    uint64_t compactedFrame_ = 0;
    std::vector<ObjectId> pendingDestroy_;
    std::vector<std::pair<ObjectId, double>> delayedDestroy_;
    std::vector<std::unique_ptr<GameObject>> objectGraveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::deque<std::vector<ObjectId>> idLists_;  // a deque: lending one moves none of the others
    size_t idListsLent_ = 0;
    std::vector<std::unique_ptr<WorldService>> services_;
    std::vector<WorldService*> serviceBySlot_;
    RoutineScheduler routines_;
    Instantiator instantiator_;
    SceneLoader sceneLoader_;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    uint64_t frame_ = 0;
    int dispatchDepth_ = 0;
    bool inFrame_ = false;
    bool reloadRequested_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
