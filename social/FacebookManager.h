#pragma once
// The game's one gateway to the social network: asynchronous operations over
// the engine's SocialNetwork, the graph answers read into the game's records,
// a cache of users' pictures, and the game's invite and share texts.
//
// One manager per engine, made on first use of Instance and kept until the
// engine goes, so it outlives every scene (the picture cache lasts the run).
//
// Every request returns at once; its success or error callback runs later on
// the main thread at a frame start (or at once, for a picture already cached
// or a request refused before it is sent). A callback that touches a
// behaviour must hold a zd::Ref to it and check it: the scene may have ended
// by the time the answer comes.
//
//   auto& fb = FacebookManager::Instance(engine());
//   if (fb.LoggedIn())
//       fb.RequestScores([self = zd::Ref<Manager_Game>(this)](std::vector<Facebook::LeaderboardEntry> list) {
//           if (self) self->OnScores(std::move(list));
//       }, [](std::string) {});

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineExtension.h"
#include "social/Callback.h"
#include "social/LeaderboardEntry.h"
#include "social/Profile.h"
#include "social/Texture.h"

namespace zd {
class Engine;
class SocialNetwork;
}  // namespace zd

class FacebookManager final : public zd::EngineExtension {
  public:
    // The game's page and icon shown by the share dialog. Only absolute
    // http(s) URLs are taken (SetShareLinks refuses others).
    struct ShareLinks {
        std::string link = "https://zendrift.example/play";             // the game's social page
        std::string picture = "https://zendrift.example/icon-512.png";  // the game's icon image
    };

    // The invite texts and login permissions the game's screens use.
    static constexpr std::string_view kInviteMessage = "Try to chase me down now! Download free!";
    static constexpr std::string_view kInviteTitle = "Select friends to invite.";
    static constexpr std::string_view kLoginPermissions = "public_profile,user_friends,publish_actions";

    explicit FacebookManager(zd::Engine& engine);

    // The engine's manager, made (with an empty picture cache) on first use.
    static FacebookManager& Instance(zd::Engine& engine);

    bool InitCalled() const { return mInitCalled; }
    bool LoggedIn() const;
    std::string UserID() const;
    // True for the logged-in user's entry: the id "me" (as score lists name
    // it) or the user id itself. Use it to find the player's own row.
    bool IsCurrentUser(std::string_view id) const;
    const Facebook::Profile& Profile() const { return mProfile; }
    const std::vector<Facebook::Profile>& Friends() const { return mFriends; }
    const std::vector<Facebook::LeaderboardEntry>& Leaderboard() const { return mLeaderboard; }

    // Sets InitCalled, then initialises the network; success once it is ready.
    void Initialize(Facebook::Callback<> success);
    // `permissions` is a comma-separated list.
    void Login(std::string_view permissions, Facebook::Callback<> success,
               Facebook::Callback<std::string> error);
    void Logout();

    // The member names of each granted permission ("permission", "status", ...).
    void GetPermissions(Facebook::Callback<std::vector<std::string>> success,
                        Facebook::Callback<std::string> error);
    void RequestPlayerInfo(Facebook::Callback<Facebook::Profile> success,
                           Facebook::Callback<std::string> error);
    void RequestFriends(Facebook::Callback<std::vector<Facebook::Profile>> success,
                        Facebook::Callback<std::string> error);
    // Highest first; the player's own entry has the id "me".
    void RequestScores(Facebook::Callback<std::vector<Facebook::LeaderboardEntry>> success,
                       Facebook::Callback<std::string> error);
    void PostScore(int score, Facebook::Callback<> success, Facebook::Callback<std::string> error);
    // "me" means the logged-in user. Answered from the cache unless ignoreCache.
    void RequestPicture(std::string_view id, int width, int height, bool ignoreCache,
                        Facebook::Callback<Facebook::Texture> success, Facebook::Callback<std::string> error);

    void SendInvitations(std::string_view message, std::string_view title);
    void PostToWall(int score);

    // False (and the links kept) when either is not an absolute http(s) URL.
    bool SetShareLinks(ShareLinks links);
    const ShareLinks& shareLinks() const { return shareLinks_; }

    // The share dialog's two texts for a score.
    static std::string ShareLinkName(int score);
    static std::string ShareLinkCaption(int score);

  private:
    zd::SocialNetwork& network() const;

    zd::Engine& engine_;
    bool mInitCalled = false;
    Facebook::Profile mProfile;
    std::vector<Facebook::Profile> mFriends;
    std::vector<Facebook::LeaderboardEntry> mLeaderboard;
    std::unordered_map<std::string, Facebook::Texture> mPictureCache;  // by user id; only grows
    ShareLinks shareLinks_;
};
