// The play field's window: the menu and its F1 shortcut, and what the window
// passes on, seen through a stand-in for the game's input; and what a key
// means there.

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <vector>

#include "desktop/keys/front_end_keys.h"
#include "desktop/keys/key_bindings.h"
#include "desktop/keys/key_codes.h"
#include "forms/game_forms.h"
#include "tests/desktop/window_fixture.h"

namespace tt::testing {
namespace {

// Stands in for the game's input. It records clicks by object name, key codes and close-box
// presses, and returns true for every call so the window treats each one as taken.
struct InputRecord final : FormInput {
    bool click(ClickRef target) override {
        // clickableName turns the reference into the name the form's layout gives it, so tests can
        // compare against strings such as "mnuSettings".
        clicks.emplace_back(clickableName(formDefinition(target.form).layout, target));
        return true;
    }
    bool keyDown(FormId, std::int16_t code) override {
        keys.push_back(code);
        return true;
    }
    bool typeText(TextBoxRef, std::string_view) override { return true; }
    bool scroll(ScrollBarRef, int) override { return true; }
    bool closeBox(FormId) override {
        ++closes;
        return true;
    }

    std::vector<std::string> clicks;
    std::vector<std::int16_t> keys;
    int closes = 0;
};

// Members are built in the order they are declared: game, input, window. So the window receives
// both the game and the recorder. active records whether the platform activated the window, and
// key tests skip when it did not.
class PlayWindow : public ::testing::Test {
protected:
    PlayWindow() : game(gameForms(), EmbeddedPictures::instance()) {
        game.start();
        game.objects(FormId::Play);
        window.show();
        active = QTest::qWaitForWindowActive(&window);
    }

    QWidget* client() { return window.clientArea(); }

    Game game;
    InputRecord input;
    // Passing &input sends the window's clicks, keys and close box to the recorder instead of the
    // game.
    FormWindow window{game, FormId::Play, 1, &input};
    bool active = false;
};

TEST_F(PlayWindow, HasItsCaptionSizeAndMenu) {
    EXPECT_EQ(window.windowTitle(), "Ember2 - Online");
    // The client area must match clientSizeAt for the play field's 255 by 158 game pixels at 1.
    EXPECT_EQ(client()->size(), clientSizeAt(QSize(255, 158), 1));
    QMenu* options = window.findChild<QMenu*>("mnuOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->title(), "&Options");
    QAction* settings = window.findChild<QAction*>("mnuSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->text(), "&Settings");
    EXPECT_EQ(settings->shortcut(), QKeySequence(Qt::Key_F1));
}

// What a key means, decided once: one of the windows' own keys or else the
// game's code, with the keys as they first are. Every other key reaches the
// game by its own code, auto-repeats included; a key of the windows' held
// down switches once.
TEST(KeyMeanings, AKeyIsTheWindowsOrTheGames) {
    // Every case is decided against the Classic preset.
    const KeyBindings classic = presetBindings(KeyPreset::Classic);
    // Each case gives a key, whether it is an auto-repeat, whether it is pressed on the play
    // field, and the expected windows' action and game code. Letters and digits reach the game as
    // their uppercase ASCII codes, so Z is 90 and 0 is 48. VolumeUp means nothing to either side.
    // P held down gives Repeat, not Pause again. F2 is Controls anywhere, while P and M are
    // letters off the play field.
    const struct {
        Qt::Key key;
        bool repeat;
        bool onPlayField;
        std::optional<FrontEndKey> window;
        std::optional<std::int16_t> game;
    } cases[] = {
        {Qt::Key_Left, false, true, {}, 37},    {Qt::Key_Up, false, true, {}, 38},
        {Qt::Key_Right, false, true, {}, 39},   {Qt::Key_Down, false, true, {}, 40},
        {Qt::Key_Space, false, true, {}, 32},   {Qt::Key_Z, false, true, {}, 90},
        {Qt::Key_A, false, true, {}, 65},       {Qt::Key_0, false, true, {}, 48},
        {Qt::Key_9, false, true, {}, 57},       {Qt::Key_Return, false, true, {}, 13},
        {Qt::Key_Escape, false, true, {}, 27},  {Qt::Key_Right, true, true, {}, 39},
        {Qt::Key_VolumeUp, false, true, {}, {}},
        {Qt::Key_P, false, true, FrontEndKey::Pause, {}},
        {Qt::Key_P, true, true, FrontEndKey::Repeat, {}},
        {Qt::Key_F12, false, true, FrontEndKey::Screenshot, {}},
        {Qt::Key_F2, false, true, FrontEndKey::Controls, {}},
        {Qt::Key_F2, false, false, FrontEndKey::Controls, {}},
        {Qt::Key_M, false, true, FrontEndKey::Sound, {}},
        // Off the play field P and M are letters.
        {Qt::Key_P, false, false, {}, 80},      {Qt::Key_M, false, false, {}, 77},
    };
    for (const auto& press : cases) {
        SCOPED_TRACE(QKeySequence(press.key).toString().toStdString() + (press.repeat ? " held" : "") +
                     (press.onPlayField ? " on the play field" : " elsewhere"));
        // The last argument marks the event as an auto-repeat.
        const QKeyEvent event(QEvent::KeyPress, press.key, Qt::NoModifier, {}, press.repeat);
        // In every case here at most one of the two meanings is set.
        const KeyMeaning meaning = keyMeaning(event, press.onPlayField, classic);
        EXPECT_EQ(meaning.window, press.window);
        EXPECT_EQ(meaning.game, press.game);
    }
}

// F1 must arrive as a click on the Settings menu item through its shortcut and never as a key
// down. That needs keyboard focus, hence the skip.
TEST_F(PlayWindow, FOneIsTheSettingsShortcutNotAKeyDown) {
    if (!active) GTEST_SKIP() << "the platform did not activate the window";
    QTest::keyClick(client(), Qt::Key_F1);
    EXPECT_EQ(input.clicks, std::vector<std::string>{"mnuSettings"});
    EXPECT_TRUE(input.keys.empty());
}

// The "&" in "&Options" makes Alt+O open the menu. The test waits up to 1000 ms for it to show,
// and then S picks "&Settings" by its own access key.
TEST_F(PlayWindow, AltAndTheAccessKeyOpenTheMenu) {
    if (!active) GTEST_SKIP() << "the platform did not activate the window";
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QMenu* options = window.findChild<QMenu*>("mnuOptions");
    EXPECT_TRUE(QTest::qWaitFor([options] { return options->isVisible(); }, 1000));
    QTest::keyClick(options, Qt::Key_S);
    EXPECT_EQ(input.clicks, std::vector<std::string>{"mnuSettings"});
    EXPECT_TRUE(input.keys.empty());
}

// close() only reports the close box to the input. The recorder hides nothing, so the window stays
// shown.
TEST_F(PlayWindow, TheCloseBoxGoesToTheGame) {
    window.close();
    EXPECT_EQ(input.closes, 1);
    // The game decides: the window stays until the game says otherwise.
    EXPECT_TRUE(window.isVisible());
}

// Keypad 5 gets 101, a code apart from the main row's 5. Keypad Enter shares 13 with Return. A
// plus key counts only from the keypad, as 107, and otherwise has no code. Shift alone is 16, and
// Shift does not change Z's 90.
TEST(KeyCodes, KeypadDigitsAndNamedKeysHaveTheirOwnCodes) {
    EXPECT_EQ(virtualKeyCode(Qt::Key_5, Qt::KeypadModifier), 101);
    EXPECT_EQ(virtualKeyCode(Qt::Key_Enter, Qt::KeypadModifier), 13);
    EXPECT_EQ(virtualKeyCode(Qt::Key_Plus, Qt::KeypadModifier), 107);
    EXPECT_EQ(virtualKeyCode(Qt::Key_Plus, Qt::NoModifier), std::nullopt);
    EXPECT_EQ(virtualKeyCode(Qt::Key_Shift, Qt::ShiftModifier), 16);
    EXPECT_EQ(virtualKeyCode(Qt::Key_Z, Qt::ShiftModifier), 90);
}

}  // namespace
}  // namespace tt::testing
