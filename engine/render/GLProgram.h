#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace tw::engine {

class GLProgram {
 public:
  GLProgram() = default;
  ~GLProgram();
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;

  // False (and *error holds the compiler's log) when a stage does not compile or link.
  bool Build(const char* name, const char* vertex_source, const char* fragment_source, std::string* error);
  void Use() const;
  unsigned Id() const { return program_; }

  int Location(const char* uniform);
  void Set(const char* uniform, int v);
  void Set(const char* uniform, float v);
  void Set(const char* uniform, const glm::vec2& v);
  void Set(const char* uniform, const glm::vec3& v);
  void Set(const char* uniform, const glm::vec4& v);
  void Set(const char* uniform, const glm::mat4& v);
  // Arrays: name the first element ("u_lights[0]").
  void Set(const char* uniform, const glm::vec3* v, int count);
  void Set(const char* uniform, const glm::vec4* v, int count);

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace tw::engine
