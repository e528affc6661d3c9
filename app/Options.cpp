/*
 * Turns the argument list into an AppOptions in one left-to-right pass that stops at the first
 * mistake. Options that take a value pull the next argument through a shared helper that also
 * moves the loop index, so a value is not examined again as an option. A check that spans two
 * options waits until the whole list is read. Nothing here prints: the error and the usage text go
 * back to the caller.
 */
#include "Options.h"

#include <charconv>
#include <cstdio>

namespace zd {

// `error` is written only when the result is nullopt; on success the caller's string stays as it
// was. Repeating an option that fills one field keeps the last value, while each --tap adds
// another click.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures `i` by reference, so `--frames 10` uses up two arguments. With nothing left it
        // sets `error` and returns null, which each caller turns into nullopt. The next argument
        // is taken as it is, dashes or not: `--scene --headless` asks for a scene called
        // "--headless".
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted here: parsing goes on, so `--help --bogus` still comes back as a mistake.
            o.help = true;
        } else if (a == "--settings") {
            const std::string* v = value("a file path");
            if (!v) return std::nullopt;
            o.settingsFile = *v;
        } else if (a == "--dump-scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            o.dumpScene = *v;
        } else if (a == "--scene") {
            const std::string* v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("a file path");
            if (!v) return std::nullopt;
            o.screenshot = *v;
        } else if (a == "--record" || a == "--replay") {
            const std::string* v = value("a file path");
            if (!v) return std::nullopt;
            (a == "--record" ? o.record : o.replay) = *v;
        } else if (a == "--drive") {
            const std::string* v = value("auto or straight");
            if (!v) return std::nullopt;
            // The window program takes any non-empty value other than "straight" for auto, so a
            // misspelling has to be stopped here.
            if (*v != "auto" && *v != "straight") {
                error = "--drive needs auto or straight, not '" + *v + "'";
                return std::nullopt;
            }
            o.drive = *v;
        } else if (a == "--tap") {
            const std::string* v = value("X,Y@FRAME");
            if (!v) return std::nullopt;
            int x = 0, y = 0, frame = 0;
            char comma = 0, at = 0;
            // %c accepts any character, so the separators are compared afterwards: `640,360@30`
            // gives x 640, y 360, frame 30, while `640x360@30` fills all five fields and fails on
            // the comma.
            if (std::sscanf(v->c_str(), "%d%c%d%c%d", &x, &comma, &y, &at, &frame) != 5 || comma != ',' ||
                at != '@' || frame <= 0) {
                error = "--tap needs X,Y@FRAME (a pixel and a frame after the first), not '" + *v + "'";
                return std::nullopt;
            }
            o.taps.push_back({x, y, frame});
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            int n = 0;
            const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // from_chars reports no error for `12abc`, it just stops at the `a`, hence the
            // comparison with the end. A number too large for int arrives as an error code. 0 is
            // refused because in AppOptions it means that no limit was given.
            if (ec != std::errc{} || end != v->data() + v->size() || n <= 0) {
                error = "--frames needs a positive whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else {
            // Bare words end up here too, since no positional argument is accepted.
            error = "unknown argument '" + a + "' (try --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop so that the order of the two options makes no difference.
    if (!o.record.empty() && !o.replay.empty()) {
        error = "--record and --replay cannot go together";
        return std::nullopt;
    }
    return o;
}

const char* UsageText() {
    return "usage: zendrift [--headless] [--settings PATH] [--frames N] [--screenshot FILE]\n"
           "                [--scene NAME] [--dump-scene NAME] [--drive auto|straight] [--tap X,Y@FRAME]\n"
           "                [--record FILE | --replay FILE]\n"
           "  --headless          run without a window (the default where there is no display)\n"
           "  --settings PATH     stored settings database (default: $ZENDRIFT_DATA_DIR/settings.db,\n"
           "                      else $XDG_DATA_HOME/zendrift, else ~/.local/share/zendrift)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   render offscreen and write a PNG after the frames\n"
           "  --scene NAME        start in this scene (default: the first of the build list)\n"
           "  --drive auto        the race's car drives itself, changing lanes round the traffic\n"
           "  --drive straight    the race's car drives itself down the middle lane\n"
           "  --tap X,Y@FRAME     click window pixel X,Y (from the top left) at that frame\n"
           "  --dump-scene NAME   print a loaded scene in the scene file format (after --frames N\n"
           "                      frames when given)\n"
           "  --record FILE       write the run to FILE as it is played (in the window or headless):\n"
           "                      its start and every frame's input, with checks (docs/recordings.md)\n"
           "  --replay FILE       play a recorded run back: in the window (space holds, 1/2/4 set the\n"
           "                      speed, Escape ends) or with --headless, printing the run's result;\n"
           "                      stored settings are left as they are\n";
}

}  // namespace zd
