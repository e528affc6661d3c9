/*
 * Turns leaderboard requests and answers into text and back, keeping no state between calls. A
 * score to add is written by AddScoreForm and read with ParseForm and ParseWholeNumber; answers
 * are written by the Encode functions and read by DecodeList, DecodeAdded and RefusalReason. The
 * readers expect malformed input and report it through their return value, so JSON is parsed with
 * exceptions off. DecodeList also applies the store's own name check, so a listed name obeys the
 * same rule as an added one.
 */
#include "platform/leaderboard/LeaderboardProtocol.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "platform/leaderboard/LeaderboardStore.h"

namespace zd::leaderboard_protocol {

namespace {

using nlohmann::json;

// No digit has the value -1, so PercentDecode tells a bad digit by a negative result.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the text: at i = 0, "%41" tests 2 >= 3 and goes on,
            // while "%4" tests 2 >= 2 and is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // "%C3" gives 12 * 16 + 3 = 195, a single byte; whether the bytes together form valid
            // UTF-8 is not checked here.
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Invalid UTF-8 in a string is written as the replacement character; the library's default handler
// would throw instead.
std::string Dump(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        // A plain char may be signed, and a byte such as 0xC3 would then be negative and useless
        // as an index into kHex. As unsigned it is 195: 195 >> 4 = 12 and 195 & 15 = 3 give "%C3".
        const auto u = static_cast<unsigned char>(c);
        const bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                                u == '-' || u == '.' || u == '_' || u == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0x0f]);
        }
    }
    return out;
}

std::string AddScoreForm(std::string_view name, int score) {
    return "name=" + PercentEncode(name) + "&score=" + std::to_string(score);
}

std::optional<std::vector<std::pair<std::string, std::string>>> ParseForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> fields;
    // An empty body is a form without fields; the loop below would meet one empty field and refuse
    // it.
    if (body.empty()) return fields;
    std::size_t start = 0;
    // The <= lets a trailing '&' show up as one more, empty field, which is refused: for "a=1&"
    // start becomes 4, the size. After the last field start is size + 1 and the loop ends.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view field = body.substr(start, end - start);
        const std::size_t eq = field.find('=');
        // The first '=' splits the field, so "a=b=c" has the value "b=c". A value may be empty, a
        // key may not.
        if (eq == std::string_view::npos || eq == 0) return std::nullopt;
        // Decoded after the split, so an escaped '&' or '=' stays part of the text.
        auto key = PercentDecode(field.substr(0, eq));
        auto value = PercentDecode(field.substr(eq + 1));
        if (!key || !value) return std::nullopt;
        fields.emplace_back(std::move(*key), std::move(*value));
        start = end + 1;
    }
    return fields;
}

std::optional<long long> ParseWholeNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // A lone "-" is empty by now. Leading zeros count towards the 18 digits, the sign does not.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::string EncodeList(const std::vector<LeaderboardRecord>& records) {
    json list = json::array();
    for (const LeaderboardRecord& r : records) list.push_back({{"name", r.playerName}, {"score", r.score}});
    return Dump(json{{"scores", std::move(list)}});
}

std::string EncodeAdded(std::string_view name, int best, bool stored) {
    return Dump(json{{"name", std::string(name)}, {"best", best}, {"stored", stored}});
}

std::string EncodeError(std::string_view why) {
    return Dump(json{{"error", std::string(why)}});
}

bool DecodeList(std::string_view body, int maxRecords, std::vector<LeaderboardRecord>& out,
                std::string& error) {
    // The records are gathered in a local vector and moved out at the end, so a failure leaves the
    // caller an empty list rather than half of one.
    out.clear();
    if (body.size() > kMaxResponseBytes) {
        error = "the list is larger than " + std::to_string(kMaxResponseBytes) + " bytes";
        return false;
    }
    const json doc = json::parse(body.begin(), body.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the list is not a JSON object";
        return false;
    }
    const auto scores = doc.find("scores");
    if (scores == doc.end() || !scores->is_array()) {
        error = "the list has no \"scores\" array";
        return false;
    }
    // A negative maxRecords counts as 0; cast directly, -1 would become a huge limit.
    if (scores->size() > static_cast<std::size_t>(std::max(maxRecords, 0))) {
        error = "the list holds more records than were asked for";
        return false;
    }
    std::vector<LeaderboardRecord> records;
    records.reserve(scores->size());
    for (const json& item : *scores) {
        // For an item that is not an object both iterators are its end, and the first test below
        // stops before either is dereferenced.
        const auto name = item.is_object() ? item.find("name") : item.end();
        const auto score = item.is_object() ? item.find("score") : item.end();
        if (!item.is_object() || name == item.end() || !name->is_string() || score == item.end() ||
            !score->is_number_integer()) {
            error = "a record is not {\"name\": text, \"score\": whole number}";
            return false;
        }
        const auto& text = name->get_ref<const std::string&>();
        if (!LeaderboardStore::CheckName(text).empty()) {
            error = "a record's name is not a valid player name";
            return false;
        }
        // The library keeps non-negative numbers as unsigned, so each kind is compared in its own
        // type. The narrowing to int below relies on this check.
        const bool inRange = score->is_number_unsigned()
                                 ? score->get<unsigned long long>() <= INT_MAX
                                 : score->get<long long>() >= 0 && score->get<long long>() <= INT_MAX;
        if (!inRange) {
            error = "a record's score is out of range";
            return false;
        }
        records.push_back({text, static_cast<int>(score->get<long long>())});
    }
    // Stable, because a plain sort could swap players with equal scores and lose the order they
    // came in.
    std::stable_sort(
        records.begin(), records.end(),
        [](const LeaderboardRecord& a, const LeaderboardRecord& b) { return a.score > b.score; });
    out = std::move(records);
    return true;
}

bool DecodeAdded(std::string_view body, int& best, std::string& error) {
    if (body.size() > kMaxResponseBytes) {
        error = "the answer is too large";
        return false;
    }
    const json doc = json::parse(body.begin(), body.end(), nullptr, false);
    const auto it = doc.is_object() ? doc.find("best") : doc.end();
    // The type test comes before get, which would throw on a string. An unsigned value too big for
    // long long, such as 9223372036854775808, converts to a negative number and fails the test for
    // < 0.
    if (doc.is_discarded() || !doc.is_object() || it == doc.end() || !it->is_number_integer() ||
        it->get<long long>() < 0 || it->get<long long>() > INT_MAX) {
        error = "the answer to an added score is not {\"best\": whole number}";
        return false;
    }
    best = static_cast<int>(it->get<long long>());
    return true;
}

std::string RefusalReason(std::string_view body) {
    // A body that is not JSON gives a discarded value, which is no object, so the reason stays
    // empty.
    const auto doc = json::parse(body, nullptr, false);
    std::string why;
    if (doc.is_object())
        if (const auto it = doc.find("error"); it != doc.end() && it->is_string())
            why = it->get<std::string>();
    if (why.size() > 200) why.resize(200);
    // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would hold as negative numbers
    // and the test would blank.
    for (char& c : why)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return why;
}

}  // namespace zd::leaderboard_protocol
