#pragma once

#include <string>
#include <utility>

#include "social/Texture.h"

namespace Facebook {

// One row of the application's score list.
class LeaderboardEntry {
  public:
    int RankLoc = 0;   // row position, given by the screens that list entries
    std::string id;    // the user's id; "me" for the logged-in user
    std::string name;  // display name
    int score = 0;
    Texture picture;  // filled by the screens when the picture arrives

    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    int Score() const { return score; }
    void SetScore(int value) { score = value; }
    const Texture& Picture() const { return picture; }
    void SetPicture(Texture value) { picture = std::move(value); }
};

}  // namespace Facebook
