// The start screen's clicks.

#include <array>

#include "forms/game_forms.h"
#include "level/characters.h"
#include "level/chat_column.h"
#include "level/start_handlers.h"

namespace tt {
namespace {

template <std::size_t Choice>
void choose(Game& game) {
    level::chooseCharacter(game, Choice);
}

constexpr std::array kClicks{
    ClickHandler{kPortraits[0], choose<0>},
    ClickHandler{kPortraits[1], choose<1>},
    ClickHandler{kPortraits[2], choose<2>},
    ClickHandler{kPortraits[3], choose<3>},
    ClickHandler{kPortraits[4], choose<4>},
    ClickHandler{kPortraits[5], choose<5>},
    ClickHandler{start::Command1, level::goClick},
    ClickHandler{start::mnuExit, level::exitClick},
    ClickHandler{start::ChatSend, level::sendClick},
};

static_assert(bindsItsOwnHandlers(start::kLayout, {}, kClicks));

// The start screen stays open for the whole run; closing it ends the program,
// also after a game, when the play field and the other windows still exist.
constexpr FormBehaviour kBehaviour{nullptr, nullptr, {}, kClicks, CloseBox::EndProgram, false};

}  // namespace

const FormDefinition kMainForm{start::kLayout, kBehaviour};

}  // namespace tt
