#pragma once
// What a fuzz target does when an input breaks a rule the code promises:
// say which, show the detail, and abort so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zd::fuzz {

[[noreturn]] inline void Fail(const char* target, const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "%s: %s\n%s\n", target, what, detail.c_str());
    std::abort();
}

}  // namespace zd::fuzz
