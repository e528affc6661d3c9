// zendrift: the game's executable.

#include <iostream>
#include <string>
#include <vector>

#include "EngineDemo.h"
#include "Options.h"
#include "platform/core/Engine.h"
#include "platform/services/SettingsPath.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = zd::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "zendrift: " << error << "\n" << zd::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << zd::UsageText();
        return 0;
    }
    zd::EngineOptions engineOptions;
    engineOptions.settingsFile =
        options->settingsFile.empty() ? zd::DefaultSettingsPath() : std::filesystem::path(options->settingsFile);
    zd::Engine engine(std::move(engineOptions));
    return zd::RunEngineDemo(engine, std::cout);
}
