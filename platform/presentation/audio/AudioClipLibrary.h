#pragma once
// The clips whose lengths are known, by asset name: a front end registers
// what it loads, tests register what they need. A clip that is not here
// plays until it is stopped.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/EngineExtension.h"
#include "platform/presentation/audio/AudioClip.h"

namespace zd {

class Engine;

class AudioClipLibrary final : public EngineExtension {
  public:
    explicit AudioClipLibrary(Engine&) {}

    // Adds the clip, or replaces the one of the same name.
    void Register(const AudioClip& clip) { clips_[clip.name] = clip; }
    // Null when unknown; pointers stay valid until the clip is replaced.
    const AudioClip* Find(std::string_view name) const {
        const auto it = clips_.find(name);
        return it == clips_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace zd
