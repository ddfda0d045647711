#pragma once

// File / Play Together… on the start screen: an entry of the windows, not
// of the game, so nothing of it reaches the game or a recording.

#include <functional>

namespace tt {

class FormWindow;

// Puts the entry above the File menu's own items; `chosen` runs when the
// player picks it.
void addPlayTogetherItem(FormWindow& main, std::function<void()> chosen);

}  // namespace tt
