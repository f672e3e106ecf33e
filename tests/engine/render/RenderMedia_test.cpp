/*
 * Turns names and file text into render assets and checks the results: built-in shapes, colour
 * strings, JSON materials and OBJ models. The media tests share a fixture that points the static
 * media root at a scratch directory, writes files there and loads them back by relative path, so
 * the root has to be set before a load and put back afterwards. Trouble shows in two ways: a null
 * result with a message in the error string, or a usable material with complaints in the log. The
 * OBJ test works without the fixture, since its text is handed straight to the parser.
 */
#include "engine/render/RenderMedia.h"

#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/render/ObjLoader.h"

namespace tw::engine {
namespace {

class RenderMediaTest : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's files. Tests
  // in one process reuse the name, which works because TearDown removes the directory.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tw_media_" + std::to_string(::getpid()));
  // Read while the fixture is being constructed, before SetUp replaces the root, so this is the
  // value to go back to.
  std::filesystem::path old_root = RenderMedia::Root();
  void SetUp() override {
    // Makes dir and materials in one go. An ofstream creates no directories, so without this
    // Write("materials/...") would quietly write nothing.
    std::filesystem::create_directories(dir / "materials");
    RenderMedia::SetRoot(dir);
  }
  void TearDown() override {
    RenderMedia::SetRoot(old_root);
    std::filesystem::remove_all(dir);
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete before a test loads it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

TEST_F(RenderMediaTest, BuiltInMeshNamesInAnyCase) {
  std::string error;
  for (const char* name : {"cube", "Sphere", "CYLINDER", "capsule", "cone", "plane", "quad"}) {
    auto mesh = RenderMedia::LoadMesh(name, error);
    ASSERT_NE(mesh, nullptr) << name;
    EXPECT_GT(mesh->TriangleCount(), 0u);
  }
  // An unknown plain name must be answered with a hint at the built-in shapes, while a missing
  // model path must be named itself.
  EXPECT_EQ(RenderMedia::LoadMesh("teapot", error), nullptr);
  EXPECT_NE(error.find("built-in"), std::string::npos);
  EXPECT_EQ(RenderMedia::LoadMesh("models/missing.obj", error), nullptr);
  EXPECT_NE(error.find("missing.obj"), std::string::npos);
}

TEST_F(RenderMediaTest, ColourMaterialsAndTheirAlpha) {
  std::string error;
  auto red = RenderMedia::LoadMaterial("color:#FF0000", error);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(red->blend, BlendMode::Opaque);
  // Eight digits carry alpha in the last pair: 0x80 is 128 of 255, about 0.5, and less than full
  // alpha turns the blend mode to Fade.
  auto ghost = RenderMedia::LoadMaterial("color:#FFFFFF80", error);
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->blend, BlendMode::Fade);
  EXPECT_NEAR(ghost->color.a, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(RenderMedia::LoadMaterial("color:red", error), nullptr);
  EXPECT_EQ(RenderMedia::LoadMaterial("wood.png", error), nullptr);
  EXPECT_NE(RenderMedia::LoadMaterial("default", error), nullptr);
}

TEST_F(RenderMediaTest, MaterialFilesReadEveryFieldAndReportBadOnesWithTheirPath) {
  const uint8_t px[4] = {10, 20, 30, 255};
  Image one(1, 1);
  one.Set(0, 0, {px[0], px[1], px[2], px[3]});
  // Saved beside the materials directory, not in it: "bark.png" in the JSON must be found from the
  // media root, not from the folder of the material file.
  ASSERT_TRUE(one.SavePng(dir / "bark.png"));
  Write("materials/bark.json", R"({
    // comments are fine
    "color": "#806040", "texture": "bark.png", "blend": "Cutout", "render_queue": 2460,
    "alpha_cutoff": 0.3, "unlit": false, "double_sided": true, "outline": false, "outline_width": 0.1,
    "uv_scale": [2, 3], "uv_offset": [0.5, 0], "keywords": ["_ALPHATEST_ON"]})");
  std::string error;
  auto bark = RenderMedia::LoadMaterial("materials/bark.json", error);
  ASSERT_NE(bark, nullptr) << error;
  EXPECT_EQ(bark->blend, BlendMode::Cutout);
  EXPECT_EQ(bark->RenderQueue(), 2460);
  EXPECT_TRUE(bark->double_sided);
  EXPECT_EQ(bark->uv_scale, glm::vec2(2, 3));
  ASSERT_NE(bark->texture, nullptr);
  EXPECT_EQ(bark->texture->width, 1);
  EXPECT_TRUE(bark->IsKeywordEnabled("_ALPHATEST_ON"));

  Write("materials/grass.json", R"({"color": "#FFFFFF", "shader": "Grass",
    "grass": {"height": 0.5, "width": 0.05, "sway": 0.1, "wind": [1, 0], "tip_color": "#C0E060"}})");
  auto grass = RenderMedia::LoadMaterial("materials/grass.json", error);
  ASSERT_NE(grass, nullptr) << error;
  EXPECT_EQ(grass->shader, MaterialShader::Grass);
  EXPECT_FLOAT_EQ(grass->grass.height, 0.5f);
  EXPECT_EQ(grass->grass.wind, glm::vec2(1, 0));
  EXPECT_NEAR(grass->grass.tip_color.r, 192.0f / 255.0f, 1e-6f);
  // The bark file names no shader, so it keeps Standard, also after a grass material was loaded.
  EXPECT_EQ(bark->shader, MaterialShader::Standard);

  Write("materials/odd.json", R"({"color": "#806040", "blend": "Glassy", "shine": 3})");
  // Made before the load, so that the messages logged during it are caught.
  LogCapture log;
  auto odd = RenderMedia::LoadMaterial("materials/odd.json", error);
  ASSERT_NE(odd, nullptr);  // the sound parts still count
  EXPECT_EQ(odd->blend, BlendMode::Opaque);
  EXPECT_NEAR(odd->color.r, 128.0f / 255.0f, 1e-6f);
  EXPECT_TRUE(log.Contains("materials/odd.json"));
  // A bad value is reported by its JSON path and its text, an unknown key by its name.
  EXPECT_TRUE(log.Contains("/blend"));
  EXPECT_TRUE(log.Contains("Glassy"));
  EXPECT_TRUE(log.Contains("shine"));

  // Text that does not parse leaves no sound parts to keep, so the result is null here, unlike for
  // odd.json.
  Write("materials/broken.json", R"({"color": )");
  EXPECT_EQ(RenderMedia::LoadMaterial("materials/broken.json", error), nullptr);
  EXPECT_NE(error.find("broken.json"), std::string::npos);
  EXPECT_EQ(RenderMedia::LoadMaterial("materials/none.json", error), nullptr);
}

TEST(ObjLoader, FlipsIntoOurHandednessAndKeepsFacesOutward) {
  // A unit square in the XY plane facing +Z in the modelling tool, with a second material.
  const char* obj =
      "mtllib square.mtl\n"
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\n"
      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
      "vn 0 0 1\n"
      "usemtl a\nf 1/1/1 2/2/1 3/3/1 4/4/1\n"
      "usemtl b\nf 2/2/1 5/1/1 3/3/1\n";
  std::string error;
  // The last argument supplies the material library as text, so square.mtl need not exist on disk.
  auto mesh = ObjLoader::Parse(obj, "square", &error, "newmtl a\nnewmtl b\n");
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_EQ(mesh->Validate(), "");
  // The four-cornered face splits into two triangles, six indices in the first submesh, and the
  // second material adds one more triangle.
  EXPECT_EQ(mesh->TriangleCount(), 3u);
  ASSERT_EQ(mesh->SubMeshCount(), 2u);
  EXPECT_EQ(mesh->GetSubMesh(0).index_count, 6u);
  // The loader negates x, so 0..2 in the text becomes -2..0.
  EXPECT_EQ(mesh->bounds.min.x, -2.0f);
  EXPECT_EQ(mesh->bounds.max.x, 0.0f);
  for (size_t t = 0; t < mesh->TriangleCount(); ++t) {
    const auto& p = mesh->positions;
    const uint32_t a = mesh->indices[t * 3], b = mesh->indices[t * 3 + 1], c = mesh->indices[t * 3 + 2];
    // Mirroring one axis reverses the winding. The corners (0,0), (1,0), (1,1) become (0,0),
    // (-1,0), (-1,1), whose cross product points to -Z against the normal, unless the loader also
    // swaps the index order.
    EXPECT_GT(glm::dot(glm::cross(p[b] - p[a], p[c] - p[a]), mesh->normals[a]), 0.0f);
  }
  // The face refers to vertices that were never given.
  EXPECT_EQ(ObjLoader::Parse("f 1 2 3\n", "bad", &error), nullptr);
  EXPECT_EQ(ObjLoader::Load("/nonexistent/model.obj", &error), nullptr);
  EXPECT_NE(error.find("model.obj"), std::string::npos);
  EXPECT_EQ(ObjLoader::Parse("# nothing\n", "empty", &error), nullptr);
  EXPECT_EQ(error, "no triangles");
}

}  // namespace
}  // namespace tw::engine
