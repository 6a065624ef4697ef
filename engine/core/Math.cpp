/*
 * Implements quaternion rotations in degrees and conversions between colours and hex text or
 * packed bytes. In a product the right-hand rotation applies first, and Euler and EulerAngles both
 * depend on that order. The rotation, angle and Slerp formulas assume unit quaternions.
 */
#include "engine/core/Math.h"

#include <cctype>

namespace eng {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    // A quaternion holds half the angle: 90 degrees about X gives x = w = 0.7071.
    axis = axis.Normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees) {
    // Applied Z first, then X, then Y.
    Quat qx = AngleAxis(degrees.x, Vec3::Right());
    Quat qy = AngleAxis(degrees.y, Vec3::Up());
    Quat qz = AngleAxis(degrees.z, Vec3::Forward());
    return (qy * qx * qz).Normalized();
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler() for the Y * X * Z order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin returns NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ax, ay, az;
    // Near 90 degrees of X, the Y and Z turns share one axis, so the whole turn goes to Y:
    // Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sinX) > 0.99999f) {
        ax = std::asin(sinX);
        ay = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        az = 0;
    } else {
        ax = std::asin(sinX);
        ay = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        az = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    auto wrap = [](float rad) {
        float d = rad * kRad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // Angles come out in [0, 360), so -90 reads as 270; a hair under a full turn snaps to 0.
        if (d >= 359.9995f) d = 0;
        return d;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    // Gives the same result as q * v * conjugate(q) with two cross products, for unit q only.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to divide by, so it counts as no rotation.
    if (m < 1e-8f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

float Quat::Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign is dropped and the result lies between 0 and
    // 180.
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    dot = std::min(dot, 1.0f);
    return 2.0f * std::acos(dot) * kRad2Deg;
}

Quat Quat::Slerp(const Quat& a, const Quat& bIn, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quat b = bIn;
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) {
        // Flipping the sign keeps the rotation but takes the shorter way round.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal rotations make sin(theta) close to 0, so a normalized straight blend avoids
    // dividing by it.
    if (dot > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(dot);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Color Color::FromHex(const std::string& hex) {
    return FromHex(hex, White());
}

Color Color::FromHex(const std::string& hex, Color fallback) {
    std::string h = hex;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return fallback;
    for (char c : h) {
        // Checked up front because stoi throws on text without digits.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return fallback;
    }
    auto byte = [&](size_t i) {
        return static_cast<uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16));
    };
    // "#FF8000" gives 255, 128, 0 with alpha 255; the short form "#F80" returns the fallback.
    return FromBytes(byte(0), byte(2), byte(4), h.size() == 8 ? byte(6) : 255);
}

uint32_t Color::ToRGBA8() const {
    auto b8 = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    // Red is the top byte: opaque red packs to 0xFF0000FF.
    return (b8(r) << 24) | (b8(g) << 16) | (b8(b) << 8) | b8(a);
}

}  // namespace eng
