#pragma once

// What another player's figure may show and where: one of the sprite bank's
// pictures of the six heroes, somewhere on (or just off the edge of) the play
// field.

#include <string_view>

namespace tt::rooms {

bool isHeroPicture(std::string_view name);

// A place held to the field: a hero may stand partly outside it, never
// further out than the largest hero picture.
double clampLeft(double left);
double clampTop(double top);

}  // namespace tt::rooms
