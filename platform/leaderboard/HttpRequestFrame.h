#pragma once
// Where one HTTP/1.1 request ends in the bytes a connection has received so
// far, so that a request is handed on only once it is whole. Lines end at
// '\n'; the headers end at the first line that is exactly "\r\n" after the
// request line (as the request parser behind it reads them); the body is
// Content-Length bytes. Nothing is decoded here beyond what framing needs.

#include <cstddef>
#include <string>
#include <string_view>

namespace zd {

struct HttpRequestFrame {
    enum class State {
        Incomplete,  // more bytes are needed
        Complete,    // `length` bytes from the start are one request
        Refused,     // not a request this service takes: answer `status` and close
    };
    State state = State::Incomplete;
    std::size_t length = 0;        // Complete: the request's bytes, headers and body
    std::size_t headerEnd = 0;     // Complete, or Incomplete with the headers read: where the body starts
    bool expectsContinue = false;  // the headers ask for "100 Continue" before the body
    int status = 0;                // Refused: 400, 413, 431 or 501
    std::string why;               // Refused: for the answer's body
};

struct HttpFrameLimits {
    std::size_t maxHeaderBytes = 8192;  // the request line and headers together
    std::size_t maxBodyBytes = 4096;
};

HttpRequestFrame FrameHttpRequest(std::string_view bytes, const HttpFrameLimits& limits);

}  // namespace zd
