/*
 * Turns log entries into stderr lines or stored records, and answers test queries by scanning
 * those records from the start each time.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <cstdio>

namespace zd {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Message:
            return "message";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only when a value outside the enum was cast to LogLevel.
    return "unknown";
}

void StderrLog::Write(LogLevel level, std::string_view text) {
    const std::string_view name = LogLevelName(level);
    // One locked run of writes so that lines from different threads do not interleave;
    // no formatting, no temporary string.
    flockfile(stderr);
    std::fputc('[', stderr);
    // The length is passed explicitly because a string_view need not end in a null. These calls
    // take the stream lock again, which its owning thread may do.
    std::fwrite(name.data(), 1, name.size(), stderr);
    std::fwrite("] ", 1, 2, stderr);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    funlockfile(stderr);
}

void CapturedLog::Write(LogLevel level, std::string_view text) {
    // Copies the text, so the entry stays valid after the caller's buffer is gone.
    entries_.push_back(Entry{level, std::string(text)});
}

std::size_t CapturedLog::Count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text == text; }));
}

// An empty fragment is found at position 0 of any text, so it counts every entry.
std::size_t CapturedLog::CountContaining(std::string_view fragment) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.text.find(fragment) != std::string::npos;
    }));
}

std::size_t CapturedLog::CountAt(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace zd
