// libFuzzer target for the social network's answers as the client reads
// them: the graph readers of the social records and the two JSON readers
// they stand on. Checks, beyond the sanitizers:
//   - a text that is not JSON reads as an empty record or list;
//   - the key-value reader accepts exactly the texts that are JSON objects.

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/json/JsonMap.h"
#include "platform/json/JsonNode.h"
#include "social/FacebookParsers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr const char* kName = "SocialAnswerFuzz";

    const zd::JsonNode root = zd::JsonNode::Parse(text);
    const Facebook::Profile profile = Facebook::DeserializeProfile(text);
    const auto friends = Facebook::DeserializeFriendProfiles(text);
    const auto scores = Facebook::DeserializeScores(text, "12345");
    const auto permissions = Facebook::DeserializePermissions(text);
    if (!root.IsObject()) {
        if (!profile.Id().empty() || !friends.empty() || !scores.empty() || !permissions.empty())
            zd::fuzz::Fail(kName, "a text that is not a JSON object gave records");
    }
    for (const auto& entry : scores)
        if (entry.Id() == "12345")
            zd::fuzz::Fail(kName, "the player's own entry kept its id instead of \"me\"");

    const auto map = zd::ReadJsonObject(text);
    if (map.has_value() != root.IsObject())
        zd::fuzz::Fail(kName, "the two JSON readers disagree on whether the text is an object",
                       std::string(text));
    return 0;
}
