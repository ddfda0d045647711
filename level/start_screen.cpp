// The start screen's handlers: choosing a character, GO! and File / Exit.

#include "level/start_handlers.h"

#include "level/characters.h"
#include "level/play_layout.h"
#include "level/start_layout.h"
#include "shell/game.h"

namespace tt::level {

void chooseCharacter(Game& game, std::size_t choice) {
    game[start::Character].caption = kCharacters[choice].caption;
}

namespace {

// GO! resumes here once the play field is closed: the field it names is
// loaded afresh, hidden, and runs on until the next GO! shows it.
void afterPlayCloses(Game& game) {
    game[play::LoadTimer].setEnabled(true);
    if (const Character* character = chosenCharacter(game))
        game[play::You].top = game[play::Ground].top - character->startDistance;
}

}  // namespace

void goClick(Game& game) { game.showModal(FormId::Play, afterPlayCloses); }

void exitClick(Game& game) { game.end(); }

}  // namespace tt::level
