// Keys bound by their place on the keyboard: presets, presses on other
// layouts, conflicts swapped, and the settings file's text.

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "desktop/windows/controls_window.h"
#include "desktop/keys/key_bindings.h"
#include "desktop/keys/key_labels.h"
#include "tests/desktop/window_fixture.h"

namespace tt::testing {
namespace {

constexpr Qt::KeyboardModifiers kNoModifier{};

TEST(KeyBindings, APressFindsItsActionByPlaceAndByKeyWhereThereIsNoPlace) {
    const KeyBindings classic = presetBindings(KeyPreset::Classic);
    const KeyBindings leftHand = presetBindings(KeyPreset::LeftHand);
    const KeyBindings rightHand = presetBindings(KeyPreset::RightHand);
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
        SCOPED_TRACE(::testing::Message() << c.pressed.scanCode << " " << c.pressed.frontEndKey);
        EXPECT_EQ(c.bindings.actionOf(c.pressed), c.action);
    }
}

TEST(KeyBindings, AKeyBoundElsewhereChangesPlacesAndIsNeverHeldTwice) {
    KeyBindings bindings = presetBindings(KeyPreset::Classic);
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

// The Controls window, driven as a player drives it.
class Controls : public ::testing::Test {
protected:
    Controls() : window(presetBindings(KeyPreset::Classic), [this](const KeyBindings& b) { saved.push_back(b); }, nullptr) {
        window.show();
        window.activateWindow();
    }

    // A press and release at a place on the keyboard, as X11 gives them.
    void press(std::uint32_t scanCode, int key, Qt::KeyboardModifiers modifiers = {}) {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
        QApplication::sendEvent(&window, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0);
        QApplication::sendEvent(&window, &up);
    }
    QString shown(KeyAction action, int slot) { return window.keyButton(action, slot)->text(); }

    std::vector<KeyBindings> saved;
    ControlsWindow window;
};

TEST_F(Controls, AClickAndAKeyBindItAndAKeyBoundElsewhereChangesPlaces) {
    EXPECT_EQ(shown(KeyAction::Jump, 0), "Z");
    EXPECT_EQ(shown(KeyAction::ZoomIn, 0), "Ctrl+=");
    window.keyButton(KeyAction::Jump, 1)->click();
    EXPECT_EQ(shown(KeyAction::Jump, 1), "Press a key…");
    press(58, Qt::Key_M);  // kept for the sound
    EXPECT_TRUE(window.status().startsWith("M turns the sound on and off")) << window.status().toStdString();
    press(24, Qt::Key_A);  // the place of Q, typing A as on AZERTY
    EXPECT_EQ(shown(KeyAction::Jump, 1), "A");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.back().actionOf(pressedKey(24, Qt::Key_Q, {})), KeyAction::Jump);

    window.keyButton(KeyAction::Act, 0)->click();
    press(52, Qt::Key_Z);
    EXPECT_EQ(shown(KeyAction::Act, 0), "Z");
    EXPECT_EQ(shown(KeyAction::Jump, 0), "Space");
    EXPECT_EQ(window.status(), "Z is for pull, throw, lift now. It was for jump, which has Space instead.");

    // A modifier key alone is bound when it is let go; with another key it
    // only holds.
    window.keyButton(KeyAction::ZoomOut, 1)->click();
    press(105, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(shown(KeyAction::ZoomOut, 1), "Right Ctrl");
    window.keyButton(KeyAction::KeysPanel, 1)->click();
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 37, 0, 0);
    QApplication::sendEvent(&window, &control);
    press(43, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(shown(KeyAction::KeysPanel, 1), "Ctrl+K");
    EXPECT_EQ(saved.size(), 4u);
}

TEST_F(Controls, EscapeCancelsAndThePresetsAndResetBindEveryKey) {
    window.keyButton(KeyAction::WalkLeft, 0)->click();
    press(9, Qt::Key_Escape);
    EXPECT_EQ(shown(KeyAction::WalkLeft, 0), keyLabel(presetBindings(KeyPreset::Classic).key(KeyAction::WalkLeft, 0)));
    EXPECT_EQ(window.status(), "Nothing changed.");
    EXPECT_TRUE(saved.empty());

    for (const KeyPresetRow& preset : kKeyPresets) {
        SCOPED_TRACE(preset.label);
        QPushButton* button = nullptr;
        for (QPushButton* candidate : window.findChildren<QPushButton*>())
            if (candidate->text() == QString::fromUtf8(preset.label.data(), static_cast<qsizetype>(preset.label.size())))
                button = candidate;
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_EQ(window.bindings(), presetBindings(preset.preset));
        EXPECT_EQ(saved.back(), presetBindings(preset.preset));
    }
    EXPECT_EQ(shown(KeyAction::Jump, 0), "Right Ctrl");
    EXPECT_EQ(shown(KeyAction::Act, 1), "Space");
    window.keyButton(KeyAction::Jump, 0)->click();
    press(24, Qt::Key_Q);
    ASSERT_NE(saved.back(), presetBindings(KeyPreset::Classic));
    for (QPushButton* candidate : window.findChildren<QPushButton*>())
        if (candidate->text() == "Reset to Defaults") candidate->click();
    EXPECT_EQ(saved.back(), presetBindings(KeyPreset::Classic));
}

// A capture ends when the window is left behind: a keyboard grabbed for it
// would otherwise hand it the next key pressed on the play field.
TEST_F(Controls, ACaptureEndsWhenTheWindowIsHiddenMinimisedOrLeft) {
    QWidget elsewhere;
    const struct {
        const char* how;
        std::function<void()> leave;
    } cases[] = {
        {"hidden", [this] { window.hide(); }},
        {"closed", [this] { window.close(); }},
        {"minimised", [this] { window.showMinimized(); }},
        {"another window takes the keyboard", [&elsewhere] {
             elsewhere.show();
             elsewhere.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        window.showNormal();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.keyButton(KeyAction::WalkRight, 0)->click();
        ASSERT_EQ(shown(KeyAction::WalkRight, 0), "Press a key…");
        c.leave();
        EXPECT_EQ(window.status().toStdString(), "Nothing changed.");
        EXPECT_EQ(shown(KeyAction::WalkRight, 0).toStdString(),
                  keyLabel(presetBindings(KeyPreset::Classic).key(KeyAction::WalkRight, 0)).toStdString());
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        press(111, Qt::Key_Up);  // what the play field would have taken
        EXPECT_TRUE(saved.empty());
        EXPECT_EQ(window.bindings(), presetBindings(KeyPreset::Classic));
        elsewhere.hide();
    }
}

// The windows' own keys answer where they are bound, F2 opens the Controls
// window, and its changes take effect at once.
class BoundWindowKeys : public WindowTest {};

TEST_F(BoundWindowKeys, ARebindingMovesThePauseAndTheControlsWindowChangesTheKeys) {
    pressGo();
    tick(3);
    KeyBindings bindings = presetBindings(KeyPreset::Classic);
    bindings.bind(KeyAction::Pause, 0, pressedKey(45, Qt::Key_K, {}));
    windows.keys().setBindings(bindings);
    QWidget* field = window(FormId::Play).clientArea();
    QTest::keyClick(field, Qt::Key_P);
    EXPECT_FALSE(windows.pause().paused());
    QTest::keyClick(field, Qt::Key_K);
    EXPECT_TRUE(windows.pause().paused());
    EXPECT_EQ(windows.notes().overlay().resumeKey, "K");
    QTest::keyClick(field, Qt::Key_K);
    EXPECT_FALSE(windows.pause().paused());

    QTest::keyClick(field, Qt::Key_F2);
    auto* controls = window(FormId::Play).findChild<ControlsWindow*>();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->isVisible());
    controls->keyButton(KeyAction::KeysPanel, 0)->click();
    QTest::keyClick(controls, Qt::Key_J);
    EXPECT_EQ(windows.keys().bindings().actionOf(pressedKey(0, Qt::Key_J, {})), KeyAction::KeysPanel);
    const bool panel = windows.notes().overlay().keysPanel;
    QTest::keyClick(field, Qt::Key_J);
    EXPECT_NE(windows.notes().overlay().keysPanel, panel);
    // F2 again brings the same window forward.
    QTest::keyClick(field, Qt::Key_F2);
    EXPECT_EQ(window(FormId::Play).findChildren<ControlsWindow*>().size(), 1);
}

// On a French or a German keyboard the left hand's keys are named as that
// keyboard types them, before any is pressed.
TEST(KeyLabels, APlaceIsNamedAsThePlayersLayoutTypesIt) {
    nameKeysByLayout("fr");
    const KeyBindings leftHand = presetBindings(KeyPreset::LeftHand);
    EXPECT_EQ(keyLabel(leftHand.key(KeyAction::WalkLeft, 0)), "Q");
    EXPECT_EQ(keyLabel(leftHand.key(KeyAction::ClimbUp, 0)), "Z");
    EXPECT_EQ(keyLabel(leftHand.key(KeyAction::WalkRight, 0)), "D");
    EXPECT_EQ(keyLabel(leftHand.key(KeyAction::WalkLeft, 1)), keyLabel(BoundKey{0, Qt::Key_Left, {}}));
    EXPECT_EQ(keyLabel(presetBindings(KeyPreset::Classic).key(KeyAction::Jump, 0)), "W");
    nameKeysByLayout("de");
    EXPECT_EQ(keyLabel(presetBindings(KeyPreset::Classic).key(KeyAction::Jump, 0)), "Y");
    EXPECT_EQ(keyLabel(leftHand.key(KeyAction::WalkLeft, 0)), "A");
    nameKeysByLayout("us");
}

}  // namespace
}  // namespace tt::testing
