#pragma once

// The second figure of the play field and its speech label, as the room
// last told of the other player (shell/other_player.h).

#include "shell/game.h"

namespace tt {

// Puts the second figure where the other player's hero is, or back as the
// rules have it once they are gone. The frame rules run it on every frame;
// the room's input runs it at once, so that what arrives shows at the tick
// it arrives.
void placeSecondFigure(Game& game);

}  // namespace tt
