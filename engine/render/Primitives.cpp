/*
 * Generates the built-in meshes in code. Each shape feeds corners and normals to a Builder, which
 * settles the winding of the triangles from those normals; Finish() then measures the bounds and
 * gives the mesh away. Make() picks a shape by type, MakeWithLevels() hangs coarser copies behind
 * the round ones, and Shared() keeps one result per type. The numeric values of PrimitiveType
 * index the tables of Shared() and Name(), so the enum and those tables must keep the same order
 * and length.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>

#include <glm/gtc/constants.hpp>

namespace tw::engine {
namespace {

constexpr float kTau = glm::two_pi<float>();

struct Builder {
  Mesh mesh;

  explicit Builder(std::string name) : mesh(std::move(name)) {}

  // Positions, normals and uvs grow together, so the returned index is valid in all three. The
  // normal may have any length but zero, since normalizing divides by it: the cone passes (1, 0.5)
  // as it is.
  uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(glm::normalize(n));
    mesh.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
  }

  // Orients the triangle by its vertex normals, so every generator only has to list corners;
  // zero-area triangles (poles, the apex) are dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh.positions;
    const glm::vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // The cross product is twice the triangle's area long, so this compares four times the squared
    // area. The small threshold, rather than zero, also catches pole corners that rounding in cos
    // leaves a hair apart.
    if (glm::dot(face, face) < 1e-14f) return;
    const glm::vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    // A face pointing against the sum of its corner normals has the wrong winding, and swapping
    // two corners turns it over. The normals must therefore be right before the triangle is added.
    if (glm::dot(face, n) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
  }

  // Splits along the a-c diagonal. Where two neighbouring corners coincide, as in the rows at a
  // sphere's poles, one half has no area and is dropped while the other still closes the surface.
  void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // corners in order around
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  // Revolves a profile around Y. Each profile point gives radius, height, the normal's outward
  // and upward parts, and v. The seam column is doubled so uvs wrap cleanly.
  struct ProfilePoint {
    float radius, y, normal_out, normal_up, v;
  };
  void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    // Taken before any vertex is added, so a profile can be appended to a mesh that already holds
    // others.
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    // 32 segments make 33 columns: the last lies on the first but carries u = 1 instead of 0.
    // Sharing one column would squeeze the whole texture backwards into the last segment.
    const uint32_t columns = static_cast<uint32_t>(segments) + 1;
    for (const ProfilePoint& pp : profile) {
      for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(u * kTau), sn = std::sin(u * kTau);
        Vertex({pp.radius * c, pp.y, pp.radius * sn}, {pp.normal_out * c, pp.normal_up, pp.normal_out * sn},
               {u, pp.v});
      }
    }
    // Written as r + 1 < size because size - 1 would wrap around for an empty profile.
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
      for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        // The vertices lie row by row. With 3 segments (4 columns) and first = 0, row 1 and
        // segment 2 give a = 6, b = 7, c = 11 and d = 10.
        const uint32_t a = first + r * columns + s;
        const uint32_t b = a + 1;
        const uint32_t c = a + columns + 1;
        const uint32_t d = a + columns;
        QuadFace(a, b, c, d);
      }
  }

  // A flat disc at height y facing up (+1) or down (-1).
  void Disc(float radius, float y, float facing, int segments) {
    // The disc gets vertices of its own even where its rim meets a side, because the normals
    // differ there; shared ones would shade the edge as if it were round. The same normal makes
    // Triangle() wind the fan up or down.
    const glm::vec3 n{0, facing, 0};
    const uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (int s = 0; s <= segments; ++s) {
      const float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
      const float c = std::cos(a), sn = std::sin(a);
      Vertex({radius * c, y, radius * sn}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) Triangle(centre, first + s, first + s + 1);
  }

  // Moves the mesh out, so the builder is spent afterwards. The bounds have to be measured before
  // that.
  Mesh Finish() {
    mesh.RecalculateBounds();
    return std::move(mesh);
  }
};

}  // namespace

// Four vertices for each face, 24 in all, since corners shared between faces could hold only one
// normal and one uv.
Mesh Primitives::Cube() {
  Builder b("Cube");
  // Each face: its normal, then the directions of u and v as a viewer outside the cube sees it.
  const std::array<std::array<glm::vec3, 3>, 6> faces{{
      {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
      {glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)},
      {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
      {glm::vec3(0, -1, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1)},
      {glm::vec3(0, 0, 1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)},
      {glm::vec3(0, 0, -1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
  }};
  for (const auto& [n, u, v] : faces) {
    // For the first face, n = +X, u = +Z and v = +Y: c is (0.5, 0, 0), i0 is (0.5, -0.5, -0.5) and
    // i2 is (0.5, 0.5, 0.5).
    const glm::vec3 c = n * 0.5f;
    const uint32_t i0 = b.Vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
    const uint32_t i1 = b.Vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
    const uint32_t i2 = b.Vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
    const uint32_t i3 = b.Vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
    b.QuadFace(i0, i1, i2, i3);
  }
  return b.Finish();
}

Mesh Primitives::Sphere(int segments, int rings) {
  // Fewer than 3 segments or 2 rings would enclose no volume, so smaller requests are raised.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b("Sphere");
  std::vector<Builder::ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    // Latitude runs from -90 degrees at v = 0 through the equator at v = 0.5 to +90 degrees at v =
    // 1. Its cosine and sine serve as the normal and, halved, as the radius and height.
    const float lat = (v - 0.5f) * glm::pi<float>();
    profile.push_back({0.5f * std::cos(lat), 0.5f * std::sin(lat), std::cos(lat), std::sin(lat), v});
  }
  b.Lathe(profile, segments);
  return b.Finish();
}

Mesh Primitives::Cylinder(int segments) {
  segments = std::max(segments, 3);
  Builder b("Cylinder");
  // Both profile points have a level normal, so the side is smooth around. The discs add their own
  // rims, which keeps the edges sharp.
  b.Lathe({{0.5f, -0.5f, 1, 0, 0}, {0.5f, 0.5f, 1, 0, 1}}, segments);
  b.Disc(0.5f, 0.5f, 1, segments);
  b.Disc(0.5f, -0.5f, -1, segments);
  return b.Finish();
}

Mesh Primitives::Capsule(int segments, int rings_per_cap) {
  segments = std::max(segments, 3);
  rings_per_cap = std::max(rings_per_cap, 1);
  Builder b("Capsule");
  std::vector<Builder::ProfilePoint> profile;
  // Bottom cap from the pole to the equator, then the top cap; the straight part joins them.
  for (int half = 0; half < 2; ++half) {
    // Each half has an equator row of radius 0.5, at y = -0.5 and y = 0.5. Lathe() joins
    // neighbouring rows, so the step between these two becomes the straight side without further
    // code.
    const float centre = half == 0 ? -0.5f : 0.5f;
    for (int r = 0; r <= rings_per_cap; ++r) {
      const float t = static_cast<float>(r) / static_cast<float>(rings_per_cap);
      const float lat = half == 0 ? (t - 1.0f) * glm::half_pi<float>() : t * glm::half_pi<float>();
      const float y = centre + 0.5f * std::sin(lat);
      // v follows height, from 0 at y = -1 to 1 at y = 1, which puts the equators at 0.25 and
      // 0.75.
      profile.push_back({0.5f * std::cos(lat), y, std::cos(lat), std::sin(lat), (y + 1.0f) * 0.5f});
    }
  }
  b.Lathe(profile, segments);
  return b.Finish();
}

Mesh Primitives::Cone(int segments) {
  segments = std::max(segments, 3);
  Builder b("Cone");
  // The side normal leans up by radius / height = 0.5.
  b.Lathe({{0.5f, -0.5f, 1, 0.5f, 0}, {0.0f, 0.5f, 1, 0.5f, 1}}, segments);
  b.Disc(0.5f, -0.5f, -1, segments);
  return b.Finish();
}

Mesh Primitives::Plane(int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  Builder b("Plane");
  const uint32_t n = static_cast<uint32_t>(subdivisions);
  for (uint32_t z = 0; z <= n; ++z)
    for (uint32_t x = 0; x <= n; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(n), v = static_cast<float>(z) / static_cast<float>(n);
      b.Vertex({u - 0.5f, 0, v - 0.5f}, {0, 1, 0}, {u, v});
    }
  for (uint32_t z = 0; z < n; ++z)
    for (uint32_t x = 0; x < n; ++x) {
      // Rows are n + 1 vertices long. With n = 2, the cell at x = 1, z = 1 has a = 4 and the
      // corners 4, 5, 8, 7.
      const uint32_t a = z * (n + 1) + x;
      b.QuadFace(a, a + 1, a + n + 2, a + n + 1);
    }
  return b.Finish();
}

Mesh Primitives::Quad() {
  Builder b("Quad");
  const glm::vec3 n{0, 0, -1};
  // u grows to the right of a viewer looking along +Z, which is +X.
  const uint32_t a = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
  const uint32_t c = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
  const uint32_t d = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
  const uint32_t e = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
  b.QuadFace(a, c, d, e);
  return b.Finish();
}

Mesh Primitives::Make(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return Cube();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cone: return Cone();
    case PrimitiveType::Plane: return Plane();
    case PrimitiveType::Quad: return Quad();
  }
  // Reached only by a value outside the enum.
  return Cube();
}

namespace {

// The shape at 1/divisor of its full detail.
Mesh MakeCoarse(PrimitiveType type, int divisor) {
  // 32, and 16 and 8 below, repeat the default arguments in the header and should change with
  // them. A divisor of 8 gives 4 segments, 3 sphere rings and 1 ring per capsule cap.
  const int segments = 32 / divisor;
  switch (type) {
    case PrimitiveType::Sphere: return Primitives::Sphere(segments, std::max(16 / divisor, 3));
    case PrimitiveType::Cylinder: return Primitives::Cylinder(segments);
    case PrimitiveType::Capsule: return Primitives::Capsule(segments, std::max(8 / divisor, 1));
    case PrimitiveType::Cone: return Primitives::Cone(segments);
    default: return Primitives::Make(type);
  }
}

// The flat-sided shapes are left out, as they have no roundness to give up.
bool HasLevels(PrimitiveType type) {
  return type == PrimitiveType::Sphere || type == PrimitiveType::Cylinder || type == PrimitiveType::Capsule ||
         type == PrimitiveType::Cone;
}

}  // namespace

Mesh Primitives::MakeWithLevels(PrimitiveType type) {
  Mesh mesh = Make(type);
  if (!HasLevels(type)) return mesh;
  // Built from the coarsest up, so each level is complete before the next finer one takes
  // ownership of it. A threshold sits on the finer mesh and tells when its coarser one takes over:
  // a radius of 10 pixels is below 48 and 12 but not 4, which leads to the quarter mesh.
  auto eighth = std::make_shared<Mesh>(MakeCoarse(type, 8));
  auto quarter = std::make_shared<Mesh>(MakeCoarse(type, 4));
  quarter->coarser = std::move(eighth);
  quarter->coarser_below = 4.0f;
  auto half = std::make_shared<Mesh>(MakeCoarse(type, 2));
  half->coarser = std::move(quarter);
  half->coarser_below = 12.0f;
  mesh.coarser = std::move(half);
  mesh.coarser_below = 48.0f;
  return mesh;
}

std::shared_ptr<const Mesh> Primitives::Shared(PrimitiveType type) {
  // The table holds a reference for the rest of the program, so a type keeps the same mesh address
  // even when nothing draws it for a while.
  static std::array<std::shared_ptr<const Mesh>, 7> shared;
  auto& slot = shared[static_cast<size_t>(type)];
  if (!slot) slot = std::make_shared<const Mesh>(MakeWithLevels(type));
  return slot;
}

// The type must be one of the seven, as the index is not checked. The view points at a literal and
// never expires.
std::string_view Primitives::Name(PrimitiveType type) {
  static constexpr std::array<std::string_view, 7> names{"Cube", "Sphere", "Cylinder", "Capsule",
                                                         "Cone", "Plane",  "Quad"};
  return names[static_cast<size_t>(type)];
}

// Matches case exactly, so "cube" finds nothing; a caller that wants to be lenient must fold the
// case itself, as RenderMedia::LoadMesh does.
std::optional<PrimitiveType> Primitives::FromName(std::string_view name) {
  for (int i = 0; i < 7; ++i)
    if (Name(static_cast<PrimitiveType>(i)) == name) return static_cast<PrimitiveType>(i);
  return std::nullopt;
}

}  // namespace tw::engine
