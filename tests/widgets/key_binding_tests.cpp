// Keys bound by their place on the keyboard: presets, presses on other
// layouts, conflicts swapped, and the settings file's text.

#include <gtest/gtest.h>

#include "desktop/key_bindings.h"

namespace tt::testing {
namespace {

constexpr Qt::KeyboardModifiers kNoModifier{};

TEST(KeyBindings, APressFindsItsActionByPlaceAndByKeyWhereThereIsNoPlace) {
    const KeyBindings classic = KeyBindings::preset(KeyPreset::Classic);
    const KeyBindings leftHand = KeyBindings::preset(KeyPreset::LeftHand);
    const KeyBindings rightHand = KeyBindings::preset(KeyPreset::RightHand);
    const struct {
        const KeyBindings& bindings;
        BoundKey pressed;
        std::optional<KeyAction> action;
    } cases[] = {
        {classic, pressedKey(113, Qt::Key_Left, kNoModifier), KeyAction::WalkLeft},
        // On an AZERTY layout the key in Z's place types W, and still jumps.
        {classic, pressedKey(52, Qt::Key_W, kNoModifier), KeyAction::Jump},
        {classic, pressedKey(25, Qt::Key_Z, kNoModifier), std::nullopt},
        // No scan code (Qt's offscreen platform): the key stands in.
        {classic, pressedKey(0, Qt::Key_Z, kNoModifier), KeyAction::Jump},
        {classic, pressedKey(0, Qt::Key_P, Qt::KeypadModifier), KeyAction::Pause},
        // W A S D by place: on AZERTY the keys that type Z Q S D.
        {leftHand, pressedKey(38, Qt::Key_Q, kNoModifier), KeyAction::WalkLeft},
        {leftHand, pressedKey(25, Qt::Key_Z, kNoModifier), KeyAction::ClimbUp},
        {leftHand, pressedKey(24, Qt::Key_A, kNoModifier), std::nullopt},
        {leftHand, pressedKey(114, Qt::Key_Right, kNoModifier), KeyAction::WalkRight},
        {leftHand, pressedKey(65, Qt::Key_Space, kNoModifier), KeyAction::Jump},
        {leftHand, pressedKey(26, Qt::Key_E, kNoModifier), KeyAction::Act},
        // A modifier key bound alone answers however it holds itself.
        {rightHand, pressedKey(105, Qt::Key_Control, Qt::ControlModifier), KeyAction::Jump},
        {rightHand, pressedKey(37, Qt::Key_Control, Qt::ControlModifier), std::nullopt},
        {rightHand, pressedKey(62, Qt::Key_Shift, Qt::ShiftModifier), KeyAction::Act},
        // The zoom keys need Ctrl; Shift is part of what a key types.
        {classic, pressedKey(21, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier), KeyAction::ZoomIn},
        {classic, pressedKey(21, Qt::Key_Equal, kNoModifier), std::nullopt},
        {classic, pressedKey(86, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier), KeyAction::ZoomIn},
        {classic, pressedKey(36, Qt::Key_Return, Qt::AltModifier), KeyAction::FullScreen},
        {classic, pressedKey(36, Qt::Key_Return, kNoModifier), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pressed.scanCode << " " << c.pressed.qtKey);
        EXPECT_EQ(c.bindings.actionOf(c.pressed), c.action);
    }
}

TEST(KeyBindings, AKeyBoundElsewhereChangesPlacesAndIsNeverHeldTwice) {
    KeyBindings bindings = KeyBindings::preset(KeyPreset::Classic);
    const BoundKey z = bindings.key(KeyAction::Jump, 0);
    const BoundKey space = bindings.key(KeyAction::Act, 0);
    EXPECT_EQ(bindings.bind(KeyAction::Jump, 0, space), KeyAction::Act);
    EXPECT_EQ(bindings.key(KeyAction::Jump, 0), space);
    EXPECT_EQ(bindings.key(KeyAction::Act, 0), z);
    // To the alternate of the same action: the main one takes the old alternate.
    const BoundKey pause = bindings.key(KeyAction::Pause, 1);
    EXPECT_EQ(bindings.bind(KeyAction::Pause, 1, bindings.key(KeyAction::Pause, 0)), KeyAction::Pause);
    EXPECT_EQ(bindings.key(KeyAction::Pause, 0), pause);
    // A free key moves nothing.
    const BoundKey q = pressedKey(24, Qt::Key_Q, {});
    EXPECT_EQ(bindings.bind(KeyAction::Jump, 1, q), std::nullopt);
    EXPECT_EQ(bindings.actionOf(q), KeyAction::Jump);
}

TEST(KeyBindings, TheSettingsTextReadsBackAndRefusesWhatIsNoKey) {
    for (const BoundKey& key : {BoundKey{52, Qt::Key_Z, {}}, BoundKey{21, Qt::Key_Equal, Qt::ControlModifier},
                                BoundKey{}}) {
        EXPECT_EQ(keyFromText(keyText(key)), key) << keyText(key);
    }
    for (const char* broken : {"", "52", "52:90", "52:90:0:1", "x:90:0", "52:90:-1", "-3:90:0",
                               "52:90:33554432", "99999999999:90:0", "52 :90:0"}) {
        EXPECT_EQ(keyFromText(broken), std::nullopt) << broken;
    }
}

}  // namespace
}  // namespace tt::testing
