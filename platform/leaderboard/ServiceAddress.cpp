/*
 * Splits a service address into scheme, host, port and base path, and gives up with an error at
 * the first part that fails its check. The parser works from the left on views into the caller's
 * text and copies the host and path only after both have passed. The character checks list what is
 * allowed, so '?', '#', '@', '%' and spaces are refused without being named.
 */
#include "platform/leaderboard/ServiceAddress.h"

#include <charconv>

namespace zd {

namespace {

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// 253 is the greatest length of a DNS name in text form.
bool IsHostName(std::string_view h) {
    if (h.empty() || h.size() > 253 || h.front() == '-' || h.front() == '.') return false;
    for (char c : h)
        if (!IsAlnum(c) && c != '-' && c != '.') return false;
    return true;
}

// The shortest text that passes has four characters, as "[::]" does.
bool IsBracketedIpv6(std::string_view h) {
    if (h.size() < 4 || h.front() != '[' || h.back() != ']') return false;
    for (char c : h.substr(1, h.size() - 2))
        if (!(IsAlnum(c) || c == ':' || c == '.')) return false;
    return true;
}

bool IsPlainPath(std::string_view p) {
    for (char c : p)
        if (!IsAlnum(c) && c != '/' && c != '-' && c != '.' && c != '_' && c != '~') return false;
    // A ".." segment could climb out of the base path. Only a whole segment counts, so "/a..b"
    // passes.
    return p.find("/../") == std::string_view::npos && !p.ends_with("/..");
}

}  // namespace

std::string ServiceAddress::SchemeHostPort() const {
    return scheme + "://" + host + ":" + std::to_string(port);
}

std::optional<ServiceAddress> ParseServiceAddress(std::string_view text, std::string& error) {
    ServiceAddress a;
    std::string_view rest;
    if (text.starts_with("http://")) {
        a.scheme = "http", a.port = 80, rest = text.substr(7);
    } else if (text.starts_with("https://")) {
        a.scheme = "https", a.port = 443, rest = text.substr(8);
    } else {
        error = "the service address must start with http:// or https://";
        return std::nullopt;
    }
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    std::string_view host = authority;
    const std::size_t colon = authority.rfind(':');
    // A ']' after the last colon means that colon belongs to an IPv6 address: "[::1]" has no port,
    // while "[::1]:81" splits into "[::1]" and 81.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        host = authority.substr(0, colon);
        const std::string_view port = authority.substr(colon + 1);
        int value = 0;
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
        // from_chars stops quietly at the first non-digit, so end must be compared with the end of
        // the text, or "80x" would pass as 80.
        if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 1 ||
            value > 65535) {
            error = "the service address has a bad port";
            return std::nullopt;
        }
        a.port = value;
    }
    if (!IsHostName(host) && !IsBracketedIpv6(host)) {
        error = "the service address has a bad host (no user names, spaces or escapes)";
        return std::nullopt;
    }
    if (!IsPlainPath(path)) {
        error = "the service address's path may hold only letters, digits, '/', '-', '.', '_' and '~'";
        return std::nullopt;
    }
    while (path.ends_with('/')) path.remove_suffix(1);
    a.host = std::string(host);
    a.basePath = std::string(path);
    return a;
}

}  // namespace zd
