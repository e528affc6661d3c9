#pragma once
// Why a designer file was refused: the file, the JSON path of the field and
// what was expected there. Readers throw it; the loaders catch it at the top,
// log its one message and leave the engine as it was.

#include <string>

#include "platform/data/Json.h"

namespace zd {

struct DataError {
    std::string file;      // relative to the assets folder; filled in by the loader reading that file
    std::string path;      // JSON path of the offending value
    std::string expected;  // what would have been accepted, and what was found when it helps

    std::string Message() const { return file + ": " + path + ": expected " + expected; }
};

// Refuses the value at `at`; the file is added by whoever reads the file.
[[noreturn]] inline void Refuse(const JsonPath& at, std::string expected) {
    throw DataError{{}, at.str(), std::move(expected)};
}

}  // namespace zd
