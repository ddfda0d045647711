#pragma once

#include <string>

namespace tt {

// A room to join from the start: --server HOST:PORT[,HOST:PORT…] [--room
// CODE] [--name NAME]. The windows also join or host one when the player
// asks (File / Play Together…).
struct RoomChoice {
    std::string servers;  // empty: offline
    std::string room;     // empty: a new room
    std::string name;     // empty: the account's name
};

}  // namespace tt
