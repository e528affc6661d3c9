/*
 * Formats recorded call arguments as text; CallText picks an overload by each argument's type, so
 * changing a format here changes the strings tests compare against.
 */
#include "RunParts.h"

#include <cstdio>

#include "game/shared/EnumNames.h"

namespace Corvane::Game::test {

ZD_DEFINE_COMPONENT(FakeTrack)
ZD_DEFINE_COMPONENT(FakeCharacter)
ZD_DEFINE_COMPONENT(FakeChaser)
ZD_DEFINE_COMPONENT(FakeCamera)
ZD_DEFINE_COMPONENT(FakeInput)
ZD_DEFINE_COMPONENT(FakeScreens)
ZD_DEFINE_COMPONENT(FakePowerUps)
ZD_DEFINE_COMPONENT(FakeMissions)

std::string ArgText(bool v) {
    return v ? "true" : "false";
}

std::string ArgText(int v) {
    return std::to_string(v);
}

std::string ArgText(float v) {
    char text[32];
    // %g drops trailing zeros, so 10.0f becomes "10", and keeps six significant digits, so floats
    // differing only beyond that read the same.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string ArgText(const glm::vec3& v) {
    // The components get no brackets, so (0, 0, 1) reads "0,0,1", just like three separate
    // arguments.
    return ArgText(v.x) + "," + ArgText(v.y) + "," + ArgText(v.z);
}

std::string ArgText(const std::string& v) {
    return "\"" + v + "\"";
}

std::string ArgText(GameOverType v) {
    return std::string(NameOf(v));
}

std::string ArgText(PowerUpTypes v) {
    return std::string(NameOf(v));
}

std::string ArgText(GUIState v) {
    return std::string(NameOf(v));
}

std::string ArgText(TutorialType v) {
    // Recorded as its number, not a name, so renumbering the enumerators changes the text.
    return std::to_string(static_cast<int>(v));
}

}  // namespace Corvane::Game::test
