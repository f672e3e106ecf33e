#pragma once
// The render kinds of designer media, as MediaLibrary loads them from paths in data:
//   meshes     "cube", "sphere", "cylinder", "capsule", "cone", "plane", "quad" (built in), or
//              an .obj file;
//   materials  "color:#RRGGBB" or "color:#RRGGBBAA" (a plain lit colour), "default", or a
//              .json file with the fields of MaterialFile;
//   textures   image files (PNG, JPEG, TGA, BMP).
// Relative paths start in the media folder (data/media of the build unless set).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace tw::engine {

// A material file as designers write it; colours are "#RRGGBB(AA)".
struct MaterialFile {
  Color color;
  Media<Texture> texture;
  BlendMode blend = BlendMode::Opaque;
  int render_queue = -1;
  float alpha_cutoff = 0.5f;
  bool unlit = false;
  bool double_sided = false;
  bool outline = false;
  float outline_width = 0.04f;
  glm::vec2 uv_scale{1.0f};
  glm::vec2 uv_offset{0.0f};
  std::vector<std::string> keywords;
  MaterialShader shader = MaterialShader::Standard;
  GrassLook grass;

  template <class F>
  static void Describe(F& f) {
    f.Field("color", &MaterialFile::color)
        .Field("texture", &MaterialFile::texture)
        .Field("blend", &MaterialFile::blend)
        .Field("render_queue", &MaterialFile::render_queue, {0, 5000})
        .Field("alpha_cutoff", &MaterialFile::alpha_cutoff, {0, 1})
        .Field("unlit", &MaterialFile::unlit)
        .Field("double_sided", &MaterialFile::double_sided)
        .Field("outline", &MaterialFile::outline)
        .Field("outline_width", &MaterialFile::outline_width, {0, 100})
        .Field("uv_scale", &MaterialFile::uv_scale, {-10000, 10000})
        .Field("uv_offset", &MaterialFile::uv_offset, {-10000, 10000})
        .Field("keywords", &MaterialFile::keywords)
        .Field("shader", &MaterialFile::shader)
        .Field("grass", &MaterialFile::grass);
  }
};

class RenderMedia {
 public:
  static std::filesystem::path Root();
  // A media folder of its own (tests); empty follows the data folder in use (DataPaths).
  static void SetRoot(std::filesystem::path root);

  // Null with `error` set when the path cannot be used. Material files with bad fields still
  // load (the bad fields keep their defaults) and their problems are logged with file and path.
  static std::shared_ptr<Mesh> LoadMesh(const std::string& path, std::string& error);
  static std::shared_ptr<Material> LoadMaterial(const std::string& path, std::string& error);
  static std::shared_ptr<Texture> LoadTexture(const std::string& path, std::string& error);
};

}  // namespace tw::engine
