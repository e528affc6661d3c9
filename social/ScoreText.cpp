/*
 * Trims spaces and tabs from both ends, then parses with from_chars, which takes a leading minus
 * but no plus.
 */
#include "social/ScoreText.h"

#include <charconv>

int ParseScoreText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must also reach the end: "12 pts" stops after 12 and gives 0.
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}
