// zendrift-lab: the balance lab. Plays many headless drive runs with the
// self-driving car at several skills, on every core, and reports the score
// distribution and how many runs and minutes each car takes to unlock.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "lab/Lab.h"
#include "lab/LabOptions.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseLabOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "zendrift-lab: " << error << "\n" << LabUsageText();
        return 2;
    }
    if (options->help) {
        std::cout << LabUsageText();
        return 0;
    }
    return RunLab(*options, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
