/*
 * Turns the command-line arguments into ServerOptions or the first OptionError. parseServerOptions
 * walks the arguments, handles the help and version flags itself, and looks every other option up
 * in a table of setters, each of which checks its text and writes one field. A value comes either
 * after '=' in the same argument or as the next argument. Each setter assigns, so a later repeat
 * of an option overwrites an earlier one, and --relays replaces the whole list. serverUsage is the
 * matching help text.
 */
#include "server/server_options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

namespace tt::server {
namespace {

// The whole text must be a decimal int inside [low, high]. from_chars stops at the first
// non-digit, so '80x' fails the end check; an empty text fails with invalid_argument; a value
// beyond int fails with result_out_of_range. A '-5' parses and is then caught by the range check.
std::optional<int> wholeNumber(const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

// HOST:PORT, with [ ] around an IPv6 address.
std::optional<OptionError> readListen(const std::string& text, ServerOptions& options) {
    // rfind takes the last colon so that an IPv6 address keeps its own colons: '[::1]:8460' splits
    // into '[::1]' and '8460'. A leading colon means an empty host and is refused; an empty port
    // after the colon fails in wholeNumber.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return OptionError{"--listen wants HOST:PORT, not '" + text + "'"};
    std::string host = text.substr(0, colon);
    // The brackets come off only when both are present with something between them, so '[]' stays
    // as it is.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const auto port = wholeNumber(text.substr(colon + 1), 0, 65535);
    if (!port) return OptionError{"--listen wants a port from 0 to 65535, not '" + text.substr(colon + 1) + "'"};
    // Host and port are written only after both have parsed, so a refused --listen leaves the
    // options untouched.
    options.host = host;
    options.port = *port;
    return std::nullopt;
}

using Setter = std::function<std::optional<OptionError>(const std::string&, ServerOptions&)>;

// One setter per int field of ServerLimits, reached through a pointer to member, so every --max-
// option shares the 1 to 1000000 check and an error message that names the option.
Setter limit(int rooms::ServerLimits::*field, const char* name) {
    return [field, name](const std::string& text, ServerOptions& options) -> std::optional<OptionError> {
        const auto value = wholeNumber(text, 1, 1'000'000);
        if (!value) return OptionError{std::string(name) + " wants a number from 1 to 1000000, not '" + text + "'"};
        options.limits.*field = *value;
        return std::nullopt;
    };
}

const std::map<std::string, Setter>& valueOptions() {
    // Built once, on the first call, and shared afterwards; the keys are option names without any
    // '=value'.
    static const std::map<std::string, Setter> options{
        {"--listen", readListen},
        {"--web", [](const std::string& text, ServerOptions& o) -> std::optional<OptionError> {
             if (text.empty()) return OptionError{"--web wants a folder"};
             o.web = text;
             return std::nullopt;
         }},
        {"--redis", [](const std::string& text, ServerOptions& o) -> std::optional<OptionError> {
             o.redis = readRedisUrl(text);
             if (!o.redis) return OptionError{"--redis wants redis://HOST[:PORT], not '" + text + "'"};
             return std::nullopt;
         }},
        {"--relays", [](const std::string& text, ServerOptions& o) -> std::optional<OptionError> {
             // Cleared first so that a repeated --relays replaces the list instead of adding to
             // it.
             o.relays.clear();
             std::size_t start = 0;
             while (start <= text.size()) {
                 const auto comma = std::min(text.find(',', start), text.size());
                 std::string address = text.substr(start, comma - start);
                 const bool web = address.starts_with("ws://") || address.starts_with("wss://");
                 if (!web || address.find_first_of(" \"\\<>") != std::string::npos)
                     return OptionError{"--relays wants ws:// or wss:// addresses, not '" + address + "'"};
                 o.relays.push_back(std::move(address));
                 start = comma + 1;
             }
             return std::nullopt;
         }},
        {"--max-per-address", limit(&rooms::ServerLimits::connectionsPerAddress, "--max-per-address")},
        {"--max-connections", limit(&rooms::ServerLimits::connections, "--max-connections")},
        {"--max-rooms", limit(&rooms::ServerLimits::rooms, "--max-rooms")},
    };
    return options;
}

}  // namespace

std::variant<ServerOptions, OptionError> parseServerOptions(const std::vector<std::string>& arguments) {
    ServerOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        if (argument == "--help" || argument == "-h") { options.help = true; continue; }
        if (argument == "--version") { options.version = true; continue; }
        std::optional<std::string> value;
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
        }
        const auto found = valueOptions().find(argument);
        // An unknown name stops parsing at once; the error shows the name with any '=value'
        // already cut off.
        if (found == valueOptions().end()) return OptionError{"unknown option '" + argument + "'"};
        if (!value) {
            if (i + 1 == arguments.size()) return OptionError{argument + " wants a value"};
            // The next argument is consumed here, so the loop does not read it as an option.
            value = arguments[++i];
        }
        // The first setter that fails ends parsing, and the options set so far are dropped along
        // with it.
        if (auto error = found->second(*value, options)) return *error;
    }
    return options;
}

std::string serverUsage() {
    return "Usage: turnip-trek-server [OPTION...]\n"
           "Serves the game's page and its rooms for playing together.\n"
           "\n"
           "  --listen HOST:PORT       where to listen (default 127.0.0.1:8460; port 0 picks a free one)\n"
           "  --web DIR                the page's files, served at / (default: the installed page)\n"
           "  --redis URL              share rooms with other relays through Redis at URL,\n"
           "                           redis://HOST[:PORT] (default: this relay's rooms are its own)\n"
           "  --relays URL,...         the other relays' rooms (ws://HOST:PORT/rooms), served at\n"
           "                           /relays for the page to rejoin through when this one is lost\n"
           "  --max-per-address N      connections from one address (default 16)\n"
           "  --max-connections N      connections in all (default 10000)\n"
           "  --max-rooms N            rooms with a player of this relay (default 5000)\n"
           "  --help, --version\n"
           "\n"
           "The rooms are at ws://HOST:PORT/rooms. The first line written is 'listening on\n"
           "http://HOST:PORT/'; SIGINT or SIGTERM closes every connection and stops.\n";
}

}  // namespace tt::server
