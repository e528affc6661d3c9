#pragma once
// What a GUI control shows: text, a texture, or both. Made implicitly from a
// string or a texture at the call; it refers to them only for the call.

#include <memory>
#include <string>
#include <string_view>

namespace zd {

class Texture2D;

struct GuiContent {
    std::string_view text;
    const std::shared_ptr<Texture2D>* image = nullptr;

    GuiContent() = default;
    GuiContent(const char* t) : text(t ? t : "") {}
    GuiContent(std::string_view t) : text(t) {}
    GuiContent(const std::string& t) : text(t) {}
    GuiContent(const std::shared_ptr<Texture2D>& texture) : image(&texture) {}
    GuiContent(std::string_view t, const std::shared_ptr<Texture2D>& texture) : text(t), image(&texture) {}
};

}  // namespace zd
