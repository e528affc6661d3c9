#pragma once
// One small reader per kind of value a designer file holds, and the matching
// writers used by dumps. Readers throw DataError naming the path and what was
// expected; writers produce text that reads back to the same value.

#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/data/Json.h"
#include "platform/math/Color.h"

namespace zd {

// "a string", "a number", "a list", ... for messages.
std::string KindName(const Json& v);

bool ReadBool(const Json& v, const JsonPath& at);
int ReadInt(const Json& v, const JsonPath& at);
float ReadFloat(const Json& v, const JsonPath& at);
std::string ReadString(const Json& v, const JsonPath& at);
glm::vec2 ReadVec2(const Json& v, const JsonPath& at);
glm::vec3 ReadVec3(const Json& v, const JsonPath& at);
glm::vec4 ReadVec4(const Json& v, const JsonPath& at);
// Euler degrees [x, y, z], applied Z, X, Y.
glm::quat ReadEuler(const Json& v, const JsonPath& at);
// [r, g, b] or [r, g, b, a], channels as floats.
Color ReadColor(const Json& v, const JsonPath& at);
const Json& ReadObject(const Json& v, const JsonPath& at);
const Json& ReadList(const Json& v, const JsonPath& at);
// Refuses the first key of `object` not in `known`; `what` names the object for the message.
void RefuseUnknownKeys(const Json& object, const JsonPath& at, std::initializer_list<std::string_view> known,
                       std::string_view what);

// The float as the shortest decimal that reads back to it.
Json FloatJson(float f);
Json Vec2Json(const glm::vec2& v);
Json Vec3Json(const glm::vec3& v);
Json Vec4Json(const glm::vec4& v);
// Euler degrees in [0, 360), rounded to a thousandth of a degree so that a
// dump read back and dumped again gives the same text.
Json EulerJson(const glm::quat& q);
Json ColorJson(const Color& c);

}  // namespace zd
