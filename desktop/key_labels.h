#pragma once

// What a bound key is called on the player's own keyboard: the name its
// place was last seen to type (a press teaches it), else the name of the
// key it was bound as.

#include <QString>

#include "desktop/key_bindings.h"

class QKeyEvent;

namespace tt {

// Remembers what the pressed key's place types on this keyboard.
void learnKeyLabel(const QKeyEvent& event);
// "Ctrl+=", "A", "Right Ctrl"; empty for no key.
QString keyLabel(const BoundKey& key);

}  // namespace tt
