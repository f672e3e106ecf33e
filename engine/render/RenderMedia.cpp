/*
 * Turns the paths written in data into meshes, materials and textures. A static initialiser hands
 * the three loaders to MediaLibrary before main code asks for media. Each loader recognises its
 * special names first, if it has any, and only then goes to a file through Resolve(), which
 * honours the root set by SetRoot(). A null result comes with a reason in `error`.
 */
#include "engine/render/RenderMedia.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <spdlog/spdlog.h>

#include "engine/assets/DataPaths.h"
#include "engine/assets/JsonFile.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Primitives.h"

namespace tw::engine {
namespace {

// Set by tests that keep media of their own; otherwise the media of the data folder in use.
std::optional<std::filesystem::path>& MediaRoot() {
  // Constructed on first use, so it is ready even for a caller that runs during static
  // initialisation.
  static std::optional<std::filesystem::path> root;
  return root;
}

std::filesystem::path Resolve(const std::string& path) {
  std::filesystem::path file(path);
  // Absolute paths bypass the media root altogether.
  if (!file.is_relative()) return file;
  return MediaRoot() ? *MediaRoot() / file : DataPaths::ResolveMedia(path);
}

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // plain char can give for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Extension(const std::string& path) { return Lower(std::filesystem::path(path).extension().string()); }

// Exists for its side effect; the bool only gives the lambda a variable to initialise.
const bool kRegistered = [] {
  MediaLibrary::SetLoader<Mesh>(RenderMedia::LoadMesh);
  MediaLibrary::SetLoader<Material>(RenderMedia::LoadMaterial);
  MediaLibrary::SetLoader<Texture>(RenderMedia::LoadTexture);
  return true;
}();

}  // namespace

std::filesystem::path RenderMedia::Root() { return MediaRoot() ? *MediaRoot() : DataPaths::MediaFolder(); }
void RenderMedia::SetRoot(std::filesystem::path root) {
  if (root.empty())
    MediaRoot().reset();
  else
    MediaRoot() = std::move(root);
}

std::shared_ptr<Mesh> RenderMedia::LoadMesh(const std::string& path, std::string& error) {
  const std::string lower = Lower(path);
  for (int i = 0; i <= static_cast<int>(PrimitiveType::Quad); ++i) {
    const auto type = static_cast<PrimitiveType>(i);
    // Both sides are lowered, so "Cube" and "cube" work alike. Make() gives the caller a mesh of
    // its own, without coarser levels, rather than the immutable one from Shared().
    if (lower == Lower(std::string(Primitives::Name(type)))) return std::make_shared<Mesh>(Primitives::Make(type));
  }
  if (Extension(path) != ".obj") {
    error = "not a built-in mesh (cube, sphere, cylinder, capsule, cone, plane, quad) nor an .obj file";
    return nullptr;
  }
  auto mesh = ObjLoader::Load(Resolve(path), &error);
  // Named by the path as data wrote it, not by the resolved file.
  if (mesh) mesh->name = path;
  return mesh;
}

std::shared_ptr<Material> RenderMedia::LoadMaterial(const std::string& path, std::string& error) {
  auto material = std::make_shared<Material>();
  material->name = path;
  if (path == "default") {
    material->color = {0.7f, 0.7f, 0.7f, 1.0f};
    return material;
  }
  if (path.rfind("color:", 0) == 0) {
    // The colour goes through the same codec as colours in files, so both accept the same
    // notation. substr(6) drops "color:", leaving for example "#FF000080".
    ReadContext ctx;
    std::vector<DataError> errors;
    ctx.errors = &errors;
    Color c;
    FieldCodec<Color>::Read(Json(path.substr(6)), c, ctx);
    if (!errors.empty()) {
      error = errors.front().reason;
      return nullptr;
    }
    material->color = c.vec();
    // Only an alpha below 1 turns on blending; an opaque colour keeps the material's default blend
    // mode.
    if (c.a < 1.0f) material->blend = BlendMode::Fade;
    return material;
  }
  if (Extension(path) != ".json") {
    error = "a material is \"color:#RRGGBB\", \"default\" or a .json file";
    return nullptr;
  }
  std::vector<DataError> errors;
  std::optional<Json> json = JsonFile::Read(Resolve(path), path, errors);
  if (!json) {
    error = errors.empty() ? "cannot read" : errors.front().ToString();
    return nullptr;
  }
  ReadContext ctx;
  ctx.file = path;
  ctx.errors = &errors;
  MaterialFile file;
  // Valid JSON may still be a list or a number, which has no fields to read.
  if (!json->is_object()) {
    error = "a material file holds one JSON object";
    return nullptr;
  }
  ReadFields(*json, &file, FieldCodec<MaterialFile>::Fields(), ctx);
  // From here on errors no longer fail the load: they are logged, and the material is built from
  // whatever fields were read.
  for (const DataError& e : errors) spdlog::error("{}", e.ToString());

  material->color = file.color.vec();
  material->texture = file.texture.ptr;
  material->blend = file.blend;
  material->render_queue = file.render_queue;
  material->alpha_cutoff = file.alpha_cutoff;
  material->unlit = file.unlit;
  material->double_sided = file.double_sided;
  material->outline = file.outline;
  material->outline_width = file.outline_width;
  material->uv_scale = file.uv_scale;
  material->uv_offset = file.uv_offset;
  material->keywords = file.keywords;
  material->shader = file.shader;
  material->grass = file.grass;
  return material;
}

std::shared_ptr<Texture> RenderMedia::LoadTexture(const std::string& path, std::string& error) {
  // Image::Load receives `error` directly, so its reason reaches the caller unchanged.
  std::optional<Image> image = Image::Load(Resolve(path), &error);
  if (!image) return nullptr;
  return Texture::FromImage(*image, path);
}

}  // namespace tw::engine
