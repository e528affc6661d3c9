#pragma once
// The ears of the scene (usually on the camera), and the engine-wide listener
// volume and pause reached through it.

#include "platform/core/Component.h"

namespace zd {

class Engine;

class AudioListener final : public Component {
    ZD_COMPONENT(AudioListener)
  public:
    static float volume(Engine& engine);
    static void SetVolume(Engine& engine, float volume);  // clamped to [0, 1]
    static bool pause(Engine& engine);
    static void SetPause(Engine& engine, bool paused);
};

}  // namespace zd
