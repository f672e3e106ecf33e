/*
 * Turns an OBJ model into one indexed Mesh. Parse and Load differ in where the text and the
 * material library come from; both have tinyobj split the faces into triangles and hand the reader
 * to Build. Build merges equal corners, mirrors X, groups the triangles by material and fills in
 * normals and bounds. On failure the result is null, with the reason in *error if one was given.
 */
#include "engine/render/ObjLoader.h"

#include <map>
#include <tuple>

#include <tiny_obj_loader.h>

namespace tw::engine {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::shared_ptr<Mesh> Build(const tinyobj::ObjReader& reader, const std::string& name, std::string* error) {
  const tinyobj::attrib_t& attrib = reader.GetAttrib();
  auto mesh = std::make_shared<Mesh>(name);
  // OBJ indexes position, texture coordinate and normal separately, a Mesh by one index, so each
  // distinct triple becomes a vertex: corners 5/1/1 and 5/2/1 share a position but make two
  // vertices.
  std::map<std::tuple<int, int, int>, uint32_t> seen;
  // Triangles grouped by material, in the order materials are first used.
  std::map<int, std::vector<uint32_t>> by_material;
  std::vector<int> material_order;
  // Cleared by the first corner without a usable normal; all normals are then recalculated at the
  // end, those read from the file included.
  bool has_normals = !attrib.normals.empty();

  for (const tinyobj::shape_t& shape : reader.GetShapes()) {
    const auto& idx = shape.mesh.indices;
    for (size_t f = 0; f + 2 < idx.size(); f += 3) {
      // -1 gathers triangles without a material into a group of their own.
      const int material = f / 3 < shape.mesh.material_ids.size() ? shape.mesh.material_ids[f / 3] : -1;
      if (!by_material.count(material)) material_order.push_back(material);
      std::vector<uint32_t>& out = by_material[material];
      uint32_t corner[3];
      for (int k = 0; k < 3; ++k) {
        const tinyobj::index_t& i = idx[f + static_cast<size_t>(k)];
        if (i.vertex_index < 0 || static_cast<size_t>(i.vertex_index) * 3 + 2 >= attrib.vertices.size()) {
          SetError(error, "face " + std::to_string(f / 3) + " uses a vertex that does not exist");
          return nullptr;
        }
        const auto key = std::make_tuple(i.vertex_index, i.normal_index, i.texcoord_index);
        auto [it, inserted] = seen.try_emplace(key, static_cast<uint32_t>(mesh->positions.size()));
        if (inserted) {
          const float* v = &attrib.vertices[static_cast<size_t>(i.vertex_index) * 3];
          mesh->positions.push_back({-v[0], v[1], v[2]});
          glm::vec3 n{0, 1, 0};
          if (i.normal_index >= 0 && static_cast<size_t>(i.normal_index) * 3 + 2 < attrib.normals.size()) {
            const float* nn = &attrib.normals[static_cast<size_t>(i.normal_index) * 3];
            n = glm::vec3(-nn[0], nn[1], nn[2]);
            const float len = glm::length(n);
            n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
          } else {
            has_normals = false;
          }
          mesh->normals.push_back(n);
          glm::vec2 uv{0, 0};
          if (i.texcoord_index >= 0 && static_cast<size_t>(i.texcoord_index) * 2 + 1 < attrib.texcoords.size())
            uv = {attrib.texcoords[static_cast<size_t>(i.texcoord_index) * 2],
                  attrib.texcoords[static_cast<size_t>(i.texcoord_index) * 2 + 1]};
          mesh->uvs.push_back(uv);
        }
        corner[k] = it->second;
      }
      // Flipping X mirrors the triangle, so its winding flips back with it.
      out.insert(out.end(), {corner[0], corner[2], corner[1]});
    }
  }
  for (int material : material_order) {
    const std::vector<uint32_t>& tris = by_material[material];
    // The range is recorded before the insert, while the size of indices is still this group's
    // start: groups of 6 and 9 indices give {0, 6} and {6, 9}.
    mesh->submeshes.push_back({static_cast<uint32_t>(mesh->indices.size()), static_cast<uint32_t>(tris.size())});
    mesh->indices.insert(mesh->indices.end(), tris.begin(), tris.end());
  }
  if (mesh->indices.empty()) {
    SetError(error, "no triangles");
    return nullptr;
  }
  // A single group spans all the indices, which is what GetSubMesh returns for an empty list.
  if (mesh->submeshes.size() == 1) mesh->submeshes.clear();
  if (!has_normals) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> ObjLoader::Parse(const std::string& text, const std::string& name, std::string* error,
                                       const std::string& materials) {
  tinyobj::ObjReader reader;
  tinyobj::ObjReaderConfig config;
  // Build takes the indices in threes and finds a triangle's material by f / 3, so polygons have
  // to be split first.
  config.triangulate = true;
  config.vertex_color = false;
  // Material libraries only name the submeshes; what they look like comes from the renderer's
  // material slots.
  if (!reader.ParseFromString(text, materials, config)) {
    SetError(error, reader.Error().empty() ? "not an OBJ file" : reader.Error());
    return nullptr;
  }
  return Build(reader, name, error);
}

std::shared_ptr<Mesh> ObjLoader::Load(const std::filesystem::path& path, std::string* error) {
  tinyobj::ObjReader reader;
  tinyobj::ObjReaderConfig config;
  config.triangulate = true;
  config.vertex_color = false;
  // Material libraries the model names are looked for in its own folder.
  config.mtl_search_path = path.parent_path().string();
  if (!reader.ParseFromFile(path.string(), config)) {
    SetError(error, path.string() + ": " + (reader.Error().empty() ? "not an OBJ file" : reader.Error()));
    return nullptr;
  }
  // Build knows only the mesh name, so its message is caught here and the path put in front.
  std::string why;
  auto mesh = Build(reader, path.stem().string(), &why);
  if (!mesh) SetError(error, path.string() + ": " + why);
  return mesh;
}

}  // namespace tw::engine
