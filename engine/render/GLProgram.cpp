/*
 * Compiles a vertex and a fragment shader, links them and sets uniforms by name. Build must
 * succeed first, and Use must come before Set, because glUniform calls write to the program in
 * use. Each Set goes through Location, which asks the driver for a name once and then answers from
 * its map.
 */
#include "engine/render/GLProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace tw::engine {
namespace {

// Returns the shader name, or 0 after deleting the failed shader; GL never gives 0 to a real one.
// The caller owns the result.
unsigned Compile(GLenum stage, const char* source, const char* name, std::string* error) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[4096] = {};
    // The log is cut to the buffer, terminator included.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error)
      *error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLProgram::~GLProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GLProgram::Build(const char* name, const char* vertex_source, const char* fragment_source, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex_source, name, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_source, name, error);
  if (!fs) {
    // The vertex stage compiled already and would leak on this early return.
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here; GL frees them when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    if (error) *error = std::string(name) + " program: " + log;
    glDeleteProgram(program_);
    // Id() then reads 0, which GLProgramVariants::Get takes as not built, and the destructor has
    // nothing to delete.
    program_ = 0;
    return false;
  }
  return true;
}

void GLProgram::Use() const { glUseProgram(program_); }

int GLProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const int loc = glGetUniformLocation(program_, uniform);
  // A name the linker dropped gives -1, which is cached too; glUniform calls silently ignore that
  // location.
  locations_.emplace(uniform, loc);
  return loc;
}

void GLProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GLProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GLProgram::Set(const char* u, const glm::vec2& v) { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void GLProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void GLProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void GLProgram::Set(const char* u, const glm::vec3* v, int count) { glUniform3fv(Location(u), count, glm::value_ptr(*v)); }
void GLProgram::Set(const char* u, const glm::vec4* v, int count) { glUniform4fv(Location(u), count, glm::value_ptr(*v)); }
void GLProgram::Set(const char* u, const glm::mat4& v) {
  // No transpose: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace tw::engine
