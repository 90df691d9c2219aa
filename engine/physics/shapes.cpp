/*
 * Measures the signed separation and parting normal of spheres, capsules and oriented boxes, and
 * finds when a moving shape first overlaps another. Contact picks a routine by kind: core against
 * core, core against box, or box against box. FirstOverlap rejects distant paths by bounding
 * spheres, then samples Contact along the motion. The routines share the convention of a normal
 * from b towards a, and keep no state between calls.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTiny = 1e-12f;

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

glm::vec3 Unit(const glm::vec3& v, const glm::vec3& fallback) {
    float l2 = glm::dot(v, v);
    return l2 > kTiny ? v / std::sqrt(l2) : fallback;
}

// Closest points of segments [p1, q1] and [p2, q2]; either may be a point.
void ClosestSegmentPoints(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                          glm::vec3& c1, glm::vec3& c2) {
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
    } else if (a <= kTiny) {
        t = Clamp01(f / e);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = Clamp01(-c / a);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel segments give a zero denominator and no unique nearest pair, so s starts at
            // 0 and t follows from it.
            s = denom > kTiny ? Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves the segment it is pinned to that end and s is solved again for it.
            // With (0,0,0)-(4,0,0) and (1,1,0)-(2,2,0), s = 0 gives t = -1; pinning t to 0 moves s
            // to 4/16 = 0.25, the point (1,0,0) right below the end.
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

void CoreOf(const WorldShape& s, glm::vec3& p, glm::vec3& q) {
    p = s.center - s.segmentHalf;
    q = s.center + s.segmentHalf;
}

ShapeContact CoreCore(const WorldShape& a, const WorldShape& b) {
    glm::vec3 pa, qa, pb, qb, ca, cb;
    CoreOf(a, pa, qa);
    CoreOf(b, pb, qb);
    ClosestSegmentPoints(pa, qa, pb, qb, ca, cb);
    glm::vec3 d = ca - cb;
    float dist = std::sqrt(glm::dot(d, d));
    // Cores that meet give no direction, so the line between the centres is used, or straight up
    // if those coincide too.
    glm::vec3 n = dist > 0.0f ? d / dist : Unit(a.center - b.center, {0, 1, 0});
    return {dist - a.radius - b.radius, n};
}

// Core (point or segment) grown by a radius against an oriented box. The squared
// distance from a point moving along the core to the box is a piecewise quadratic
// whose pieces change where the point crosses a face plane; each piece is minimised exactly.
ShapeContact CoreBox(const WorldShape& a, const WorldShape& box) {
    glm::vec3 p0w = a.center - a.segmentHalf;
    glm::vec3 rel = p0w - box.center, dw = a.segmentHalf * 2.0f;
    float p0[3], d[3], h[3];
    for (int i = 0; i < 3; ++i) {
        // Projecting onto the box's axes makes the box the plain range -h to h on each of them;
        // this relies on the axes being unit length and perpendicular.
        p0[i] = glm::dot(rel, box.axes[i]);
        d[i] = glm::dot(dw, box.axes[i]);
        h[i] = box.half[i];
    }
    float ts[8];
    int nt = 0;
    ts[nt++] = 0.0f;
    ts[nt++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0.0f) continue;
        for (float face : {-h[i], h[i]}) {
            float t = (face - p0[i]) / d[i];
            if (t > 0.0f && t < 1.0f) ts[nt++] = t;
        }
    }
    for (int i = 1; i < nt; ++i)  // at most eight: insertion sort
        for (int k = i; k > 0 && ts[k] < ts[k - 1]; --k) std::swap(ts[k], ts[k - 1]);
    auto dist2At = [&](float t) {
        float s = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float x = p0[i] + d[i] * t;
            float e = x > h[i] ? x - h[i] : (x < -h[i] ? x + h[i] : 0.0f);
            s += e * e;
        }
        return s;
    };
    float bestT = 0.0f, best = dist2At(0.0f);
    float insideFrom = -1.0f, insideTo = -1.0f;
    for (int k = 0; k + 1 < nt; ++k) {
        float ta = ts[k], tb = ts[k + 1];
        if (tb <= ta) continue;
        // No face plane is crossed between neighbouring sorted times, so the midpoint tells for
        // the whole piece which side of each face it is on.
        float tm = 0.5f * (ta + tb), num = 0.0f, den = 0.0f;
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            float x = p0[i] + d[i] * tm;
            float c;
            if (x > h[i])
                c = p0[i] - h[i];
            else if (x < -h[i])
                c = p0[i] + h[i];
            else
                continue;
            inside = false;
            num += c * d[i];
            den += d[i] * d[i];
        }
        if (inside) {
            // A box is convex, so the pieces inside it are adjacent: the first start and the last
            // end describe the whole stretch.
            if (insideFrom < 0.0f) insideFrom = ta;
            insideTo = tb;
        }
        // The squared distance is a sum of (c + d*t)^2 over the outside axes, least at -num/den,
        // then clamped to the piece. For p0 = (-3,2,0), d = (6,0,0) and h = 1, the first piece is
        // 0 to 1/3 with num = -12 and den = 36, giving t = 1/3 and distance 1. A zero den means
        // the distance is constant there, so the start will do.
        float t = den > 0.0f ? std::min(tb, std::max(ta, -num / den)) : ta;
        float v = dist2At(t);
        if (v < best) {
            best = v;
            bestT = t;
        }
    }
    if (best > 0.0f) {
        glm::vec3 p = p0w + dw * bestT, q = box.center;
        for (int i = 0; i < 3; ++i) {
            float x = p0[i] + d[i] * bestT;
            q += box.axes[i] * std::min(h[i], std::max(-h[i], x));
        }
        float dist = std::sqrt(best);
        return {dist - a.radius, Unit(p - q, {0, 1, 0})};
    }
    // the core reaches into the box: part it through the face nearest to the middle of the inside part
    float t = insideFrom >= 0.0f ? 0.5f * (insideFrom + insideTo) : bestT;
    int axis = 0;
    float depth = 0.0f, sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float x = p0[i] + d[i] * t;
        // Depth below the nearer face on this axis; the smallest wins. At (0.2, 0.7, 0) in a box
        // with h = 1 the depths are 0.8, 0.3 and 1, so the way out is +y, and a radius of 0.5
        // gives a separation of -0.8.
        float pen = h[i] - std::fabs(x);
        if (i == 0 || pen < depth) {
            depth = pen;
            axis = i;
            sign = x >= 0.0f ? 1.0f : -1.0f;
        }
    }
    return {-depth - a.radius, box.axes[axis] * sign};
}

// Separating axes; a face axis is preferred over an edge axis that separates barely more,
// so resting boxes are parted along their faces.
ShapeContact BoxBox(const WorldShape& a, const WorldShape& b) {
    glm::vec3 t = a.center - b.center;
    float bestSep = -1e30f;
    glm::vec3 bestAxis{0, 1, 0};
    auto test = [&](glm::vec3 l, float bias) {
        float l2 = glm::dot(l, l);
        // Nearly parallel edges have a cross product too short to normalise.
        if (l2 < 1e-6f) return;
        l /= std::sqrt(l2);
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::fabs(glm::dot(a.axes[i], l));
            rb += b.half[i] * std::fabs(glm::dot(b.axes[i], l));
        }
        float proj = glm::dot(t, l);
        float sep = std::fabs(proj) - ra - rb;
        // The largest separation wins, which for overlapping boxes is the shallowest push. `t`
        // runs from b to a, so the sign of its projection turns the axis towards a.
        if (sep > bestSep + bias) {
            bestSep = sep;
            bestAxis = proj >= 0.0f ? l : -l;
        }
    };
    for (int i = 0; i < 3; ++i) test(a.axes[i], 0.0f);
    for (int i = 0; i < 3; ++i) test(b.axes[i], 0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) test(glm::cross(a.axes[i], b.axes[j]), 1e-4f);
    // For boxes apart this can be less than the true distance: aligned cubes with half extents 0.5
    // and centres offset by (2,2,0) give 1, though their edges are about 1.41 apart.
    return {bestSep, bestAxis};
}

}  // namespace

WorldShape WorldShape::Moved(const glm::vec3& by) const {
    WorldShape s = *this;
    s.center += by;
    return s;
}

float WorldShape::BoundingRadius() const {
    if (kind == ShapeKind::Box) return std::sqrt(glm::dot(half, half));
    return std::sqrt(glm::dot(segmentHalf, segmentHalf)) + radius;
}

float WorldShape::LowestY() const {
    if (kind == ShapeKind::Box)
        return center.y - half.x * std::fabs(axes[0].y) - half.y * std::fabs(axes[1].y) - half.z * std::fabs(axes[2].y);
    return center.y - std::fabs(segmentHalf.y) - radius;
}

float WorldShape::SmallestExtent() const {
    if (kind == ShapeKind::Box) return 2.0f * std::min(half.x, std::min(half.y, half.z));
    return 2.0f * radius;
}

ShapeContact Contact(const WorldShape& a, const WorldShape& b) {
    bool aBox = a.kind == ShapeKind::Box, bBox = b.kind == ShapeKind::Box;
    if (aBox && bBox) return BoxBox(a, b);
    if (bBox) return CoreBox(a, b);
    if (aBox) {
        ShapeContact c = CoreBox(b, a);
        // CoreBox ran with the shapes swapped, so its normal points from a to b and has to be
        // flipped.
        return {c.separation, -c.normal};
    }
    return CoreCore(a, b);
}

std::optional<float> FirstOverlap(const WorldShape& a, const glm::vec3& delta, const WorldShape& b) {
    // `a` is given at the end of its motion, so s = 0 shifts it back by the whole delta and s = 1
    // leaves it in place.
    auto sep = [&](float s) { return Contact(a.Moved(delta * (s - 1.0f)), b).separation; };
    // broad test first: the path of a's centre against both bounding spheres
    const glm::vec3 start = a.center - delta;
    const float length2 = glm::dot(delta, delta);
    const float along = length2 > 0.0f ? Clamp01(glm::dot(b.center - start, delta) / length2) : 0.0f;
    const glm::vec3 off = start + delta * along - b.center;
    const float reach = a.BoundingRadius() + b.BoundingRadius();
    if (glm::dot(off, off) > reach * reach) return std::nullopt;
    if (sep(0.0f) < 0.0f) return 0.0f;
    if (length2 == 0.0f) return std::nullopt;
    // golden-section search for the deepest point of the motion
    const float g = 0.6180339887f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = sep(x1), f2 = sep(x2);
    for (int i = 0; i < 32; ++i) {
        if (f1 <= f2) {
            // Golden-section spacing lets one old probe serve in the smaller bracket, so each pass
            // needs a single new Contact call. After 32 passes the bracket is about 2e-7 of the
            // motion.
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = sep(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = sep(x2);
        }
    }
    float inside;
    // The probes stay short of s = 1, so an overlap that starts right at the end is tested for
    // separately.
    if (f1 < 0.0f)
        inside = x1;
    else if (sep(1.0f) < 0.0f)
        inside = 1.0f;
    else
        return std::nullopt;
    // overlap along a convex separation is one interval: bisect for where it begins
    float out = 0.0f;
    // `out` stays at a position without overlap, as s = 0 was checked above, and `inside` at an
    // overlapping one; returning `inside` means the reported position does overlap.
    for (int i = 0; i < 32; ++i) {
        float mid = 0.5f * (out + inside);
        if (sep(mid) < 0.0f)
            inside = mid;
        else
            out = mid;
    }
    return inside;
}

}  // namespace engine
