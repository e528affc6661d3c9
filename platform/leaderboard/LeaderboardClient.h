#pragma once
// The scene's web leaderboard client: queues score submissions and keeps the
// latest list, high to low, for screens to draw. Nothing here waits: the
// calls are made on the LeaderboardWorker's thread and their answers arrive
// at a frame start. A slow, failing or absent service leaves the list as it
// was (none, until one arrives); the failure goes to the log once and the
// list is asked for again every `retryInterval` real seconds while none has
// arrived.
//
// With `serviceAddress` empty the client uses the embedded local
// leaderboard (the service's own store on `localFile`), so the screen works
// on a machine with no service. Without a `localFile` the board is kept
// beside the engine's stored-settings file, or in memory when the settings
// are kept in memory. ZENDRIFT_LEADERBOARD in the environment, when set,
// replaces every scene's `serviceAddress` (the browser's page sets it from
// its address's "leaderboard" parameter).
//
// Submissions: AddScore may be called at every frame. It sends a (name,
// score) pair once; it refuses, returning false and sending nothing, while a
// submission is on its way, within `minSubmitInterval` real seconds of the
// last one sent (`retryInterval` after one that failed), and for the pair
// last sent unless that one failed. A name longer than
// LeaderboardStore::kMaxNameBytes is cut to that many bytes on a character
// boundary; a name that is not valid text, or a negative score, is refused.
// An accepted submission is followed by a new list.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/leaderboard/LeaderboardRecord.h"
#include "platform/leaderboard/LeaderboardTransport.h"

namespace zd {

class Engine;

class LeaderboardClient final : public Behaviour {
    ZD_COMPONENT(LeaderboardClient)
  public:
    // Settings. Times are real seconds (the results screen runs with game time frozen).
    std::string serviceAddress;      // "http://host:port[/base]"; empty: the embedded local leaderboard
    std::string localFile;           // embedded board's SQLite file or ":memory:"; empty: see above
    float minSubmitInterval = 2.0f;  // between two submissions, >= 0; default 2
    float retryInterval = 5.0f;      // before a failed list or submission is tried again, >= 0.1; default 5
    int listLength = 10;             // records asked for, 1..100; default 10
    float timeout = 3.0f;            // connecting, and each send and receive, 0.1..30; default 3

    // The active client in the scene, or null.
    static LeaderboardClient* FindSceneClient(Engine& engine);

    // Queues a submission; false when refused (see above).
    bool AddScore(std::string_view playerName, int score);
    // The latest list, highest first; null while none has arrived.
    const std::vector<LeaderboardRecord>* ToListHighToLow() const { return hasList_ ? &list_ : nullptr; }
    // Asks for the list now, unless a request for it is on its way.
    void LoadScores();

    // Grows by one with every list that arrives (screens keep their texts until it changes).
    std::uint32_t listVersion() const { return listVersion_; }
    bool submitting() const { return submitting_; }
    bool loading() const { return loading_; }
    // The latest failure, empty after a success.
    const std::string& lastError() const { return lastError_; }

    // Talks through `transport` instead of the one the settings name.
    void UseTransport(std::shared_ptr<LeaderboardTransport> transport);

    void Visit(Fields& f) override;
    void Start() override;
    void Update() override;

  private:
    LeaderboardTransport* Transport();
    std::filesystem::path EmbeddedBoardFile() const;
    double Now() const;
    void Failed(const std::string& error);

    std::shared_ptr<LeaderboardTransport> transport_;
    bool transportMade_ = false;
    std::vector<LeaderboardRecord> list_;
    bool hasList_ = false;
    std::uint32_t listVersion_ = 0;
    bool loading_ = false;
    double nextListAt_ = 0.0;  // real time of the next retry while no list has arrived
    bool submitting_ = false;
    bool sentAny_ = false;
    bool lastFailed_ = false;
    double lastSentAt_ = 0.0;
    std::string lastName_;  // the pair last sent
    int lastScore_ = 0;
    std::string lastError_;
    std::string refusedName_;  // the name last refused as invalid, not checked again
    bool hasRefused_ = false;
    std::string loggedError_;  // the failure last logged, so that a down service logs once
};

}  // namespace zd
