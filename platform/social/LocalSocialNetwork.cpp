/*
 * Plays the part of a social graph service inside the process, from a loaded LocalNetworkData and
 * the game's settings. Requests put their results on queue_, and handlers run when it is pumped,
 * deliveryFrames pumps later. Graph works out its answer at once, while Init and Login change the
 * login state only on delivery. That state, loggedIn_ and granted_, decides what Answer allows.
 * The login and the player's score are kept in the settings; friends come from the data alone.
 */
#include "platform/social/LocalSocialNetwork.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/social/GraphPath.h"

namespace zd {

namespace {

using Json = nlohmann::ordered_json;

// The permissions the local network knows; others are refused at login.
constexpr std::string_view kKnownPermissions[] = {"public_profile", "user_friends", "publish_actions",
                                                  "email"};

constexpr std::string_view kNoToken =
    "An active access token must be used to query information about the current user.";

GraphResult Fail(std::string error) {
    return {std::move(error), {}, {}};
}
// Json is ordered_json here, so the text lists keys in the order they were added.
GraphResult Ok(const Json& body) {
    return {{}, body.dump(), {}};
}

// Returns a view into the same text and copies nothing. Only spaces and tabs are removed.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits at `sep` outside parentheses.
std::vector<std::string_view> SplitTop(std::string_view s, char sep) {
    // The parts are views into `s`, whose text must outlive them. "id,friends.fields(id,name)"
    // gives two parts, because the second comma is met at depth 1.
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '(')
            ++depth;
        else if (s[i] == ')')
            --depth;
        else if (s[i] == sep && depth == 0) {
            parts.push_back(Trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The part after the last separator is added even when empty, so empty input gives one empty
    // part. Login, LoadKeptState and AnswerMe skip such parts.
    parts.push_back(Trim(s.substr(start)));
    return parts;
}

// The value of `key` in a query ("a=1&b=2"), or nullopt.
std::optional<std::string_view> QueryParam(std::string_view query, std::string_view key) {
    // The first match wins. A key without '=' gives an empty value, unlike a missing key, and
    // percent escapes are not decoded.
    while (!query.empty()) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        std::size_t eq = pair.find('=');
        if (pair.substr(0, eq) == key)
            return eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

std::optional<int> ParseInt(std::string_view s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up, so "", "12px", "+5" and numbers too large for int all give
    // nullopt.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// One requested field: "friends.limit(100).fields(id,first_name)".
struct FieldRequest {
    // This and the views in `fields` point into the request text and are valid only as long as it
    // is.
    std::string_view name;
    std::optional<int> limit;
    std::vector<std::string_view> fields;  // empty: the default set
    bool valid = true;
};

// Takes the name up to the first dot, then reads modifiers of the form word(argument) joined by
// dots. "friends.limit(5).fields(id,name)" gives the name "friends", the limit 5 and two fields.
// Any other form clears `valid`, and the rest of the result is then not to be used.
FieldRequest ParseField(std::string_view item) {
    FieldRequest f;
    std::size_t dot = item.find('.');
    f.name = item.substr(0, dot);
    std::string_view rest = dot == std::string_view::npos ? std::string_view() : item.substr(dot + 1);
    while (!rest.empty()) {
        std::size_t open = rest.find('(');
        if (open == std::string_view::npos) {
            f.valid = false;
            return f;
        }
        // Counts nested parentheses to find the one that closes `open`, so an argument may hold
        // modifiers of its own.
        int depth = 0;
        std::size_t close = open;
        for (; close < rest.size(); ++close) {
            if (rest[close] == '(') ++depth;
            if (rest[close] == ')' && --depth == 0) break;
        }
        // The text ended before the parenthesis was closed.
        if (close >= rest.size()) {
            f.valid = false;
            return f;
        }
        std::string_view mod = rest.substr(0, open);
        // For "limit(100)" open is 5 and close is 9, which leaves the 3 characters "100".
        std::string_view arg = rest.substr(open + 1, close - open - 1);
        if (mod == "limit") {
            f.limit = ParseInt(arg);
            // Refusing negatives here lets AnswerMe cast the limit to an unsigned size. A limit of
            // 0 is valid and gives an empty list.
            if (!f.limit || *f.limit < 0) {
                f.valid = false;
                return f;
            }
        } else if (mod == "fields") {
            f.fields = SplitTop(arg, ',');
        } else {
            {
                f.valid = false;
                return f;
            }
        }
        rest.remove_prefix(close + 1);
        if (!rest.empty()) {
            // Another modifier must be joined by a dot: "limit(5)fields(id)" is refused.
            if (rest.front() != '.') {
                f.valid = false;
                return f;
            }
            rest.remove_prefix(1);
        }
    }
    return f;
}

// A user's plain fields; false for a field the network does not have.
bool PutUserField(Json& out, const LocalNetworkUser& user, std::string_view field) {
    if (field == "id")
        out["id"] = user.id;
    else if (field == "first_name")
        out["first_name"] = user.firstName;
    else if (field == "last_name")
        out["last_name"] = user.lastName;
    else if (field == "name")
        out["name"] = user.Name();
    else
        return false;
    return true;
}

std::string NoField(std::string_view field) {
    return "(#100) Tried accessing nonexisting field (" + std::string(field) + ")";
}

}  // namespace

LocalSocialNetwork::LocalSocialNetwork(LocalNetworkData data, Settings& settings, Log& log)
    : data_(std::move(data)), settings_(settings), log_(log) {}

// Empty while nobody is logged in, even though the data names a player.
std::string LocalSocialNetwork::UserId() const {
    return loggedIn_ ? data_.player.id : std::string();
}

// Moves the result into the queued call, so the handler never runs inside the request that caused
// it. An empty handler is allowed and its result is dropped.
void LocalSocialNetwork::Deliver(ResultHandler onResult, GraphResult result) {
    queue_.Post(data_.deliveryFrames, [onResult = std::move(onResult), result = std::move(result)] {
        if (onResult) onResult(result);
    });
}

void LocalSocialNetwork::LoadKeptState() {
    // Having the key at all is what marks a kept login. Data without a player cannot restore one.
    if (data_.player.id.empty() || !settings_.HasKey(kLoginKey)) return;
    granted_.clear();
    // Needs a name of its own: the parts from SplitTop are views into it and must last through the
    // loop.
    const std::string kept = settings_.GetString(kLoginKey);
    for (std::string_view p : SplitTop(kept, ','))
        if (!p.empty()) granted_.emplace_back(p);
    loggedIn_ = true;
}

// The kept login is read on delivery, so after a restart UserId stays empty until just before
// `onComplete` runs.
void LocalSocialNetwork::Init(InitHandler onComplete) {
    queue_.Post(data_.deliveryFrames, [this, onComplete = std::move(onComplete)] {
        LoadKeptState();
        if (onComplete) onComplete();
    });
}

// The permissions are checked now but take effect on delivery. A refused login leaves an earlier
// login and its permissions as they were.
void LocalSocialNetwork::Login(std::string_view permissions, ResultHandler onResult) {
    GraphResult result;
    // Granted whether asked for or not; the search below keeps it from being listed twice.
    std::vector<std::string> granted{"public_profile"};
    if (data_.player.id.empty()) {
        result.error = "The local network has no player (see assets/social/local_network.json).";
    } else {
        for (std::string_view p : SplitTop(permissions, ',')) {
            if (p.empty()) continue;
            if (std::find(std::begin(kKnownPermissions), std::end(kKnownPermissions), p) ==
                std::end(kKnownPermissions)) {
                // One unknown name refuses the whole login: "email,foo" grants nothing, not even
                // email.
                result.error = "Invalid Scopes: " + std::string(p);
                break;
            }
            if (std::find(granted.begin(), granted.end(), p) == granted.end()) granted.emplace_back(p);
        }
    }
    if (!result.HasError()) {
        // Joins the names as in "public_profile,user_friends". This is both the handler's result
        // and the kept setting, which LoadKeptState splits at the commas.
        for (std::size_t i = 0; i < granted.size(); ++i) result.text += (i ? "," : "") + granted[i];
    }
    queue_.Post(data_.deliveryFrames, [this, onResult = std::move(onResult), result = std::move(result),
                                       granted = std::move(granted)] {
        // The state is set before the handler is called, so a Graph request made from the handler
        // is already logged in.
        if (!result.HasError()) {
            loggedIn_ = true;
            granted_ = granted;
            settings_.SetString(kLoginKey, result.text);
        }
        if (onResult) onResult(result);
    });
}

// Takes effect at once, without the queue. Deleting the key keeps the next Init from restoring the
// login; the posted score stays in the settings.
void LocalSocialNetwork::Logout() {
    loggedIn_ = false;
    granted_.clear();
    settings_.DeleteKey(kLoginKey);
}

void LocalSocialNetwork::Graph(std::string_view path, HttpMethod method, const FormFields& form,
                               ResultHandler onResult) {
    // Answered now, delivered later: what the network holds at the time of
    // the request is what the answer shows.
    Deliver(std::move(onResult), Answer(path, method, form));
}

// Splits the path and picks the method that answers it. "/me/permissions?x=1" gives the query
// "x=1", the node "me" and the edge "permissions". Every request needs a login, pictures included.
GraphResult LocalSocialNetwork::Answer(std::string_view path, HttpMethod method, const FormFields& form) {
    if (!loggedIn_) return Fail(std::string(kNoToken));
    std::size_t q = path.find('?');
    std::string_view route = path.substr(0, q);
    std::string_view query = q == std::string_view::npos ? std::string_view() : path.substr(q + 1);
    if (route.empty() || route.front() != '/')
        return Fail("(#2500) Unknown path components: " + std::string(route));
    route.remove_prefix(1);
    std::size_t slash = route.find('/');
    // Without a slash, npos makes the node the whole route. Only the first slash splits, so
    // "a/b/c" has the edge "b/c", which matches no route.
    std::string_view node = route.substr(0, slash);
    std::string_view edge = slash == std::string_view::npos ? std::string_view() : route.substr(slash + 1);

    // Any method other than Get is treated as a post, and scores are the only edge that takes one.
    if (method == HttpMethod::Get) {
        if (node == "me" && edge.empty()) return AnswerMe(QueryParam(query, "fields").value_or(""));
        if (node == "me" && edge == "permissions") {
            Json body{{"data", Json::array()}};
            for (const std::string& p : granted_)
                body["data"].push_back({{"permission", p}, {"status", "granted"}});
            return Ok(body);
        }
        if (node == "app" && edge == "scores") return AnswerScores();
        if (edge == "picture") return AnswerPicture(node, query);
    } else if (edge == "scores") {
        return AnswerPostScore(node, form);
    }
    return Fail("(#2500) Unknown path components: /" + std::string(route));
}

// "me" stands for the player. The pointer leads into data_ and is null for an unknown id.
const LocalNetworkUser* LocalSocialNetwork::FindUser(std::string_view id) const {
    if (id == "me" || id == data_.player.id) return &data_.player;
    for (const LocalNetworkUser& f : data_.friends)
        if (f.id == id) return &f;
    return nullptr;
}

// Builds one object from the requested fields, in the order asked. A field that is unknown or
// malformed fails the whole answer, so no partial object is returned.
GraphResult LocalSocialNetwork::AnswerMe(std::string_view fields) const {
    Json body = Json::object();
    std::vector<std::string_view> items =
        fields.empty() ? std::vector<std::string_view>{"name", "id"} : SplitTop(fields, ',');
    for (std::string_view item : items) {
        if (item.empty()) continue;
        FieldRequest f = ParseField(item);
        if (!f.valid) return Fail("(#100) Syntax error in fields: " + std::string(item));
        if (f.name == "friends") {
            // Friends who play the game; the real service also lists only those.
            Json list = Json::array();
            // Without a limit the whole friend list is returned.
            std::size_t limit = f.limit ? static_cast<std::size_t>(*f.limit) : data_.friends.size();
            std::vector<std::string_view> wanted =
                f.fields.empty() ? std::vector<std::string_view>{"name", "id"} : f.fields;
            for (std::size_t i = 0; i < data_.friends.size() && i < limit; ++i) {
                Json one = Json::object();
                for (std::string_view w : wanted)
                    if (!PutUserField(one, data_.friends[i], w)) return Fail(NoField(w));
                list.push_back(std::move(one));
            }
            // The count covers all friends, not just those listed: with 8 friends and a limit of
            // 3, `data` has 3 entries and total_count is 8.
            body["friends"] = {{"data", std::move(list)},
                               {"summary", {{"total_count", data_.friends.size()}}}};
        } else if (!PutUserField(body, data_.player, f.name)) {
            return Fail(NoField(f.name));
        }
    }
    // The id is part of every answer, added last when it was not asked for.
    if (!body.contains("id")) body["id"] = data_.player.id;
    return Ok(body);
}

GraphResult LocalSocialNetwork::AnswerScores() const {
    struct Row {
        const LocalNetworkUser* user;
        int score;
    };
    std::vector<Row> rows;
    // The player has a row only once a score has been posted. It goes in first, which settles ties
    // below.
    if (settings_.HasKey(kScoreKey)) rows.push_back({&data_.player, settings_.GetInt(kScoreKey)});
    for (const LocalNetworkUser& f : data_.friends)
        if (f.hasScore) rows.push_back({&f, f.score});
    // The sort must be stable so that equal scores keep their order. With the player at 50 and
    // friends at 70 and 50, the result is 70, the player, then the other 50.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });
    Json data = Json::array();
    for (const Row& r : rows)
        data.push_back({{"score", r.score}, {"user", {{"name", r.user->Name()}, {"id", r.user->id}}}});
    return Ok(Json{{"data", std::move(data)}});
}

// The id may be "me", the player's or a friend's; an unknown one is an error rather than a blank
// picture.
GraphResult LocalSocialNetwork::AnswerPicture(std::string_view id, std::string_view query) const {
    const LocalNetworkUser* user = FindUser(id);
    if (user == nullptr)
        return Fail("(#803) Some of the aliases you requested do not exist: " + std::string(id));
    // The service's default is 50 x 50; sizes are held to what it serves.
    auto size = [&](std::string_view key) {
        // A missing or unreadable size becomes 50, while a readable one is clamped: 0 gives 1 and
        // 2000 gives 512.
        std::optional<int> v = ParseInt(QueryParam(query, key).value_or(""));
        return std::clamp(v.value_or(50), 1, 512);
    };
    GraphResult r;
    // Uses the found user's id rather than the requested one, so "me" and the player's own id give
    // the same picture.
    r.picture =
        std::make_shared<const SocialPicture>(LocalNetworkPicture(user->id, size("width"), size("height")));
    return r;
}

GraphResult LocalSocialNetwork::AnswerPostScore(std::string_view id, const FormFields& form) {
    // Friends' scores come from the data file and cannot be changed through a post.
    if (id != "me" && id != data_.player.id)
        return Fail("(#200) Scores can only be posted for the logged-in user.");
    if (std::find(granted_.begin(), granted_.end(), "publish_actions") == granted_.end())
        return Fail("(#200) Requires extended permission: publish_actions");
    // If the form repeats the key, the last value counts, and an unreadable last value fails the
    // post.
    std::optional<int> score;
    for (const auto& [key, value] : form)
        if (key == "score") score = ParseInt(value);
    if (!score || *score < 0)
        return Fail("(#100) The parameter score is required and must be a whole number from 0");
    // Replaces the stored score even when the new one is lower. AnswerScores reads the same key,
    // so the next scores request shows it.
    settings_.SetInt(kScoreKey, *score);
    log_.Message("local social network: score " + std::to_string(*score) + " posted for " + data_.player.id);
    return Ok(Json{{"success", true}});
}

// Nothing is shown to the player: the dialog is recorded with the friends it would offer, and the
// reply lists no recipients.
void LocalSocialNetwork::AppRequest(const InviteDialog& dialog, ResultHandler onResult) {
    SocialDialog d;
    d.kind = SocialDialog::Kind::Invite;
    d.invite = dialog;
    auto listed = [&](const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    for (const LocalNetworkUser& f : data_.friends) {
        // A non-empty `to` is the full choice, and excludeIds then has no effect. Ids in `to` that
        // belong to no friend are dropped, since only friends are walked.
        const bool offered = dialog.to.empty() ? !listed(dialog.excludeIds, f.id) : listed(dialog.to, f.id);
        if (offered) d.offered.push_back(f.Name());
    }
    // Done before the reply is built, because the request id is read from the size of the dialog
    // list.
    RecordDialog(std::move(d));
    Deliver(std::move(onResult),
            Ok(Json{{"request", std::to_string(Dialogs().size())}, {"to", Json::array()}}));
}

// Works like AppRequest. The post id joins the player's id and the dialog count, so player "42"
// with 3 dialogs gets "42_3".
void LocalSocialNetwork::Feed(const ShareDialog& dialog, ResultHandler onResult) {
    SocialDialog d;
    d.kind = SocialDialog::Kind::Share;
    d.share = dialog;
    RecordDialog(std::move(d));
    Deliver(std::move(onResult),
            Ok(Json{{"post_id", data_.player.id + "_" + std::to_string(Dialogs().size())}}));
}

}  // namespace zd
