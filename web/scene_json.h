#pragma once

// The shown forms as the page draws them, in JSON: each form's size, colour,
// menus and objects in z-order (topmost first), in whole game pixels.

#include <string>

#include "shell/game.h"

namespace tt::web {

std::string sceneJson(const Game& game);

}  // namespace tt::web
