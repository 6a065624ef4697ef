/*
 * Turns a rectangle, a sprite and the fill settings into quads or triangles on the draw list.
 * Populate fits the rectangle to the sprite's proportions if asked, then hands it to the simple,
 * sliced or filled path. Straight fills of bordered sprites go back through the sliced path with a
 * clip, while radial fills build a polygon in the unit square and draw it as a fan. Local y runs
 * up and texture rows run down, so the paths pair the top of the rectangle with the smallest v.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace eng {
namespace {

// Where the fan starts (degrees, counter-clockwise from +x), its centre and its full span.
struct RadialSetup {
    Vec2 center;
    float start;  // clockwise fills run from here towards start - span
    float span;
};

// The origin indexes tables of four entries without a check, so it must already be in 0..3;
// RadialFillPolygon clamps it. For example, Radial90 with origin 0 turns about the bottom left
// corner, between 90 and 0 degrees.
RadialSetup SetupFor(UIImage::FillMethod method, int origin) {
    switch (method) {
        case UIImage::FillMethod::Radial90: {
            static const RadialSetup kSetups[4] = {
                {{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
            return kSetups[origin];
        }
        case UIImage::FillMethod::Radial180: {
            static const RadialSetup kSetups[4] = {{{0.5f, 0}, 180, 180},
                                                   {{0, 0.5f}, 90, 180},
                                                   {{0.5f, 1}, 0, 180},
                                                   {{1, 0.5f}, -90, 180}};
            return kSetups[origin];
        }
        default: {
            static const float kStarts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            return {{0.5f, 0.5f}, kStarts[origin], 360};
        }
    }
}

// Where a ray from `c` at `degrees` leaves the unit square.
Vec2 Boundary(Vec2 c, float degrees) {
    // Takes the nearest side the ray meets. From the middle at 45 degrees, both the right and top
    // sides are 0.5 / 0.707 = 0.707 away, which gives the corner (1, 1).
    float a = degrees * kDeg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    // Directions this close to zero are skipped, not just to avoid dividing by them. From (0.5, 0)
    // at 180 degrees a tiny rounding error in the sine could point below the bottom side, make the
    // distance 0 and leave the point at the centre.
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    if (t > 1e8f) t = 0;
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

float Wrap360(float a) {
    // std::fmod keeps the sign of its input, so -90 needs the extra turn to become 270.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360 : a;
}

}  // namespace

// Returns the centre followed by outline points in sweep order, or nothing for an amount of 0.
// Half a clockwise turn about the middle with origin 0 starts at (0.5, 0), passes the corners (0,
// 0) at 45 and (0, 1) at 135 degrees, and ends at (0.5, 1): the left half.
std::vector<Vec2> RadialFillPolygon(UIImage::FillMethod method, int origin, bool clockwise,
                                    float amount) {
    amount = math::Clamp01(amount);
    if (amount <= 0) return {};
    origin = std::clamp(origin, 0, 3);
    RadialSetup s = SetupFor(method, origin);
    // Counter-clockwise fills start at the other end of the span.
    float from = clockwise ? s.start : s.start - s.span;
    float sweep = s.span * amount;
    float dir = clockwise ? -1.0f : 1.0f;
    struct Point {
        float along;
        Vec2 p;
    };
    std::vector<Point> points{{0, Boundary(s.center, from)}};
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 corner : corners) {
        Vec2 d = corner - s.center;
        // In Radial90 the centre is itself a corner, which has no direction to measure.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * kRad2Deg;
        // Distance travelled from the start in the fill's own direction, so one comparison serves
        // both directions.
        float along = Wrap360((angle - from) * dir);
        // The margins leave out corners that coincide with the two end points, which are added
        // separately and would otherwise appear twice.
        if (along > 1e-3f && along < sweep - 1e-3f) points.push_back({along, corner});
    }
    points.push_back({sweep, Boundary(s.center, from + dir * sweep)});
    // Corners were visited in a fixed order, but the fan needs them in the order the sweep reaches
    // them.
    std::sort(points.begin(), points.end(),
              [](const Point& a, const Point& b) { return a.along < b.along; });
    std::vector<Vec2> fan{s.center};
    for (auto& p : points) fan.push_back(p.p);
    return fan;
}

void UIImage::setFillAmount(float amount) {
    // NaN is caught separately because clamping does not reliably remove it; it counts as empty.
    fillAmount_ = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
}

Vec2 UIImage::nativeSize() const {
    if (!sprite_) return {};
    // A sprite with half the reference pixels per unit comes out at twice its pixel size in canvas
    // units.
    float scale = kReferencePixelsPerUnit / sprite_->pixelsPerUnit();
    return {sprite_->rect().width * scale, sprite_->rect().height * scale};
}

void UIImage::SetNativeSize() {
    if (!sprite_) return;
    rectTransform().setSizeDelta(nativeSize());
}

void UIImage::Populate(UIDrawContext& context) {
    Rect r = rectTransform().rect();
    if (r.Empty()) return;
    // Sliced images are left out: their middle is meant to stretch while the borders keep their
    // size.
    if (sprite_ && preserveAspect_ && type_ != Type::Sliced) {
        Vec2 n = nativeSize();
        if (n.x > 0 && n.y > 0) {
            // The tighter axis decides. A 100 x 50 sprite in a 200 x 200 rectangle scales by
            // min(2, 4) = 2 to 200 x 100, and is centred with 50 free above and below.
            float scale = std::min(r.width / n.x, r.height / n.y);
            Vec2 size = n * scale;
            r = {r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y};
        }
    }
    switch (type_) {
        case Type::Simple:
            DrawSimple(context, r);
            break;
        case Type::Sliced:
            if (sprite_ && !sprite_->border().IsZero()) {
                DrawSliced(context, r, r);
            } else {
                DrawSimple(context, r);
            }
            break;
        case Type::Filled:
            DrawFilled(context, r);
            break;
    }
}

void UIImage::DrawSimple(UIDrawContext& context, Rect r) {
    auto map = context.MapOf(transform());
    Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    Texture* texture = sprite_ ? sprite_->texture().get() : nullptr;
    context.render.list.AddQuad(texture,
                                {map(r.xMin(), r.yMax()), map(r.xMax(), r.yMax()),
                                 map(r.xMax(), r.yMin()), map(r.xMin(), r.yMin())},
                                {Vec2{uv.xMin(), uv.yMin()}, Vec2{uv.xMax(), uv.yMin()},
                                 Vec2{uv.xMax(), uv.yMax()}, Vec2{uv.xMin(), uv.yMax()}},
                                DrawColor(context));
}

// Needs a sprite, which both callers check. The rectangle `r` fixes where the nine cells lie and
// `clip` only limits what is drawn of them, so a partial fill does not move or squash the borders.
void UIImage::DrawSliced(UIDrawContext& context, Rect r, Rect clip) {
    const SpriteBorder& b = sprite_->border();
    const Rect uv = sprite_->uvRect();
    const float tw = static_cast<float>(std::max(1, sprite_->texture()->width()));
    const float th = static_cast<float>(std::max(1, sprite_->texture()->height()));
    // Border sizes in canvas units, shrunk together when the element is smaller than them.
    float unit = kReferencePixelsPerUnit / (sprite_->pixelsPerUnit() * pixelsPerUnitMultiplier_);
    float left = b.left * unit, right = b.right * unit, bottom = b.bottom * unit,
          top = b.top * unit;
    // Borders of 30 and 10 in a width of 20 scale by 0.5 to 15 and 5. The middle column is then
    // empty and gets dropped by `cut`.
    if (left + right > r.width && left + right > 0) {
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    // Taken from the unshrunk borders, so a squeezed border still shows all of its texels.
    float us[4] = {uv.xMin(), uv.xMin() + b.left / tw, uv.xMax() - b.right / tw, uv.xMax()};
    // Texture rows run top-down, local y bottom-up.
    float vs[4] = {uv.yMax(), uv.yMax() - b.bottom / th, uv.yMin() + b.top / th, uv.yMin()};
    // Borders that meet leave a middle band no texel wide; give it the one texel it stretches,
    // so every renderer samples the same pixels.
    if (us[2] - us[1] < 1 / tw) {
        float mid = (us[1] + us[2]) * 0.5f;
        us[1] = mid - 0.5f / tw;
        us[2] = mid + 0.5f / tw;
    }
    if (vs[1] - vs[2] < 1 / th) {
        float mid = (vs[1] + vs[2]) * 0.5f;
        vs[1] = mid + 0.5f / th;
        vs[2] = mid - 0.5f / th;
    }
    auto map = context.MapOf(transform());
    Color color = DrawColor(context);
    Texture* texture = sprite_->texture().get();
    // A cell cut by the clip keeps the texels of the part left (linear within the cell).
    auto cut = [](const float* at, const float* tex, int i, float lo, float hi, float out[2],
                  float outTex[2]) {
        // Empty overlaps and cells without width are rejected here, so the division by `span`
        // below cannot be by zero. A cell 0..10 with texture 0..0.5, clipped at 4, becomes 0..4
        // with texture 0..0.2.
        const float a = std::max(at[i], lo), b = std::min(at[i + 1], hi);
        if (b <= a) return false;
        const float span = at[i + 1] - at[i];
        for (int k = 0; k < 2; ++k) {
            const float v = k == 0 ? a : b;
            out[k] = v;
            // Uncut edges take the table value itself rather than an interpolated one, so
            // neighbouring cells share identical coordinates.
            outTex[k] = v == at[i]       ? tex[i]
                        : v == at[i + 1] ? tex[i + 1]
                                         : tex[i] + (tex[i + 1] - tex[i]) * (v - at[i]) / span;
        }
        return true;
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter_) continue;
            float x[2], u[2], y[2], v[2];
            if (!cut(xs, us, col, clip.xMin(), clip.xMax(), x, u) ||
                !cut(ys, vs, row, clip.yMin(), clip.yMax(), y, v))
                continue;
            context.render.list.AddQuad(
                texture, {map(x[0], y[1]), map(x[1], y[1]), map(x[1], y[0]), map(x[0], y[0])},
                {Vec2{u[0], v[1]}, Vec2{u[1], v[1]}, Vec2{u[1], v[0]}, Vec2{u[0], v[0]}}, color);
        }
    }
}

void UIImage::DrawFilled(UIDrawContext& context, Rect r) {
    if (fillAmount_ <= 0) return;
    Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    Texture* texture = sprite_ ? sprite_->texture().get() : nullptr;
    auto map = context.MapOf(transform());
    Color color = DrawColor(context);
    // Unit square point (y up) to screen and to texture coordinates.
    auto local = [&](Vec2 n) { return map(r.x + n.x * r.width, r.y + n.y * r.height); };
    auto tex = [&](Vec2 n) {
        return Vec2{uv.xMin() + n.x * uv.width, uv.yMax() - n.y * uv.height};
    };
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        // The fill moves one edge of the unit square: 0.3 from the start gives 0..0.3, and from
        // the end 0.7..1. The other axis stays full.
        float f = fillAmount_;
        Vec2 lo{0, 0}, hi{1, 1};
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        bool fromEnd = fillOrigin_ == 1;
        if (horizontal) {
            (fromEnd ? lo.x : hi.x) = fromEnd ? 1 - f : f;
        } else {
            (fromEnd ? lo.y : hi.y) = fromEnd ? 1 - f : f;
        }
        if (sprite_ && !sprite_->border().IsZero()) {
            // A picture with borders keeps its ends unstretched (a rounded bar stays rounded at
            // every value): the part shown is cut from its sliced layout.
            DrawSliced(context, r,
                       {r.x + lo.x * r.width, r.y + lo.y * r.height, (hi.x - lo.x) * r.width,
                        (hi.y - lo.y) * r.height});
            return;
        }
        Vec2 tl{lo.x, hi.y}, tr{hi.x, hi.y}, br{hi.x, lo.y}, bl{lo.x, lo.y};
        context.render.list.AddQuad(texture, {local(tl), local(tr), local(br), local(bl)},
                                    {tex(tl), tex(tr), tex(br), tex(bl)}, color);
        return;
    }
    // Points stay in the unit square until `local` and `tex` map them, so the picture is uncovered
    // in place instead of being bent around the centre.
    std::vector<Vec2> fan =
        RadialFillPolygon(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
    if (fan.size() < 3) return;
    Color8 c = Color8::From(color);
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    for (Vec2 n : fan) {
        Vec2 p = local(n), t = tex(n);
        vertices.push_back({p.x, p.y, c.r, c.g, c.b, c.a, t.x, t.y});
    }
    // The triangles share vertex 0, the centre, from which the whole outline is visible even past
    // half a turn. Five points give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    context.render.list.AddTriangles(texture, vertices, indices);
}

}  // namespace eng
