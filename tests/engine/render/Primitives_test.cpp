/*
 * Checks the built-in shapes as meshes, testing size, normals, texture coordinates and winding
 * against one table of expected boxes. The same table drives the name round trip, so a new shape
 * is covered by both once it has a row.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

namespace tw::engine {
namespace {

struct Expected {
  PrimitiveType type;
  glm::vec3 min, max;
  bool closed;  // encloses its centre, so every face looks away from it
};

// The shapes are centred on the origin and one unit wide, but the capsule is two units high. The
// plane is flat in Y and the quad in Z, so neither encloses anything.
const Expected kExpected[] = {
    {PrimitiveType::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveType::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveType::Plane, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, false},
    {PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, false},
};

TEST(Primitives, AreWellFormedUnitShapesFacingOutwards) {
  for (const Expected& e : kExpected) {
    const Mesh mesh = Primitives::Make(e.type);
    SCOPED_TRACE(mesh.name);
    EXPECT_EQ(mesh.name, Primitives::Name(e.type));
    EXPECT_EQ(mesh.Validate(), "");
    ASSERT_GT(mesh.TriangleCount(), 0u);
    // These sizes are asserted because the loops below index both arrays by vertex and would read
    // past the end of a short one.
    ASSERT_EQ(mesh.normals.size(), mesh.VertexCount());
    ASSERT_EQ(mesh.uvs.size(), mesh.VertexCount());

    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
      EXPECT_NEAR(glm::length(mesh.normals[i]), 1.0f, 1e-5f) << "vertex " << i;
      EXPECT_TRUE(mesh.uvs[i].x >= 0 && mesh.uvs[i].x <= 1 && mesh.uvs[i].y >= 0 && mesh.uvs[i].y <= 1);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(mesh.bounds.min[axis], e.min[axis], 1e-5f);
      EXPECT_NEAR(mesh.bounds.max[axis], e.max[axis], 1e-5f);
    }
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
      const uint32_t a = mesh.indices[t * 3], b = mesh.indices[t * 3 + 1], c = mesh.indices[t * 3 + 2];
      // Points to the side the winding faces, with twice the triangle's area as its length, so a
      // length of zero means a collapsed triangle.
      const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
      ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t;
      // The winding must agree with the normals, or the renderer culls the wrong side.
      EXPECT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0.0f) << "triangle " << t;
      if (e.closed) {
        const glm::vec3 centroid = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
        // With the centre at the origin, the centroid is itself the outward direction. This
        // catches a shape whose winding and normals agree but both point inwards. A flat shape
        // would give 0 here.
        EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t << " faces inwards";
      }
    }
  }
}

TEST(Primitives, FlatShapesFaceTheDocumentedWay) {
  EXPECT_EQ(Primitives::Plane().normals[0], glm::vec3(0, 1, 0));
  EXPECT_EQ(Primitives::Quad().normals[0], glm::vec3(0, 0, -1));
  const Mesh fine = Primitives::Plane(4);
  // Four cells a side share 5 * 5 = 25 vertices, and 16 cells of two triangles make 32.
  EXPECT_EQ(fine.VertexCount(), 25u);
  EXPECT_EQ(fine.TriangleCount(), 32u);
}

TEST(Primitives, SharedMeshIsOnePerTypeAndNamesRoundTrip) {
  EXPECT_EQ(Primitives::Shared(PrimitiveType::Cube), Primitives::Shared(PrimitiveType::Cube));
  EXPECT_NE(Primitives::Shared(PrimitiveType::Cube), Primitives::Shared(PrimitiveType::Sphere));
  for (const Expected& e : kExpected) EXPECT_EQ(Primitives::FromName(Primitives::Name(e.type)), e.type);
  // Names are case-sensitive.
  EXPECT_FALSE(Primitives::FromName("cube").has_value());
}

}  // namespace
}  // namespace tw::engine
