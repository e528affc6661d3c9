#pragma once
// What the game's leaderboard client and the leaderboard service say to each
// other over HTTP:
//
//   POST /scores   body "name=<name>&score=<n>" (application/x-www-form-urlencoded)
//                  200 {"name": "...", "best": n, "stored": true|false}
//   GET  /scores?limit=<n>   (1..100, default 10)
//                  200 {"scores": [{"name": "...", "score": n}, ...]}, highest first
//
// A refused request answers 4xx with {"error": "<why>"}: 400 for a bad name,
// score, limit or form, 404 for another path, 413 for a body over
// kMaxRequestBytes, 415 for a body that is not a form. Form values are
// percent-encoded (UTF-8 bytes; '+' also reads as a space).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/leaderboard/LeaderboardRecord.h"

namespace zd::leaderboard_protocol {

inline constexpr std::string_view kScoresPath = "/scores";
inline constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
inline constexpr std::string_view kJsonType = "application/json";
inline constexpr std::size_t kMaxRequestBytes = 4096;
// The longest list (100 names of 64 bytes, every byte escaped) fits well inside.
inline constexpr std::size_t kMaxResponseBytes = 64 * 1024;
inline constexpr int kDefaultListLength = 10;

// Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
std::string PercentEncode(std::string_view text);
// The form body of an added score.
std::string AddScoreForm(std::string_view name, int score);
// The fields of a form body, in order; nullopt when a field is not
// "key=value" or an escape is broken.
std::optional<std::vector<std::pair<std::string, std::string>>> ParseForm(std::string_view body);
// A whole number written in plain decimal, optionally negative, at most 18
// digits (so that it cannot overflow); nullopt otherwise.
std::optional<long long> ParseWholeNumber(std::string_view text);

std::string EncodeList(const std::vector<LeaderboardRecord>& records);
std::string EncodeAdded(std::string_view name, int best, bool stored);
std::string EncodeError(std::string_view why);

// A list answer, checked: a JSON object whose "scores" is an array of at most
// `maxRecords` objects, each with a valid "name" and a "score" from 0 to
// INT_MAX. The records come out highest first (ties in answer order). False,
// with `error` set, for anything else.
bool DecodeList(std::string_view body, int maxRecords, std::vector<LeaderboardRecord>& out,
                std::string& error);
// An added-score answer: a JSON object with an integer "best".
bool DecodeAdded(std::string_view body, int& best, std::string& error);
// The service's own reason for a refusal (an error answer's "error"), at most
// 200 bytes with control characters blanked, for the log; "" when there is none.
std::string RefusalReason(std::string_view body);

}  // namespace zd::leaderboard_protocol
