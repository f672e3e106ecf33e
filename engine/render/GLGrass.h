#pragma once
// The grass program of the OpenGL backend: draws a mesh with a Grass material as one instanced
// call, a tuft of blades on every vertex. It lights like the lit program (the same fragment
// stage), so the renderer gives both the frame's light alike.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/GLProgram.h"

namespace tw::engine {

struct GLMesh;
struct GrassLook;

class GLGrass {
 public:
  GLGrass() = default;
  ~GLGrass();
  GLGrass(const GLGrass&) = delete;
  GLGrass& operator=(const GLGrass&) = delete;

  bool Build(std::string* error);
  // The full or the cheap lighting (RendererSettings::cheap_lighting); SetLook and Draw use
  // the one picked last.
  GLProgram& Program(bool cheap) {
    current_ = cheap ? &cheap_program_ : &program_;
    return *current_;
  }
  // Sets the look of the blades; the program must be in use.
  void SetLook(const GrassLook& look);
  // One patch: the tufts on every `step`-th vertex of `ground`, placed by `world`.
  void Draw(const GLMesh& ground, const glm::mat4& world, int step = 1);

 private:
  GLProgram program_, cheap_program_;
  GLProgram* current_ = &program_;
  unsigned vao_ = 0;
  unsigned blade_vbo_ = 0;
};

}  // namespace tw::engine
