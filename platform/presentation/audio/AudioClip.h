#pragma once
// A sound as the headless engine knows it: its name (the asset it comes
// from) and its length.

#include <string>

namespace zd {

struct AudioClip {
    std::string name;     // asset name, as in an AudioSource's clip setting
    float length = 0.0f;  // seconds; 0 for unknown (then it plays until stopped)
};

}  // namespace zd
