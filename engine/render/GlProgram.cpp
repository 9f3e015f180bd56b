/*
 * Compiles two shaders and links them into a program that the caller then owns, deleting on each
 * failure path what was made so far. A GL context must be current.
 */
#include "engine/render/GlProgram.h"

#include <GLES3/gl3.h>

namespace engine {
namespace {

GLuint CompileShader(GLenum type, const char* source, std::string_view what, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != 0) return shader;
  // A longer log is cut to 1023 characters and its ending zero.
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string(what) + ": a shader does not compile: " + log;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource, std::string_view what,
                       std::string& error) {
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, what, error);
  // The fragment shader is tried only after the vertex shader compiles, so `error` keeps the first
  // failure.
  const GLuint fs = vs != 0 ? CompileShader(GL_FRAGMENT_SHADER, fragmentSource, what, error) : 0;
  if (fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion and frees it with the program, so this is right
  // whether or not the link worked.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != 0) return program;
  char log[1024] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  error = std::string(what) + ": the shaders do not link: " + log;
  glDeleteProgram(program);
  return 0;
}

}  // namespace engine
