#pragma once
// A sound player on a node. Playback time runs in real time (sound is not
// slowed by the time scale) times the pitch, and stops while the listener is
// paused; a clip of known length stops at its end unless it loops. Disabling
// the source stops it; enabling it plays its clip when playOnCreate is set.

#include "platform/core/Behaviour.h"
#include "platform/presentation/audio/AudioClip.h"

namespace zd {

class AudioSource final : public Behaviour {
    ZD_COMPONENT(AudioSource)
  public:
    AssetRef clip;                     // the clip Play plays
    float volume = 1.0f;               // [0, 1], default 1
    float pitch = 1.0f;                // playback rate, default 1
    bool loop = false;                 // start over at the clip's end
    bool playOnCreate = true;          // play whenever enabled
    bool mute = false;                 // silent, but time still runs
    bool ignoreListenerPause = false;  // keep playing while the listener is paused

    // From the start; does nothing without a clip.
    void Play();
    // Keeps the time; UnPause (or Play) goes on from it.
    void Pause();
    void UnPause();
    void Stop();
    // Plays the clip once over whatever is playing; not reflected in isPlaying.
    void PlayOneShot(const AssetRef& oneShot, float volumeScale = 1.0f);
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds < 0.0f ? 0.0f : seconds; }
    // What is heard: volume x the listener's volume, 0 when muted.
    float effectiveVolume() const;
    // The clip's length if known, else 0.
    float clipLength() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Visit(Fields& f) override;

  private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
};

}  // namespace zd
