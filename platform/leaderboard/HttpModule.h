#pragma once
// Finds and loads the HTTP client module (libzendrift-http.so, see
// HttpExchange.h) when a service is first to be reached over HTTP. It is
// looked for only in fixed folders: the running program's own (from
// /proc/self/exe), then the build tree's (fixed when the program is built,
// for the test and benchmark programs there); never the current folder, a
// search path or a folder from the environment, so no outside input chooses
// the code that runs. A loaded module stays for the life of the process.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/leaderboard/HttpExchange.h"

namespace zd {

inline constexpr char kHttpModuleFile[] = "libzendrift-http.so";

struct HttpModule {
    std::filesystem::path file;                // where it was loaded from
    MakeHttpExchangeFunction* make = nullptr;  // its one export
};

// The module in the first of `folders` that has one; nullopt, with `error`
// set, when none has it, or the first one found does not load or lacks the
// export. Folders that are not absolute are passed over.
std::optional<HttpModule> LoadHttpModule(const std::vector<std::filesystem::path>& folders,
                                         std::string& error);

// The folders the programs look in, in order.
std::vector<std::filesystem::path> HttpModuleFolders();

// The process's module, loaded from HttpModuleFolders() on the first call
// (from any thread); later calls give the same module, or the same error.
std::optional<HttpModule> ProcessHttpModule(std::string& error);

}  // namespace zd
