/*
 * Maps a Qt key and its modifiers to the game's virtual-key code. Digits, letters and function
 * keys are worked out by arithmetic on Qt's consecutive key values. The rest come from a table
 * whose arrow and space codes are taken from the game's own key list.
 */
#include "desktop/keys/key_codes.h"

#include <array>
#include <utility>

#include "shell/game_keys.h"

namespace tt {
namespace {

// Tab and Backtab share a code, as do Return and Enter; the declared size matches the entries
// listed.
constexpr std::array<std::pair<int, std::int16_t>, 27> kNamedKeys{{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},   {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},     {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, keyCode(GameKey::Space)},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},     {Qt::Key_Left, keyCode(GameKey::Left)},
    {Qt::Key_Up, keyCode(GameKey::Up)},
    {Qt::Key_Right, keyCode(GameKey::Right)}, {Qt::Key_Down, keyCode(GameKey::Down)},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},   {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},  {Qt::Key_Minus, 109},
}};

}  // namespace

std::optional<std::int16_t> virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // E.g. Key_5 gives 48 + 5 = 53, or 96 + 5 = 101 from the keypad; Key_C gives 65 + 2 = 67 and
    // F3 gives 112 + 2 = 114.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::int16_t>((keypad ? 96 : 48) + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::int16_t>(65 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::int16_t>(112 + (qtKey - Qt::Key_F1));
    // Plus and minus are only the keypad's keys when they come from the keypad.
    if ((qtKey == Qt::Key_Plus || qtKey == Qt::Key_Minus || qtKey == Qt::Key_Asterisk) && !keypad)
        return std::nullopt;
    // Reached only after the range checks, so the table is searched for named keys alone.
    for (const auto& [key, code] : kNamedKeys)
        if (key == qtKey) return code;
    return std::nullopt;
}

}  // namespace tt
