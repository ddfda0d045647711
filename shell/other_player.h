#pragma once

// The other player of a room, as the room last told of them: their hero
// while their play field is open, nothing otherwise. It arrives as input
// and changes only through input; offline it stays empty and the game is
// exactly the game alone.

#include <optional>
#include <string>
#include <vector>

#include "shell/units.h"

namespace tt {

struct TheirHero {
    std::string picture;  // a sprite bank picture of one of the heroes
    Twips left = 0;
    Twips top = 0;
    std::string say;
};

struct OtherPlayer {
    // Whether a front end has the game in a room: only then does Send send.
    bool inRoom = false;
    // Lines the player sent with Send, for the front end to carry.
    std::vector<std::string> outbox;
    std::optional<TheirHero> hero;
    // Whether the second figure was last put where their hero is, so that
    // it goes back to its own place once, when they go.
    bool shown = false;
};

}  // namespace tt
