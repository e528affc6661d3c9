/*
 * Converts graph answer texts into profiles, score rows and permission names, keeping no state
 * between calls. The single profile and the friend list share one reader, so both treat missing
 * names alike.
 */
#include "social/FacebookParsers.h"

#include "platform/json/JsonNode.h"

namespace Facebook {

namespace {

Profile ProfileFrom(const zd::JsonNode& node) {
    Profile p;
    p.id = node["id"].Value();
    p.firstName = node["first_name"].Value();
    p.lastName = node["last_name"].Value();
    return p;
}

}  // namespace

Profile DeserializeProfile(std::string_view text) {
    return ProfileFrom(zd::JsonNode::Parse(text));
}

std::vector<Profile> DeserializeFriendProfiles(std::string_view text) {
    zd::JsonNode data = zd::JsonNode::Parse(text)["friends"]["data"];
    std::vector<Profile> friends;
    // Count is used only when the node is an array; anything else gives zero rounds and an empty
    // list.
    friends.reserve(data.IsArray() ? data.Count() : 0);
    for (std::size_t i = 0; i < (data.IsArray() ? data.Count() : 0); ++i)
        friends.push_back(ProfileFrom(data.At(i)));
    return friends;
}

std::vector<LeaderboardEntry> DeserializeScores(std::string_view text, std::string_view currentUserId) {
    zd::JsonNode data = zd::JsonNode::Parse(text)["data"];
    std::vector<LeaderboardEntry> entries;
    std::size_t count = data.IsArray() ? data.Count() : 0;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        zd::JsonNode element = data.At(i);
        LeaderboardEntry e;
        // The user's fields are nested and the score sits beside them:
        // {"user":{"id":"7"},"score":500} gives id 7, an empty name and score 500. With 7 as the
        // current user, the id then becomes "me".
        e.id = element["user"]["id"].Value();
        e.name = element["user"]["name"].Value();
        e.score = element["score"].AsInt();
        // An entry without an id is nobody's, not the player's, even when
        // the player's id is not known.
        if (!e.id.empty() && e.id == currentUserId) e.id = "me";
        entries.push_back(std::move(e));
    }
    return entries;
}

std::vector<std::string> DeserializePermissions(std::string_view text) {
    zd::JsonNode data = zd::JsonNode::Parse(text)["data"];
    std::vector<std::string> names;
    std::size_t count = data.IsArray() ? data.Count() : 0;
    // The keys are collected, not their values: {"permission":"email","status":"granted"} adds
    // "permission" and "status". Names repeated by later elements are kept.
    for (std::size_t i = 0; i < count; ++i)
        for (std::string& key : data.At(i).Keys()) names.push_back(std::move(key));
    return names;
}

}  // namespace Facebook
