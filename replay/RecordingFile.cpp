/*
 * Converts a recording to JSON lines and back. On the way out RecordingWriter sends each header,
 * input change, checkpoint and end through its line function, and remembers a failed write until
 * Close reports it. On the way in ParseRecording splits the text, takes the first non-empty line
 * as the header and tells the others apart by their "frame", "check" or "end" key. The Need
 * helpers check the values and throw Bad, which ParseRecording catches and turns into an error
 * with the line number. The name tables serve both directions, so changing one changes the format.
 */
#include "replay/RecordingFile.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/json/JsonNode.h"

namespace {

// The names of the keys in the file, by KeyCode.
constexpr std::array<std::string_view, static_cast<std::size_t>(zd::KeyCode::Count)> kKeyNames = {
    "Up", "Down", "Left", "Right", "Space", "W", "A", "S", "D", "Escape", "Q", "E"};

// The writer indexes this table by the NetworkReachability value, and the reader casts the index
// it finds back to that type, so the order must stay that of the enum.
constexpr std::array<std::string_view, 3> kNetworkNames = {"none", "carrier", "lan"};

// In the order of RunDriver: SelfDrivingStraight has the value 2 and is written as
// "self-straight".
constexpr std::array<std::string_view, 3> kDriverNames = {"player", "self", "self-straight"};

// --- writing

void Quoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or more would be negative and pass for a control
        // character below; as unsigned it is copied unchanged, which keeps UTF-8 text whole.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

// The shortest text that reads back as the same value; not-a-number and the
// infinities (which JSON cannot hold) are written as 0.
template <class T>
void Number(std::string& out, T value) {
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) value = 0;
    char buf[40];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator, so the end of the text has to come from result.ptr.
    out.append(buf, result.ptr);
}

void Hash(std::string& out, std::uint64_t hash) {
    char buf[24];
    // Padded with zeros to the 16 digits NeedHash insists on: 255 gives "00000000000000ff". It
    // goes out as text because numbers are read back as doubles, which cannot hold every 64-bit
    // value.
    std::snprintf(buf, sizeof buf, "\"%016llx\"", static_cast<unsigned long long>(hash));
    out += buf;
}

void Vec2(std::string& out, glm::vec2 v) {
    out += '[';
    Number(out, v.x);
    out += ',';
    Number(out, v.y);
    out += ']';
}

}  // namespace

std::string HeaderLine(const RecordingHeader& h) {
    std::string out = "{\"zendrift-recording\":";
    Number(out, h.format);
    out += ",\"program\":";
    Quoted(out, h.program);
    out += ",\"scene\":";
    Quoted(out, h.scene);
    out += ",\"seed\":";
    Number(out, h.seed);
    out += ",\"frameTime\":";
    Number(out, h.frameTime);
    out += ",\"checkEvery\":";
    Number(out, h.checkEvery);
    out += ",\"driver\":";
    Quoted(out, kDriverNames[static_cast<std::size_t>(h.driver)]);
    out += ",\"skill\":";
    Number(out, h.skill);
    out += ",\"settings\":[";
    for (std::size_t i = 0; i < h.settings.size(); ++i) {
        const RecordedSetting& s = h.settings[i];
        out += i ? ",[" : "[";
        Quoted(out, s.key);
        // The kind is written beside the value because the number alone does not show it: the
        // float 1.0 and the int 1 both come out as 1.
        switch (zd::KindOf(s.value)) {
            case zd::SettingKind::Int:
                out += ",\"int\",";
                Number(out, std::get<int>(s.value));
                break;
            case zd::SettingKind::Float:
                out += ",\"float\",";
                Number(out, std::get<float>(s.value));
                break;
            case zd::SettingKind::String:
                out += ",\"string\",";
                Quoted(out, std::get<std::string>(s.value));
                break;
        }
        out += ']';
    }
    out += "]}\n";
    return out;
}

std::string InputLine(const InputChange& change) {
    const zd::InputFeed& f = change.input.feed;
    std::string out = "{\"frame\":";
    Number(out, change.frame);
    out += ",\"keys\":[";
    bool first = true;
    for (std::size_t k = 0; k < kKeyNames.size(); ++k) {
        // Bit k of keys stands for kKeyNames[k]: a value of 5 has bits 0 and 2 set and gives
        // "Up","Left".
        if ((f.keys >> k & 1u) == 0) continue;
        if (!first) out += ',';
        first = false;
        Quoted(out, kKeyNames[k]);
    }
    out += "],\"tilt\":[";
    Number(out, f.acceleration.x);
    out += ',';
    Number(out, f.acceleration.y);
    out += ',';
    Number(out, f.acceleration.z);
    out += "],\"mouse\":";
    Vec2(out, f.mouse);
    out += f.mouseHeld ? ",\"held\":true" : ",\"held\":false";
    out += f.mouseAsTouch ? ",\"touchMouse\":true" : ",\"touchMouse\":false";
    bool anyFinger = false;
    for (std::size_t i = 0; i < f.fingers.size(); ++i) {
        const zd::InputFeed::Finger& finger = f.fingers[i];
        // Fingers in their default state are left out, and ReadInput leaves absent ones as a new
        // FrameInput has them. The index is written as the id, so gaps do no harm: finger 2 alone,
        // down at (10, 20), gives "fingers":[[2,1,10,20]].
        if (finger == zd::InputFeed::Finger{}) continue;
        // The first finger written opens the list as well as its own entry, so with no fingers the
        // key is absent altogether.
        out += anyFinger ? ",[" : ",\"fingers\":[[";
        anyFinger = true;
        Number(out, i);
        out += finger.down ? ",1," : ",0,";
        Number(out, finger.position.x);
        out += ',';
        Number(out, finger.position.y);
        out += ']';
    }
    if (anyFinger) out += ']';
    if (f.scroll != glm::vec2(0.0f)) {
        out += ",\"scroll\":";
        Vec2(out, f.scroll);
    }
    out += ",\"screen\":[";
    Number(out, change.input.screen.x);
    out += ',';
    Number(out, change.input.screen.y);
    out += "],\"network\":";
    Quoted(out, kNetworkNames[static_cast<std::size_t>(change.input.network)]);
    if (!change.input.notices.empty()) {
        out += ",\"notices\":\"";
        for (const AppNotice n : change.input.notices) out += static_cast<char>(n);
        out += '"';
    }
    out += "}\n";
    return out;
}

std::string CheckLine(const Checkpoint& checkpoint) {
    std::string out = "{\"check\":";
    Number(out, checkpoint.frame);
    out += ",\"hash\":";
    Hash(out, checkpoint.check.hash);
    out += ",\"score\":";
    Number(out, checkpoint.check.score);
    out += "}\n";
    return out;
}

std::string EndLine(long long frames, const RunCheck& last) {
    std::string out = "{\"end\":";
    Number(out, frames);
    out += ",\"hash\":";
    Hash(out, last.hash);
    out += ",\"score\":";
    Number(out, last.score);
    out += "}\n";
    return out;
}

// --- reading

namespace {

// A refusal while reading a line: what was wrong with it.
struct Bad {
    // Starts with the key or value at fault; ParseRecording puts the line number in front.
    std::string what;
};

std::optional<long long> WholeNumber(const zd::JsonNode& n) {
    if (!n.IsNumber()) return std::nullopt;
    const double d = n.AsDouble();
    // Not-a-number fails the first test, since it differs even from itself, and the infinities
    // fail the second. The limit lies just under 2^53 (about 9.007e15), so a double holds each
    // whole number in the range exactly and the cast cannot overflow.
    if (d != std::floor(d) || std::abs(d) > 9.0e15) return std::nullopt;
    return static_cast<long long>(d);
}

long long NeedWhole(const zd::JsonNode& object, std::string_view key, long long min, long long max) {
    const auto v = WholeNumber(object[key]);
    // Both limits are included, so callers can pass the bounds of the type they cast the result
    // to.
    if (!v || *v < min || *v > max)
        throw Bad{"\"" + std::string(key) + "\" should be a whole number from " + std::to_string(min) +
                  " to " + std::to_string(max)};
    return *v;
}

// Takes the value itself rather than an object and a key, so that it serves array elements too;
// `what` opens the message just as it is passed.
float NeedFloat(const zd::JsonNode& n, std::string_view what) {
    if (!n.IsNumber()) throw Bad{std::string(what) + " should be a number"};
    return static_cast<float>(n.AsDouble());
}

bool NeedBool(const zd::JsonNode& object, std::string_view key) {
    const zd::JsonNode n = object[key];
    if (!n.IsBool()) throw Bad{"\"" + std::string(key) + "\" should be true or false"};
    return n.AsBool();
}

std::string NeedString(const zd::JsonNode& object, std::string_view key) {
    const zd::JsonNode n = object[key];
    if (!n.IsString()) throw Bad{"\"" + std::string(key) + "\" should be text"};
    return n.Value();
}

template <std::size_t N>
std::size_t NeedName(const zd::JsonNode& object, std::string_view key,
                     const std::array<std::string_view, N>& names) {
    // The result is the name's position in the table, which callers cast to the enum. The match is
    // exact, case included, and a refusal lists the accepted names.
    const std::string value = NeedString(object, key);
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == value) return i;
    std::string list;
    for (std::size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
    throw Bad{"\"" + std::string(key) + "\" should be one of " + list + ", not \"" + value + "\""};
}

glm::vec2 NeedVec2(const zd::JsonNode& object, std::string_view key) {
    const zd::JsonNode n = object[key];
    if (!n.IsArray() || n.Count() != 2) throw Bad{"\"" + std::string(key) + "\" should be [x, y]"};
    return {NeedFloat(n.At(0), key), NeedFloat(n.At(1), key)};
}

std::uint64_t NeedHash(const zd::JsonNode& object) {
    const std::string text = NeedString(object, "hash");
    std::uint64_t hash = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), hash, 16);
    // Each test refuses something different: a length other than 16, such as "ff", which would
    // parse well; a text with no hexadecimal digit at its start; and one where parsing stops early
    // at a stray character.
    if (text.size() != 16 || ec != std::errc{} || end != text.data() + text.size())
        throw Bad{"\"hash\" should be 16 hexadecimal digits"};
    return hash;
}

// ParseRecording has already compared the format number by now, so header.format keeps its
// default, the one format accepted.
RecordingHeader ReadHeader(const zd::JsonNode& h) {
    RecordingHeader header;
    header.program = NeedString(h, "program");
    header.scene = NeedString(h, "scene");
    if (header.scene.empty()) throw Bad{"\"scene\" is empty"};
    header.seed = static_cast<std::uint32_t>(NeedWhole(h, "seed", 0, 0xffffffffll));
    header.frameTime = h["frameTime"].AsDouble();
    if (!h["frameTime"].IsNumber() || !(header.frameTime > 0.0 && header.frameTime <= 1.0))
        throw Bad{"\"frameTime\" should be seconds per frame, more than 0 and at most 1"};
    header.checkEvery = static_cast<int>(NeedWhole(h, "checkEvery", 1, 1000000));
    header.driver = static_cast<RunDriver>(NeedName(h, "driver", kDriverNames));
    header.skill = NeedFloat(h["skill"], "\"skill\"");
    if (!(header.skill >= 0.0f && header.skill <= 1.0f)) throw Bad{"\"skill\" should be from 0 to 1"};
    const zd::JsonNode settings = h["settings"];
    if (!settings.IsArray()) throw Bad{"\"settings\" should be a list of [key, kind, value]"};
    for (std::size_t i = 0; i < settings.Count(); ++i) {
        const zd::JsonNode s = settings.At(i);
        const std::string at = "\"settings\" entry " + std::to_string(i + 1);
        if (!s.IsArray() || s.Count() != 3 || !s.At(0).IsString() || !s.At(1).IsString())
            throw Bad{at + " should be [key, kind, value]"};
        const std::string kind = s.At(1).Value();
        const zd::JsonNode v = s.At(2);
        RecordedSetting setting{s.At(0).Value(), {}};
        // The range is tested before the cast, so 3000000000 is refused as an int. Each branch
        // assigns a value of the exact type, because that type selects what the variant holds, and
        // so the kind written or replayed later.
        if (kind == "int" && WholeNumber(v) && *WholeNumber(v) >= INT32_MIN && *WholeNumber(v) <= INT32_MAX)
            setting.value = static_cast<int>(*WholeNumber(v));
        else if (kind == "float" && v.IsNumber())
            setting.value = static_cast<float>(v.AsDouble());
        else if (kind == "string" && v.IsString())
            setting.value = v.Value();
        else
            throw Bad{at + " should hold an int, a float or a string value of its kind"};
        header.settings.push_back(std::move(setting));
    }
    return header;
}

FrameInput ReadInput(const zd::JsonNode& line) {
    FrameInput input;
    zd::InputFeed& f = input.feed;
    const zd::JsonNode keys = line["keys"];
    if (!keys.IsArray()) throw Bad{"\"keys\" should be a list of key names"};
    for (std::size_t i = 0; i < keys.Count(); ++i) {
        const std::string name = keys.At(i).Value();
        // k ends at the name's position, or at the table's size when the name is unknown. Position
        // and bit number are the same: "Left" at position 2 sets the value 4. A key listed twice
        // sets its bit again to no effect.
        std::size_t k = 0;
        while (k < kKeyNames.size() && kKeyNames[k] != name) ++k;
        if (!keys.At(i).IsString() || k == kKeyNames.size()) throw Bad{"unknown key \"" + name + "\""};
        f.keys |= 1u << k;
    }
    const zd::JsonNode tilt = line["tilt"];
    if (!tilt.IsArray() || tilt.Count() != 3) throw Bad{"\"tilt\" should be [x, y, z] in g"};
    f.acceleration = {NeedFloat(tilt.At(0), "\"tilt\""), NeedFloat(tilt.At(1), "\"tilt\""),
                      NeedFloat(tilt.At(2), "\"tilt\"")};
    f.mouse = NeedVec2(line, "mouse");
    f.mouseHeld = NeedBool(line, "held");
    f.mouseAsTouch = NeedBool(line, "touchMouse");
    if (const zd::JsonNode fingers = line["fingers"]; !fingers.IsNull()) {
        if (!fingers.IsArray()) throw Bad{"\"fingers\" should be a list of [id, down, x, y]"};
        for (std::size_t i = 0; i < fingers.Count(); ++i) {
            const zd::JsonNode g = fingers.At(i);
            // id stays empty unless the entry is a list of four with a whole number first, and
            // down stays empty unless id is set, so the one test below also catches malformed
            // entries before id is used as an index. If an id comes twice, the later entry stands.
            const auto id = g.IsArray() && g.Count() == 4 ? WholeNumber(g.At(0)) : std::nullopt;
            const auto down = id ? WholeNumber(g.At(1)) : std::nullopt;
            if (!id || *id < 0 || *id >= static_cast<long long>(f.fingers.size()) || !down || *down < 0 ||
                *down > 1)
                throw Bad{"\"fingers\" entries should be [id 0-9, down 0 or 1, x, y]"};
            f.fingers[static_cast<std::size_t>(*id)] = {
                *down == 1, {NeedFloat(g.At(2), "a finger's x"), NeedFloat(g.At(3), "a finger's y")}};
        }
    }
    if (!line["scroll"].IsNull()) f.scroll = NeedVec2(line, "scroll");
    const glm::vec2 screen = NeedVec2(line, "screen");
    input.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    // The conversion to int drops a fraction: 1280.5 becomes 1280, no longer equals what was read,
    // and is refused.
    if (input.screen.x < 1 || input.screen.y < 1 || screen != glm::vec2(input.screen))
        throw Bad{"\"screen\" should be [width, height] in whole pixels"};
    input.network = static_cast<zd::NetworkReachability>(NeedName(line, "network", kNetworkNames));
    if (const zd::JsonNode notices = line["notices"]; !notices.IsNull()) {
        if (!notices.IsString()) throw Bad{"\"notices\" should be text of p, r, b and f"};
        for (const char c : notices.Value()) {
            if (c != 'p' && c != 'r' && c != 'b' && c != 'f')
                throw Bad{"\"notices\" should be text of p, r, b and f"};
            // The letters are the AppNotice values themselves, so the cast holds once the test
            // above has passed. Their order in the text is the order in which they arrived.
            input.notices.push_back(static_cast<AppNotice>(c));
        }
    }
    return input;
}

}  // namespace

std::optional<Recording> ParseRecording(std::string_view text, std::string_view program, std::string& error) {
    Recording r;
    long long lineNumber = 0;
    bool header = false;  // the first line that is not empty is the header
    bool ended = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = text.find('\n', at);
        // A last line without its newline runs to the end of the text, and `at` then moves past
        // the end, which stops the loop. The flag is kept to tell a line cut off in the middle
        // from one that is simply wrong.
        const bool complete = next != std::string_view::npos;
        if (!complete) next = text.size();
        const std::string_view line = text.substr(at, next - at);
        at = next + 1;
        ++lineNumber;
        // Skipped only after it was counted, so the line numbers in messages match the file.
        if (line.empty()) continue;
        const std::string where = "line " + std::to_string(lineNumber);
        if (ended) {
            error = "damaged: " + where + " comes after the end line";
            return std::nullopt;
        }
        const zd::JsonNode node = zd::JsonNode::Parse(line);
        if (!node.IsObject()) {
            // What a line that is no JSON object means depends on its place: as the first
            // non-empty line, another kind of file; as a last line without a newline, a write cut
            // short; anywhere else, damage. An unterminated last line that does parse is read like
            // the others.
            if (!header) {
                error = "not a zendrift recording (its first line is not a recording's header)";
            } else if (!complete) {
                error = "truncated: the file is cut short in " + where +
                        (r.inputs.empty() ? std::string()
                                          : ", after frame " + std::to_string(r.inputs.back().frame));
            } else {
                error = "damaged: " + where + " is not a JSON object";
            }
            return std::nullopt;
        }
        const bool isHeader = !header;
        header = true;
        try {
            if (isHeader) {
                // Tested ahead of NeedWhole so that some other JSON file is called not a recording
                // instead of a damaged one.
                if (!node["zendrift-recording"].IsNumber()) {
                    error = "not a zendrift recording (its first line is not a recording's header)";
                    return std::nullopt;
                }
                // Settled before the other fields are read, so a file in another format is refused
                // for its format and not for a field that differs.
                const long long format = NeedWhole(node, "zendrift-recording", 0, 1000000);
                if (format != kRecordingFormat) {
                    error = "a recording in format " + std::to_string(format) +
                            "; this program reads format " + std::to_string(kRecordingFormat);
                    return std::nullopt;
                }
                r.header = ReadHeader(node);
                // Compared as exact text, with no ordering of versions: an older and a newer
                // recording are refused alike.
                if (r.header.program != program) {
                    error = "recorded by zendrift " + r.header.program + "; this is zendrift " +
                            std::string(program) + ", and a run replays only on the version that recorded it";
                    return std::nullopt;
                }
                continue;
            }
            if (!node["frame"].IsNull()) {
                const long long frame = NeedWhole(node, "frame", 1, 9000000000000000ll);
                // Starting at frame 1 gives every frame of the run an input in force, and later
                // changes must rise strictly. After lines for frames 1 and 10, a second 10 is
                // refused and 11 is taken.
                if (r.inputs.empty() ? frame != 1 : frame <= r.inputs.back().frame)
                    throw Bad{r.inputs.empty() ? "the first input should be frame 1"
                                               : "frame " + std::to_string(frame) + " is out of order"};
                r.inputs.push_back({frame, ReadInput(node)});
            } else if (!node["check"].IsNull()) {
                const long long frame = NeedWhole(node, "check", 1, 9000000000000000ll);
                if (!r.checks.empty() && frame <= r.checks.back().frame)
                    throw Bad{"check " + std::to_string(frame) + " is out of order"};
                r.checks.push_back(
                    {frame,
                     {NeedHash(node), static_cast<int>(NeedWhole(node, "score", INT32_MIN, INT32_MAX))}});
            } else if (!node["end"].IsNull()) {
                // 0 is allowed: a recording finished before its first frame has neither inputs nor
                // checks.
                r.frames = NeedWhole(node, "end", 0, 9000000000000000ll);
                r.last = {NeedHash(node), static_cast<int>(NeedWhole(node, "score", INT32_MIN, INT32_MAX))};
                // Frames count from 1, so an input or check may fall on the end frame itself but
                // not after it: with an end of 120, frame 120 passes and 121 is refused.
                if ((!r.inputs.empty() && r.inputs.back().frame > r.frames) ||
                    (!r.checks.empty() && r.checks.back().frame > r.frames))
                    throw Bad{"the end comes before the last input or check"};
                ended = true;
            } else {
                throw Bad{"is neither a frame's input, a check nor the end"};
            }
        } catch (const Bad& bad) {
            error = "damaged: " + (isHeader ? "the header (" + where + ")" : where) + ": " + bad.what;
            return std::nullopt;
        }
    }
    // Reached when the text is empty or holds nothing but newlines.
    if (!header) {
        error = "not a zendrift recording (the file is empty)";
        return std::nullopt;
    }
    if (!ended) {
        // Reports the later of the two: with the last input at frame 10 and the last check at 60,
        // the message says frame 60.
        long long last = 0;
        if (!r.inputs.empty()) last = r.inputs.back().frame;
        if (!r.checks.empty()) last = std::max(last, r.checks.back().frame);
        error = "truncated: the file stops after frame " + std::to_string(last) + " without its end line";
        return std::nullopt;
    }
    // Only a run of 0 frames can do without inputs; any other has to say what frame 1 was fed.
    if (r.frames > 0 && r.inputs.empty()) {
        error = "damaged: the run has frames but no input for frame 1";
        return std::nullopt;
    }
    return r;
}

std::optional<Recording> ReadRecording(const std::filesystem::path& file, std::string_view program,
                                       std::string& error) {
    // Binary mode leaves the bytes as they are, matching the "wb" the writer opens with.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecording(text.str(), program, error);
}

RecordingWriter::~RecordingWriter() {
    // Adds no end line, so a recording dropped before Close reads back as truncated.
    if (file_) std::fclose(file_);
}

bool RecordingWriter::Open(const std::filesystem::path& file, const RecordingHeader& header,
                           std::string& error) {
    // A writer can be opened again: the earlier file is closed, without an end line, and its
    // failure mark is cleared.
    if (file_) std::fclose(file_);
    path_ = file;
    failed_ = false;
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + file.string();
        return false;
    }
    // A failed write of the header is held in failed_, like that of any other line, and comes out
    // at Close.
    Put(HeaderLine(header));
    return true;
}

void RecordingWriter::Put(const std::string& line) {
    // The mark is kept until the next Open, so one short write makes Close fail even if later ones
    // succeed. With no open file the line is dropped without being marked.
    if (file_ && std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
}

void RecordingWriter::Write(const InputChange& change) {
    Put(InputLine(change));
}

void RecordingWriter::Write(const Checkpoint& checkpoint) {
    Put(CheckLine(checkpoint));
    // The flush also carries out the input lines buffered since the check before.
    if (file_ && std::fflush(file_) != 0) failed_ = true;
}

bool RecordingWriter::Close(long long frames, const RunCheck& last, std::string& error) {
    if (!file_) {
        error = "the recording was not open";
        return false;
    }
    Put(EndLine(frames, last));
    // fclose writes out what is still buffered, so its result counts as much as that of the
    // writes. file_ is cleared even on failure, which keeps the destructor from closing it twice.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !closed) {
        error = "could not write all of " + path_.string();
        return false;
    }
    return true;
}
