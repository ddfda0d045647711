#pragma once

// The keyboard's places by the names browsers give them (KeyboardEvent.code,
// which names a key by where it is, as a US layout labels it) and by the
// scan codes X11 and Wayland give them, so that a key bound in the page sits
// where the same key bound in the windows does; and a bound key's name for a
// player who has not pressed it yet.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bindings/key_bindings.h"

namespace tt {

// The scan code of the place a browser names, or nothing for one it does
// not know.
std::optional<std::uint32_t> placeOfCode(std::string_view code);

// The browser's name of a place; empty for one it has none for.
std::string_view codeOfPlace(std::uint32_t scanCode);

// "Ctrl+=", "Left", "Right Ctrl": the held keys and the key a US layout has
// at the place; "" for no key.
std::string placeLabel(const BoundKey& key);

}  // namespace tt
