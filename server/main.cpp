// zendrift-leaderboard: the web leaderboard the game's leaderboard client
// talks to. Keeps one best score per player name in a SQLite file (or on a
// Redis server shared by several instances) and serves
// the routes of platform/leaderboard/LeaderboardProtocol.h until SIGINT or
// SIGTERM.

#include <pthread.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "platform/leaderboard/LeaderboardServer.h"
#include "platform/leaderboard/LeaderboardStore.h"
#include "server/ServerOptions.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = zd_server::ParseServerOptions(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)), error);
    if (!options) {
        std::fprintf(stderr, "zendrift-leaderboard: %s\n%s", error.c_str(), zd_server::ServerUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(zd_server::ServerUsage(), stdout);
        return 0;
    }

    // The signals go to one waiting thread, not to whichever thread they hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const std::string& location = options->store.empty() ? options->database : options->store;
    auto store = zd::LeaderboardStore::OpenLocation(location, error);
    if (!store) {
        std::fprintf(stderr, "zendrift-leaderboard: %s\n", error.c_str());
        return 1;
    }
    std::mutex logMutex;
    zd::LeaderboardServer::Options serverOptions;
    serverOptions.host = options->host;
    serverOptions.port = options->port;
    serverOptions.limits.threads = options->threads;
    serverOptions.limits.requestTimeout = std::chrono::milliseconds(options->requestTimeoutMs);
    serverOptions.limits.idleTimeout = std::chrono::milliseconds(options->idleTimeoutMs);
    serverOptions.limits.maxConnections = static_cast<std::size_t>(options->maxConnections);
    serverOptions.log = [&logMutex](const std::string& line) {
        const std::lock_guard lock(logMutex);
        std::fprintf(stderr, "%s\n", line.c_str());
    };
    zd::LeaderboardServer server(*store, serverOptions);
    if (server.Bind(error) < 0) {
        std::fprintf(stderr, "zendrift-leaderboard: %s\n", error.c_str());
        return 1;
    }
    std::printf("zendrift-leaderboard: %lld names in %s; serving http://%s:%d/scores\n", store->Count(),
                location.c_str(), options->host.c_str(), server.port());
    std::fflush(stdout);

    std::thread waiter([&server, &stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    const bool served = server.Run();
    // Run can also end on its own (the socket failed): wake the waiter so it can be joined.
    if (!served) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    std::printf("zendrift-leaderboard: stopped\n");
    return served ? 0 : 1;
}
