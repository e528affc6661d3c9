/*
 * Turns a social dialog into the strings its panel shows. ComposeDialogText picks the invite or
 * the share layout and overwrites the caller's DialogText, so one object can serve many dialogs.
 * For a share, HasWordNotIn decides whether the caption adds any word to the headline.
 */
#include "platform/desktop/DialogText.h"

#include <algorithm>
#include <cctype>

namespace zd {
namespace {

bool IsWordChar(char c) {
    // The cast matters: a plain char can be negative, and isalnum is undefined for such values.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool HasWordNotIn(std::string_view text, std::string_view in) {
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    auto contains = [&](std::string_view word) {
        for (std::size_t i = 0; i + word.size() <= in.size(); ++i) {
            // A match needs a word boundary on both sides: "car" is not found in "Race cars",
            // because the s after it is a word character.
            if (i > 0 && IsWordChar(in[i - 1])) continue;
            if (i + word.size() < in.size() && IsWordChar(in[i + word.size()])) continue;
            if (std::equal(word.begin(), word.end(), in.begin() + static_cast<std::ptrdiff_t>(i), same))
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < text.size();) {
        if (!IsWordChar(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsWordChar(text[end])) ++end;
        if (!contains(text.substr(i, end - i))) return true;
        i = end;
    }
    return false;
}

void ComposeDialogText(const SocialDialog& d, DialogText& out) {
    for (std::string& c : out.columns) c.clear();
    if (d.kind == SocialDialog::Kind::Invite) {
        out.title = d.invite.title.empty() ? "Invite friends" : d.invite.title;
        out.body = d.invite.message;
        out.control = d.offered.empty() ? "OK" : "Send";
        // Rounded up so that three columns hold everyone: 7 friends give (7 + 2) / 3 = 3, laid out
        // as 3, 3 and 1. With no friends it is 0, but then the loop that divides by it does not
        // run.
        const std::size_t perColumn = (d.offered.size() + out.columns.size() - 1) / out.columns.size();
        for (std::size_t i = 0; i < d.offered.size(); ++i) {
            std::string& c = out.columns[i / perColumn];
            if (!c.empty()) c += '\n';
            c += d.offered[i];
        }
        return;
    }
    out.title = "Share";
    out.control = "OK";
    out.body = d.share.linkName;
    // The game's caption repeats its headline in other words; it is shown only when it says more.
    if (!d.share.linkCaption.empty() && HasWordNotIn(d.share.linkCaption, d.share.linkName)) {
        out.body += '\n';
        out.body += d.share.linkCaption;
    }
    if (!d.share.linkDescription.empty()) {
        out.body += '\n';
        out.body += d.share.linkDescription;
    }
    if (!d.share.link.empty()) {
        out.body += '\n';
        out.body += d.share.link;
    }
}

}  // namespace zd
