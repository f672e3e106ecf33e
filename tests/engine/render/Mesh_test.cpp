/*
 * Checks the mesh container: what Validate reports, how normals are derived, how identity and
 * revision behave on copies and edits, and how submeshes are looked up.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

namespace tw::engine {
namespace {

// A valid mesh that faces up: its edges (0,0,1) and (1,0,0) have the cross product (0,1,0).
Mesh Triangle() {
  Mesh m("tri");
  m.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  m.indices = {0, 1, 2};
  return m;
}

TEST(Mesh, ValidateNamesTheProblem) {
  struct Case {
    const char* what;
    void (*spoil)(Mesh&);
    const char* mentions;
  };
  const Case cases[] = {
      {"index past the end", [](Mesh& m) { m.indices[2] = 3; }, "index 2 is 3"},
      {"partial triangle", [](Mesh& m) { m.indices.push_back(0); }, "whole number"},
      {"normals short", [](Mesh& m) { m.normals = {{0, 1, 0}}; }, "normals"},
      {"uvs short", [](Mesh& m) { m.uvs = {{0, 0}}; }, "uvs"},
      {"colours long", [](Mesh& m) { m.colors.assign(4, glm::vec4(1)); }, "colours"},
      {"submesh too long", [](Mesh& m) { m.submeshes = {{0, 6}}; }, "submesh 0"},
  };
  EXPECT_EQ(Triangle().Validate(), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh triangle, so the message can only be about the one thing
    // spoiled.
    Mesh m = Triangle();
    c.spoil(m);
    EXPECT_NE(m.Validate().find(c.mentions), std::string::npos) << m.Validate();
  }
}

TEST(Mesh, RecalculateNormalsFollowsTheWinding) {
  Mesh m = Triangle();
  m.RecalculateNormals();
  for (const glm::vec3& n : m.normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));
  std::swap(m.indices[1], m.indices[2]);
  // The old normals must be replaced, not added to: up plus down would cancel to zero.
  m.RecalculateNormals();
  EXPECT_EQ(m.normals[0], glm::vec3(0, -1, 0));
}

TEST(Mesh, CopiesAreSeparateMeshesAndEditsAreNoticed) {
  Mesh a = Primitives::Cube();
  Mesh b = a;
  EXPECT_NE(a.Id(), b.Id());
  const uint64_t before = b.Revision();
  b.MarkChanged();
  EXPECT_GT(b.Revision(), before);
  const uint64_t id = b.Id();
  b = Primitives::Sphere();
  EXPECT_EQ(b.Id(), id);  // assignment keeps the mesh, changes its content
  // MarkChanged alone could account for one step, so the assignment has to raise the revision as
  // well.
  EXPECT_GT(b.Revision(), before + 1);
}

TEST(Mesh, SubMeshesDefaultToTheWholeMesh) {
  Mesh m = Primitives::Cube();
  EXPECT_EQ(m.SubMeshCount(), 1u);
  EXPECT_EQ(m.GetSubMesh(0).index_count, m.indices.size());
  m.submeshes = {{0, 6}, {6, 30}};
  EXPECT_EQ(m.GetSubMesh(1).first_index, 6u);
  EXPECT_EQ(m.GetSubMesh(5).first_index, 6u);  // extra material slots repeat the last part
}

}  // namespace
}  // namespace tw::engine
