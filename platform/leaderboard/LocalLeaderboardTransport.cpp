/*
 * Turns a submit or a fetch into one call on a store that is opened when first needed, and the
 * store's result into a LeaderboardReply. Both methods go through Store first, which gives the
 * open store or writes the reason into the reply they return.
 */
#include "platform/leaderboard/LocalLeaderboardTransport.h"

#include <utility>

#include "platform/leaderboard/SqliteLeaderboardStore.h"
#include "platform/services/SettingsPath.h"

namespace zd {

std::filesystem::path DefaultLocalLeaderboardPath() {
    return DefaultSettingsPath().replace_filename("leaderboard.db");
}

LocalLeaderboardTransport::LocalLeaderboardTransport(std::filesystem::path file) : file_(std::move(file)) {}

LocalLeaderboardTransport::~LocalLeaderboardTransport() = default;

LeaderboardStore* LocalLeaderboardTransport::Store(std::string& error) {
    // A failed open leaves its reason in openError_, and that reason stops any second try for the
    // life of this object.
    if (!store_ && openError_.empty()) {
        if (file_.empty()) file_ = DefaultLocalLeaderboardPath();
        store_ = SqliteLeaderboardStore::Open(file_, openError_);
    }
    if (!store_) error = openError_;
    return store_.get();
}

LeaderboardReply LocalLeaderboardTransport::Submit(std::string_view playerName, int score) {
    LeaderboardReply reply;
    LeaderboardStore* store = Store(reply.error);
    if (!store) return reply;
    const LeaderboardStore::AddResult added = store->Add(playerName, score);
    // Kept is a success too: the store did its work and the earlier score stands.
    reply.ok = added.status == LeaderboardStore::AddStatus::Stored ||
               added.status == LeaderboardStore::AddStatus::Kept;
    reply.best = added.best;
    reply.error = added.error;
    return reply;
}

LeaderboardReply LocalLeaderboardTransport::Fetch(int limit) {
    LeaderboardReply reply;
    LeaderboardStore* store = Store(reply.error);
    if (!store) return reply;
    reply.ok = store->Top(limit, reply.records, reply.error) == LeaderboardStore::ListStatus::Listed;
    return reply;
}

}  // namespace zd
