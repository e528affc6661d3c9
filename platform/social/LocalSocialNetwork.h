#pragma once
// The offline social network, the default: a player and their friends read
// from a data file, answering the graph paths the game uses with JSON shaped
// as the real service's, and a generated picture per user id.
//
//   GET  /me?fields=...                  the player ("id", "first_name", "last_name", "name",
//                                        "friends" with .limit(n) and .fields(...))
//   GET  /me/permissions                 {"data":[{"permission":..,"status":"granted"}]}
//   GET  /app/scores?fields=...          {"data":[{"score":n,"user":{"id":..,"name":..}}]},
//                                        highest first; the player once they posted a score
//   GET  /{id}/picture?width=w&height=h  a picture (any known id, or "me")
//   POST /{id}/scores  score=n           the player's own id only; needs "publish_actions"
//
// Results arrive `deliveryFrames` frames later. The login and the player's
// posted score are kept in the engine's stored settings, so a later run (and
// the next score list) sees them. Dialogs are recorded (SocialNetwork::Dialogs)
// and answered as sent.
//
// Data file (assets/social/local_network.json):
//   { "deliveryFrames": 3,
//     "player":  { "id": "100001", "first_name": "Alex", "last_name": "Rider" },
//     "friends": [ { "id": "100002", "first_name": "Bea", "last_name": "Kis", "score": 1200 }, ... ] }

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/social/DeliveryQueue.h"
#include "platform/social/SocialNetwork.h"

namespace zd {

class Log;
class Settings;

struct LocalNetworkUser {
    std::string id;
    std::string firstName;
    std::string lastName;
    int score = 0;
    bool hasScore = false;  // friends always have one; the player once posted

    std::string Name() const;  // "first last"
};

struct LocalNetworkData {
    int deliveryFrames = 3;  // frames from a request to its result; 1 = the next frame
    LocalNetworkUser player;
    std::vector<LocalNetworkUser> friends;
};

// The data file's contents; nullopt (with a warning naming the file and the
// field) when it cannot be read or is malformed.
std::optional<LocalNetworkData> LoadLocalNetworkFile(const std::filesystem::path& path, Log& log);
std::optional<LocalNetworkData> ParseLocalNetwork(std::string_view text, std::string_view fileName, Log& log);
// $ZD_ASSETS/social/local_network.json, else assets/social/local_network.json.
std::filesystem::path DefaultLocalNetworkPath();

// The picture the local network sends for a user id: a 5 x 5 mirrored pattern
// in a colour of the id's own on a pale ground, scaled to width x height.
SocialPicture LocalNetworkPicture(std::string_view id, int width, int height);

class LocalSocialNetwork final : public SocialNetwork {
  public:
    // Stored-settings keys of what the network keeps between runs.
    static constexpr std::string_view kLoginKey = "zd.social.local.login";  // granted permissions
    static constexpr std::string_view kScoreKey = "zd.social.local.score";  // the player's posted score

    LocalSocialNetwork(LocalNetworkData data, Settings& settings, Log& log);

    void Init(InitHandler onComplete) override;
    void Login(std::string_view permissions, ResultHandler onResult) override;
    void Logout() override;
    bool IsLoggedIn() const override { return loggedIn_; }
    std::string UserId() const override;
    void Graph(std::string_view path, HttpMethod method, const FormFields& form,
               ResultHandler onResult) override;
    void AppRequest(const InviteDialog& dialog, ResultHandler onResult) override;
    void Feed(const ShareDialog& dialog, ResultHandler onResult) override;
    void Pump() override { queue_.Pump(); }

    const LocalNetworkData& data() const { return data_; }
    const std::vector<std::string>& grantedPermissions() const { return granted_; }
    std::size_t pending() const { return queue_.size(); }

  private:
    GraphResult Answer(std::string_view path, HttpMethod method, const FormFields& form);
    GraphResult AnswerMe(std::string_view fields) const;
    GraphResult AnswerScores() const;
    GraphResult AnswerPicture(std::string_view id, std::string_view query) const;
    GraphResult AnswerPostScore(std::string_view id, const FormFields& form);
    const LocalNetworkUser* FindUser(std::string_view id) const;
    void Deliver(ResultHandler onResult, GraphResult result);
    void LoadKeptState();

    LocalNetworkData data_;
    Settings& settings_;
    Log& log_;
    DeliveryQueue queue_;
    bool loggedIn_ = false;
    std::vector<std::string> granted_;
};

}  // namespace zd
