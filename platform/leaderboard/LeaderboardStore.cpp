/*
 * Holds the rules that are the same for every kind of store and picks the kind to open. Add and
 * Top check their arguments and then call the virtual Store and List, so an implementation sees
 * only valid names, scores and limits. CheckName is public and static because answers read from
 * the service go through it as well.
 */
#include "platform/leaderboard/LeaderboardStore.h"

#include <climits>
#include <cstdint>

#ifndef __EMSCRIPTEN__
#include "platform/leaderboard/RedisLeaderboardStore.h"
#endif
#include "platform/leaderboard/SqliteLeaderboardStore.h"

namespace zd {

namespace {

// One code point of valid UTF-8 at s[i] (no overlong forms, no surrogates),
// its value in `cp`; the number of bytes, or 0 when invalid.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, std::uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t n;
    std::uint32_t min;
    // The lead byte gives the length and the first bits of the value; `min` is the smallest value
    // that needs that length. A continuation byte (0x80 to 0xBF) cannot lead and ends in the last
    // branch.
    if ((b0 & 0xe0) == 0xc0) {
        n = 2, cp = b0 & 0x1fu, min = 0x80;
    } else if ((b0 & 0xf0) == 0xe0) {
        n = 3, cp = b0 & 0x0fu, min = 0x800;
    } else if ((b0 & 0xf8) == 0xf0) {
        n = 4, cp = b0 & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this also keeps the loop within
    // bounds.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3fu);
    }
    // E2 82 AC builds 0x2, 0x82, 0x20AC and passes. C0 AF builds 0x2F, below the minimum of 0x80,
    // so it is refused as overlong.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

}  // namespace

std::unique_ptr<LeaderboardStore> LeaderboardStore::Open(const std::filesystem::path& file,
                                                         std::string& error) {
    return SqliteLeaderboardStore::Open(file, error);
}

std::unique_ptr<LeaderboardStore> LeaderboardStore::OpenLocation(std::string_view location,
                                                                 std::string& error) {
    // The match is case-sensitive, and text with another prefix is taken as a file path.
    if (location.starts_with("redis://") || location.starts_with("unix://")) {
#ifdef __EMSCRIPTEN__
        error = "a Redis store cannot be reached from the browser";
        return nullptr;
#else
        RedisAddress address;
        if (!ParseRedisAddress(location, address, error)) return nullptr;
        return RedisLeaderboardStore::Open(address, error);
#endif
    }
    return SqliteLeaderboardStore::Open(std::filesystem::path(location), error);
}

LeaderboardStore::AddResult LeaderboardStore::Add(std::string_view name, long long score) {
    AddResult result;
    if (std::string why = CheckName(name); !why.empty()) {
        result.status = AddStatus::BadName;
        result.error = std::move(why);
        return result;
    }
    // The score arrives as long long so that 2147483648 is refused here instead of wrapping in a
    // conversion to int.
    if (score < 0 || score > INT_MAX) {
        result.status = AddStatus::BadScore;
        result.error = "the score must be a whole number from 0 to " + std::to_string(INT_MAX);
        return result;
    }
    return Store(name, static_cast<int>(score));
}

LeaderboardStore::ListStatus LeaderboardStore::Top(int limit, std::vector<LeaderboardRecord>& out,
                                                   std::string& error) {
    out.clear();
    if (limit < 1 || limit > kMaxListLength) {
        error = "the list length must be from 1 to " + std::to_string(kMaxListLength);
        return ListStatus::BadLimit;
    }
    const ListStatus status = List(limit, out, error);
    // Rows read before a failure are dropped, so a caller never gets a partial list.
    if (status != ListStatus::Listed) out.clear();
    return status;
}

std::string LeaderboardStore::CheckName(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > kMaxNameBytes)
        return "the name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    for (std::size_t i = 0; i < name.size();) {
        std::uint32_t cp = 0;
        const std::size_t n = DecodeUtf8(name, i, cp);
        if (n == 0) return "the name is not valid UTF-8";
        // Tested on the code point, not the byte: C2 85 is the control character 0x85, while 0x85
        // inside a longer sequence is harmless.
        if (cp < 0x20 || (cp >= 0x7f && cp <= 0x9f)) return "the name holds a control character";
        i += n;
    }
    return {};
}

}  // namespace zd
