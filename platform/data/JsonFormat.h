#pragma once
// Writes designer JSON for people to read: two-space indents, and lists of
// plain values ([x, y, z], colours, short lists of numbers) on one line.

#include <string>

#include "platform/data/Json.h"

namespace zd {

std::string FormatJson(const Json& value);

}  // namespace zd
