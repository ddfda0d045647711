#pragma once

// Where Redis is: redis://HOST[:PORT][/], as --redis takes it.

#include <optional>
#include <string>

namespace tt::server {

inline constexpr int kDefaultRedisPort = 6379;

struct RedisAddress {
    std::string host;
    int port = kDefaultRedisPort;

    std::string shown() const { return "redis://" + host + ":" + std::to_string(port); }
};

std::optional<RedisAddress> readRedisUrl(const std::string& url);

}  // namespace tt::server
