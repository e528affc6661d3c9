/*
 * Measures the request at the start of the received bytes without consuming or keeping anything.
 * Each call scans again from the first byte, so the caller passes the whole buffer again when more
 * has arrived. The scan goes through the request line, then the headers line by line, then
 * compares what follows with Content-Length. Size limits are also checked on unfinished input, so
 * a line that never ends is refused instead of being waited for.
 */
#include "platform/leaderboard/HttpRequestFrame.h"

#include <algorithm>

namespace zd {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// The back also loses '\r' and '\n' because the header lines passed in still carry their line
// ending.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Starts from a fresh frame, so nothing learned earlier in the scan, such as expectsContinue,
// leaks into a refusal.
HttpRequestFrame Refuse(int status, std::string why) {
    HttpRequestFrame frame;
    frame.state = HttpRequestFrame::State::Refused;
    frame.status = status;
    frame.why = std::move(why);
    return frame;
}

}  // namespace

HttpRequestFrame FrameHttpRequest(std::string_view bytes, const HttpFrameLimits& limits) {
    HttpRequestFrame frame;
    const std::size_t requestLineEnd = bytes.find('\n');
    if (requestLineEnd == std::string_view::npos) {
        if (bytes.size() > limits.maxHeaderBytes) return Refuse(431, "the request line is too long");
        return frame;
    }

    bool haveLength = false;
    std::size_t contentLength = 0;
    std::size_t at = requestLineEnd + 1;
    for (;;) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos) {
            if (bytes.size() > limits.maxHeaderBytes) return Refuse(431, "the headers are too large");
            return frame;
        }
        if (end + 1 > limits.maxHeaderBytes) return Refuse(431, "the headers are too large");
        const std::string_view line = bytes.substr(at, end + 1 - at);
        at = end + 1;
        // A bare "\n" does not end the headers; it has no colon and is skipped below.
        if (line == "\r\n") break;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;  // the parser behind skips such lines too
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = Trim(line.substr(colon + 1));
        if (EqualsIgnoringCase(name, "Content-Length")) {
            // A second Content-Length is refused even when it repeats the same value.
            if (haveLength) return Refuse(400, "Content-Length is given twice");
            // Eighteen digits stay below 10^18, so the sum below cannot overflow a 64-bit size_t.
            // Leading zeros count towards the eighteen.
            if (value.empty() || value.size() > 18 ||
                !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return Refuse(400, "Content-Length must be a whole number of bytes");
            contentLength = 0;
            for (const char c : value) contentLength = contentLength * 10 + static_cast<std::size_t>(c - '0');
            haveLength = true;
        } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
            return Refuse(501, "send the body with a Content-Length; transfer codings are not accepted");
        } else if (EqualsIgnoringCase(name, "Expect") && EqualsIgnoringCase(value, "100-continue")) {
            frame.expectsContinue = true;
        }
    }
    // Decided from the declared length, before the body has arrived. Without a Content-Length the
    // body is empty.
    if (contentLength > limits.maxBodyBytes) return Refuse(413, "the request body is too large");

    // Set before the body check, so that an Incomplete frame already tells where the body starts.
    frame.headerEnd = at;
    // `at` is never past the end of `bytes`, so the subtraction cannot wrap. With 100 header bytes
    // and a length of 20, 110 bytes are incomplete, while 130 give a length of 120 and leave 10
    // for the next request.
    if (bytes.size() - at < contentLength) return frame;
    frame.state = HttpRequestFrame::State::Complete;
    frame.length = at + contentLength;
    return frame;
}

}  // namespace zd
