#pragma once

namespace engine {

class Transform;

// Hears when the world placement of a transform it listens to may have changed, so that a
// cache of world-space values is made again only then instead of being checked every frame.
// It hears of every change that follows its last read of the transform's world values or
// WorldChangeStamp(), and may hear more than once before it reads again.
class TransformListener {
public:
    virtual void TransformChanged() = 0;

protected:
    TransformListener() = default;
    ~TransformListener() = default;
    TransformListener(const TransformListener&) = delete;
    TransformListener& operator=(const TransformListener&) = delete;

private:
    friend class Transform;
    TransformListener* nextListener_ = nullptr;
};

}  // namespace engine
