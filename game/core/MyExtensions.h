#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class MyExtensions {
public:
    // Raised by GetComponentOrThrow when the object lacks the script asked for.
    class MissingComponentException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Runs `action` once after `time` seconds, unless the script is disabled first.
    static engine::RoutineHandle Invoke(engine::Behaviour& script, std::function<void()> action, float time);
    // Runs `action` every `time` seconds while the script is enabled: count + 1 times in all
    // (a negative count never runs out).
    static engine::RoutineHandle InvokeRepeating(engine::Behaviour& script, std::function<void()> action,
                                                 float time, int count);

    // Moves blend shape `index` to `target` over `time` seconds, one step per frame, and ends
    // exactly on `target`. The caller starts it; it ends early if the renderer is destroyed.
    static engine::Routine DoBlendShapeWeightRoutine(engine::Handle<engine::SkinnedMeshRenderer> meshRenderer,
                                                     int index, float target, float time);
    // Starts SetLayersWeightInTime on the script.
    static engine::RoutineHandle DoLayersWeight(engine::Behaviour& script,
                                                engine::Handle<engine::Animator> animator, float targetWeight,
                                                float time);
    // Raises layer 1 from 0 to `targetWeight` over `time` seconds, whatever its weight before.
    static engine::Routine SetLayersWeightInTime(engine::Handle<engine::Animator> animator,
                                                 float targetWeight, float time);

    // Moves the object onto the navigation mesh within 2 units, or warns and leaves it.
    // Defined with the navigation module.
    static engine::GameObject& SampleTransformPosition(engine::GameObject& object);
    // The nearest navigation mesh point within 2 units, or `position` after a warning.
    static engine::Vector3 SamplePosition(const engine::Vector3& position);

    // A whole number in [range.x, range.y); the components hold whole numbers.
    static int GetRandom(const engine::Vector2& range);

    // The object's script of class T; throws MissingComponentException naming both if absent.
    template <class T>
    static T& GetComponentOrThrow(const engine::GameObject& object) {
        if (T* component = object.GetComponent<T>()) return *component;
        throw MissingComponentException("Missing Component " + engine::FullTypeName<T>() + " Exception On " +
                                        object.Name() + " ! ");
    }

private:
    static engine::Routine InvokeRoutine(std::function<void()> action, float time);
    static engine::Routine InvokeRepeatingRoutine(engine::Handle<engine::Behaviour> script,
                                                  std::function<void()> action, float time, int count);
};

}  // namespace game
