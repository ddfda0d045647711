#pragma once

// Room codes: six characters a player can read out to a friend, from an
// alphabet without look-alikes (no 0 or O, no 1, I or L).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tt::rooms {

inline constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";

// Where the server's random numbers come from: the system's on a real
// server, a seeded generator in a test.
using RandomSource = std::function<std::uint64_t()>;

std::string newRoomCode(const RandomSource& random);

// A code as a player typed it, in capitals; nothing when it is no code.
std::optional<std::string> readRoomCode(std::string_view typed);

// The secret a player shows to take back a kept seat.
std::string newSeatToken(const RandomSource& random);

}  // namespace tt::rooms
