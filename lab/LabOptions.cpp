/*
 * Reads the command line in one pass over defaults held in a LabOptions. An argument that takes a
 * value also consumes the one after it, and each value is checked as it is read, so the first
 * mistake ends parsing with its message. The check that involves two options waits until the pass
 * is over. When an option is repeated, the last one counts.
 */
#include "lab/LabOptions.h"

#include <charconv>
#include <cmath>

namespace {

// Accepts the text only as a whole: from_chars must succeed and stop at the very end. "12x" stops
// at the x, an empty text has no number, and a value too large for T is out of range, so all three
// are refused, as are leading spaces and a plus sign.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && at == end;
}

// Keeps empty parts, so "a,,b" gives a, an empty part and b, and an empty text gives one empty
// part. The result therefore has at least one entry, and callers must refuse the empty ones
// themselves.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) return parts;
        from = comma + 1;
    }
}

}  // namespace

std::optional<LabOptions> ParseLabOptions(const std::vector<std::string>& args, std::string& error) {
    LabOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i on to the value, so that the loop does not read it again as an argument name.
        // The message is set here, and the caller just has to return on null.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        auto fail = [&](const std::string& v, const char* what) {
            error = a + " needs " + what + ", not '" + v + "'";
            return std::nullopt;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--no-plots") {
            o.plots = false;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--runs" || a == "--jobs") {
            const std::string* v = value("a whole number");
            if (!v) return std::nullopt;
            int n = 0;
            const bool jobs = a == "--jobs";
            if (!ParseNumber(*v, n) || n < (jobs ? 0 : 1))
                return fail(*v, jobs ? "a whole number, 0 for one per core" : "a positive whole number");
            (jobs ? o.jobs : o.runs) = n;
        } else if (a == "--seed") {
            const std::string* v = value("a seed");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, o.seed)) return fail(*v, "a whole number from 0 to 4294967295");
        } else if (a == "--time-limit") {
            const std::string* v = value("seconds");
            if (!v) return std::nullopt;
            // The text inf parses as a number and is above zero, so isfinite is what refuses it;
            // without a finite limit a run that avoids crashing would have no end.
            if (!ParseNumber(*v, o.timeLimit) || !(o.timeLimit > 0.0) || !std::isfinite(o.timeLimit))
                return fail(*v, "a positive number of seconds");
        } else if (a == "--skills") {
            const std::string* v = value("skills such as 0.3,0.6,0.9");
            if (!v) return std::nullopt;
            o.skills.clear();
            for (const std::string& part : SplitCommas(*v)) {
                float skill = 0.0f;
                // Written as a negation so that nan, which fails both comparisons, is refused too.
                if (!ParseNumber(part, skill) || !(skill >= 0.0f && skill <= 1.0f))
                    return fail(*v, "skills from 0 to 1 separated by commas");
                o.skills.push_back(skill);
            }
        } else if (a == "--scenes") {
            const std::string* v = value("scene names separated by commas");
            if (!v) return std::nullopt;
            o.scenes = SplitCommas(*v);
            for (const std::string& scene : o.scenes)
                if (scene.empty()) return fail(*v, "scene names separated by commas");
        } else if (a == "--out" || a == "--assets") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            if (v->empty()) return fail(*v, "a folder");
            (a == "--out" ? o.out : o.assets) = *v;
        } else {
            error = "unknown argument '" + a + "' (try --help)";
            return std::nullopt;
        }
    }
    // Has to wait for the whole command line, as --runs and --skills may come in either order.
    // Runs are dealt to the skills in turn, so --runs 2 with the three default skills would leave
    // one without a run.
    if (o.runs < static_cast<int>(o.skills.size()))
        error = "--runs " + std::to_string(o.runs) + " is fewer than one run per skill";
    // An error text left over from before the call would also end parsing here, so callers pass an
    // empty string.
    if (!error.empty()) return std::nullopt;
    return o;
}

const char* LabUsageText() {
    return "usage: zendrift-lab [--runs N] [--skills A,B,..] [--out DIR] [--jobs N] [--seed S]\n"
           "                    [--time-limit SECONDS] [--scenes A,B,..] [--assets DIR] [--no-plots] "
           "[--quiet]\n"
           "Plays many headless drive runs with the self-driving car at several skills, in parallel,\n"
           "and reports the score distribution and how long each car takes to unlock.\n"
           "  --runs N            runs in all, shared out over the skills (default 2000)\n"
           "  --skills A,B,..     the self-driver's skills, each from 0 to 1 (default 0.3,0.6,0.9)\n"
           "  --out DIR           report folder: runs.csv, summary.md, scores.png, balance.png (default "
           "report)\n"
           "  --jobs N            worker processes (default: one per core)\n"
           "  --seed S            seed of each skill's first run; run k uses S + k (default 1)\n"
           "  --time-limit S      game seconds after which a run that has not crashed is stopped (default "
           "600)\n"
           "  --scenes A,B,..     race scenes to drive, in turn (default: the race scenes of the\n"
           "                      project's build list, those with a drive run)\n"
           "  --assets DIR        the game's data (default: $ZD_ASSETS, else ./assets)\n"
           "  --no-plots          write no plots (gnuplot is not run)\n"
           "  --quiet             no progress bar\n";
}
