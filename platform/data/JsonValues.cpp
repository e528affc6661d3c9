/*
 * Turns JSON values into engine values and back, refusing anything of the wrong kind, length or
 * range. The readers take the value and its path, and a mismatch ends in Refuse, which throws a
 * DataError with that path. Vectors, colours and Euler angles share one fixed-length list reader,
 * which passes its elements to ReadFloat with an indexed path. The writers mirror the readers and
 * choose decimals that stay the same when a dump is read and dumped again.
 */
#include "platform/data/JsonValues.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/data/DataError.h"
#include "platform/math/Quaternion.h"

namespace zd {

// A list reports its length, so a short vector reads "expected a list of 3 numbers [x, y, z],
// found a list of 2".
std::string KindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::array:
            return "a list of " + std::to_string(v.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

namespace {

[[noreturn]] void Wrong(const Json& v, const JsonPath& at, const std::string& expected) {
    Refuse(at, expected + ", found " + KindName(v));
}

// The length must match exactly. A bad element is refused under its own index, such as
// $.offset[1], not under the whole list.
template <int N>
glm::vec<N, float> ReadFloats(const Json& v, const JsonPath& at, const char* expected) {
    if (!v.is_array() || v.size() != static_cast<std::size_t>(N)) Wrong(v, at, expected);
    glm::vec<N, float> out(0.0f);
    for (int i = 0; i < N; ++i)
        out[i] = ReadFloat(v[static_cast<std::size_t>(i)], at.Index(static_cast<std::size_t>(i)));
    return out;
}

// Widening 0.1f directly would print as 0.10000000149011612. Going through the shortest text "0.1"
// gives the double 0.1, which casts back to the same float.
double ShortestDouble(float f) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// Rounding comes first because it can reach the upper end: 359.9996 becomes 360 and then 0. -90
// becomes 270. One turn at most is added or taken.
double RoundDegrees(float degrees) {
    double d = std::round(static_cast<double>(degrees) * 1000.0) / 1000.0;
    if (d >= 360.0) d -= 360.0;
    if (d < 0.0) d += 360.0;
    return d == 0.0 ? 0.0 : d;  // no -0
}

}  // namespace

bool ReadBool(const Json& v, const JsonPath& at) {
    if (!v.is_boolean()) Wrong(v, at, "true or false");
    return v.get<bool>();
}

int ReadInt(const Json& v, const JsonPath& at) {
    // Compared while still unsigned, so 3000000000 is refused instead of wrapping to a negative
    // int.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Refuse(at, "an integer within int range");
        return static_cast<int>(u);
    }
    // A number written with a fraction, even 1.0, is stored as a float and refused here.
    if (!v.is_number_integer()) Wrong(v, at, "an integer");
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        Refuse(at, "an integer within int range");
    return static_cast<int>(i);
}

float ReadFloat(const Json& v, const JsonPath& at) {
    if (!v.is_number()) Wrong(v, at, "a number");
    // Integers are accepted too. The range is tested as a double, before the cast, so 1e39 is
    // refused instead of being cast out of range.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        Refuse(at, "a number within float range");
    return static_cast<float>(d);
}

std::string ReadString(const Json& v, const JsonPath& at) {
    if (!v.is_string()) Wrong(v, at, "a string");
    return v.get<std::string>();
}

glm::vec2 ReadVec2(const Json& v, const JsonPath& at) {
    return ReadFloats<2>(v, at, "a list of 2 numbers [x, y]");
}
glm::vec3 ReadVec3(const Json& v, const JsonPath& at) {
    return ReadFloats<3>(v, at, "a list of 3 numbers [x, y, z]");
}
glm::vec4 ReadVec4(const Json& v, const JsonPath& at) {
    return ReadFloats<4>(v, at, "a list of 4 numbers [x, y, z, w]");
}

glm::quat ReadEuler(const Json& v, const JsonPath& at) {
    return Euler(ReadFloats<3>(v, at, "Euler angles in degrees [x, y, z]"));
}

Color ReadColor(const Json& v, const JsonPath& at) {
    if (v.is_array() && v.size() == 3) {
        // The length is already known to fit, so the empty text cannot reach a message; a bad
        // channel is reported by ReadFloat.
        const glm::vec3 c = ReadFloats<3>(v, at, "");
        return Color{c.x, c.y, c.z, 1.0f};
    }
    if (!v.is_array() || v.size() != 4) Wrong(v, at, "a colour [r, g, b] or [r, g, b, a]");
    const glm::vec4 c = ReadFloats<4>(v, at, "");
    return Color{c.x, c.y, c.z, c.w};
}

const Json& ReadObject(const Json& v, const JsonPath& at) {
    if (!v.is_object()) Wrong(v, at, "an object");
    return v;
}

const Json& ReadList(const Json& v, const JsonPath& at) {
    if (!v.is_array()) Wrong(v, at, "a list");
    return v;
}

void RefuseUnknownKeys(const Json& object, const JsonPath& at, std::initializer_list<std::string_view> known,
                       std::string_view what) {
    // The message lists the accepted keys in the order given, so a misspelt key shows its likely
    // correction.
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        if (found) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        Refuse(at.Key(key), "a key of " + std::string(what) + ": " + list);
    }
}

Json FloatJson(float f) {
    return ShortestDouble(f);
}

Json Vec2Json(const glm::vec2& v) {
    return Json::array({FloatJson(v.x), FloatJson(v.y)});
}
Json Vec3Json(const glm::vec3& v) {
    return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}
Json Vec4Json(const glm::vec4& v) {
    return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z), FloatJson(v.w)});
}

Json EulerJson(const glm::quat& q) {
    const glm::vec3 e = EulerAngles(q);
    return Json::array({RoundDegrees(e.x), RoundDegrees(e.y), RoundDegrees(e.z)});
}

// Writes four channels even for a colour read from three; its alpha of 1 reads back the same.
Json ColorJson(const Color& c) {
    return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
}

}  // namespace zd
