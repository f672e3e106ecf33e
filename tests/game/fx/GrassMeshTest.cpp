// Generated grass meshes: their vertex and triangle counts, layouts and attributes.
#include "game/fx/GrassMesh.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/fx/GrassCircle.h"

namespace tw {
namespace {

// The component is attached to no object here, so CreateMesh has to work from these three fields
// alone, and they are set before it runs.
std::shared_ptr<engine::Mesh> Grid(float width, float height, float spacing) {
  GrassMesh g;
  g.width = width;
  g.height = height;
  g.spacing = spacing;
  return g.CreateMesh();
}

std::shared_ptr<engine::Mesh> Disc(float radius, float spacing, int precision) {
  GrassCircle g;
  g.radius = radius;
  g.spacing = spacing;
  g.precision = precision;
  return g.CreateMesh();
}

TEST(GrassMesh, GridsHaveARowMajorVertexPerLineCrossingAndTwoTrianglesPerCell) {
  struct Case {
    float width, height, spacing;
    size_t vertices, triangles;
  };
  // Vertices are (columns + 1) * (rows + 1) and triangles 2 * columns * rows. For 3.5 by 2, the 4
  // columns and 2 rows give 5 * 3 = 15 vertices and 2 * 4 * 2 = 16 triangles. Halves round to the
  // even number, so 2.5 gives 2 columns but 3.5 gives 4.
  const Case cases[] = {
      {2.0f, 1.0f, 1.0f, 6, 4},     // 2 columns, 1 row
      {0.4f, 1.0f, 1.0f, 2, 0},     // rounds to no column: one column of vertices
      {2.5f, 1.0f, 1.0f, 6, 4},     // 2.5 rounds to the even 2
      {3.5f, 2.0f, 1.0f, 15, 16},   // 3.5 rounds to 4
      {0.005f, 1.0f, 1.0f, 0, 0},   // below 0.01: empty
      {1.0f, 1.0f, 0.001f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " by " << c.spacing);
    const auto m = Grid(c.width, c.height, c.spacing);
    EXPECT_EQ(m->name, "GrassMesh");
    EXPECT_EQ(m->VertexCount(), c.vertices);
    EXPECT_EQ(m->TriangleCount(), c.triangles);
    EXPECT_TRUE(m->Validate().empty()) << m->Validate();
  }
  // Three vertices to a row, centred on the origin: 0 to 2 lie at z = -0.5 and 3 to 5 at z = 0.5.
  // Row 1, column 1 is therefore index 1 * 3 + 1 = 4.
  const auto m = Grid(2.0f, 1.0f, 1.0f);
  EXPECT_EQ(m->positions[0], glm::vec3(-1, 0, -0.5f));
  EXPECT_EQ(m->positions[4], glm::vec3(0, 0, 0.5f)) << "row 1, column 1";
  EXPECT_EQ(m->uvs[5], glm::vec2(1, 1));
  // a = 0, b = 1, d = 3, e = 4: (a, e, b) and (a, d, e).
  EXPECT_EQ(std::vector<uint32_t>(m->indices.begin(), m->indices.begin() + 6), (std::vector<uint32_t>{0, 4, 1, 0, 3, 4}));
  for (size_t i = 0; i < m->VertexCount(); ++i) {
    EXPECT_EQ(m->normals[i], glm::vec3(0, 1, 0));
    EXPECT_EQ(m->tangents[i], glm::vec4(-1, 0, 0, -1));
  }
  // The grid itself is flat, so a box fitted to its vertices alone would end at y = 0.
  EXPECT_GE(m->bounds.max.y, 1.0f) << "room for the blades";
}

TEST(GrassCircle, DiscsHaveACentreAndOneVertexPerRingOnEachSpokeWithTheSeamRepeated) {
  struct Case {
    float radius, spacing;
    int precision;
    size_t vertices, triangles;
  };
  // With R rings there are 1 + (precision + 1) * R vertices and precision * (2 * R - 1) triangles.
  // Radius 3 with precision 6 has 3 rings: 1 + 7 * 3 = 22 and 6 * 5 = 30.
  const Case cases[] = {
      {0.3f, 1.0f, 10, 12, 10},   // still one ring
      {2.0f, 1.0f, 4, 11, 12},    // 2 rings on 5 spokes; 3 triangles a segment
      {3.0f, 1.0f, 6, 22, 30},
      {1.0f, 1.0f, 0, 0, 0},      // no segments: empty
      {0.005f, 1.0f, 8, 0, 0},
      {1.0f, 0.005f, 8, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.radius << " by " << c.spacing << ", " << c.precision);
    const auto m = Disc(c.radius, c.spacing, c.precision);
    EXPECT_EQ(m->name, "GrassMesh");
    EXPECT_EQ(m->VertexCount(), c.vertices);
    EXPECT_EQ(m->TriangleCount(), c.triangles);
    EXPECT_TRUE(m->Validate().empty()) << m->Validate();
  }
  // After the centre at 0, each spoke stores its rings from the inside out, so a vertex is 1 +
  // spoke * 2 + ring here. Index 9 is spoke 4, ring 0, which shares its place with spoke 0, ring 0
  // at index 1.
  const auto m = Disc(2.0f, 1.0f, 4);
  EXPECT_EQ(m->positions[0], glm::vec3(0.0f));
  EXPECT_EQ(m->uvs[0], glm::vec2(0.5f));
  EXPECT_NEAR(m->positions[2].x, 2.0f, 1e-5f) << "spoke 0, ring 1 at the rim";
  EXPECT_NEAR(m->positions[3].z, 1.0f, 1e-5f) << "spoke 1 points along +Z";
  EXPECT_NEAR(glm::distance(m->positions[9], m->positions[1]), 0.0f, 1e-5f) << "the last spoke repeats the first";
  // One segment is a triangle at the centre, then two for the quad between the rings. All nine
  // indices come from spokes 0 and 1.
  EXPECT_EQ(std::vector<uint32_t>(m->indices.begin(), m->indices.begin() + 9),
            (std::vector<uint32_t>{0, 3, 1, 1, 3, 2, 3, 4, 2}));
}

TEST(GrassMesh, TheMeshIsMadeAtCreationForTheRendererOnTheSameObject) {
  engine::Runtime rt;
  engine::Object& o = rt.CreateObject("Meadow");
  // The renderer is added first, so the grass component can find it on its object when it is
  // created.
  auto& r = o.AddComponent<engine::MeshRenderer>();
  auto& g = o.AddComponent<GrassMesh>();
  ASSERT_NE(r.GetMesh(), nullptr);
  EXPECT_EQ(g.render.Get(), &r);
  EXPECT_EQ(r.GetMesh()->VertexCount(), 4u);
  // Three columns by one row make 4 * 2 = 8 vertices, against the 2 * 2 = 4 of the default single
  // cell.
  g.width = 3.0f;
  g.RefreshMesh();
  EXPECT_EQ(r.GetMesh()->VertexCount(), 8u);
}

}  // namespace
}  // namespace tw
