#pragma once
// Wavefront OBJ models, for shapes the primitives cannot make. Modelling tools write OBJ in
// right-handed coordinates; like most engines we flip X on the way in, so a model looks the
// same here as in the tool. Each OBJ material becomes a submesh, in first-use order.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace tw::engine {

class ObjLoader {
 public:
  // Null with *error set when the file cannot be read or holds no triangles.
  static std::shared_ptr<Mesh> Load(const std::filesystem::path& path, std::string* error);
  // `materials` is the text of the model's material library, which names its submeshes.
  static std::shared_ptr<Mesh> Parse(const std::string& text, const std::string& name, std::string* error,
                                     const std::string& materials = "");
};

}  // namespace tw::engine
