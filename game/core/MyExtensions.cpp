/*
 * Runs delayed, repeated and gradual changes as coroutines, and draws whole random numbers. The
 * starter methods build a routine and give it to the script they are passed, whose StartRoutine
 * supplies the handle they return. The weight routines advance once per frame by that frame's
 * duration. They hold their scene objects by handle, since these can be destroyed while a routine
 * waits.
 */
#include "game/core/MyExtensions.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

engine::RoutineHandle MyExtensions::Invoke(engine::Behaviour& script, std::function<void()> action,
                                           float time) {
    return script.StartRoutine(InvokeRoutine(std::move(action), time));
}

// The action is taken by value, so the coroutine keeps its own copy through the wait, after the
// caller's is gone.
engine::Routine MyExtensions::InvokeRoutine(std::function<void()> action, float time) {
    co_await engine::WaitForSeconds{time};
    if (action) action();
}

engine::RoutineHandle MyExtensions::InvokeRepeating(engine::Behaviour& script, std::function<void()> action,
                                                    float time, int count) {
    return script.StartRoutine(
        InvokeRepeatingRoutine(engine::Handle<engine::Behaviour>(script), std::move(action), time, count));
}

engine::Routine MyExtensions::InvokeRepeatingRoutine(engine::Handle<engine::Behaviour> script,
                                                     std::function<void()> action, float time, int count) {
    while (script && script->enabled()) {
        co_await engine::WaitForSeconds{time};
        if (action) action();
        // Tested after the run and before count is lowered: with count 2 the action runs at 2, 1
        // and 0, three times.
        if (count-- == 0) break;
    }
}

engine::Routine MyExtensions::DoBlendShapeWeightRoutine(
    engine::Handle<engine::SkinnedMeshRenderer> meshRenderer, int index, float target, float time) {
    if (!meshRenderer) co_return;
    float elapsed = 0.0f;
    const float start = meshRenderer->GetBlendShapeWeight(index);
    while (elapsed < time) {
        // Tested again after each wait, because the renderer can be destroyed between frames.
        if (!meshRenderer) co_return;
        elapsed += meshRenderer->world().DeltaTime();
        // From 20 to 100 over 2 seconds, an elapsed 0.5 gives t = 0.25 and a weight of 40.
        const float t = engine::Mathf::Clamp01(elapsed / time);
        // start + 1 * (target - start) can miss target by a rounding step; land on it exactly.
        meshRenderer->SetBlendShapeWeight(index, t >= 1.0f ? target : start + t * (target - start));
        co_await engine::NextFrame{};
    }
}

engine::RoutineHandle MyExtensions::DoLayersWeight(engine::Behaviour& script,
                                                   engine::Handle<engine::Animator> animator,
                                                   float targetWeight, float time) {
    return script.StartRoutine(SetLayersWeightInTime(animator, targetWeight, time));
}

engine::Routine MyExtensions::SetLayersWeightInTime(engine::Handle<engine::Animator> animator,
                                                    float targetWeight, float time) {
    float elapsed = 0.0f;
    while (elapsed < time) {
        if (!animator) co_return;
        elapsed += animator->world().DeltaTime();
        // The clamp stops a long last frame from going past the target: 2.1 of 2 seconds still
        // gives 1 * targetWeight.
        animator->SetLayerWeight(1, engine::Mathf::Clamp01(elapsed / time) * targetWeight);
        co_await engine::NextFrame{};
    }
}

int MyExtensions::GetRandom(const engine::Vector2& range) {
    // The range (1, 4) gives 1, 2 or 3.
    return engine::Random::Range(static_cast<int>(range.x), static_cast<int>(range.y));
}

}  // namespace game
