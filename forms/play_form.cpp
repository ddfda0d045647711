// The play field's handlers, by the timer, key or menu item they serve.

#include <array>

#include "dialogs/dialog_handlers.h"
#include "hero/hero_handlers.h"
#include "items/item_handlers.h"
#include "level/play_layout.h"
#include "forms/game_forms.h"
#include "world/world_handlers.h"

namespace tt {
namespace {

// One tick handler per row of play::kTimers, twelve in all, each paired by its timer ref.
constexpr std::array kTicks{
    TimerHandler{play::GetHurt, items::getHurtTick},
    TimerHandler{play::Constant, world::frameRulesTick},
    TimerHandler{play::Dectection, world::detectionTick},
    TimerHandler{play::Jump, hero::jumpTick},
    TimerHandler{play::WalkRight, hero::walkRightTick},
    TimerHandler{play::WalkLeft, hero::walkLeftTick},
    TimerHandler{play::Pick, items::pickTick},
    TimerHandler{play::Throw, items::throwTick},
    TimerHandler{play::LoadTimer, hero::levelStartTick},
    TimerHandler{play::En1, items::enemyPatrolTick},
    TimerHandler{play::En1Fall, items::enemyFallTick},
    TimerHandler{play::ThrowEn1, items::enemyThrowTick},
};

// The Settings menu item is the only click the play field answers; its handler shows the settings
// window modally.
constexpr std::array kClicks{ClickHandler{play::mnuSettings, dialogs::settingsMenuClick}};

static_assert(bindsItsOwnHandlers(play::kLayout, kTicks, kClicks));

// Loading runs hero::playLoad, which also shows the say window, and key-downs go to hero::keyDown.
// Closing the window unloads it.
constexpr FormBehaviour kBehaviour{hero::playLoad, hero::keyDown,     kTicks,
                                   kClicks,        CloseBox::Unload, false};

}  // namespace

const FormDefinition kPlayForm{play::kLayout, kBehaviour};

}  // namespace tt
