/*
 * Bakes an owner's scale into a collider shape and answers geometric questions about the result:
 * containment, ray hits, closest points and triangles. Make() runs first and fills the dimensions
 * that the other methods read without checking. All of them work in the shape's own frame, where
 * boxes, spheres and capsules are centred on the origin, so callers convert points and rays into
 * it and results back out. Capsules are treated throughout as a segment along one axis with a
 * radius around it, and meshes as plain triangle lists with no interior.
 */
#include "engine/physics/ScaledShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace tw::engine {
namespace {

// Below this a dimension would give Bullet a degenerate shape.
constexpr float kMinDimension = 1e-4f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Ericson, Real-Time Collision Detection 5.1.5.
glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  // The dot products place p among the triangle's corner, edge and face regions. Corners and edges
  // are tested first, so the face formula at the end only sees points that project inside.
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  glm::vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // Edge ab: d1 / (d1 - d3) is the fraction of the way from a to b. With a at the origin, b =
  // (2,0,0), c = (0,2,0) and p = (1,-1,0), d1 = 2 and d3 = -2 give 0.5, so the result is (1,0,0).
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  glm::vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

glm::vec3 AxisVector(int axis) {
  glm::vec3 v(0.0f);
  v[axis] = 1.0f;
  return v;
}

// Turns a shape built around +Y onto the capsule's axis; both maps are proper rotations so the
// winding stays outward.
glm::vec3 FromYAxis(glm::vec3 v, int axis) {
  if (axis == 0) return {v.y, -v.x, v.z};
  if (axis == 2) return {v.x, -v.z, v.y};
  return v;
}

// Revolves a profile of (height, radius) pairs, pole to pole from the top, around +Y.
void AppendLathe(const std::vector<glm::vec2>& profile, int segments, int axis, std::vector<glm::vec3>& vertices,
                 std::vector<uint32_t>& indices) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  // Each pole becomes a single vertex and its profile radius is ignored. The profile needs at
  // least one entry between the poles, as the caps index ring 1 and the last ring.
  const int rings = static_cast<int>(profile.size()) - 2;  // without the poles
  vertices.push_back(FromYAxis({0.0f, profile.front().x, 0.0f}, axis));
  for (int r = 1; r <= rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      float theta = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
      glm::vec3 v(profile[r].y * std::cos(theta), profile[r].x, profile[r].y * std::sin(theta));
      vertices.push_back(FromYAxis(v, axis));
    }
  }
  vertices.push_back(FromYAxis({0.0f, profile.back().x, 0.0f}, axis));
  const uint32_t top = base, bottom = static_cast<uint32_t>(vertices.size() - 1);
  // Rings count from 1, after the top pole. The modulo joins the last segment to the first: with
  // 12 segments and base 0, ring(2, 12) is vertex 13, the same as ring(2, 0).
  auto ring = [&](int r, int s) { return base + 1 + static_cast<uint32_t>((r - 1) * segments + (s % segments)); };
  for (int s = 0; s < segments; ++s) {
    indices.insert(indices.end(), {top, ring(1, s + 1), ring(1, s)});
    for (int r = 1; r < rings; ++r) {
      uint32_t a = ring(r, s), b = ring(r, s + 1), c = ring(r + 1, s), d = ring(r + 1, s + 1);
      indices.insert(indices.end(), {a, b, c, b, d, c});
    }
    indices.insert(indices.end(), {ring(rings, s), ring(rings, s + 1), bottom});
  }
}

// Without a cylinder between them the two hemispheres share their equator ring.
void AppendHemisphere(std::vector<glm::vec2>& profile, float offset, float radius, bool top) {
  constexpr int kSteps = 4;
  // The top half runs from pole to equator and the bottom half from equator to pole, so appending
  // top then bottom gives the falling heights AppendLathe expects. That makes 10 entries with a
  // cylinder between them and 9 without.
  for (int i = (!top && offset <= 0.0f) ? 1 : 0; i <= kSteps; ++i) {
    float a = 1.5707963f * static_cast<float>(i) / kSteps;  // 0 at the pole
    if (top) profile.push_back({offset + radius * std::cos(a), radius * std::sin(a)});
    else profile.push_back({-offset - radius * std::sin(a), radius * std::cos(a)});
  }
}

}  // namespace

ScaledShape ScaledShape::Make(const ColliderShape& shape, glm::vec3 scale) {
  ScaledShape s;
  s.type = shape.type;
  switch (shape.type) {
    case ShapeType::Box:
      // Taking the absolute value lets a mirrored owner keep positive extents, which Contains()
      // and the clamp in ClosestPoint() depend on.
      s.half_extents = glm::max(glm::abs(shape.size * scale) * 0.5f, glm::vec3(kMinDimension));
      break;
    case ShapeType::Sphere:
      // A sphere stays a sphere under uneven scale by growing with the largest axis: radius 0.5 at
      // scale (1, 3, 2) becomes 1.5.
      s.radius = std::max(std::fabs(shape.radius) * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z)),
                          kMinDimension);
      break;
    case ShapeType::Capsule: {
      s.axis = std::clamp(shape.direction, 0, 2);
      // The radius follows the larger of the two scales across the axis, the height only the scale
      // along it.
      float radial = s.axis == 0 ? MaxAbs(scale.y, scale.z) : s.axis == 1 ? MaxAbs(scale.x, scale.z)
                                                                          : MaxAbs(scale.x, scale.y);
      s.radius = std::max(std::fabs(shape.radius) * radial, kMinDimension);
      float height = std::fabs(shape.height * scale[s.axis]);
      // Height includes both caps. Radius 0.5 and height 2 along Y at scale (1, 3, 2) give radius
      // 1, scaled height 6 and half_segment 3 - 1 = 2. A height below the diameter leaves 0, which
      // is a sphere.
      s.half_segment = std::max(height * 0.5f - s.radius, 0.0f);
      break;
    }
    case ShapeType::Mesh:
      if (shape.mesh) {
        s.vertices.reserve(shape.mesh->vertices.size());
        for (glm::vec3 v : shape.mesh->vertices) s.vertices.push_back(v * scale);
        const auto& idx = shape.mesh->indices;
        const size_t n = s.vertices.size();
        // Triangles with an index past the vertices are dropped here, as is an incomplete one at
        // the end, so later loops can index without checks. A null mesh leaves both lists empty.
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
          if (idx[i] < n && idx[i + 1] < n && idx[i + 2] < n) s.indices.insert(s.indices.end(), {idx[i], idx[i + 1], idx[i + 2]});
        }
      }
      break;
  }
  return s;
}

bool ScaledShape::Contains(glm::vec3 p) const {
  switch (type) {
    case ShapeType::Box:
      return std::fabs(p.x) <= half_extents.x && std::fabs(p.y) <= half_extents.y && std::fabs(p.z) <= half_extents.z;
    case ShapeType::Sphere:
      return glm::dot(p, p) <= radius * radius;
    case ShapeType::Capsule: {
      // q is the point of the capsule's segment nearest to p; the capsule is all points within
      // radius of it. The surface itself counts as inside.
      glm::vec3 q = AxisVector(axis) * std::clamp(p[axis], -half_segment, half_segment);
      glm::vec3 d = p - q;
      return glm::dot(d, d) <= radius * radius;
    }
    case ShapeType::Mesh:
      return false;
  }
  return false;
}

namespace {

bool RaySphere(glm::vec3 o, glm::vec3 d, glm::vec3 center, float r, float& t) {
  glm::vec3 m = o - center;
  float b = glm::dot(m, d), c = glm::dot(m, m) - r * r;
  // The quadratic has no leading coefficient because d must be of unit length. From (0,0,-5) along
  // +Z at a unit sphere on the origin, b = -5, c = 24 and disc = 1, so t = 5 - 1 = 4.
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

}  // namespace

// d must be a unit vector, which makes t a distance. t and normal are meaningful only when this
// returns true. Mesh shapes report no hit here.
bool ScaledShape::Raycast(glm::vec3 o, glm::vec3 d, float max_t, float& t, glm::vec3& normal) const {
  if (type == ShapeType::Mesh || Contains(o)) return false;
  switch (type) {
    case ShapeType::Box: {
      // Clips the ray against three pairs of parallel faces. It enters the box at the latest entry
      // and leaves at the earliest exit, and misses if the entry comes after the exit.
      float t_near = -std::numeric_limits<float>::infinity(), t_far = std::numeric_limits<float>::infinity();
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces stays between them for its whole length or never gets
        // there, and dividing by d[i] would be useless.
        if (std::fabs(d[i]) < 1e-12f) {
          if (std::fabs(o[i]) > half_extents[i]) return false;
          continue;
        }
        float inv = 1.0f / d[i];
        float t0 = (-half_extents[i] - o[i]) * inv, t1 = (half_extents[i] - o[i]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        // Remembers which axis gave the latest entry, since that face supplies the normal. On an
        // exact tie at an edge or corner the lower axis wins.
        if (t0 > t_near) {
          t_near = t0;
          axis = i;
        }
        t_far = std::min(t_far, t1);
        if (t_near > t_far) return false;
      }
      // No axis means a zero direction. As origins inside were already rejected, a negative entry
      // means the box lies behind the ray.
      if (axis < 0 || t_near < 0.0f || t_near > max_t) return false;
      t = t_near;
      normal = glm::vec3(0.0f);
      normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
      return true;
    }
    case ShapeType::Sphere:
      if (!RaySphere(o, d, glm::vec3(0.0f), radius, t) || t > max_t) return false;
      normal = (o + d * t) / radius;
      return true;
    case ShapeType::Capsule: {
      float best = std::numeric_limits<float>::infinity();
      glm::vec3 best_normal(0.0f);
      const glm::vec3 a = AxisVector(axis);
      // The side: an infinite cylinder, kept between the cap centres.
      glm::vec3 op = o - a * o[axis], dp = d - a * d[axis];
      float qa = glm::dot(dp, dp), qb = glm::dot(op, dp), qc = glm::dot(op, op) - radius * radius;
      // A ray along the axis never crosses the side, so only the caps can stop it.
      if (qa > 1e-12f) {
        float disc = qb * qb - qa * qc;
        if (disc >= 0.0f) {
          float ts = (-qb - std::sqrt(disc)) / qa;
          glm::vec3 p = o + d * ts;
          // Beyond the segment's ends the infinite cylinder is not part of the capsule; those hits
          // are left to the cap spheres.
          if (ts >= 0.0f && std::fabs(p[axis]) <= half_segment) {
            best = ts;
            best_normal = (p - a * p[axis]) / radius;
          }
        }
      }
      // Whole spheres are tested, not halves. Both lie inside the capsule, so the part hidden
      // within the cylinder can't be met before the true surface, and the smallest distance is
      // right.
      for (float side : {-1.0f, 1.0f}) {
        glm::vec3 cap = a * (side * half_segment);
        float tc;
        if (RaySphere(o, d, cap, radius, tc) && tc < best) {
          best = tc;
          best_normal = (o + d * tc - cap) / radius;
        }
      }
      // A complete miss leaves best infinite, so with a finite max_t this one test covers both a
      // miss and a hit out of range.
      if (best > max_t) return false;
      t = best;
      normal = best_normal;
      return true;
    }
    case ShapeType::Mesh:
      break;
  }
  return false;
}

glm::vec3 ScaledShape::ClosestPoint(glm::vec3 p) const {
  switch (type) {
    case ShapeType::Box:
      return glm::clamp(p, -half_extents, half_extents);
    case ShapeType::Sphere: {
      float len = glm::length(p);
      // The inside test also keeps a point at the centre, where len is 0, away from the division.
      return len <= radius ? p : p * (radius / len);
    }
    case ShapeType::Capsule: {
      glm::vec3 q = AxisVector(axis) * std::clamp(p[axis], -half_segment, half_segment);
      glm::vec3 d = p - q;
      float len = glm::length(d);
      return len <= radius ? p : q + d * (radius / len);
    }
    case ShapeType::Mesh: {
      // With no triangles the point itself comes back. A mesh has no inside, so otherwise the
      // answer is on its surface.
      glm::vec3 best = p;
      float best_d2 = std::numeric_limits<float>::infinity();
      for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec3 c = ClosestOnTriangle(p, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
        glm::vec3 d = c - p;
        float d2 = glm::dot(d, d);
        if (d2 < best_d2) {
          best_d2 = d2;
          best = c;
        }
      }
      return best;
    }
  }
  return p;
}

void ScaledShape::AppendTriangles(std::vector<glm::vec3>& out_vertices, std::vector<uint32_t>& out_indices) const {
  // Indices are offset by the vertices already present, so several shapes can be appended to the
  // same lists.
  const uint32_t base = static_cast<uint32_t>(out_vertices.size());
  switch (type) {
    case ShapeType::Box: {
      for (int i = 0; i < 8; ++i) {
        out_vertices.push_back({(i & 1) ? half_extents.x : -half_extents.x, (i & 2) ? half_extents.y : -half_extents.y,
                                (i & 4) ? half_extents.z : -half_extents.z});
      }
      // Corner i has +X when bit 0 is set, +Y for bit 1, +Z for bit 2; each quad winds outward.
      static constexpr uint32_t kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                                                {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
      for (const auto& f : kFaces) {
        // Splits each quad along its first and third corners: {2, 6, 7, 3} becomes 2, 6, 7 and 2,
        // 7, 3, both facing +Y.
        out_indices.insert(out_indices.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
      }
      break;
    }
    case ShapeType::Sphere: {
      std::vector<glm::vec2> profile;
      constexpr int kRings = 8;
      // Nine entries from pole to pole leave seven rings, so 12 segments give 86 vertices and 168
      // triangles. The vertices lie on the sphere, so the flat faces cut slightly inside it.
      for (int i = 0; i <= kRings; ++i) {
        float a = 3.1415927f * static_cast<float>(i) / kRings;
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
      }
      AppendLathe(profile, 12, 1, out_vertices, out_indices);
      break;
    }
    case ShapeType::Capsule: {
      std::vector<glm::vec2> profile;
      AppendHemisphere(profile, half_segment, radius, true);
      AppendHemisphere(profile, half_segment, radius, false);
      AppendLathe(profile, 12, axis, out_vertices, out_indices);
      break;
    }
    case ShapeType::Mesh:
      out_vertices.insert(out_vertices.end(), vertices.begin(), vertices.end());
      for (uint32_t i : indices) out_indices.push_back(base + i);
      break;
  }
}

}  // namespace tw::engine
