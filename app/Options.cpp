/*
 * Turns the argument list into an AppOptions and holds the help text. ParseOptions walks the list
 * once from left to right: switches set a flag, while the other options take the next argument
 * through a local helper that also moves the index on. The first mistake ends the parse, and a
 * repeated option overwrites its earlier value.
 */
#include "Options.h"

#include <charconv>

namespace zd {

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own ++i lands on the next option: with "--scene
        // Demo --headless", i goes from 0 to 1 here and to 2 in the loop. The value is taken as it
        // stands, so a following "--headless" would be used as the scene name.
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
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            int n = 0;
            const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
            // from_chars stops at the first character that does not fit, so "12x" fails the end
            // check. Empty text and numbers too large for an int set ec. Zero is refused because 0
            // in frames means no limit was given.
            if (ec != std::errc{} || end != v->data() + v->size() || n <= 0) {
                error = "--frames needs a positive whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else {
            error = "unknown argument '" + a + "' (try --help)";
            return std::nullopt;
        }
    }
    return o;
}

const char* UsageText() {
    return "usage: zendrift [--headless] [--settings PATH] [--frames N] [--screenshot FILE]\n"
           "                [--scene NAME] [--dump-scene NAME]\n"
           "  --headless          run without a window (the default where there is no display)\n"
           "  --settings PATH     stored settings database (default: $ZENDRIFT_DATA_DIR/settings.db,\n"
           "                      else $XDG_DATA_HOME/zendrift, else ~/.local/share/zendrift)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   render offscreen and write a PNG after the frames\n"
           "  --scene NAME        start in this scene (default: the first of the build list)\n"
           "  --dump-scene NAME   print a loaded scene in the scene file format\n";
}

}  // namespace zd
