#pragma once
// A linked GLSL program. Shader sources carry no #version line: one is put
// in front at load for desktop GL 3.3 core or for GLES 3.0, so every shader
// keeps to the subset both understand.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace fo {

class GlProgram {
 public:
  // nullptr, with the compiler's log in `error`, when either stage fails.
  static std::unique_ptr<GlProgram> build(std::string_view name, std::string_view vertex,
                                          std::string_view fragment, bool gles, std::string& error);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const;
  int uniform(const char* name) const;  // -1 when the linker dropped it
  // Ties the uniform block `name` to buffer binding `point`; nothing when absent.
  void bindBlock(const char* name, unsigned point) const;
  void set(const char* name, float v) const;
  void set(const char* name, int v) const;
  void set(const char* name, Vec2 v) const;
  void set(const char* name, Vec3 v) const;
  void set(const char* name, Vec4 v) const;
  void set(const char* name, const Mat4& m) const;

 private:
  explicit GlProgram(unsigned id) : id_(id) {}
  unsigned id_;
};

}  // namespace fo
