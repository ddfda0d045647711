#include "server/redis_url.h"

#include <charconv>

namespace tt::server {

std::optional<RedisAddress> readRedisUrl(const std::string& url) {
    constexpr std::string_view scheme = "redis://";
    if (!url.starts_with(scheme)) return std::nullopt;
    std::string rest = url.substr(scheme.size());
    if (rest.ends_with('/')) rest.pop_back();
    RedisAddress address;
    std::string host = rest;
    // [v6]:port, host:port or host alone.
    const auto close = rest.find(']');
    const auto colon = rest.find(':', close == std::string::npos ? 0 : close);
    // A colon splits off the port only when it comes after a closing bracket or is the only colon,
    // so `[::1]:6380` gives `::1` and 6380, while a bare `::1` stays whole as the host.
    if (colon != std::string::npos && (close != std::string::npos || rest.find(':', colon + 1) == std::string::npos)) {
        host = rest.substr(0, colon);
        const std::string port = rest.substr(colon + 1);
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The whole remainder must be a number from 1 to 65535; an empty port such as `host:` is
        // refused.
        if (error != std::errc{} || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
        address.port = value;
    }
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty() || host.find_first_of("/@?#") != std::string::npos) return std::nullopt;
    address.host = host;
    return address;
}

}  // namespace tt::server
