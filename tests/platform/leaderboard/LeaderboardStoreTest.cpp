// The rules every leaderboard store keeps, run over the SQLite file and a
// real Redis server (started by the test on a Unix socket).

#include "platform/leaderboard/LeaderboardStore.h"

#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/leaderboard/RedisLeaderboardStore.h"
#include "tests/platform/leaderboard/RedisServer.h"
#include "tests/platform/services/TempDir.h"

namespace zd {
namespace {

using Status = LeaderboardStore::AddStatus;
using Listed = LeaderboardStore::ListStatus;

// Runs the same rules over two kinds of leaderboard store, one on a SQLite file and one on a Redis
// server, chosen by the test parameter. SetUp starts a Redis server only for that parameter, and
// Reopen then picks the backend by whether the server exists, so a test can open a second store on
// the same board. The tests work through the common store interface, with helpers that fetch the
// top of the list and wait for the version to settle. One test outside the fixture covers files
// that SQLite can't open as a board.
class StoreContract : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (std::string(GetParam()) == "redis") {
            redis_ = std::make_unique<test::RedisServer>();
            // A fatal failure in SetUp makes the framework skip the test body, so no test runs
            // against a missing server.
            ASSERT_TRUE(redis_->Ping()) << "redis-server did not start (scripts/setup installs it)\n"
                                        << redis_->Log();
        }
        // Must follow the server's start, since Reopen looks at redis_ to choose the backend.
        store_ = Reopen();
        ASSERT_TRUE(store_);
    }
    // A new store on the same board.
    std::unique_ptr<LeaderboardStore> Reopen() {
        std::string error;
        std::unique_ptr<LeaderboardStore> store;
        if (redis_) {
            store = RedisLeaderboardStore::Open(redis_->Unix(), error);
        } else {
            store = LeaderboardStore::Open(dir_ / "board.db", error);
        }
        // The fatal form needs a function returning void, so a failed open is only recorded here
        // and a null store goes back to the caller.
        EXPECT_TRUE(store) << error;
        return store;
    }
    LeaderboardStore& store() { return *store_; }

    // Members are destroyed in reverse order: the store goes first, then the server, then the
    // folder that holds the board file.
    test::TempDir dir_;
    std::unique_ptr<test::RedisServer> redis_;
    std::unique_ptr<LeaderboardStore> store_;
};

std::vector<LeaderboardRecord> Top(LeaderboardStore& store, int limit) {
    std::vector<LeaderboardRecord> out;
    std::string error;
    EXPECT_EQ(store.Top(limit, out, error), Listed::Listed) << error;
    return out;
}

// The version once it stops moving (a Redis store's notices of its own adds
// arrive a moment after them).
std::uint64_t SettledVersion(LeaderboardStore& store) {
    std::uint64_t v = store.Version();
    // Two equal readings 5 ms apart count as settled; after 200 tries, about a second, the helper
    // records a failure.
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::uint64_t again = store.Version();
        if (again == v) return v;
        v = again;
    }
    ADD_FAILURE() << "the version never settled";
    return v;
}

TEST_P(StoreContract, KeepsOneBestScorePerNameOnlyAStrictlyHigherOneReplacesIt) {
    // The local pointer hides the method of the same name, so the call needs "this->".
    LeaderboardStore* store = &this->store();
    // Each step builds on the board the earlier ones left, so the order is part of the test.
    struct Step {
        const char* name;
        long long score;
        Status status;
        int best;
    } steps[] = {
        {"Bea", 120, Status::Stored, 120},  // a new name
        {"Bea", 120, Status::Kept, 120},    // equal: kept
        {"Bea", 90, Status::Kept, 120},     // lower: kept
        {"Bea", 121, Status::Stored, 121},  // strictly higher: replaces
        {"bea", 5, Status::Stored, 5},      // names are exact, case included
        {"Al", 0, Status::Stored, 0},       // zero is a score
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.name) + " " + std::to_string(s.score));
        const auto r = store->Add(s.name, s.score);
        EXPECT_EQ(r.status, s.status);
        // A kept add answers with the score already held: sending 90 after 120 gives 120.
        EXPECT_EQ(r.best, s.best);
    }
    // Bea, bea and Al: repeated adds replace a record and never add a second one.
    EXPECT_EQ(store->Count(), 3);
}

TEST_P(StoreContract, ListsHighToLowWithTiesInTheOrderTheyWereReached) {
    LeaderboardStore* store = &this->store();
    store->Add("first at 50", 50);
    store->Add("top", 900);
    store->Add("second at 50", 50);
    store->Add("low", 1);
    store->Add("late riser", 10);
    store->Add("late riser", 50);  // reaches 50 last
    // Sorted by name, the three at 50 would read first, late, second; the expected order follows
    // when each one reached 50.
    EXPECT_EQ(Top(*store, 10),
              (std::vector<LeaderboardRecord>{
                  {"top", 900}, {"first at 50", 50}, {"second at 50", 50}, {"late riser", 50}, {"low", 1}}));
    // The limit cuts through the tie, and the earliest of the three at 50 takes the last place.
    EXPECT_EQ(Top(*store, 2), (std::vector<LeaderboardRecord>{{"top", 900}, {"first at 50", 50}}));

    std::vector<LeaderboardRecord> out;
    std::string error;
    // Zero and the maximum plus one lie just outside the two ends of the allowed range.
    for (int bad : {0, -1, LeaderboardStore::kMaxListLength + 1}) {
        EXPECT_EQ(store->Top(bad, out, error), Listed::BadLimit) << bad;
        EXPECT_NE(error.find("from 1 to 100"), std::string::npos);
    }
}

TEST_P(StoreContract, RefusesBadNamesAndScores) {
    LeaderboardStore* store = &this->store();
    // Exactly at the limit, which counts bytes: accepted as it is, refused with one more "x".
    const std::string longest(LeaderboardStore::kMaxNameBytes, 'x');
    // The NUL case passes its length, 4, because a plain literal would end before the NUL and give
    // the valid name "nul". INT_MAX is widened before the 1 is added, so the sum doesn't overflow
    // an int.
    struct Case {
        std::string name;
        long long score;
        Status status;
    } cases[] = {
        {"", 10, Status::BadName},
        {longest + "x", 10, Status::BadName},
        {std::string("tab\there"), 10, Status::BadName},
        {std::string("nul\0", 4), 10, Status::BadName},
        {"\xc3", 10, Status::BadName},          // cut-off UTF-8
        {"\xc0\xaf", 10, Status::BadName},      // overlong '/'
        {"\xed\xa0\x80", 10, Status::BadName},  // a surrogate
        {"\xc2\x85", 10, Status::BadName},      // NEL, a C1 control
        {"ok", -1, Status::BadScore},
        {"ok", static_cast<long long>(INT_MAX) + 1, Status::BadScore},
        {longest, INT_MAX, Status::Stored},
        {"Zoë \"Z\" & <Co>; 'x'", 7, Status::Stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = store->Add(c.name, c.score);
        EXPECT_EQ(r.status, c.status);
        // Every refusal must carry a message as well as its status.
        if (c.status != Status::Stored) {
            EXPECT_FALSE(r.error.empty());
        }
    }
    // Only the last two rows are stored, so a refused add has left nothing behind.
    EXPECT_EQ(store->Count(), 2);
}

TEST_P(StoreContract, ScoresOutliveTheStore) {
    store().Add("Bea", 300);
    store().Add("Al", 300);
    // The first store is gone before the second opens, so the scores must come from the file or
    // the Redis server, which keeps running.
    store_.reset();
    auto again = Reopen();
    again->Add("Cy", 300);  // ties still order by when they were reached, across reopening
    // Bea stays ahead of Al although both have 300 and Al sorts first by name, so the order of
    // arrival must have been kept as well.
    EXPECT_EQ(Top(*again, 10), (std::vector<LeaderboardRecord>{{"Bea", 300}, {"Al", 300}, {"Cy", 300}}));
}

// What an answer made from the list may be kept by: the version moves with a
// stored add and stays with a kept one.
TEST_P(StoreContract, TheVersionMovesWithEveryStoredAddOnly) {
    const std::uint64_t start = SettledVersion(store());
    store().Add("Bea", 10);
    // Read without settling: the version must already have moved when Add returns.
    EXPECT_NE(store().Version(), start);
    // Settled before it serves as the baseline; otherwise a late notice of the first add would
    // look like a change made by the kept adds below.
    const std::uint64_t stored = SettledVersion(store());
    store().Add("Bea", 5);
    store().Add("Bea", 10);
    EXPECT_EQ(SettledVersion(store()), stored);
    store().Add("Bea", 11);
    EXPECT_NE(store().Version(), stored);
}

TEST(SqliteLeaderboardStore, AForeignFileOrAMissingFolderIsRefused) {
    test::TempDir dir;
    // An existing file whose content is plain text, so opening it must fail on what it holds and
    // not on its absence.
    test::WriteFile(dir / "notes.txt", std::string(4096, 'n'));
    std::string error;
    EXPECT_FALSE(LeaderboardStore::Open(dir / "notes.txt", error));
    EXPECT_NE(error.find("not a leaderboard file"), std::string::npos) << error;
    // Opening doesn't create the missing parent folder.
    EXPECT_FALSE(LeaderboardStore::Open(dir / "no-such-folder" / "board.db", error));
    EXPECT_FALSE(error.empty());
}

TEST_P(StoreContract, TakesAddsFromManyThreadsAtOnce) {
    LeaderboardStore* store = &this->store();
    std::vector<std::thread> threads;
    // Thread t sends t * 100 + i for player i, so the highest for each name comes from thread 3:
    // player 49 is sent 49, 149, 249 and 349, and must end at 349 whatever order the threads run
    // in.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([store, t] {
            for (int i = 0; i < 50; ++i) {
                store->Add("player " + std::to_string(i), t * 100 + i);
                std::vector<LeaderboardRecord> out;
                std::string error;
                // Lists are read between the adds to mix readers with writers; their content
                // depends on timing, so it isn't checked.
                store->Top(5, out, error);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(store->Count(), 50);
    // Every name ends at the highest score any thread sent it.
    const auto top = Top(*store, 1);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0], (LeaderboardRecord{"player 49", 349}));
}

// The parameter also becomes the end of the test's name, where the framework accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, testing::Values("sqlite", "redis"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace zd
