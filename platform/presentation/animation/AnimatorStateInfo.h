#pragma once
// What an Animator reports about a state it is playing.

#include <string_view>

namespace zd {

struct AnimatorStateInfo {
    int fullPathHash = 0;         // hash of "Base Layer.<name>"; 0 for no state
    int shortNameHash = 0;        // hash of "<name>"
    int nameHash = 0;             // the same as fullPathHash
    float normalizedTime = 0.0f;  // whole part: completed loops; fraction: progress in the current one
    float length = 0.0f;          // seconds of one pass at the state's speed
    float speed = 0.0f;           // the state's playback rate
    bool loop = false;            // the state's motion loops

    // True for the state's short name or its full path.
    bool IsName(std::string_view name) const;
};

}  // namespace zd
