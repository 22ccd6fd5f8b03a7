/*
 * Registers the decoration behaviours with the engine's type registry, pairing each class and its
 * adjustable members with the names used in designer data. No checks are attached here, so an
 * unset target or a zero period is not reported by this registration.
 */
#include "game/decor/DecorTypes.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/decor/DrawGizmo.h"
#include "game/decor/LookAtTransform.h"
#include "game/decor/Oscillator.h"
#include "game/decor/TextureFlow.h"
#include "game/decor/TransformRotation.h"
#include "game/decor/TransformTranslation.h"

namespace game {

void RegisterDecorTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    // The strings are the names on the data side and the member pointers the code side: a member
    // can be renamed freely, while changing a string also means changing the data.
    r.Register<LookAtTransform>("LookAtTransform")
        .Field("toLookAt", &LookAtTransform::toLookAt)
        .Field("flipXAxis", &LookAtTransform::flipXAxis)
        .Field("flipYAxis", &LookAtTransform::flipYAxis)
        .Field("fixedXAxis", &LookAtTransform::fixedXAxis)
        .Field("fixedYAxis", &LookAtTransform::fixedYAxis)
        .Field("fixedZAxis", &LookAtTransform::fixedZAxis);
    r.Register<TextureFlow>("TextureFlow")
        .Field("targetOffset", &TextureFlow::targetOffset)
        .Field("time", &TextureFlow::time);
    // movementVector and local appear again under TransformTranslation; each registration binds
    // them to its own class.
    r.Register<Oscillator>("Oscillator")
        .Field("movementVector", &Oscillator::movementVector)
        .Field("period", &Oscillator::period)
        .Field("local", &Oscillator::local);
    // RotationSpeed is registered with a capital letter, unlike the other fields here.
    r.Register<TransformRotation>("TransformRotation")
        .Field("RotationSpeed", &TransformRotation::RotationSpeed)
        .Field("x", &TransformRotation::x)
        .Field("y", &TransformRotation::y)
        .Field("z", &TransformRotation::z);
    r.Register<TransformTranslation>("TransformTranslation")
        .Field("movementVector", &TransformTranslation::movementVector)
        .Field("speed", &TransformTranslation::speed)
        .Field("local", &TransformTranslation::local);
    r.Register<DrawGizmo>("DrawGizmo")
        .Field("color", &DrawGizmo::color)
        .Field("type", &DrawGizmo::type)
        .Field("useScale", &DrawGizmo::useScale)
        .Field("radius", &DrawGizmo::radius);
}

}  // namespace game
