#include "engine/render/ui/ImageShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// The point of the rectangle a clock hand at `turn` (0..1 from twelve, clockwise) reaches.
UiVertex OnEdge(const PixelRect& r, float turn, std::uint32_t rgba) {
    float angle = turn * kTwoPi;
    float dx = std::sin(angle), dy = std::cos(angle);
    float halfW = r.Width() * 0.5f, halfH = r.Height() * 0.5f;
    // Scale the direction until it meets the nearer pair of edges.
    float tx = std::fabs(dx) > 1e-6f ? halfW / std::fabs(dx) : INFINITY;
    float ty = std::fabs(dy) > 1e-6f ? halfH / std::fabs(dy) : INFINITY;
    float t = std::min(tx, ty);
    float x = r.x0 + halfW + dx * t, y = r.y0 + halfH + dy * t;
    return {x, y, (x - r.x0) / r.Width(), 1 - (y - r.y0) / r.Height(), rgba};
}

}  // namespace

void AddWholeImage(UiDrawListBuilder& out, const ImageShape& shape) {
    out.AddQuad(*shape.picture, shape.rect, {}, shape.rgba, shape.clip);
}

void AddSlicedImage(UiDrawListBuilder& out, const ImageShape& shape, const SpriteBorder& border,
                    const SpriteBorder& uvBorder) {
    const PixelRect& r = shape.rect;
    // Borders wider than the rectangle shrink in proportion, so opposite edges meet in the middle.
    float shrinkX = std::min(1.0f, r.Width() / std::max(border.left + border.right, 1e-3f));
    float shrinkY = std::min(1.0f, r.Height() / std::max(border.bottom + border.top, 1e-3f));
    float xs[4] = {r.x0, r.x0 + border.left * shrinkX, r.x1 - border.right * shrinkX, r.x1};
    float ys[4] = {r.y0, r.y0 + border.bottom * shrinkY, r.y1 - border.top * shrinkY, r.y1};
    float us[4] = {0, uvBorder.left, 1 - uvBorder.right, 1};
    float vs[4] = {1, 1 - uvBorder.bottom, uvBorder.top, 0};  // bottom row of the picture is v = 1
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            PixelRect cell{xs[col], ys[row], xs[col + 1], ys[row + 1]};
            UvRect uv{us[col], vs[row + 1], us[col + 1], vs[row]};
            out.AddQuad(*shape.picture, cell, uv, shape.rgba, shape.clip);
        }
    }
}

void AddFilledImage(UiDrawListBuilder& out, const ImageShape& shape, FillMethod method, float amount) {
    if (amount <= 0) return;
    const PixelRect& r = shape.rect;
    switch (method) {
        case FillMethod::Horizontal:
            out.AddQuad(*shape.picture, {r.x0, r.y0, r.x0 + r.Width() * amount, r.y1}, {0, 0, amount, 1},
                        shape.rgba, shape.clip);
            return;
        case FillMethod::Vertical:
            out.AddQuad(*shape.picture, {r.x0, r.y0, r.x1, r.y0 + r.Height() * amount}, {0, 1 - amount, 1, 1},
                        shape.rgba, shape.clip);
            return;
        case FillMethod::Radial:
            break;
    }
    if (r.IsEmpty()) return;
    // A fan from the centre to the twelve o'clock point, every corner the hand has passed
    // (between corners the rectangle's edge is straight) and the hand itself.
    float cornerTurn = std::atan2(r.Width(), r.Height()) / kTwoPi;  // the top-right corner
    const float corners[4] = {cornerTurn, 0.5f - cornerTurn, 0.5f + cornerTurn, 1 - cornerTurn};
    std::vector<UiVertex> fan;
    fan.push_back({r.x0 + r.Width() * 0.5f, r.y0 + r.Height() * 0.5f, 0.5f, 0.5f, shape.rgba});
    fan.push_back(OnEdge(r, 0, shape.rgba));
    for (float turn : corners) {
        if (turn < amount) fan.push_back(OnEdge(r, turn, shape.rgba));
    }
    fan.push_back(OnEdge(r, amount, shape.rgba));
    out.AddFan(*shape.picture, fan.data(), static_cast<int>(fan.size()), shape.clip);
}

}  // namespace engine::render
