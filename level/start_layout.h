/*
 * Describes the start screen as constant data: each object row gives a control's kind, name, left,
 * top, width, height and content, and kLayout gathers these rows with the menus and the focus
 * order into the form's description. The refs at the end are found by name while compiling,
 * through objectRef and menuRef, so handlers reach each control by a typed handle instead of a
 * string.
 */
#pragma once

// The start screen: the six characters, the title, GO! and the chat column.

#include <array>
#include <string_view>

#include "shell/layout.h"

namespace tt::start {

inline constexpr FontRow kSansBold12{"MS Sans Serif", 12, true};
inline constexpr FontRow kSansBold13{"MS Sans Serif", 13.5f, true};
inline constexpr FontRow kTitleFont{"Curlz MT", 15.75f, true};
inline constexpr Rgb kYellow{255, 255, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The chat column starts at left 3840, just right of the 3840-wide backdrop, and its 1815 width
// brings the total to the form's client width: 3840 + 1815 = 5685.
inline constexpr std::array kObjects{
    //       name           left  top   width height content
    multiLineTextBox("txtDisplay", 3840, 0, 1815, 2775),
    textBox("txtSend",      3840, 2760, 1815, 375),
    button("btnSend",       3840, 3120, 1815, 255,  "Send"),
    button("Command1",      1080, 3360, 1575, 375,  "GO!", kSansBold12),
    image("Image8",         2640, 1900, 315,  360,  "VoltPortrait"),
    image("Image7",         2400, 1755, 210,  510,  "RookPortrait"),
    label("Label1",         600,  480,  2715, 420,  "Turnip Trek 2", true, kTitleFont, kYellow),
    label("Character",      1440, 960,  795,  360,  "Ember", true, kSansBold13, kWhite),
    image("Image4",         2040, 1800, 270,  450,  "CloverPortrait"),
    image("Image3",         1680, 1800, 270,  450,  "PipPortrait"),
    image("Image2",         960,  1800, 270,  450,  "EmberPortrait"),
    image("Image1",         1320, 1800, 270,  450,  "FennelPortrait"),
    image("Image5",         240,  120,  3360, 3120, "Stage"),
    image("Image6",         0,    0,    3840, 3360, "Backdrop"),
};

inline constexpr std::array kMenus{
    MenuRow{"mnuFile", "&File", "", ""},
    MenuRow{"mnuExit", "E&xit", "mnuFile", ""},
};

inline constexpr std::array<std::string_view, 4> kFocusOrder{"Command1", "btnSend", "txtSend",
                                                             "txtDisplay"};

inline constexpr FormLayout kLayout{
    FormId::Main, "Main", "Ember2 - Online", 5685, 3750, std::nullopt, "MainIcon",
    kObjects,     {},     kMenus,            kFocusOrder};

// Being consteval, every lookup runs while compiling, so each ref below is a constant and no
// search happens at run time.
template <ObjectKind Kind>
consteval ObjectRef<Kind> ref(std::string_view name) {
    return objectRef<Kind>(FormId::Main, kObjects, name);
}

// The label whose caption chooseCharacter replaces with the chosen character's caption; it starts
// as Ember.
inline constexpr LabelRef Character = ref<ObjectKind::Label>("Character");
// The GO! button.
inline constexpr ButtonRef Command1 = ref<ObjectKind::CommandButton>("Command1");
inline constexpr MenuRef mnuExit = menuRef(FormId::Main, kMenus, "mnuExit");
// The chat column.
inline constexpr TextBoxRef ChatDisplay = ref<ObjectKind::TextBox>("txtDisplay");
inline constexpr TextBoxRef ChatEntry = ref<ObjectKind::TextBox>("txtSend");
inline constexpr ButtonRef ChatSend = ref<ObjectKind::CommandButton>("btnSend");

}  // namespace tt::start
