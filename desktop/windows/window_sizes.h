#pragma once

// The windows' real sizes at each zoom, measured on windows made for the
// purpose, and the zoom the windows open at from them.

#include <QSize>

#include <optional>
#include <ostream>

#include "shell/game.h"

namespace tt {

// The outer size of a form's window at a zoom, without the frame: the
// client area and the menu bar, which grows with the zoom.
QSize windowSizeAt(const Game& game, FormId form, int zoom);

// The zoom the windows open at on the primary screen: `requested` (--zoom)
// when it fits, else the largest that does, after one line on `warnings`
// saying so; without `requested`, the zoom the player `remembered` from an
// earlier run as far as it fits, else the largest that fits.
int startingZoom(const Game& game, std::optional<int> requested, std::optional<int> remembered,
                 std::ostream& warnings);

}  // namespace tt
