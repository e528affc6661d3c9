// The local network's data file and its generated pictures.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/social/GraphPath.h"
#include "platform/social/LocalSocialNetwork.h"

namespace zd {

namespace {

using Json = nlohmann::json;

// Reports the first problem of a data file, naming the file and the field.
struct FileProblem {
    // A view, so the name passed in must outlive this object.
    std::string_view fileName;
    Log& log;
    bool failed = false;

    void Fail(const std::string& field, std::string_view what) {
        // Later calls are ignored, so one bad file gives one warning, about the problem met first.
        if (failed) return;
        failed = true;
        std::ostringstream out;
        out << "local social network: " << fileName << ": " << field << ": " << what;
        log.Warning(out.str());
    }
};

// A missing key and a value of another type are reported alike, and `out` is then left as it was.
// An empty string is accepted.
bool ReadText(const Json& object, const char* key, const std::string& field, std::string& out,
              FileProblem& p) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) {
        p.Fail(field + "." + key, "expected a string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Friends are read with `needsScore` true and the player with false, which turns a score from
// required into forbidden. On false the problem has been reported and `user` may be partly filled.
bool ReadUser(const Json& object, const std::string& field, bool needsScore, LocalNetworkUser& user,
              FileProblem& p) {
    if (!object.is_object()) {
        p.Fail(field, "expected an object");
        return false;
    }
    if (!ReadText(object, "id", field, user.id, p) ||
        !ReadText(object, "first_name", field, user.firstName, p) ||
        !ReadText(object, "last_name", field, user.lastName, p))
        return false;
    if (!IsGraphId(user.id)) {
        p.Fail(field + ".id", "expected 1 to 64 letters, digits, '_' or '-'");
        return false;
    }
    auto score = object.find("score");
    if (needsScore) {
        // The type is tested before get, which would throw on a string. Reading 64 bits lets
        // 3000000000 be refused here instead of being cut down by the cast to int below.
        if (score == object.end() || !score->is_number_integer() || score->get<std::int64_t>() < 0 ||
            score->get<std::int64_t>() > std::numeric_limits<int>::max()) {
            p.Fail(field + ".score", "expected a whole number from 0");
            return false;
        }
        user.score = static_cast<int>(score->get<std::int64_t>());
        user.hasScore = true;
    } else if (score != object.end()) {
        p.Fail(field + ".score", "the player's score is the one they post; leave it out");
        return false;
    }
    return true;
}

// Turns an id into 64 bits that choose its picture's color and pattern. The same text gives the
// same bits on every run, and the unsigned cast makes that hold whether or not char is signed.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    // Spread the low bits, which the pattern reads.
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    return h;
}

// Converts hue, saturation and value, each from 0 to 1, to bytes. For hue 0.5, s 0.65 and v 0.78:
// h is 3, c and x are 0.507 and m is 0.273, which gives 70, 199, 199.
void HueToRgb(float hue, float s, float v, std::uint8_t rgb[3]) {
    float c = v * s;
    float h = hue * 6.0f;
    float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    // The hue circle has six sectors; in each, one channel is at c, one at x and one at zero. The
    // remainder wraps a hue of exactly 1 back to the first sector.
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = c;
            g = x;
            break;
        case 1:
            r = x;
            g = c;
            break;
        case 2:
            g = c;
            b = x;
            break;
        case 3:
            g = x;
            b = c;
            break;
        case 4:
            r = x;
            b = c;
            break;
        default:
            r = c;
            b = x;
            break;
    }
    // Added to all three channels, it raises the largest to v.
    float m = v - c;
    rgb[0] = static_cast<std::uint8_t>(std::lround((r + m) * 255.0f));
    rgb[1] = static_cast<std::uint8_t>(std::lround((g + m) * 255.0f));
    rgb[2] = static_cast<std::uint8_t>(std::lround((b + m) * 255.0f));
}

}  // namespace

// Adds the space only between two non-empty parts, so a user with one name gets no stray blank.
std::string LocalNetworkUser::Name() const {
    if (lastName.empty()) return firstName;
    if (firstName.empty()) return lastName;
    return firstName + " " + lastName;
}

std::optional<LocalNetworkData> ParseLocalNetwork(std::string_view text, std::string_view fileName,
                                                  Log& log) {
    FileProblem p{fileName, log};
    // With exceptions off, a syntax error comes back as a discarded value, tested next.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        p.Fail("(file)", "not JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        p.Fail("(file)", "expected an object");
        return std::nullopt;
    }
    LocalNetworkData data;
    // Optional: when the key is absent the default in LocalNetworkData stands, but a bad value
    // rejects the whole file.
    if (auto it = doc.find("deliveryFrames"); it != doc.end()) {
        if (!it->is_number_integer() || it->get<std::int64_t>() < 1 || it->get<std::int64_t>() > 600) {
            p.Fail("deliveryFrames", "expected a whole number from 1 to 600");
            return std::nullopt;
        }
        data.deliveryFrames = static_cast<int>(it->get<std::int64_t>());
    }
    auto player = doc.find("player");
    if (player == doc.end()) {
        p.Fail("player", "missing");
        return std::nullopt;
    }
    if (!ReadUser(*player, "player", false, data.player, p)) return std::nullopt;

    // Starts with the player's id, so a friend cannot share it; FindUser tests the player first
    // and would never reach such a friend.
    std::set<std::string> ids{data.player.id};
    auto friends = doc.find("friends");
    if (friends != doc.end()) {
        if (!friends->is_array()) {
            p.Fail("friends", "expected an array");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < friends->size(); ++i) {
            std::string field = "friends[" + std::to_string(i) + "]";
            LocalNetworkUser user;
            // One bad friend rejects the file; a shortened list is never returned.
            if (!ReadUser((*friends)[i], field, true, user, p)) return std::nullopt;
            if (!ids.insert(user.id).second) {
                p.Fail(field + ".id", "used twice");
                return std::nullopt;
            }
            data.friends.push_back(std::move(user));
        }
    }
    return data;
}

std::optional<LocalNetworkData> LoadLocalNetworkFile(const std::filesystem::path& path, Log& log) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log.Warning("local social network: cannot read " + path.string() + "; no player, no friends");
        return std::nullopt;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseLocalNetwork(text, path.string(), log);
}

std::filesystem::path DefaultLocalNetworkPath() {
    const char* assets = std::getenv("ZD_ASSETS");
    // A variable that is set but empty counts as unset. A relative root is resolved against the
    // working directory.
    std::filesystem::path root = assets != nullptr && *assets != '\0' ? assets : "assets";
    return root / "social" / "local_network.json";
}

// The picture depends only on the id and the size, so nothing needs to be stored. The sizes must
// not be negative, since they are cast to an unsigned byte count; AnswerPicture keeps them from 1
// to 512.
SocialPicture LocalNetworkPicture(std::string_view id, int width, int height) {
    SocialPicture pic;
    pic.width = width;
    pic.height = height;
    pic.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    std::uint64_t h = Fnv1a(id);
    std::uint8_t fg[3];
    // Takes bits 40 to 55 for the hue, apart from the low 15 bits used by the pattern. Dividing by
    // 65536 keeps the hue below 1.
    HueToRgb(static_cast<float>(h >> 40 & 0xffff) / 65536.0f, 0.65f, 0.78f, fg);
    const std::uint8_t bg[3] = {238, 238, 238};
    // A 5 x 5 pattern, mirrored left to right, inside a one-cell margin.
    for (int y = 0; y < height; ++y) {
        // Maps pixels to 7 cells, two of them margin. At height 50, rows 0 to 7 fall in cell 0,
        // row 8 in cell 1 (56 / 50) and row 49 in cell 6 (343 / 50).
        int cy = y * 7 / height;
        for (int x = 0; x < width; ++x) {
            int cx = x * 7 / width;
            bool on = false;
            if (cx >= 1 && cx <= 5 && cy >= 1 && cy <= 5) {
                int col = cx - 1;
                // Columns 0 to 4 become 0, 1, 2, 1, 0, which makes the mirror image.
                int half = col < 4 - col ? col : 4 - col;
                // Each row of cells reads three bits, so five rows use bits 0 to 14. Cells cx 1
                // and cx 5 of row cy 2 both read bit 3.
                on = (h >> ((cy - 1) * 3 + half) & 1u) != 0;
            }
            const std::uint8_t* c = on ? fg : bg;
            std::uint8_t* px =
                pic.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)) *
                                      4u;
            px[0] = c[0];
            px[1] = c[1];
            px[2] = c[2];
            px[3] = 255;
        }
    }
    return pic;
}

}  // namespace zd
