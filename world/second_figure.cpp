#include "world/second_figure.h"

#include <utility>

#include "anim/sprite_bank_layout.h"
#include "level/play_layout.h"
#include "shell/play_field.h"

namespace tt {
namespace {

// Where the second figure stands in the layout.
constexpr ObjectRow kThemHome = [] {
    for (const ObjectRow& row : play::kObjects)
        if (row.name == "Them") return row;
    return ObjectRow{};
}();

}  // namespace

// The second figure shows the bank's FennelLeft; while the other player of a
// room has their play field open it shows their hero where it stands, with
// their say line, and it goes back to its own place when they go.
void placeSecondFigure(Game& game) {
    if (game.state(FormId::Play) == FormState::Unloaded) return;
    const PlayField field(game);
    Image& them = field[play::Them];
    Label& theySay = field[play::TheySay];
    OtherPlayer& other = game.otherPlayer();
    if (!other.hero) {
        them.setPicture(game[gx::FennelLeft].picture());
        if (!std::exchange(other.shown, false)) return;
        them.left = kThemHome.left;
        them.top = kThemHome.top;
        theySay.caption.clear();
        return;
    }
    const Picture* picture = game.picture(other.hero->picture);
    them.setPicture(picture ? picture : game[gx::FennelLeft].picture());
    them.left = other.hero->left;
    them.top = other.hero->top;
    theySay.caption = other.hero->say;
    other.shown = true;
}

}  // namespace tt
