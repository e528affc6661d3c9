/*
 * Turns the game's social operations into calls on the engine's network object and hands the
 * answers back through callbacks. Most requests wrap their two callbacks with Answer, which splits
 * errors from results and lets a small function parse the text. Requests that put a user id in the
 * path check it first and may fail before anything is sent. Pictures pass through a cache that
 * lives in the manager, and the share dialog takes its addresses from links that are checked when
 * set.
 */
#include "social/FacebookManager.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/social/GraphPath.h"
#include "platform/social/SocialSdk.h"
#include "social/FacebookParsers.h"

namespace {

// An absolute http(s) URL with a host and nothing that could end it early.
bool IsWebUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://"))
        rest = url.substr(8);
    else if (url.starts_with("http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || url.size() > 2048) return false;
    for (char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and the
        // test against 0x20 would refuse them.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\') return false;
    }
    return true;
}

// Success and error of one request, called once the network answers.
template <class Parse, class Success>
zd::SocialNetwork::ResultHandler Answer(Parse parse, Success success, Facebook::Callback<std::string> error) {
    // The handler owns all three callables, because it runs after the function that made the
    // request has returned.
    return [parse = std::move(parse), success = std::move(success),
            error = std::move(error)](const zd::GraphResult& result) {
        // An error stops here, so a parse function never sees a failed answer. Without an error
        // callback the failure is dropped silently.
        if (result.HasError()) {
            if (error) error(result.error);
            return;
        }
        parse(result, success);
    };
}

}  // namespace

FacebookManager::FacebookManager(zd::Engine& engine) : engine_(engine) {}

FacebookManager& FacebookManager::Instance(zd::Engine& engine) {
    return engine.Get<FacebookManager>();
}

zd::SocialNetwork& FacebookManager::network() const {
    // Looked up on each call, so the manager keeps no reference to the network that could go
    // stale.
    return engine_.Get<zd::SocialSdk>().network();
}

bool FacebookManager::LoggedIn() const {
    return network().IsLoggedIn();
}

std::string FacebookManager::UserID() const {
    return network().UserId();
}

bool FacebookManager::IsCurrentUser(std::string_view id) const {
    // "me" matches whether or not anyone is logged in. An empty id must not match, or a row
    // without an id would count as the player's whenever UserID() is empty.
    if (id == "me") return true;
    return !id.empty() && id == UserID();
}

void FacebookManager::Initialize(Facebook::Callback<> success) {
    // Set before the network is asked, so InitCalled() means that initialising was requested, not
    // that it has finished.
    mInitCalled = true;
    // The wrapper allows an empty callback; calling an empty std::function directly would throw.
    network().Init([success = std::move(success)] {
        if (success) success();
    });
}

void FacebookManager::Login(std::string_view permissions, Facebook::Callback<> success,
                            Facebook::Callback<std::string> error) {
    // An answer without an error counts as success and its content is not looked at, so a caller
    // that must be sure of the login asks LoggedIn() afterwards.
    network().Login(permissions, Answer(
                                     [](const zd::GraphResult&, const Facebook::Callback<>& ok) {
                                         if (ok) ok();
                                     },
                                     std::move(success), std::move(error)));
}

void FacebookManager::Logout() {
    network().Logout();
}

void FacebookManager::GetPermissions(Facebook::Callback<std::vector<std::string>> success,
                                     Facebook::Callback<std::string> error) {
    network().GraphGet("/me/permissions", Answer(
                                              [](const zd::GraphResult& r, const auto& ok) {
                                                  if (ok) ok(Facebook::DeserializePermissions(r.text));
                                              },
                                              std::move(success), std::move(error)));
}

void FacebookManager::RequestPlayerInfo(Facebook::Callback<Facebook::Profile> success,
                                        Facebook::Callback<std::string> error) {
    network().GraphGet("/me?fields=id,first_name,last_name",
                       Answer(
                           [](const zd::GraphResult& r, const auto& ok) {
                               if (ok) ok(Facebook::DeserializeProfile(r.text));
                           },
                           std::move(success), std::move(error)));
}

void FacebookManager::RequestFriends(Facebook::Callback<std::vector<Facebook::Profile>> success,
                                     Facebook::Callback<std::string> error) {
    network().GraphGet("/me?fields=friends.limit(100).fields(id,first_name,last_name)",
                       Answer(
                           [](const zd::GraphResult& r, const auto& ok) {
                               if (ok) ok(Facebook::DeserializeFriendProfiles(r.text));
                           },
                           std::move(success), std::move(error)));
}

void FacebookManager::RequestScores(Facebook::Callback<std::vector<Facebook::LeaderboardEntry>> success,
                                    Facebook::Callback<std::string> error) {
    // The handler captures this, which holds only because the manager outlives the scenes that
    // make requests.
    network().GraphGet("/app/scores?fields=score,user.limit(20)",
                       Answer(
                           [this](const zd::GraphResult& r, const auto& ok) {
                               engine_.log().Message(r.text);
                               // The user id as it is when the list arrives.
                               auto entries = Facebook::DeserializeScores(r.text, UserID());
                               if (ok) ok(std::move(entries));
                           },
                           std::move(success), std::move(error)));
}

void FacebookManager::PostScore(int score, Facebook::Callback<> success,
                                Facebook::Callback<std::string> error) {
    std::string id = UserID();
    // An id that is refused ends the call here: the error callback runs before PostScore returns,
    // and nothing is sent.
    if (!zd::IsGraphId(id)) {
        if (error) error("PostScore: no user id to post for; log in first");
        return;
    }
    // For user 123 and a score of 500 this posts score=500 to /123/scores.
    network().GraphPost("/" + id + "/scores", {{"score", std::to_string(score)}},
                        Answer(
                            [](const zd::GraphResult&, const Facebook::Callback<>& ok) {
                                if (ok) ok();
                            },
                            std::move(success), std::move(error)));
}

void FacebookManager::RequestPicture(std::string_view id, int width, int height, bool ignoreCache,
                                     Facebook::Callback<Facebook::Texture> success,
                                     Facebook::Callback<std::string> error) {
    // "me" is replaced by the real id before the cache is used. Both spellings then share one
    // entry, and a different player who logs in later is not given the earlier player's picture.
    std::string key = id == "me" ? UserID() : std::string(id);
    // The id goes into the path: refuse anything that could add segments or parameters.
    if (!zd::IsGraphId(key)) {
        if (error) error("RequestPicture: not a user id: \"" + std::string(id) + "\"");
        return;
    }
    // ignoreCache skips only this lookup; the answer it fetches is still stored for later
    // requests.
    if (!ignoreCache) {
        auto it = mPictureCache.find(key);
        if (it != mPictureCache.end()) {
            if (success) success(it->second);
            return;
        }
    }
    std::string path =
        "/" + key + "/picture?width=" + std::to_string(width) + "&height=" + std::to_string(height);
    // Answer does not fit here: a result without an error can still lack a picture, and that
    // second failure needs the error callback, which Answer does not pass to its parse function.
    network().GraphGet(
        path, [this, key, success = std::move(success), error = std::move(error)](const zd::GraphResult& r) {
            if (r.HasError()) {
                if (error) error(r.error);
                return;
            }
            if (!r.picture) {
                if (error) error("RequestPicture: the answer held no picture");
                return;
            }
            Facebook::Texture texture = Facebook::TextureFromPicture(*r.picture, key);
            // The copy into the cache must come before the move below, which gives the local
            // texture away. It also lets a success callback that asks for the same picture find it
            // cached.
            mPictureCache[key] = texture;  // a later answer replaces an earlier one
            if (success) success(std::move(texture));
        });
}

void FacebookManager::SendInvitations(std::string_view message, std::string_view title) {
    zd::InviteDialog dialog;
    dialog.message = std::string(message);
    dialog.title = std::string(title);
    network().AppRequest(dialog, {});
}

std::string FacebookManager::ShareLinkName(int score) {
    return "I just scored " + std::to_string(score) + " in Zendrift. Beat my Score!";
}

std::string FacebookManager::ShareLinkCaption(int score) {
    return "I just scored " + std::to_string(score) + " Beat my Score!";
}

void FacebookManager::PostToWall(int score) {
    zd::ShareDialog dialog;
    // The address and picture are read at the time of the call, so a successful SetShareLinks
    // takes effect from the next dialog.
    dialog.link = shareLinks_.link;
    dialog.linkName = ShareLinkName(score);
    dialog.linkCaption = ShareLinkCaption(score);
    dialog.picture = shareLinks_.picture;
    network().Feed(dialog, {});
}

bool FacebookManager::SetShareLinks(ShareLinks links) {
    // Both links are tested before either is stored, so a good link with a bad picture changes
    // nothing and the pair stays matched.
    if (!IsWebUrl(links.link) || !IsWebUrl(links.picture)) {
        engine_.log().Warning(
            "FacebookManager: share links must be absolute http(s) URLs; kept the previous ones");
        return false;
    }
    shareLinks_ = std::move(links);
    return true;
}
