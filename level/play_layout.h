/*
 * Lays out the play field's objects, timers and menu as constexpr tables, then names each entry
 * through consteval lookups. Handlers reach the objects through these typed refs, not through
 * strings. Places and sizes are in twips.
 */
#pragma once

// The play field: one fixed screen. The level is nothing but the places of
// these objects; the first row is drawn on top, the sky at the bottom.

#include <array>

#include "shell/layout.h"

namespace tt::play {

// Each row gives left, top, width and height. You starts at top 1560, so its bottom at 1560 + 495
// = 2055 sits just below the Ground's top at 2040.
inline constexpr std::array kObjects{
    //      name           left  top   width height picture or caption
    label("TheySay",       2880, 1320, 855,  255,  ""),
    label("YouSay",        240,  1320, 855,  255,  ""),
    image("Enemy1",        3120, 600,  240,  240,  "MaskerLeft1"),
    image("Them",          3120, 1560, 375,  495,  ""),
    image("Object",        2880, 0,    225,  180,  "Placeholder", kHidden),
    image("You",           360,  1560, 375,  495,  ""),
    image("Ground",        0,    2040, 3840, 360,  "Ground"),
    image("Tree",          2160, 600,  240,  2655, "Tree"),
    image("Ladder",        2520, 120,  240,  1920, "Ladder"),
    image("X4",            120,  840,  120,  210,  "FullEnergy"),
    image("X3",            120,  600,  120,  210,  "FullEnergy"),
    image("EmptyEnergy",   240,  240,  120,  210,  "EmptyEnergy", kHidden),
    label("VegWay",        1320, 0,    495,  255,  "", kHidden),
    image("Plant3",        2640, 1920, 225,  120,  "plant"),
    image("Plant1",        2400, 1920, 225,  120,  "plant"),
    image("X1",            120,  100,  120,  210,  "FullEnergy"),
    image("X2",            120,  360,  120,  210,  "FullEnergy"),
    label("Way",           1320, 0,    495,  255,  "Right", kHidden),
    image("Plant2",        2160, 1920, 225,  120,  "plant"),
    image("Image2",        3000, 1680, 240,  480,  "Door"),
    image("Hill1",         2880, 840,  720,  1215, "Hill"),
    image("Log",           1920, 1200, 960,  240,  "Image1"),
    image("Ladder2",       360,  0,    240,  2385, "Vine"),
    image("Post1",         0,    1080, 240,  2655, "Post"),
    image("Post2",         3600, 1080, 240,  2655, "Post"),
    image("Log2",          480,  840,  960,  240,  "Image1"),
    image("Tree2",         3120, 120,  240,  2655, "Tree"),
    image("Tree3",         1080, 480,  240,  2655, "Tree"),
    image("background",    3840, 0,    8730, 4665, "Sky"),
};

// Constant, Dectection, LoadTimer and En1 run from the start; the keyboard switches on Jump,
// WalkLeft, WalkRight, Pick and Throw. LoadTimer switches itself off in hero::levelStartTick, so
// the level start runs on one tick.
inline constexpr std::array kTimers{
    //       name          enabled interval
    TimerRow{"GetHurt",    false, 1},
    TimerRow{"Constant",   true,  1},
    TimerRow{"Dectection", true,  1},
    TimerRow{"Jump",       false, 1},
    TimerRow{"WalkRight",  false, 8},
    TimerRow{"WalkLeft",   false, 1},
    TimerRow{"Pick",       false, 10},
    TimerRow{"Throw",      false, 1},
    TimerRow{"LoadTimer",  true,  1},
    TimerRow{"En1",        true,  1},
    TimerRow{"En1Fall",    false, 1},
    TimerRow{"ThrowEn1",   false, 1},
};

// mnuSettings sits under mnuOptions, the parent named in its third column, with F1 in its last.
inline constexpr std::array kMenus{
    MenuRow{"mnuOptions", "&Options", "", ""},
    MenuRow{"mnuSettings", "&Settings", "mnuOptions", "F1"},
};

// Form id, name, caption, client width and height (3825 by 2370), back colour and icon, then the
// tables; the final empty braces leave the focus order empty.
inline constexpr FormLayout kLayout{
    FormId::Play, "Play", "Ember2 - Online", 3825, 2370, Rgb{0, 192, 192}, "PlayIcon",
    kObjects,     kTimers, kMenus,           {}};

// Each lookup runs at compile time, so every ref below is a constant index into these tables.
consteval ImageRef imageRef(std::string_view name) {
    return objectRef<ObjectKind::Image>(FormId::Play, kObjects, name);
}
consteval LabelRef labelRef(std::string_view name) {
    return objectRef<ObjectKind::Label>(FormId::Play, kObjects, name);
}
consteval TimerRef timer(std::string_view name) { return timerRef(FormId::Play, kTimers, name); }

// Objects with no ref here, such as the trees, the posts and Image2, are placed by their rows
// alone.
inline constexpr LabelRef TheySay = labelRef("TheySay");
inline constexpr LabelRef YouSay = labelRef("YouSay");
inline constexpr LabelRef VegWay = labelRef("VegWay");
inline constexpr LabelRef Way = labelRef("Way");
inline constexpr ImageRef Enemy1 = imageRef("Enemy1");
inline constexpr ImageRef Them = imageRef("Them");
inline constexpr ImageRef Object = imageRef("Object");
inline constexpr ImageRef You = imageRef("You");
inline constexpr ImageRef Ground = imageRef("Ground");
inline constexpr ImageRef Ladder = imageRef("Ladder");
inline constexpr ImageRef X1 = imageRef("X1");
inline constexpr ImageRef X2 = imageRef("X2");
inline constexpr ImageRef X3 = imageRef("X3");
inline constexpr ImageRef X4 = imageRef("X4");
inline constexpr ImageRef EmptyEnergy = imageRef("EmptyEnergy");
inline constexpr ImageRef Plant1 = imageRef("Plant1");
inline constexpr ImageRef Plant2 = imageRef("Plant2");
inline constexpr ImageRef Plant3 = imageRef("Plant3");
inline constexpr ImageRef Hill1 = imageRef("Hill1");
inline constexpr ImageRef Log = imageRef("Log");
inline constexpr ImageRef Log2 = imageRef("Log2");
inline constexpr ImageRef Ladder2 = imageRef("Ladder2");
// The sky's row puts it at left 3840, off the field, and hero::levelStartTick moves it to 0, 0 on
// the level's first tick.
inline constexpr ImageRef background = imageRef("background");

// Twelve timer refs, one per row of kTimers, in the table's order.
inline constexpr TimerRef GetHurt = timer("GetHurt");
inline constexpr TimerRef Constant = timer("Constant");
inline constexpr TimerRef Dectection = timer("Dectection");
inline constexpr TimerRef Jump = timer("Jump");
inline constexpr TimerRef WalkRight = timer("WalkRight");
inline constexpr TimerRef WalkLeft = timer("WalkLeft");
inline constexpr TimerRef Pick = timer("Pick");
inline constexpr TimerRef Throw = timer("Throw");
inline constexpr TimerRef LoadTimer = timer("LoadTimer");
inline constexpr TimerRef En1 = timer("En1");
inline constexpr TimerRef En1Fall = timer("En1Fall");
inline constexpr TimerRef ThrowEn1 = timer("ThrowEn1");

// The only menu ref. The Options header has no handler; only its Settings item does.
inline constexpr MenuRef mnuSettings = menuRef(FormId::Play, kMenus, "mnuSettings");

}  // namespace tt::play
