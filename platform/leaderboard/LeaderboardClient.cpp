/*
 * Sends scores and fetches the list through a transport chosen on first use, keeping the state
 * that screens read. LoadScores and AddScore post work to the LeaderboardWorker and return at
 * once; the callbacks they pass record the outcome. Start asks for the first list, Update repeats
 * the request until one has arrived, and a successful submission asks for a new one. The loading_
 * and submitting_ flags allow one request of each kind at a time and are cleared only by the
 * callbacks.
 */
#include "platform/leaderboard/LeaderboardClient.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/leaderboard/LeaderboardProtocol.h"
#include "platform/leaderboard/LeaderboardStore.h"
#include "platform/leaderboard/LeaderboardWorker.h"
#include "platform/leaderboard/LocalLeaderboardTransport.h"
#include "platform/leaderboard/ServiceAddress.h"
#include "platform/services/SqliteSettings.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/FetchLeaderboardTransport.h"
#else
#include "platform/leaderboard/HttpLeaderboardTransport.h"
#endif

namespace zd {

ZD_DEFINE_COMPONENT(LeaderboardClient)

namespace {

// At most `max` bytes of `name`, not splitting a UTF-8 character.
std::string_view CutName(std::string_view name, std::size_t max) {
    if (name.size() <= max) return name;
    // UTF-8 continuation bytes have the form 10xxxxxx. When the first byte to be dropped is one,
    // the cut would split a character, so it moves back to that character's lead byte. Cutting
    // "abcé" (5 bytes) to 4 finds a continuation byte at index 4, steps back to 3 and gives "abc".
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) --cut;
    return name.substr(0, cut);
}

}  // namespace

void LeaderboardClient::Visit(Fields& f) {
    f.Field("serviceAddress", serviceAddress);
    f.Field("localFile", localFile);
    f.Field("minSubmitInterval", minSubmitInterval);
    f.Field("retryInterval", retryInterval);
    f.Field("listLength", listLength);
    f.Field("timeout", timeout);
}

LeaderboardClient* LeaderboardClient::FindSceneClient(Engine& engine) {
    return engine.FindComponent<LeaderboardClient>();
}

// Marks the transport as made, so Transport() does not build one from the settings; a null pointer
// given here leaves the client without any.
void LeaderboardClient::UseTransport(std::shared_ptr<LeaderboardTransport> transport) {
    transport_ = std::move(transport);
    transportMade_ = true;
}

std::filesystem::path LeaderboardClient::EmbeddedBoardFile() const {
    if (!localFile.empty()) return localFile;
    // Beside the stored settings' file; settings kept only in memory (tests,
    // a failed file) keep the board in memory too, so nothing else on disk is touched.
    if (const auto* stored = dynamic_cast<const SqliteSettings*>(&engine().settings()))
        return std::filesystem::path(stored->Path()).replace_filename("leaderboard.db");
    return ":memory:";
}

double LeaderboardClient::Now() const {
    return static_cast<double>(engine().time().realtimeSinceStartup);
}

// Chooses the transport once. Later changes to serviceAddress, localFile or timeout do not affect
// a transport already made.
LeaderboardTransport* LeaderboardClient::Transport() {
    if (transportMade_) return transport_.get();
    // Set before the attempt, so an unusable address is logged once and later calls just return
    // null.
    transportMade_ = true;
    const char* given = std::getenv("ZENDRIFT_LEADERBOARD");
    // An environment variable that is set but empty counts as not set.
    const std::string wanted = given && *given ? given : serviceAddress;
    if (wanted.empty()) {
        transport_ = std::make_shared<LocalLeaderboardTransport>(EmbeddedBoardFile());
        return transport_.get();
    }
    std::string error;
    const auto address = ParseServiceAddress(wanted, error);
    if (!address) {
        engine().log().Error("LeaderboardClient on '" + node().name + "': serviceAddress \"" + wanted +
                             "\" is not usable (" + error + "); the leaderboard stays empty");
        return nullptr;
    }
    const float seconds = std::clamp(timeout, 0.1f, 30.0f);
#ifdef __EMSCRIPTEN__
    FetchLeaderboardTransport::Limits limits;
    // Twice the timeout, matching the total allowed in the other branch: 3 seconds gives 6000 ms.
    limits.timeout = std::chrono::milliseconds(static_cast<long long>(seconds * 2000.0f));
    limits.maxResponseBytes = leaderboard_protocol::kMaxResponseBytes;
    transport_ = std::make_shared<FetchLeaderboardTransport>(*address, limits);
#else
    HttpLeaderboardTransport::Limits limits;
    limits.ioTimeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0f));
    // With the default timeout of 3 seconds, each step gets 3000 ms and the whole exchange 6000
    // ms.
    limits.totalTimeout = limits.ioTimeout * 2;
    limits.maxResponseBytes = leaderboard_protocol::kMaxResponseBytes;
    transport_ = std::make_shared<HttpLeaderboardTransport>(*address, limits);
#endif
    return transport_.get();
}

void LeaderboardClient::Failed(const std::string& error) {
    lastError_ = error;
    // Only a repeat of the text last logged is silenced. A different failure is logged, and since
    // a success clears loggedError_, the same failure is logged again after a recovery.
    if (error == loggedError_) return;  // a service that stays down is told once
    loggedError_ = error;
    engine().log().Warning("Leaderboard: " + error);
}

void LeaderboardClient::Start() {
    LoadScores();
}

void LeaderboardClient::Update() {
    // Testing transport_ directly stops the retries when the address was unusable. Once a list has
    // arrived this does nothing more, so a later failed refresh keeps the old list and is not
    // retried here.
    if (!hasList_ && !loading_ && transport_ && Now() >= nextListAt_) LoadScores();
}

void LeaderboardClient::LoadScores() {
    if (loading_ || !Transport()) return;
    loading_ = true;
    const Ref<LeaderboardClient> self(this);
    engine().Get<LeaderboardWorker>().PostFetch(transport_,
                                                std::clamp(listLength, 1, LeaderboardStore::kMaxListLength),
                                                [self](LeaderboardReply& reply) {
                                                    // The client may be gone by the time the answer
                                                    // arrives, so nothing of it is touched before this
                                                    // test.
                                                    if (!self) return;
                                                    LeaderboardClient& c = *self;
                                                    c.loading_ = false;
                                                    if (reply.ok) {
                                                        c.list_ = std::move(reply.records);
                                                        c.hasList_ = true;
                                                        ++c.listVersion_;
                                                        c.lastError_.clear();
                                                        c.loggedError_.clear();
                                                        return;
                                                    }
                                                    c.Failed(reply.error);
                                                    c.nextListAt_ = c.Now() + std::max(0.1f, c.retryInterval);
                                                });
}

// Meant to be called repeatedly, so the cheap refusals come first, and the record of the last
// submission changes only after every check has passed.
bool LeaderboardClient::AddScore(std::string_view playerName, int score) {
    if (submitting_ || score < 0) return false;
    // Cut before any comparison, because lastName_ and refusedName_ hold cut names too.
    const std::string_view name = CutName(playerName, LeaderboardStore::kMaxNameBytes);
    if (sentAny_) {
        if (!lastFailed_ && name == lastName_ && score == lastScore_) return false;
        // With the defaults, after a successful submission sent at 10.0 s a different pair is
        // refused at 11.0 and may go at 12.0. After a failure reported at 13.0, nothing is sent
        // before 18.0.
        const float interval =
            lastFailed_ ? std::max(0.1f, retryInterval) : std::max(0.0f, minSubmitInterval);
        if (Now() - lastSentAt_ < interval) return false;
    }
    // Avoids checking the same invalid name at each call. Only the latest one is remembered.
    if (hasRefused_ && name == refusedName_) return false;
    if (std::string why = LeaderboardStore::CheckName(name); !why.empty()) {
        refusedName_.assign(name);
        hasRefused_ = true;
        Failed("the name \"" + std::string(name) + "\" cannot be submitted: " + why);
        return false;
    }
    // Returning here leaves the submission state untouched, so a pair that had no transport does
    // not count as sent.
    if (!Transport()) return false;
    sentAny_ = true;
    lastFailed_ = false;
    lastSentAt_ = Now();
    lastName_.assign(name);
    lastScore_ = score;
    submitting_ = true;
    const Ref<LeaderboardClient> self(this);
    engine().Get<LeaderboardWorker>().PostSubmit(
        transport_, lastName_, score, [self](LeaderboardReply& reply) {
            if (!self) return;
            LeaderboardClient& c = *self;
            c.submitting_ = false;
            if (reply.ok) {
                c.lastError_.clear();
                c.loggedError_.clear();
                c.LoadScores();  // the new score shows in the next list
                return;
            }
            // Lifts the refusal of a repeated pair, so the same name and score can be sent again;
            // the caller has to call AddScore again, as nothing here resends it.
            c.lastFailed_ = true;
            c.lastSentAt_ = c.Now();  // the retry interval runs from the failure
            c.Failed(reply.error);
        });
    return true;
}

}  // namespace zd
