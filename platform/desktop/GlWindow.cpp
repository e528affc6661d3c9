/*
 * Opens an SDL window, gives it an OpenGL context and presents its frames. The constructor does
 * not throw on an SDL failure: it stores a message and leaves the context null, which is what ok()
 * tests. The size and swap calls pass the window straight to SDL, so they belong after a
 * successful check.
 */
#include "platform/desktop/GlWindow.h"

#include <SDL2/SDL.h>
#include "platform/desktop/Gl.h"

namespace zd {

GlWindow::GlWindow(const std::string& title, int width, int height, bool vsync) {
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL reads these attributes when it creates the window and context, so they are set before
    // either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        // With no window there is nothing to attach a context to; both pointers stay null.
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("cannot create an OpenGL 3.3 core (WebGL 2) context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__
    // Epoxy reports major times ten plus minor, so 3.3 reads as 33. It asks the current context,
    // hence the MakeCurrent before it.
    if (epoxy_gl_version() < 33) {
        error_ = "the OpenGL context is older than 3.3";
        SDL_GL_DeleteContext(context_);
        // Null makes ok() false and keeps the destructor from deleting the context twice; the
        // window is left for the destructor.
        context_ = nullptr;
        return;
    }
#endif
    // Adaptive vsync first (late frames tear rather than halve the rate).
    vsync_ = vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // Without vsync the interval is set to 0 explicitly, as the driver's default may be to wait.
    if (!vsync) SDL_GL_SetSwapInterval(0);
}

GlWindow::~GlWindow() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
}

unsigned GlWindow::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

glm::ivec2 GlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 GlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void GlWindow::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
    // An offscreen surface's swap does not flush: without this the software
    // driver keeps every frame's buffers until something else does.
    glFlush();
}

}  // namespace zd
