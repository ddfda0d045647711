// The settings and say windows' timers and clicks.

#include <array>

#include "dialogs/dialog_handlers.h"
#include "dialogs/say_layout.h"
#include "dialogs/settings_layout.h"
#include "forms/game_forms.h"

namespace tt {
namespace {

constexpr std::array kSettingsTicks{TimerHandler{settings::Constant, dialogs::speedCaptionTick}};
constexpr std::array kSettingsClicks{ClickHandler{settings::cmdOK, dialogs::okClick}};
static_assert(bindsItsOwnHandlers(settings::kLayout, kSettingsTicks, kSettingsClicks));
constexpr FormBehaviour kSettingsBehaviour{nullptr,         nullptr, kSettingsTicks,
                                           kSettingsClicks, CloseBox::Unload, false};

constexpr std::array kSayClicks{ClickHandler{say::cmdSay, dialogs::sayClick}};
static_assert(bindsItsOwnHandlers(say::kLayout, {}, kSayClicks));
// The say window exists to be typed into during play, so the play field's
// modal show does not block it.
constexpr FormBehaviour kSayBehaviour{nullptr, nullptr, {}, kSayClicks, CloseBox::Unload, true};

}  // namespace

const FormDefinition kSettingsForm{settings::kLayout, kSettingsBehaviour};
const FormDefinition kSayForm{say::kLayout, kSayBehaviour};

}  // namespace tt
