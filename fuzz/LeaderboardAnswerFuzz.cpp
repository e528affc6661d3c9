// libFuzzer target for what the game's leaderboard client reads from the
// service (list and added-score answers) and what the service reads from the
// client (form bodies, whole numbers). Checks, beyond the sanitizers:
//   - an accepted list holds at most the records asked for, each with a valid
//     name and a score from 0 to INT_MAX, highest first; encoded again it
//     decodes to the same records;
//   - an accepted added-score answer's best is from 0 to INT_MAX;
//   - an accepted form, encoded again field by field, parses to the same fields.

#include <charconv>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "platform/leaderboard/LeaderboardProtocol.h"
#include "platform/leaderboard/LeaderboardStore.h"

namespace proto = zd::leaderboard_protocol;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr const char* kName = "LeaderboardAnswerFuzz";

    std::vector<zd::LeaderboardRecord> records;
    std::string error;
    if (proto::DecodeList(text, 10, records, error)) {
        if (records.size() > 10) zd::fuzz::Fail(kName, "a list longer than asked for was accepted");
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!zd::LeaderboardStore::CheckName(records[i].playerName).empty() || records[i].score < 0)
                zd::fuzz::Fail(kName, "an accepted record is not a valid one", records[i].playerName);
            if (i > 0 && records[i - 1].score < records[i].score)
                zd::fuzz::Fail(kName, "an accepted list is not highest first");
        }
        std::vector<zd::LeaderboardRecord> again;
        if (!proto::DecodeList(proto::EncodeList(records), 10, again, error) || again != records)
            zd::fuzz::Fail(kName, "an accepted list does not survive encoding", error);
    }

    int best = -1;
    if (proto::DecodeAdded(text, best, error) && best < 0)
        zd::fuzz::Fail(kName, "a negative best was accepted");

    if (const auto fields = proto::ParseForm(text)) {
        std::string body;
        for (const auto& [key, value] : *fields)
            body += (body.empty() ? "" : "&") + proto::PercentEncode(key) + "=" + proto::PercentEncode(value);
        const auto again = proto::ParseForm(body);
        if (!again || *again != *fields)
            zd::fuzz::Fail(kName, "an accepted form does not survive encoding", body);
    }
    if (const auto n = proto::ParseWholeNumber(text)) {
        long long expected = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
        if (ec != std::errc() || end != text.data() + text.size() || expected != *n)
            zd::fuzz::Fail(kName, "a whole number was read differently from the standard reader",
                           std::string(text));
    }
    return 0;
}
