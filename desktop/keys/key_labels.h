#pragma once

// What a bound key is called on the player's own keyboard: the name its
// place was last seen to type (a press teaches it), else the name of the
// key it was bound as.

#include <QString>

#include <string>

#include "desktop/keys/key_bindings.h"

class QKeyEvent;

namespace tt {

// Remembers what the pressed key's place types on this keyboard.
void learnKeyLabel(const QKeyEvent& event);
// "Ctrl+=", "A", "Right Ctrl"; empty for no key.
QString keyLabel(const BoundKey& key);
// Names the keys as that layout types them from now on, whatever the
// window system's keyboard and the presses so far ("fr", "de").
void nameKeysByLayout(const std::string& layout);

}  // namespace tt
