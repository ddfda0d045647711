#include "dialogs/pad_actions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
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

PadAction clicking(ClickRef target) {
    PadAction action;
    action.kind = PadAction::Kind::Click;
    action.form = target.form;
    action.click = target;
    return action;
}

PadAction onPlayField(PadControl control) {
    PadAction action;
    if (const auto code = playKey(control)) {
        action.kind = PadAction::Kind::Key;
        action.form = FormId::Play;
        action.keyCode = *code;
    } else if (control == PadControl::Back) {
        return clicking(play::mnuSettings);
    } else if (control == PadControl::Start) {
        action.kind = PadAction::Kind::Start;
    }
    return action;
}

// Left and right move the speed bar a step, as its arrows do; the bar's end
// is a move to nowhere, so nothing is passed on there.
PadAction onSettings(const Game& game, PadControl control) {
    if (control == PadControl::South) return clicking(settings::cmdOK);
    const int step = sideways(control);
    const FormObjects* shown = game.loaded(FormId::Settings);
    if (step == 0 || !shown) return {};
    const HScrollBar& bar = shown->scrollBars[settings::SpeedBar.index];
    const int value = std::clamp(bar.value + step, int{bar.minimum}, int{bar.maximum});
    if (value == bar.value) return {};
    PadAction action;
    action.kind = PadAction::Kind::Scroll;
    action.form = FormId::Settings;
    action.bar = settings::SpeedBar;
    action.value = value;
    return action;
}

// Left and right click the picture beside the chosen character's, stopping
// at the row's ends; the south button presses GO!.
PadAction onStartScreen(const Game& game, PadControl control) {
    if (control == PadControl::South) return clicking(start::Command1);
    const int step = sideways(control);
    const FormObjects* shown = game.loaded(FormId::Main);
    if (step == 0 || !shown) return {};
    const std::string& chosen = shown->labels[start::Character.index].caption;
    // (std::ranges::find is missing from the browser build's C++ library.)
    const auto found = std::find_if(kCharacters.begin(), kCharacters.end(),
                                    [&](const Character& character) { return character.caption == chosen; });
    // A caption that names no character is not on the row: start it at
    // its first picture.
    const int at = found == kCharacters.end() ? -step : static_cast<int>(found - kCharacters.begin());
    const int next = at + step;
    if (next < 0 || next >= static_cast<int>(kCharacters.size())) return {};
    return clicking(kPortraits[static_cast<std::size_t>(next)]);
}

}  // namespace

PadAction padAction(const Game& game, PadControl control) {
    switch (game.modalForm().value_or(FormId::Main)) {
    case FormId::Play: return onPlayField(control);
    case FormId::Settings: return onSettings(game, control);
    case FormId::Main: return onStartScreen(game, control);
    default: return {};
    }
}

}  // namespace tt
