#pragma once
// The social-network SDK as the game sees it: initialisation, login with a
// permission list, logout, the logged-in flag and user id, graph requests
// that answer with text or a picture, and the invite and share dialogs.
//
// Every operation returns at once. Results arrive later through the handler,
// on the main thread, at the start of some later frame (SocialSdk pumps the
// network once per frame). A handler may start new
// requests. Handlers are plain callables: one that refers to a behaviour
// must check a zd::Ref first, since a scene can end before the answer comes.
//
// Reach the engine's network with `engine.Get<zd::SocialSdk>().network()`
// (platform/social/SocialSdk.h).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/social/SocialPicture.h"

namespace zd {

enum class HttpMethod { Get, Post };

// Form fields of a POST, in order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// What a graph request, a login or a dialog came back with. `error` holds the
// network's error text and is empty on success.
struct GraphResult {
    std::string error;
    std::string text;                              // the response body (JSON), empty for pictures
    std::shared_ptr<const SocialPicture> picture;  // set when the answer was a picture

    bool HasError() const { return !error.empty(); }
};

using LoginResult = GraphResult;   // text: the granted permissions, comma-separated
using DialogResult = GraphResult;  // text: the dialog's answer, "cancelled" when dismissed

// The invite dialog ("app request").
struct InviteDialog {
    std::string message;
    std::string title;
    std::vector<std::string> to;          // preset recipients; empty: the player picks
    std::vector<std::string> filters;     // recipient filters; empty: none
    std::vector<std::string> excludeIds;  // never offered
    int maxRecipients = 0;                // 0: no limit
    std::string data;                     // passed through to the recipients
};

// The share dialog ("feed").
struct ShareDialog {
    std::string toId;  // empty: the player's own wall
    std::string link;
    std::string linkName;
    std::string linkCaption;
    std::string linkDescription;
    std::string picture;  // URL of the image shown with the link
    std::string mediaSource;
    std::string actionName;
    std::string actionLink;
    std::string reference;
};

// A dialog the network was asked to open, kept so that a front end can show it.
struct SocialDialog {
    enum class Kind { Invite, Share };
    Kind kind = Kind::Invite;
    InviteDialog invite;  // when kind is Invite
    ShareDialog share;    // when kind is Share
    // Invite: the names of the friends the dialog offers to pick from (the
    // preset recipients, else every friend not excluded), when the network knows them.
    std::vector<std::string> offered;
};

class SocialNetwork {
  public:
    using InitHandler = std::function<void()>;
    using ResultHandler = std::function<void(const GraphResult&)>;

    virtual ~SocialNetwork() = default;

    // onComplete runs once the SDK is ready (a previous login may be restored).
    virtual void Init(InitHandler onComplete) = 0;
    // `permissions` is a comma-separated list ("public_profile,user_friends").
    virtual void Login(std::string_view permissions, ResultHandler onResult) = 0;
    virtual void Logout() = 0;
    virtual bool IsLoggedIn() const = 0;
    // The logged-in user's id; empty when logged out.
    virtual std::string UserId() const = 0;
    // A graph request: `path` with its query ("/me?fields=id"), form fields for
    // POST. The result carries text, or a picture for picture paths.
    virtual void Graph(std::string_view path, HttpMethod method, const FormFields& form,
                       ResultHandler onResult) = 0;
    void GraphGet(std::string_view path, ResultHandler onResult) {
        Graph(path, HttpMethod::Get, {}, std::move(onResult));
    }
    void GraphPost(std::string_view path, const FormFields& form, ResultHandler onResult) {
        Graph(path, HttpMethod::Post, form, std::move(onResult));
    }
    // The two dialogs; the result handler may be empty.
    virtual void AppRequest(const InviteDialog& dialog, ResultHandler onResult) = 0;
    virtual void Feed(const ShareDialog& dialog, ResultHandler onResult) = 0;

    // Delivers the results that are due. Called by SocialSdk once per frame.
    virtual void Pump() = 0;

    // Dialogs opened so far, oldest first, until a front end takes them.
    const std::vector<SocialDialog>& Dialogs() const { return dialogs_; }
    std::vector<SocialDialog> TakeDialogs() { return std::exchange(dialogs_, {}); }

  protected:
    void RecordDialog(SocialDialog dialog) { dialogs_.push_back(std::move(dialog)); }

  private:
    std::vector<SocialDialog> dialogs_;
};

}  // namespace zd
