#pragma once
// A social network for tests: the test decides every answer. Each call is
// recorded; a graph request is answered by the first rule whose path matches
// (exactly, or as a prefix when the rule's path ends in '*'), or waits in
// `requests()` until the test replies to it. Every answer names the frames
// until it arrives (1 = the next frame, the least), so a test can order them
// as it likes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/social/DeliveryQueue.h"
#include "platform/social/SocialNetwork.h"

namespace zd {

class ScriptedSocialNetwork final : public SocialNetwork {
  public:
    struct Request {
        std::string path;
        HttpMethod method = HttpMethod::Get;
        FormFields form;
        bool answered = false;
        ResultHandler onResult;
    };

    // --- what the test sets up
    // Answers every later request whose path matches, `frames` frames on.
    void On(std::string_view path, GraphResult result, int frames = 1);
    static GraphResult Text(std::string text) { return {{}, std::move(text), {}}; }
    static GraphResult Picture(SocialPicture picture);
    static GraphResult Error(std::string error) { return {std::move(error), {}, {}}; }
    // Answers the `index`-th graph request (0 = the first ever made).
    // False when there is no such request or it was answered already.
    bool Reply(std::size_t index, GraphResult result, int frames = 1);
    // Answers the oldest unanswered request with this exact path.
    bool Reply(std::string_view path, GraphResult result, int frames = 1);
    // Logs in as `userId` at once (no result is delivered).
    void SetLoggedIn(bool loggedIn, std::string userId = {});
    // How Login answers: an empty error logs in as loginUserId.
    int initFrames = 1;
    std::string loginError;
    std::string loginUserId = "1";
    int loginFrames = 1;

    // --- what the test reads
    const std::vector<Request>& requests() const { return requests_; }
    std::size_t UnansweredCount() const;
    int initCalls = 0;
    int logoutCalls = 0;
    std::vector<std::string> loginPermissions;  // one per Login call
    std::size_t pending() const { return queue_.size(); }

    // --- the SDK
    void Init(InitHandler onComplete) override;
    void Login(std::string_view permissions, ResultHandler onResult) override;
    void Logout() override;
    bool IsLoggedIn() const override { return loggedIn_; }
    std::string UserId() const override { return loggedIn_ ? userId_ : std::string(); }
    void Graph(std::string_view path, HttpMethod method, const FormFields& form,
               ResultHandler onResult) override;
    void AppRequest(const InviteDialog& dialog, ResultHandler onResult) override;
    void Feed(const ShareDialog& dialog, ResultHandler onResult) override;
    void Pump() override { queue_.Pump(); }

  private:
    struct Rule {
        std::string path;
        GraphResult result;
        int frames;
    };
    const Rule* Match(std::string_view path) const;
    void Answer(Request& request, GraphResult result, int frames);

    std::vector<Rule> rules_;
    std::vector<Request> requests_;
    DeliveryQueue queue_;
    bool loggedIn_ = false;
    std::string userId_;
};

}  // namespace zd
