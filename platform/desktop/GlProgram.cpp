/*
 * Turns a pair of GLSL sources into a linked program and wraps the calls that feed it uniforms.
 * Build compiles both stages through Compile, links them and keeps only the program name, which
 * the destructor deletes. A current GL context is needed throughout, the destructor included.
 */
#include "platform/desktop/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include "platform/desktop/Gl.h"

namespace zd {
namespace {

// Returns 0 on failure, with `error` naming the stage ahead of the driver's log.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    // GL joins the two strings in order; the version directive has to come first.
    const char* parts[2] = {kShaderPrefix, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The linked program no longer needs the shader objects. Deleting them before the status check
    // covers both outcomes; GL frees them once the program they are attached to goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(program_);
        // Zeroed so the destructor does not delete the name again.
        program_ = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}
int GlProgram::Uniform(const char* name) const {
    // Gives -1 for a name the linked program does not use; the glUniform calls ignore that
    // location.
    return glGetUniformLocation(program_, name);
}
// The Set overloads write to the program in use, so Use must come first.
void GlProgram::Set(int location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(int location, const glm::mat3& m) {
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(int location, const glm::vec4& v) {
    glUniform4fv(location, 1, glm::value_ptr(v));
}
void GlProgram::Set(int location, const glm::vec3& v) {
    glUniform3fv(location, 1, glm::value_ptr(v));
}
void GlProgram::Set(int location, float v) {
    glUniform1f(location, v);
}
void GlProgram::Set(int location, int v) {
    glUniform1i(location, v);
}

}  // namespace zd
