#pragma once

#include "engine/camera/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

// A portrait canvas built in code, with helpers for image elements.
struct UiScene {
    UiScene() {
        Screen::Reset();
        canvas = &world.CreateGameObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    ~UiScene() { Screen::Reset(); }

    // An element of `size` whose pivot (the centre) sits `offset` away from the anchor point.
    GameObject& Element(const char* name, GameObject* parent, Vector2 offset, Vector2 size,
                        Vector2 anchor = {0.5f, 0.5f}) {
        GameObject& go = world.CreateGameObject(name, parent ? parent : canvas);
        auto& rt = go.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = offset;
        rt.sizeDelta = size;
        rt.Resolve();
        return go;
    }
    Image& ImageElement(const char* name, GameObject* parent, Vector2 offset, Vector2 size,
                        Vector2 anchor = {0.5f, 0.5f}) {
        return Element(name, parent, offset, size, anchor).AddComponent<Image>();
    }

    World world;
    GameObject* canvas = nullptr;
};

}  // namespace engine::test
