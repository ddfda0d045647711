#include "desktop/gamepad/pad_mapping.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "dialogs/settings_layout.h"
#include "level/characters.h"
#include "level/play_layout.h"
#include "level/start_layout.h"
#include "shell/game_keys.h"

namespace tt {
namespace {

// The play field's keys: the arrows, Z to jump, Space to pull and throw.
constexpr std::array<std::pair<PadControl, GameKey>, 7> kPlayKeys{{
    {PadControl::Left, GameKey::Left},
    {PadControl::Up, GameKey::Up},
    {PadControl::Right, GameKey::Right},
    {PadControl::Down, GameKey::Down},
    {PadControl::South, GameKey::Z},
    {PadControl::West, GameKey::Space},
    {PadControl::East, GameKey::Space},
}};

std::optional<std::int16_t> playKey(PadControl control) {
    for (const auto& [pressed, key] : kPlayKeys)
        if (pressed == control) return keyCode(key);
    return std::nullopt;
}

// -1 for left, +1 for right, 0 for anything else.
int sideways(PadControl control) {
    if (control == PadControl::Left) return -1;
    if (control == PadControl::Right) return 1;
    return 0;
}

}  // namespace

void PadMapping::press(PadControl control) {
    switch (game_.modalForm().value_or(FormId::Main)) {
    case FormId::Play: onPlayField(control); break;
    case FormId::Settings: onSettings(control); break;
    case FormId::Main: onStartScreen(control); break;
    default: break;
    }
}

void PadMapping::onPlayField(PadControl control) {
    if (const auto code = playKey(control)) {
        input_.keyDown(FormId::Play, *code);
    } else if (control == PadControl::Back) {
        input_.click(play::mnuSettings);
    } else if (control == PadControl::Start && start_) {
        start_();
    }
}

// Left and right move the speed bar a step, as its arrows do; the bar's end
// is a move to nowhere, so nothing is passed on there.
void PadMapping::onSettings(PadControl control) {
    if (control == PadControl::South) {
        input_.click(settings::cmdOK);
        return;
    }
    const int step = sideways(control);
    const FormObjects* settings = game_.loaded(FormId::Settings);
    if (step == 0 || !settings) return;
    const HScrollBar& bar = settings->scrollBars[settings::SpeedBar.index];
    const int value = std::clamp(bar.value + step, int{bar.minimum}, int{bar.maximum});
    if (value != bar.value) input_.scroll(settings::SpeedBar, value);
}

// Left and right click the picture beside the chosen character's, stopping
// at the row's ends; the south button presses GO!.
void PadMapping::onStartScreen(PadControl control) {
    if (control == PadControl::South) {
        input_.click(start::Command1);
        return;
    }
    const int step = sideways(control);
    const FormObjects* start = game_.loaded(FormId::Main);
    if (step == 0 || !start) return;
    const std::string& chosen = start->labels[start::Character.index].caption;
    const auto found = std::ranges::find(kCharacters, chosen, &Character::caption);
    // A caption that names no character is not on the row: start it at
    // its first picture.
    const int at = found == kCharacters.end() ? -step : static_cast<int>(found - kCharacters.begin());
    const int next = at + step;
    if (next < 0 || next >= static_cast<int>(kCharacters.size())) return;
    input_.click(kPortraits[static_cast<std::size_t>(next)]);
}

}  // namespace tt
