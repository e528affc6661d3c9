#pragma once
// A test that plays the scene files as a player meets them: nodes by their
// path from a scene root, and clicks, taps and drags through the UI event
// system at the controls' places on the screen, so that a control covered
// by another element, or bound to the wrong receiver, fails as it would for
// the player. A fixture derives from it and makes `engine` (and sets `log`).

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/presentation/ui/RectTransform.h"
#include "platform/services/Log.h"

namespace zd::test {

class SceneFileFixture : public ::testing::Test {
  protected:
    CapturedLog* log = nullptr;
    std::unique_ptr<Engine> engine;

    std::string Logged() const {
        std::string out;
        for (const auto& e : log->Entries()) out += e.text + "\n";
        return out;
    }
    // Errors and warnings logged so far.
    std::size_t Problems() const { return log->CountAt(LogLevel::Error) + log->CountAt(LogLevel::Warning); }

    void Load(std::string_view scene) { ASSERT_TRUE(engine->LoadSceneNow(scene)) << Logged(); }
    std::string Scene() const { return engine->activeScene().name; }
    void Seconds(double s) { engine->RunFrames(static_cast<int>(std::lround(s * 60.0))); }

    // A node of the active scene by its path from a root, shown or hidden.
    Node* At(std::string_view path) const {
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (Node* root : engine->activeScene().roots) {
            if (root->destroyed() || root->name != first) continue;
            return slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
        }
        return nullptr;
    }
    bool Shown(std::string_view path) const {
        const Node* n = At(path);
        return n && n->activeInHierarchy();
    }
    template <class T>
    T* Get(std::string_view path) const {
        Node* n = At(path);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // The node's rectangle on the screen (pixels, origin bottom-left); empty without one.
    Rect ScreenRect(std::string_view path) const {
        const auto* rt = Get<RectTransform>(path);
        return rt ? rt->screenRect() : Rect{};
    }

    // Presses and releases the pointer at a screen point; the click lands in the second frame.
    void Tap(glm::vec2 point) {
        engine->input().SetMouse(point, true);
        engine->Tick();
        engine->input().SetMouse(point, false);
        engine->Tick();
    }
    // The same over the node's rectangle, at `where` (fractions of its width and height).
    void Click(std::string_view path, glm::vec2 where = {0.5f, 0.5f}) {
        Node* n = At(path);
        ASSERT_NE(n, nullptr) << path;
        ASSERT_TRUE(n->activeInHierarchy()) << path << " is hidden";
        const Rect r = n->GetComponent<RectTransform>()->screenRect();
        Tap({r.x + r.width * where.x, r.y + r.height * where.y});
    }
    // Holds the pointer down at `from`, moves it by `by` pixels over five frames, and lets go.
    void Drag(glm::vec2 from, glm::vec2 by) {
        engine->input().SetMouse(from, true);
        engine->Tick();
        for (int i = 1; i <= 5; ++i) {
            engine->input().SetMouse(from + by * (static_cast<float>(i) / 5.0f), true);
            engine->Tick();
        }
        engine->input().SetMouse(from + by, false);
        engine->Tick();
    }
};

}  // namespace zd::test
