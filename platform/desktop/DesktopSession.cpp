/*
 * Ties SDL, the window, the renderer, input and sound to one engine and advances them a frame at a
 * time. The constructor builds them in order of dependence and stops at the first fatal failure,
 * leaving ok() false and the reason in error(). Frame and the methods after it need ok() to be
 * true, since they use the window, renderer and input without checking them. Pixels are read
 * between Frame and Present, which swaps the buffers.
 */
#include "platform/desktop/DesktopSession.h"

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/desktop/AssetPaths.h"
#include "platform/desktop/AudioPlayer.h"
#include "platform/desktop/DesktopRenderer.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/GuiRenderer.h"
#include "platform/desktop/StbImage.h"
#include "platform/desktop/WatchControl.h"
#include "platform/presentation/gui/Gui.h"

namespace zd {

DesktopSession::DesktopSession(Engine& engine, const DesktopOptions& options)
    : engine_(engine), options_(options), pacer_(options.maxFramesPerSecond) {
    // SDL picks its video driver inside SDL_Init, so the hint must be set first; the override
    // priority also beats the environment variable of that name.
    if (options_.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start SDL video: ") + SDL_GetError();
        return;
    }
    // Set as soon as SDL runs, so the destructor shuts it down even when a later step here fails.
    sdlStarted_ = true;
    window_ = std::make_unique<GlWindow>(options_.title, options_.width, options_.height, options_.vsync);
    if (!window_->ok()) {
        error_ = window_->error();
        return;
    }
    const std::filesystem::path assets = ResolveAssetsFolder(options_.assetsFolder);
    renderer_ = std::make_unique<DesktopRenderer>(
        assets, options_.fontFile.empty() ? kDefaultFontFile : options_.fontFile, engine_.log());
    if (!renderer_->Init(error_)) return;
    renderer_->gui().Attach(engine_.Get<Gui>());

    input_ = std::make_unique<InputMapper>(engine_);
    input_->SetWindowId(window_->id());
    UpdateViewSize();

    // Sound is optional: a player that cannot open only logs a warning, and the session still
    // becomes ok.
    if (options_.audio) {
        audio_ = std::make_unique<AudioPlayer>(engine_, assets);
        if (audio_->ok())
            audio_->Preload();
        else
            engine_.log().Warning(audio_->error() + "; playing without sound");
    }
    if (options_.realTime) engine_.SetClock(std::make_unique<RealClock>());
    // Taken after the slow setup, so that the first frame's delta leaves out the loading time.
    lastCounter_ = SDL_GetPerformanceCounter();
    ok_ = true;
}

DesktopSession::~DesktopSession() {
    if (renderer_)
        if (Gui* gui = engine_.Find<Gui>()) renderer_->gui().Detach(*gui);
    audio_.reset();
    // The renderer deletes GL objects, which needs the context, so it goes before the window; SDL
    // itself goes after both.
    renderer_.reset();
    window_.reset();
    if (sdlStarted_) SDL_Quit();
}

void DesktopSession::UpdateViewSize() {
    // Both sizes are passed because on a high-density display the drawable can have more pixels
    // than the window has mouse units.
    input_->SetViewSize(window_->drawableSize(), window_->windowSize());
}

void DesktopSession::Resize(int width, int height) {
    window_->SetSize(width, height);
    UpdateViewSize();
}

void DesktopSession::Frame() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float realDelta = static_cast<float>(static_cast<double>(now - lastCounter_) /
                                               static_cast<double>(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;

    input_->BeginEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // A size change is noted without consuming the event. The watch control is asked next,
        // then the overlays, and an event either of them takes does not reach the game's input.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
            UpdateViewSize();
        if (options_.watch && options_.watch->TakeEvent(e)) continue;
        if (renderer_->overlays().Handle(engine_, *input_, e)) continue;
        input_->Handle(e);
    }
    input_->EndEvents(realDelta);

    const bool paused = input_->paused() && !engine_.application().runInBackground;
    if (paused != paused_) {
        paused_ = paused;
        if (audio_) audio_->SetSuspended(paused);
        // Coming back, the first frame should not count the time spent away.
        if (!paused && options_.realTime) engine_.SetClock(std::make_unique<RealClock>());
    }
    // A watched run may hold its frames (the sound waits with them) or run several.
    const int engineFrames = paused_ ? 0 : options_.watch ? options_.watch->EngineFrames() : 1;
    if (options_.watch && audio_ && (engineFrames == 0) != watchHeld_)
        audio_->SetSuspended(engineFrames == 0);
    watchHeld_ = engineFrames == 0;
    // With no engine frames the current state is still drawn; with three, the engine ticks three
    // times for one audio sync and one picture.
    if (engineFrames > 0) {
        for (int i = 0; i < engineFrames; ++i) engine_.Tick();
        if (audio_) audio_->Sync();
        renderer_->overlays().Update(engine_);
    }
    renderer_->DrawFrame(engine_, window_->drawableSize(), paused_);
    ++frames_;
}

void DesktopSession::Present() {
    window_->Swap();
    pacer_.EndFrame();
}

bool DesktopSession::quitRequested() const {
    return input_->quitRequested() || engine_.application().quitRequested;
}

glm::ivec2 DesktopSession::screenSize() const {
    return window_->drawableSize();
}

void DesktopSession::ReadPixels(std::vector<Color32>& pixels) const {
    renderer_->ReadPixels(screenSize(), pixels);
}

Color32 DesktopSession::Pixel(int x, int y) const {
    Color32 c;
    glm::ivec2 size = screenSize();
    // A point outside the frame gives a default colour instead of reading past the buffer.
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return c;
    std::vector<Color32> pixels;
    ReadPixels(pixels);
    // Row 0 is the bottom one: (3, 2) in a frame 1280 wide is element 2 * 1280 + 3 = 2563.
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                  static_cast<std::size_t>(x)];
}

bool DesktopSession::SaveScreenshot(const std::filesystem::path& file) const {
    std::vector<Color32> pixels;
    ReadPixels(pixels);
    // The window's alpha is whatever blending left; a screenshot is opaque.
    for (Color32& c : pixels) c.a = 255;
    const glm::ivec2 size = screenSize();
    return WritePngBottomUp(file, size.x, size.y, pixels);
}

}  // namespace zd
