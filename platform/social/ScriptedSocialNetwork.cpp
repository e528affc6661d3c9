/*
 * Records each graph request, then answers it from a matching rule or leaves it waiting for Reply.
 * Both routes end in Answer, which queues the handler, so results reach the caller through Pump
 * and not inside the call. Init, Login and the dialogs share that queue but take no part in rule
 * matching.
 */
#include "platform/social/ScriptedSocialNetwork.h"

#include <memory>
#include <utility>

namespace zd {

GraphResult ScriptedSocialNetwork::Picture(SocialPicture picture) {
    GraphResult r;
    r.picture = std::make_shared<const SocialPicture>(std::move(picture));
    return r;
}

// Rules are tried in the order added, so a broad one hides later ones. Requests already waiting
// stay unanswered.
void ScriptedSocialNetwork::On(std::string_view path, GraphResult result, int frames) {
    rules_.push_back({std::string(path), std::move(result), frames});
}

const ScriptedSocialNetwork::Rule* ScriptedSocialNetwork::Match(std::string_view path) const {
    for (const Rule& rule : rules_) {
        std::string_view p = rule.path;
        if (!p.empty() && p.back() == '*') {
            // "/me*" becomes "/me" and matches "/me?fields=id" as well as "/me/permissions"; a
            // lone "*" matches every path.
            p.remove_suffix(1);
            if (path.substr(0, p.size()) == p) return &rule;
        } else if (path == p) {
            return &rule;
        }
    }
    return nullptr;
}

void ScriptedSocialNetwork::Answer(Request& request, GraphResult result, int frames) {
    // Set when the answer is queued, not when it arrives, so a second Reply is refused even while
    // the first is pending.
    request.answered = true;
    queue_.Post(frames, [handler = std::move(request.onResult), result = std::move(result)] {
        if (handler) handler(result);
    });
}

bool ScriptedSocialNetwork::Reply(std::size_t index, GraphResult result, int frames) {
    // The index also counts requests that a rule answered.
    if (index >= requests_.size() || requests_[index].answered) return false;
    Answer(requests_[index], std::move(result), frames);
    return true;
}

bool ScriptedSocialNetwork::Reply(std::string_view path, GraphResult result, int frames) {
    for (Request& r : requests_) {
        if (!r.answered && r.path == path) {
            Answer(r, std::move(result), frames);
            return true;
        }
    }
    return false;
}

std::size_t ScriptedSocialNetwork::UnansweredCount() const {
    std::size_t n = 0;
    for (const Request& r : requests_) n += r.answered ? 0u : 1u;
    return n;
}

void ScriptedSocialNetwork::SetLoggedIn(bool loggedIn, std::string userId) {
    loggedIn_ = loggedIn;
    userId_ = loggedIn ? std::move(userId) : std::string();
}

void ScriptedSocialNetwork::Init(InitHandler onComplete) {
    ++initCalls;
    queue_.Post(initFrames, [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void ScriptedSocialNetwork::Login(std::string_view permissions, ResultHandler onResult) {
    loginPermissions.emplace_back(permissions);
    GraphResult result;
    result.error = loginError;
    if (loginError.empty()) result.text = std::string(permissions);
    // The outcome is fixed at the call, but loginUserId is read on delivery.
    queue_.Post(loginFrames, [this, onResult = std::move(onResult), result = std::move(result)] {
        // Done before the handler runs, so the handler sees the new login. A failed login leaves
        // the current state as it was.
        if (!result.HasError()) SetLoggedIn(true, loginUserId);
        if (onResult) onResult(result);
    });
}

void ScriptedSocialNetwork::Logout() {
    ++logoutCalls;
    SetLoggedIn(false);
}

void ScriptedSocialNetwork::Graph(std::string_view path, HttpMethod method, const FormFields& form,
                                  ResultHandler onResult) {
    requests_.push_back({std::string(path), method, form, false, std::move(onResult)});
    // Needs the request stored first, since Answer marks that entry and takes its handler. The
    // result is copied, so the rule can answer again.
    if (const Rule* rule = Match(path)) Answer(requests_.back(), rule->result, rule->frames);
}

void ScriptedSocialNetwork::AppRequest(const InviteDialog& dialog, ResultHandler onResult) {
    SocialDialog d;
    d.kind = SocialDialog::Kind::Invite;
    d.invite = dialog;
    RecordDialog(std::move(d));
    if (onResult) queue_.Post(1, [onResult = std::move(onResult)] { onResult(GraphResult{}); });
}

void ScriptedSocialNetwork::Feed(const ShareDialog& dialog, ResultHandler onResult) {
    SocialDialog d;
    d.kind = SocialDialog::Kind::Share;
    d.share = dialog;
    RecordDialog(std::move(d));
    if (onResult) queue_.Post(1, [onResult = std::move(onResult)] { onResult(GraphResult{}); });
}

}  // namespace zd
