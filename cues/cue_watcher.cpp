#include "cues/cue_watcher.h"

#include <algorithm>

#include "level/field_geometry.h"
#include "level/play_layout.h"

namespace tt {
namespace {

const Image& image(const FormObjects& play, ImageRef ref) { return play.images[ref.index]; }

// How far the hero's Left is from the span of a surface.
Twips distanceFrom(const Image& you, const Image& surface) {
    return std::max({surface.left - you.left, you.left - surface.left - surface.width(), Twips{0}});
}

// What the hero came down on, from where it stands now. The landing may be
// followed, in the same tick, by a walking step (which also takes the hero
// off the enemy), so the height decides and the hero's Left only tells the
// log at the hill's height from the hill.
Cue landing(const PlayState& vars, const FormObjects& play) {
    if (vars.OnEnemy == 1) return Cue::LandOnEnemy;
    const Image& you = image(play, play::You);
    auto standsOn = [&](ImageRef surface) {
        return you.top == image(play, surface).top - geometry::kStanding - vars.HeightOffset;
    };
    if (standsOn(play::Ground)) return Cue::LandOnGround;
    if (standsOn(play::Log)) return Cue::LandOnLog;
    const bool onLog2 = standsOn(play::Log2);
    const bool onHill = standsOn(play::Hill1);
    if (onLog2 && onHill)
        return distanceFrom(you, image(play, play::Log2)) < distanceFrom(you, image(play, play::Hill1))
                   ? Cue::LandOnLog
                   : Cue::LandOnHill;
    if (onLog2) return Cue::LandOnLog;
    if (onHill) return Cue::LandOnHill;
    if (standsOn(play::Enemy1)) return Cue::LandOnEnemy;
    return Cue::LandOnGround;
}

bool rising(Int16 jumpStep) { return jumpStep >= 1 && jumpStep <= geometry::kTopOfArc; }

}  // namespace

void CueWatcher::see(const Game& game, Seen& seen) {
    const FormObjects* play = game.loaded(FormId::Play);
    seen.playShown = play && game.state(FormId::Play) == FormState::Shown;
    if (!seen.playShown) return;
    const PlayState& vars = game.vars();
    seen.jumpStep = vars.JumpStep;
    seen.climbStep = vars.ClimbStep;
    seen.holding = vars.Holding;
    seen.enemyHeld = vars.EnemyHeld;
    seen.energy = vars.Energy;
    seen.vegetableFlying = !play->labels[play::VegWay.index].caption.empty();
    seen.enemyFlying = play->timers[play::ThrowEn1.index].enabled();
    seen.said = play->labels[play::YouSay.index].caption;
}

std::vector<Cue> CueWatcher::look(const Game& game) {
    see(game, now_);
    std::vector<Cue> cues;
    const Seen& was = seen_;
    const Seen& is = now_;
    if (is.playShown && !was.playShown) {
        cues.push_back(Cue::Go);
    } else if (is.playShown) {
        auto name = [&cues](bool happened, Cue cue) {
            if (happened) cues.push_back(cue);
        };
        name(was.jumpStep == 0 && rising(is.jumpStep), Cue::Jump);
        if (was.jumpStep > geometry::kTopOfArc && is.jumpStep == 0)
            cues.push_back(landing(game.vars(), *game.loaded(FormId::Play)));
        name(is.climbStep > 0 && is.climbStep != was.climbStep, Cue::ClimbStep);
        name(was.holding != 1 && is.holding == 1, Cue::PlantPulled);
        name(was.holding == 1 && is.holding == 0, Cue::VegetableThrown);
        name(was.vegetableFlying && !is.vegetableFlying, Cue::VegetableLanded);
        name(was.enemyHeld != 1 && is.enemyHeld == 1, Cue::EnemyLifted);
        name(was.enemyHeld == 1 && is.enemyHeld == 0, Cue::EnemyThrown);
        name(was.enemyFlying && !is.enemyFlying, Cue::EnemyLanded);
        name(is.energy < was.energy, Cue::Hurt);
        name(is.said != was.said, Cue::Say);
    }
    std::swap(seen_, now_);
    return cues;
}

}  // namespace tt
