// The speed settings window, opened from the play field's menu.

#include <array>
#include <charconv>

#include "dialogs/dialog_handlers.h"
#include "dialogs/settings_layout.h"
#include "shell/game.h"

namespace tt::dialogs {

void settingsMenuClick(Game& game) { game.showModal(FormId::Settings, nullptr); }

// The window stays loaded, so the speed chosen holds after it closes.
void okClick(Game& game) { game.hide(FormId::Settings); }

void speedCaptionTick(Game& game) {
    std::array<char, 8> digits{};
    const auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), game[settings::SpeedBar].value);
    game[settings::cmdOK].caption.assign(digits.data(), end);
}

}  // namespace tt::dialogs
