#pragma once
// A linked GLSL program with its uniforms looked up once.

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zd {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false and `error` holds the log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    unsigned id() const { return program_; }
    int Uniform(const char* name) const;

    static void Set(int location, const glm::mat4& m);
    static void Set(int location, const glm::mat3& m);
    static void Set(int location, const glm::vec4& v);
    static void Set(int location, const glm::vec3& v);
    static void Set(int location, float v);
    static void Set(int location, int v);

  private:
    unsigned program_ = 0;
};

}  // namespace zd
