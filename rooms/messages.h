#pragma once

// The room protocol's messages, one JSON object each, as text frames of a
// WebSocket. docs/protocol.md is their description for anyone writing a
// client. Decoding is strict about shape and types (anything else is no
// message) and leaves the judging of content to the relay.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tt::rooms {

// What a client says.
struct Hello {
    int version = 0;
    std::string name;
    std::optional<std::string> room;   // none: a new room
    std::optional<std::string> token;  // a kept seat to take back
};

struct Presence {
    std::string picture;  // empty while the play field is closed
    double left = 0;
    double top = 0;
    bool field = false;   // whether the play field is open
    std::string say;
};

struct Chat {
    std::string text;
};

struct Leave {};
struct Ping {};

using ClientMessage = std::variant<Hello, Presence, Chat, Leave, Ping>;

// What the server says.
struct ChatLine {
    std::string from;
    std::string text;
};

struct Other {
    std::string name;
    bool connected = true;
};

struct Welcome {
    std::string room;
    std::string name;   // as the room knows the player
    std::string token;
    std::vector<Other> others;
    std::vector<ChatLine> history;
    bool resumed = false;
};

struct TheirPresence {
    std::string from;
    Presence presence;
};

struct Joined {
    std::string name;
    bool resumed = false;
};

// The connection is gone but the seat is kept for a while.
struct Dropped {
    std::string name;
};

struct Left {
    std::string name;
};

struct Refused {
    std::string reason;
};

struct Pong {};

using ServerMessage =
    std::variant<Welcome, TheirPresence, ChatLine, Joined, Dropped, Left, Refused, Pong>;

std::string encode(const ClientMessage& message);
std::string encode(const ServerMessage& message);

std::optional<ClientMessage> decodeClient(std::string_view frame);
std::optional<ServerMessage> decodeServer(std::string_view frame);

}  // namespace tt::rooms
