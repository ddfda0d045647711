#pragma once

// Names the moments of play that happened since it last looked at the game,
// from the play variables and the play field's scene alone: the rules of the
// game know nothing of it. A front end looks after every clock tick and
// plays each moment's sound. Nothing is named while the play field is not
// shown: a field that runs hidden behind the start screen is not heard.

#include <cstdint>
#include <string>
#include <vector>

#include "cues/cue.h"
#include "shell/game.h"

namespace tt {

class CueWatcher {
public:
    // The moments since the last look, each at most once, in the order of
    // the Cue enumeration.
    std::vector<Cue> look(const Game& game);

private:
    // What the last look saw, as far as the moments need it.
    struct Seen {
        bool playShown = false;
        Int16 jumpStep = 0;
        Int16 climbStep = 0;
        Int16 holding = 0;
        Int16 enemyHeld = 0;
        Int16 energy = 0;
        bool vegetableFlying = false;
        bool enemyFlying = false;
        std::string said;
    };
    static void see(const Game& game, Seen& seen);

    Seen seen_;
    Seen now_;
};

}  // namespace tt
