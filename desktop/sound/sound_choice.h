#pragma once

// Whether the player wants to hear the game, remembered between runs with
// the player's other preferences (~/.config/turnip-trek/turnip-trek.conf).

#include <ostream>

namespace tt {

// On unless the player turned the sound off. A preferences file that cannot
// be read costs one line in `problems`, and the sound is on.
bool rememberedSoundOn(std::ostream& problems);
// A choice that cannot be written costs one line in `problems`.
void rememberSoundOn(bool on, std::ostream& problems);

}  // namespace tt
