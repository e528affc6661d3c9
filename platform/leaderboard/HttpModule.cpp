/*
 * Finds the HTTP client module on disk, loads it and hands out its exported function.
 * ProcessHttpModule does this once, over the folders from HttpModuleFolders, and keeps the result
 * whether it is a module or an error. LoadHttpModule takes the folders in order and stops at the
 * first that holds the file, even if that file turns out to be unusable.
 */
#include "platform/leaderboard/HttpModule.h"

#include <dlfcn.h>

#include <system_error>

namespace zd {

std::optional<HttpModule> LoadHttpModule(const std::vector<std::filesystem::path>& folders,
                                         std::string& error) {
    std::string looked;
    for (const auto& folder : folders) {
        if (!folder.is_absolute()) continue;
        const std::filesystem::path file = folder / kHttpModuleFile;
        looked += (looked.empty() ? "" : ", ") + folder.string();
        // With an error_code, a folder that is absent or cannot be read counts as not having the
        // file instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // An absolute path: the loader searches nowhere else.
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            error = "the HTTP client module " + file.string() + " does not load (" +
                    (why ? why : "no reason given") + ")";
            return std::nullopt;
        }
        void* make = dlsym(handle, kMakeHttpExchangeName);
        if (!make) {
            error = "the HTTP client module " + file.string() + " has no " + kMakeHttpExchangeName +
                    ": it is not this program's";
            dlclose(handle);
            return std::nullopt;
        }
        // The handle is dropped without dlclose on purpose: closing it could unmap the code that
        // `make` points to.
        return HttpModule{file, reinterpret_cast<MakeHttpExchangeFunction*>(make)};
    }
    error = std::string("the HTTP client module ") + kHttpModuleFile +
            " is not beside the program (looked in " + (looked.empty() ? "no folder" : looked) + ")";
    return std::nullopt;
}

std::vector<std::filesystem::path> HttpModuleFolders() {
    std::vector<std::filesystem::path> folders;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && program.has_parent_path()) folders.push_back(program.parent_path());
#ifdef ZD_HTTP_MODULE_BUILD_DIR
    const std::filesystem::path built(ZD_HTTP_MODULE_BUILD_DIR);
    // A program run from the build folder itself would otherwise list that folder twice.
    if (folders.empty() || folders.front() != built) folders.push_back(built);
#endif
    return folders;
}

std::optional<HttpModule> ProcessHttpModule(std::string& error) {
    struct Loaded {
        std::optional<HttpModule> module;
        std::string error;
    };
    // A static local is initialised once even when several threads arrive together; the others
    // wait for the load to finish.
    static const Loaded loaded = [] {
        Loaded l;
        l.module = LoadHttpModule(HttpModuleFolders(), l.error);
        return l;
    }();
    if (!loaded.module) error = loaded.error;
    return loaded.module;
}

}  // namespace zd
