#pragma once

// The room server's command line.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rooms/limits.h"
#include "server/redis_url.h"

namespace tt::server {

inline constexpr const char* kDefaultHost = "127.0.0.1";
inline constexpr int kDefaultPort = 8460;

struct ServerOptions {
    std::string host = kDefaultHost;
    int port = kDefaultPort;
    std::optional<std::string> web;  // none: the installed page, or the build's
    std::optional<RedisAddress> redis;  // none: this relay's rooms are its own
    std::vector<std::string> relays;    // the other relays' rooms, for the page
    rooms::ServerLimits limits;
    bool help = false;
    bool version = false;
};

struct OptionError {
    std::string message;
};

std::variant<ServerOptions, OptionError> parseServerOptions(const std::vector<std::string>& arguments);

std::string serverUsage();

}  // namespace tt::server
