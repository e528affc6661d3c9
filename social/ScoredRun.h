#pragma once
// What the social screens read of the drive game controller whose run they
// show or share: the run's score, the score text the game shows, the
// player's own score on the social network and the player's names.
// Manager_Game (drive) implements it; the screens hold it in their settings
// or find it in the scene, so this library does not depend on the drive mode.

#include <string>

#include "platform/core/Behaviour.h"

class ScoredRun : public zd::Behaviour {
  public:
    virtual int RunScore() const = 0;
    // The text of the in-run score display, or RunScore in decimal without one.
    virtual std::string RunScoreText() const = 0;
    // The player's own score on the social network; 0 until it is known.
    virtual int SocialScore() const = 0;
    // First and last name: placeholders until the player logs in.
    virtual const std::string& FirstName() const = 0;
    virtual const std::string& LastName() const = 0;
};
