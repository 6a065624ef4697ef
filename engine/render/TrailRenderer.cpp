/*
 * Each LateUpdate ages the points, drops expired ones and then adds or moves the head; Draw joins
 * neighbouring points with tapered lines whose width and colour follow age.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

void TrailRenderer::LateUpdate() {
    Step(Time::deltaTime());
}

void TrailRenderer::Step(float dt) {
    // Points lie oldest first, so expiry only looks at the front. It comes before the emitting
    // test so that a stopped trail still empties.
    for (Point& p : points_) p.age += dt;
    while (!points_.empty() && points_.front().age >= time_) points_.pop_front();
    if (!emitting_) return;
    Vec3 here = transform().position();
    if (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance_) {
        points_.push_back({here, 0});
    } else {
        points_.back().position = here;  // keep the head on the object between samples
        points_.back().age = 0;
    }
}

void TrailRenderer::Draw(RenderContext& context) {
    if (points_.size() < 2) return;
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Point& a = points_[i];
        const Point& b = points_[i + 1];
        // Age 0 is the head (start values), age `time` the tail (end values).
        float ta = a.age / time_, tb = b.age / time_;
        // With the default widths and time, an age of 0.175 gives ta = 0.5 and a width of 0.1
        // units.
        float wa = math::Lerp(startWidth_, endWidth_, ta) * context.pixelsPerUnit;
        float wb = math::Lerp(startWidth_, endWidth_, tb) * context.pixelsPerUnit;
        context.list.AddLine(context.ToScreen(a.position), context.ToScreen(b.position), wa, wb,
                             context.Faded(Color::Lerp(startColor_, endColor_, ta)),
                             context.Faded(Color::Lerp(startColor_, endColor_, tb)));
    }
}

}  // namespace eng
