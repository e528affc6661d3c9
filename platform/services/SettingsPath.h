#pragma once

#include <filesystem>

namespace zd {

// Where the settings file lives when the command line names none:
// $ZENDRIFT_DATA_DIR/settings.db, else $XDG_DATA_HOME/zendrift/settings.db, else
// ~/.local/share/zendrift/settings.db. Creates the folder (best effort: a failure
// shows when the file is opened).
std::filesystem::path DefaultSettingsPath();

// The same rule over given variables, touching nothing. Null or empty counts as
// unset; a relative XDG_DATA_HOME is ignored, as the XDG rules say.
std::filesystem::path SettingsPathFrom(const char* dataDir, const char* xdgDataHome, const char* home);

}  // namespace zd
