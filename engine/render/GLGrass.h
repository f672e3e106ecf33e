#pragma once
// The grass program of the OpenGL backend: draws a mesh with a Grass material as a tuft of
// blades on every vertex. It lights like the lit program (the same fragment stage), so the
// renderer gives both the frame's light alike.
#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramVariants.h"
#include "engine/render/GLShaders.h"

namespace tw::engine {

class Mesh;
struct GrassLook;

class GLGrass {
 public:
  GLGrass() = default;
  ~GLGrass();
  GLGrass(const GLGrass&) = delete;
  GLGrass& operator=(const GLGrass&) = delete;

  bool Build(std::string* error);
  // The program of a lighting variant, or null when it does not build; SetLook and Draw use
  // the one picked last.
  GLProgram* Program(glsl::LitVariant v) {
    current_ = programs_.Get(v);
    return current_;
  }
  // Sets the look of the blades; the program must be in use.
  void SetLook(const GrassLook& look);
  // One patch: the tufts on every `step`-th vertex of `ground`, placed by `world`.
  void Draw(const Mesh& ground, const glm::mat4& world, int step, uint64_t frame);
  // Frees the blades of grounds not drawn for `max_age` frames.
  void Evict(uint64_t frame, uint64_t max_age);

 private:
  // Every blade corner of a ground written out once, the tufts a `step` keeps first: a
  // software renderer runs an instanced draw's vertex work once per instance, and a tuft is
  // nine vertices.
  struct Blades {
    unsigned vao = 0, vbo = 0;
    uint64_t revision = 0;
    size_t vertex_count = 0;  // of the ground
    int step = 0;
    uint64_t last_used = 0;
  };
  void Fill(const Mesh& ground, int step, Blades& b);
  static void Free(Blades& b);

  GLProgramVariants programs_{"grass", glsl::kGrassVertex, glsl::kGrassFragment};
  GLProgram* current_ = nullptr;
  std::unordered_map<uint64_t, Blades> blades_;  // by the ground mesh's id
};

}  // namespace tw::engine
