/*
 * Compiles a vertex and a fragment shader, links them into a program and sets its uniforms by
 * name. build runs the stages in order and stops at the first failure, deleting the GL objects
 * made so far and leaving the log in `error`. The set overloads write to whichever program is
 * current, so use() has to come first; bindBlock names its program and needs no such call.
 */
#include "platform/render/gl_program.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace fo {
namespace {
constexpr std::string_view kDesktopHeader = "#version 330 core\n";
// GLES wants the float precision stated; highp is there on every GLES 3 GPU.
constexpr std::string_view kGlesHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

std::string infoLog(GLuint id, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
  // The extra zero byte keeps the buffer valid and terminated even when GL reports a log length of
  // 0.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  program ? glGetProgramInfoLog(id, length, nullptr, text.data())
          : glGetShaderInfoLog(id, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum stage, std::string_view body, bool gles, std::string& error) {
  // The header goes first because GLSL allows nothing but blanks and comments before #version.
  const std::string source = std::string(gles ? kGlesHeader : kDesktopHeader) + std::string(body);
  const char* text = source.c_str();
  const GLuint id = glCreateShader(stage);
  glShaderSource(id, 1, &text, nullptr);
  glCompileShader(id);
  GLint ok = 0;
  glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(id, false);
    glDeleteShader(id);
    return 0;
  }
  return id;
}
}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(std::string_view name, std::string_view vertex,
                                            std::string_view fragment, bool gles, std::string& error) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex, gles, error);
  // A failed vertex stage skips the fragment stage, so `error` keeps the vertex log and fs is 0 in
  // both failure cases.
  const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, gles, error) : 0;
  if (!fs) {
    if (vs) glDeleteShader(vs);
    error = std::string(name) + " " + error;
    return nullptr;
  }
  const GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // An attached shader outlives its delete, compiled code and all: the
  // program needs neither stage once linked.
  glDetachShader(id, vs);
  glDetachShader(id, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    // The log has to be read before the program is deleted.
    error = std::string(name) + " link: " + infoLog(id, true);
    glDeleteProgram(id);
    return nullptr;
  }
  return std::unique_ptr<GlProgram>(new GlProgram(id));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::use() const { glUseProgram(id_); }
int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }
void GlProgram::bindBlock(const char* name, unsigned point) const {
  const GLuint block = glGetUniformBlockIndex(id_, name);
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(id_, block, point);
}
// The location is looked up by name on each call. A uniform the linker dropped gives -1, which GL
// silently ignores, so shaders may leave out uniforms the caller sets.
void GlProgram::set(const char* name, float v) const { glUniform1f(uniform(name), v); }
void GlProgram::set(const char* name, int v) const { glUniform1i(uniform(name), v); }
void GlProgram::set(const char* name, Vec2 v) const { glUniform2fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, Vec3 v) const { glUniform3fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, Vec4 v) const { glUniform4fv(uniform(name), 1, glm::value_ptr(v)); }
void GlProgram::set(const char* name, const Mat4& m) const {
  // No transpose: glm stores matrices column by column, as GL expects.
  glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace fo
