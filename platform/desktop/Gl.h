#pragma once
// The OpenGL API the front end draws with: OpenGL 3.3 core through epoxy's
// loader on the desktop, WebGL 2 (OpenGL ES 3.0) in the browser. Shaders are
// written once, in the subset both share; GlProgram puts the version line
// (kShaderPrefix) in front of each.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace zd {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderPrefix =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderPrefix = "#version 330 core\n";
#endif

}  // namespace zd
