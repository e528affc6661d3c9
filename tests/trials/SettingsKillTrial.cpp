// settings-kill-trial: how the stored settings survive a process killed with
// SIGKILL in the middle of its writes. Each trial starts a child that writes
// keys one after another and reports each write once it returned; the parent
// kills it after a random number of reports (so mid-write), opens the file
// again and checks that every reported key holds its value and that the file
// opens cleanly.
//
//   settings-kill-trial TRIALS [SEED]
//
// Prints one line and exits 0 when nothing was lost, 1 otherwise.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/SqliteSettings.h"

namespace {

// Key i holds an int, a float or a string by turns, so every kind is written.
void Write(zd::Settings& s, int i) {
    const std::string key = "key" + std::to_string(i);
    if (i % 3 == 0) s.SetInt(key, i);
    if (i % 3 == 1) s.SetFloat(key, static_cast<float>(i) + 0.5f);
    if (i % 3 == 2)
        s.SetString(key, "value " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x'));
}

bool Holds(const zd::Settings& s, int i) {
    const std::string key = "key" + std::to_string(i);
    if (i % 3 == 0) return s.GetInt(key, -1) == i;
    if (i % 3 == 1) return s.GetFloat(key, -1.0f) == static_cast<float>(i) + 0.5f;
    return s.GetString(key) ==
           "value " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
}

// One trial; the number of reported writes that were lost, or -1 when the trial itself failed.
int Trial(const std::filesystem::path& file, int reports, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        close(fds[0]);
        zd::NullLog log;
        zd::SqliteSettings s(file, log);
        for (int i = 0;; ++i) {
            Write(s, i);
            if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
        }
    }
    close(fds[1]);
    int last = -1;
    for (int got = 0; got < reports; ++got)
        if (read(fds[0], &last, sizeof last) != static_cast<ssize_t>(sizeof last)) break;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    if (!WIFSIGNALED(status)) {
        why = "the writer ended before it was killed";
        return -1;
    }
    zd::CapturedLog log;
    zd::SqliteSettings reopened(file, log);
    if (!log.Empty()) why = "reopening logged: " + log.Entries()[0].text;
    int lost = 0;
    for (int i = 0; i <= last; ++i) lost += Holds(reopened, i) ? 0 : 1;
    return log.Empty() ? lost : std::max(lost, 1);
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::atoi(argv[1]) : 0;
    if (trials < 1) {
        std::fprintf(stderr, "usage: settings-kill-trial TRIALS [SEED]\n");
        return 2;
    }
    std::mt19937 random(argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::random_device{}());
    std::uniform_int_distribution<int> reports(1, 400);
    std::string pattern = (std::filesystem::temp_directory_path() / "zd-kill-trial-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 2;
    const std::filesystem::path folder = pattern;
    long long checked = 0;
    int lost = 0;
    int failed = 0;
    std::string why;
    for (int t = 0; t < trials; ++t) {
        const auto file = folder / ("trial-" + std::to_string(t) + ".db");
        const int n = reports(random);
        const int result = Trial(file, n, why);
        if (result < 0) ++failed;
        if (result > 0) lost += result;
        checked += n;
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::printf(
        "settings kill -9 trials: %d trials, %lld acknowledged writes checked, %d lost, %d trials "
        "failed%s%s\n",
        trials, checked, lost, failed, why.empty() ? "" : "; ", why.c_str());
    return lost == 0 && failed == 0 ? 0 : 1;
}
