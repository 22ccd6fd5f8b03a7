#pragma once

namespace engine {

// The points of a frame at which engine services (input, physics, tweens, ...) do their work.
enum class FramePhase { Input, Physics, Tweens, EndOfFrame };

// A per-world engine subsystem, made on first use by World::Service<T>() and destroyed with
// the world after every scene object.
class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void OnPhase(FramePhase /*phase*/) {}
};

}  // namespace engine
