/*
 * Judges another player's figure against the sprite bank. A picture counts as a hero's when a
 * sprite row whose name starts with some character's sprite prefix shows it. Places are held to
 * the play field's client area, reaching past its left and top edges by the widest or tallest hero
 * sprite.
 */
#include "rooms/hero_pictures.h"

#include <algorithm>
#include <cmath>

#include "anim/sprite_bank_layout.h"
#include "level/characters.h"
#include "level/play_layout.h"

namespace tt::rooms {
namespace {

bool isHeroSprite(const ObjectRow& row) {
    return std::any_of(kCharacters.begin(), kCharacters.end(), [&](const Character& character) {
        return row.name.starts_with(character.spritePrefix);
    });
}

double largest(Twips ObjectRow::*side) {
    double most = 0;
    for (const ObjectRow& row : gx::kObjects)
        if (isHeroSprite(row)) most = std::max(most, static_cast<double>(row.*side));
    return most;
}

double clamp(double value, double low, double high) {
    // std::clamp would pass NaN through, so NaN becomes the low bound.
    if (std::isnan(value)) return low;
    return std::clamp(value, low, high);
}

}  // namespace

bool isHeroPicture(std::string_view name) {
    return std::any_of(gx::kObjects.begin(), gx::kObjects.end(), [&](const ObjectRow& row) {
        return row.content == name && isHeroSprite(row);
    });
}

double clampLeft(double left) {
    // Computed once, on the first call, and kept for later calls.
    static const double widest = largest(&ObjectRow::width);
    return clamp(left, -widest, play::kLayout.clientWidth);
}

double clampTop(double top) {
    static const double tallest = largest(&ObjectRow::height);
    return clamp(top, -tallest, play::kLayout.clientHeight);
}

}  // namespace tt::rooms
