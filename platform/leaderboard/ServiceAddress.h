#pragma once
// Where the leaderboard service is: "http://host[:port][/base]" (or https).
// Only a scheme, a host, a port and a plain path are taken; user names,
// queries, fragments and escapes are refused, so nothing from the address
// can reshape a request.

#include <optional>
#include <string>
#include <string_view>

namespace zd {

struct ServiceAddress {
    std::string scheme;    // "http" or "https"
    std::string host;      // a name, an IPv4 address or a bracketed IPv6 address
    int port = 0;          // 1..65535; the scheme's own when not given
    std::string basePath;  // "" or "/a/b", without a trailing '/'

    std::string SchemeHostPort() const;  // "http://host:port"
};

// nullopt, with `error` set, for an address that is not of that form.
std::optional<ServiceAddress> ParseServiceAddress(std::string_view text, std::string& error);

}  // namespace zd
