#pragma once

// The moments of play that a front end gives a sound, and the name of each
// one's sound: the file NAME.wav among the game's sounds.

#include <array>
#include <cstdint>
#include <string_view>

namespace tt {

enum class Cue : std::uint8_t {
    Go,               // GO! shows the play field
    Jump,             // the hero leaves the ground, a ladder or the enemy
    LandOnGround,
    LandOnLog,
    LandOnHill,
    LandOnEnemy,
    ClimbStep,        // one step up or down a ladder or the vine
    PlantPulled,      // a pull ends with a vegetable over the hero's head
    VegetableThrown,
    VegetableLanded,  // the thrown vegetable has dropped out of the field
    EnemyLifted,      // a lift ends with the enemy over the hero's head
    EnemyThrown,
    EnemyLanded,      // the thrown enemy comes down on the ground
    Hurt,             // the enemy touched the hero, who loses energy
    Say,              // SAY put a new line over the hero
};

struct CueSound {
    Cue cue;
    std::string_view name;   // as a test or a log names the moment
    std::string_view sound;  // the sound's file, without ".wav"
};

// Every cue in the order of the enum. A landing on the ground or the hill
// sounds alike; a log and the enemy each have their own.
inline constexpr std::array kCueSounds{
    CueSound{Cue::Go, "Go", "go"},
    CueSound{Cue::Jump, "Jump", "jump"},
    CueSound{Cue::LandOnGround, "LandOnGround", "land"},
    CueSound{Cue::LandOnLog, "LandOnLog", "land-log"},
    CueSound{Cue::LandOnHill, "LandOnHill", "land"},
    CueSound{Cue::LandOnEnemy, "LandOnEnemy", "land-enemy"},
    CueSound{Cue::ClimbStep, "ClimbStep", "climb"},
    CueSound{Cue::PlantPulled, "PlantPulled", "pull"},
    CueSound{Cue::VegetableThrown, "VegetableThrown", "throw"},
    CueSound{Cue::VegetableLanded, "VegetableLanded", "vegetable-lands"},
    CueSound{Cue::EnemyLifted, "EnemyLifted", "lift"},
    CueSound{Cue::EnemyThrown, "EnemyThrown", "enemy-throw"},
    CueSound{Cue::EnemyLanded, "EnemyLanded", "enemy-lands"},
    CueSound{Cue::Hurt, "Hurt", "hurt"},
    CueSound{Cue::Say, "Say", "say"},
};

inline constexpr std::size_t kCueCount = kCueSounds.size();

constexpr const CueSound& cueSound(Cue cue) { return kCueSounds[static_cast<std::size_t>(cue)]; }

consteval bool cueSoundsInEnumOrder() {
    for (std::size_t i = 0; i < kCueSounds.size(); ++i)
        if (static_cast<std::size_t>(kCueSounds[i].cue) != i) return false;
    return true;
}
static_assert(cueSoundsInEnumOrder());

}  // namespace tt
