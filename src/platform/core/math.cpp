/*
 * Multiplies, inverts and builds affine transforms that act on column vectors, so the right-hand
 * factor of a product is applied first. A parent's matrix times a child's local one therefore
 * gives the child's world matrix, and the inverse takes world points back to local space.
 */
#include "platform/core/math.h"

namespace mg {

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    // The other's offset passes through this whole transform, because (A * B)p is A(Bp).
    r.t = apply(o.t);
    return r;
}

Affine Affine::inverse() const {
    const float (&a)[3][3] = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    if (det == 0.0f) { // a zero scale collapses the space; keep positions finite
        // The linear part stays identity, so only the translation is undone: with t = (5, 0, 0),
        // the point (7, 0, 0) maps to (2, 0, 0).
        r.t = Vec3{-t.x, -t.y, -t.z};
        return r;
    }
    float inv = 1.0f / det;
    // Adjugate over determinant: each entry is the cofactor of the mirrored position, hence the
    // swapped indices.
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // From p = Mq + t follows q = inv(M)p - inv(M)t, so the new offset is the inverted linear part
    // applied to t, negated.
    Vec3 nt = r.applyLinear(t);
    r.t = Vec3{-nt.x, -nt.y, -nt.z};
    return r;
}

Affine Affine::trs(const Vec3& pos, const Vec3& e, const Vec3& s) {
    float cx = std::cos(e.x / kDegPerRad), sx = std::sin(e.x / kDegPerRad);
    float cy = std::cos(e.y / kDegPerRad), sy = std::sin(e.y / kDegPerRad);
    float cz = std::cos(e.z / kDegPerRad), sz = std::sin(e.z / kDegPerRad);
    // R = Ry * Rx * Rz
    float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    float rxz[3][3], r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            rxz[i][j] = rx[i][0] * rz[0][j] + rx[i][1] * rz[1][j] + rx[i][2] * rz[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = ry[i][0] * rxz[0][j] + ry[i][1] * rxz[1][j] + ry[i][2] * rxz[2][j];
    Affine a;
    const float sc[3] = {s.x, s.y, s.z};
    // Scaling column j puts the scale to the right of R, so it acts along the object's own axes
    // before the turn.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a.m[i][j] = r[i][j] * sc[j];
    a.t = pos;
    return a;
}

} // namespace mg
