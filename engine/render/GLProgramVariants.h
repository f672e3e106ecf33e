#pragma once
// One GLSL program in all its lighting variants (glsl::LitVariant), each compiled the first
// time it is drawn with: a frame uses a few of them, and a software renderer compiles each
// again for its own state anyway.
#include <array>
#include <string>

#include "engine/render/GLProgram.h"
#include "engine/render/GLShaders.h"

namespace tw::engine {

class GLProgramVariants {
 public:
  GLProgramVariants(const char* name, const char* vertex_source, const char* fragment_source)
      : name_(name), vertex_(vertex_source), fragment_(fragment_source) {}

  // The variant's program, or null when it does not build (logged once per variant).
  GLProgram* Get(glsl::LitVariant v);
  // Builds the plain variant and the one with every feature (between them each side of every
  // switch); false (and *error the compiler's log) when one does not build.
  bool Check(std::string* error);

 private:
  bool Build(int index, std::string* error);

  const char* name_;
  const char* vertex_;
  const char* fragment_;
  std::array<GLProgram, glsl::LitVariant::kCount> programs_;
  std::array<bool, glsl::LitVariant::kCount> tried_{};
};

}  // namespace tw::engine
