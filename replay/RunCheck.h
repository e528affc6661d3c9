#pragma once
// The check a recording carries every second: the player's car's pose and
// the drive score, hashed. The car and the game are looked up again only
// when the ones held are gone (a scene change), so a check costs a hash.

#include "platform/core/Ref.h"
#include "replay/Recording.h"

class Manager_Game;

namespace zd {
class Engine;
class Node;
}  // namespace zd

class RunChecker {
  public:
    explicit RunChecker(zd::Engine& engine) : engine_(engine) {}

    // FNV-1a over the bytes of the car's position and rotation (the car
    // tagged "kocsi"; none: eight bytes of 0xff) and the score (0 without a
    // Manager_Game).
    RunCheck Now();

  private:
    zd::Engine& engine_;
    zd::Ref<zd::Node> car_;
    zd::Ref<Manager_Game> game_;
};

// "1a2b3c4d5e6f7a8b"
std::string HashText(std::uint64_t hash);
