#include "engine/render/ScreenUiPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/render/BatchDrawer.h"
#include "engine/render/RenderTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpotlightMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPlacement.h"

namespace engine {

void ScreenUiPass::Draw(const std::vector<Canvas*>& canvases, int width, int height) {
    viewport_ = {static_cast<float>(width), static_cast<float>(height)};
    projection_ = Matrix4::Orthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    for (Canvas* canvas : canvases) {
        // Cut-outs are holes in their masks, not pictures.
        std::vector<const Graphic*> cutouts;
        for (Graphic* graphic : canvas->Graphics())
            if (auto* mask = dynamic_cast<SpotlightMask*>(graphic))
                if (const Image* cutout = mask->cutout.Get()) cutouts.push_back(cutout);
        for (Graphic* graphic : canvas->Graphics()) {
            RectTransform* rt = graphic->rectTransform();
            if (!rt) continue;
            if (std::find(cutouts.begin(), cutouts.end(), graphic) != cutouts.end()) continue;
            Rect rect = rt->ScreenRect();
            Color color = graphic->DrawColor();
            if (auto* mask = dynamic_cast<SpotlightMask*>(graphic)) {
                DrawSpotlight(*mask, rect, color);
                continue;
            }
            if (auto* image = dynamic_cast<Image*>(graphic)) {
                const SpriteDefinition* sprite = image->sprite().Definition();
                if (sprite && sprite->shape == SpriteShape::RoundedRect)
                    DrawSlicedQuad(rect, color, textures_.Sprite(sprite));
                else
                    DrawQuad(rect, color, textures_.Sprite(sprite));
                continue;
            }
            auto* text = dynamic_cast<Text*>(graphic);
            if (!text) continue;
            // Text grows and shrinks with its element's scale (its canvas's, and pop-in tweens').
            if (rt->Size().y <= 0 || rect.height <= 0) continue;
            const int pixels = TextPlacement::ScreenPixels(text->fontSize(), canvas->ScaleFactor());
            const auto column = static_cast<FontLibrary::LineAlign>(static_cast<int>(text->alignment()) % 3);
            Texture* texture = textures_.Text(text->Id(), text->text(), pixels,
                                              TextPlacement::Bold(text->fontSize()), column);
            if (!texture) continue;
            const float scale = rect.height / rt->Size().y * static_cast<float>(text->fontSize()) /
                                static_cast<float>(pixels);
            DrawQuad(TextPlacement::ScreenQuad(text->alignment(), rect, scale, texture->Width(),
                                               texture->Height()),
                     color, *texture);
        }
    }
    Flush();
}

void ScreenUiPass::DrawSpotlight(const SpotlightMask& mask, const Rect& rect, const Color& color) {
    const Image* cutout = mask.ActiveCutout();
    if (!cutout) {
        DrawQuad(rect, color, textures_.Sprite(mask.sprite().Definition()));
        return;
    }
    // Hidden highlights keep their cut-out grown over the whole screen: nothing would show.
    const Rect visible{std::max(rect.x, 0.0f), std::max(rect.y, 0.0f), 0, 0};
    const Rect area{visible.x, visible.y, std::min(rect.xMax(), viewport_.x) - visible.x,
                    std::min(rect.yMax(), viewport_.y) - visible.y};
    if (CutOutEverywhere(*cutout, area)) return;
    // The cut-out's opaque pixels mark the stencil; the darkening is drawn where they did not.
    // Each step draws at once: batched screen quads must not cross a change of stencil state.
    Flush();
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawQuad(cutout->rectTransform()->ScreenRect(), Color::White(),
             textures_.Sprite(cutout->sprite().Definition()));
    Flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    DrawQuad(rect, color, textures_.Sprite(mask.sprite().Definition()));
    Flush();
    glDisable(GL_STENCIL_TEST);
}

bool ScreenUiPass::CutOutEverywhere(const Image& cutout, const Rect& area) {
    if (area.width <= 0 || area.height <= 0) return true;
    const Rect hole = cutout.rectTransform()->ScreenRect();
    if (hole.width <= 0 || hole.height <= 0 || area.x < hole.x || area.y < hole.y ||
        area.xMax() > hole.xMax() || area.yMax() > hole.yMax())
        return false;
    const SpriteDefinition* sprite = cutout.sprite().Definition();
    if (!sprite) return true;  // drawn white: opaque everywhere
    const SpritePixels& pixels = textures_.SpritePicture(*sprite);
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    // The texels a filtered lookup reads for the area's pixels, and one more on each side.
    auto texels = [](float from, float to, float origin, float size, int count, int& first, int& last) {
        auto at = [&](float p, int extra) {
            int t =
                static_cast<int>(std::floor((p - origin) / size * static_cast<float>(count) - 0.5f)) + extra;
            return std::clamp(t, 0, count - 1);
        };
        first = at(from, -1);
        last = at(to, 2);
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    texels(area.x, area.xMax(), hole.x, hole.width, pixels.width, x0, x1);
    texels(area.y, area.yMax(), hole.y, hole.height, pixels.height, y0, y1);
    // The cut-out marks the stencil where its alpha reaches 0.01; well above that, filtering
    // cannot bring it below.
    constexpr uint8_t kSurelyMarked = 8;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)  // the picture's rows run from the top, the texture's from the bottom
            if (pixels.At(x, pixels.height - 1 - y)[3] < kSurelyMarked) return false;
    return true;
}

RenderBatch& ScreenUiPass::Batch(Texture& texture) {
    // Quads drawn one after another with the same picture keep their order in one draw.
    if (!pending_.empty() && pending_[0].texture != &texture) Flush();
    if (pending_.empty()) {
        pending_.resize(1);
        pending_[0].mesh = &drawer_.Primitive(static_cast<int>(PrimitiveMesh::Quad));
        pending_[0].texture = &texture;
    }
    return pending_[0];
}

void ScreenUiPass::Flush() {
    if (pending_.empty()) return;
    drawer_.DrawAll(pending_, projection_, false);
    pending_.clear();
}

void ScreenUiPass::DrawQuad(const Rect& rect, const Color& color, Texture& texture) {
    Matrix4 model = Matrix4::TRS({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0},
                                 Quaternion::Identity(), {rect.width, rect.height, 1});
    Batch(texture).instances.push_back(MeshInstance::Of(model, color, 1, 1, 0, 0));
}

void ScreenUiPass::DrawSlicedQuad(const Rect& rect, const Color& color, Texture& texture) {
    // Corners keep their pixel size and only the edges and middle stretch, so rounded corners
    // stay round on a wide button. The corner takes a quarter of the picture.
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const float border = std::min({0.25f * std::min(tw, th), rect.width * 0.5f, rect.height * 0.5f});
    const float bu = border / tw, bv = border / th;
    const float xs[4] = {rect.x, rect.x + border, rect.xMax() - border, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + border, rect.yMax() - border, rect.yMax()};
    const float us[4] = {0, bu, 1 - bu, 1};
    const float vs[4] = {0, bv, 1 - bv, 1};
    RenderBatch& batch = Batch(texture);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
            if (w <= 0 || h <= 0) continue;
            Matrix4 model =
                Matrix4::TRS({xs[i] + w * 0.5f, ys[j] + h * 0.5f, 0}, Quaternion::Identity(), {w, h, 1});
            batch.instances.push_back(
                MeshInstance::Of(model, color, us[i + 1] - us[i], vs[j + 1] - vs[j], us[i], vs[j]));
        }
}

}  // namespace engine
