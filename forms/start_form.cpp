// The start screen's clicks.

#include <array>

#include "forms/game_forms.h"
#include "level/characters.h"
#include "level/start_handlers.h"
#include "level/start_layout.h"

namespace tt {
namespace {

template <std::size_t Choice>
void choose(Game& game) {
    level::chooseCharacter(game, Choice);
}

constexpr std::array kClicks{
    ClickHandler{start::ref<ObjectKind::Image>(kCharacters[0].portrait), choose<0>},
    ClickHandler{start::ref<ObjectKind::Image>(kCharacters[1].portrait), choose<1>},
    ClickHandler{start::ref<ObjectKind::Image>(kCharacters[2].portrait), choose<2>},
    ClickHandler{start::ref<ObjectKind::Image>(kCharacters[3].portrait), choose<3>},
    ClickHandler{start::ref<ObjectKind::Image>(kCharacters[4].portrait), choose<4>},
    ClickHandler{start::ref<ObjectKind::Image>(kCharacters[5].portrait), choose<5>},
    ClickHandler{start::Command1, level::goClick},
    ClickHandler{start::mnuExit, level::exitClick},
};

static_assert(bindsItsOwnHandlers(start::kLayout, {}, kClicks));

// The start screen stays open for the whole run; closing it ends the program,
// also after a game, when the play field and the other windows still exist.
constexpr FormBehaviour kBehaviour{nullptr, nullptr, {}, kClicks, CloseBox::EndProgram, false};

}  // namespace

const FormDefinition kMainForm{start::kLayout, kBehaviour};

}  // namespace tt
