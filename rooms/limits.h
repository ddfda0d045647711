#pragma once

// Every limit a room server holds its clients to, each named once. The ones a
// server's operator may change are gathered in ServerLimits; the rest are the
// protocol's own and the same on every server.

#include <cstddef>
#include <cstdint>

namespace tt::rooms {

using Millis = std::int64_t;

inline constexpr int kProtocolVersion = 1;

// Rooms of two: the play field has one other figure.
inline constexpr int kSeatsPerRoom = 2;
inline constexpr int kRoomCodeLength = 6;
// A player whose connection dropped keeps seat and name this long.
inline constexpr Millis kSeatKeptMs = 60'000;

inline constexpr std::size_t kNameMinChars = 1;
inline constexpr std::size_t kNameMaxChars = 16;
inline constexpr std::size_t kChatMaxChars = 200;
inline constexpr std::size_t kSayMaxChars = 200;
inline constexpr std::size_t kHistoryLines = 20;

// Chat: a burst of this many lines, then one a second.
inline constexpr int kChatBurst = 5;
inline constexpr Millis kChatRefillMs = 1'000;
// Presence: at most 30 a second; one that comes sooner waits, and a later
// one replaces it.
inline constexpr Millis kPresenceSpacingMs = 34;
// Every message of a connection together, past which it is dropped.
inline constexpr int kMessageBurst = 120;
inline constexpr Millis kMessageRefillMs = 10;

inline constexpr std::size_t kMaxFrameBytes = 4 * 1024;
inline constexpr Millis kHelloTimeoutMs = 5'000;
inline constexpr Millis kSilenceTimeoutMs = 30'000;

// A reader that falls behind: past the first figure it gets only the latest
// presence; past the second it is dropped.
inline constexpr std::size_t kHoldPresenceBytes = 16 * 1024;
inline constexpr std::size_t kMaxBacklogBytes = 256 * 1024;

struct ServerLimits {
    int connectionsPerAddress = 16;
    int connections = 10'000;
    int rooms = 5'000;
};

}  // namespace tt::rooms
