// The say window: its line goes above the hero, exactly as typed.

#include "dialogs/dialog_handlers.h"
#include "dialogs/say_layout.h"
#include "level/play_layout.h"
#include "shell/game.h"

namespace tt::dialogs {

void sayClick(Game& game) { game[play::YouSay].caption = game[say::txtSend].text; }

}  // namespace tt::dialogs
