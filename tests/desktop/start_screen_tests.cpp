// The start screen's window: the character pictures, GO!, File / Exit and
// its close box, and how the play field's modal show blocks it.

#include <QMenuBar>
#include <QPlainTextEdit>

#include "level/play_layout.h"
#include "level/start_layout.h"
#include "tests/desktop/window_fixture.h"

namespace tt::testing {
namespace {

using StartScreen = WindowTest;

// The fixture has already started the game and synced the windows once. The client area is 379 by
// 250 game pixels at zoom 1, converted by clientSizeAt into this screen's logical pixels, so the
// check also holds at a fractional device pixel ratio.
TEST_F(StartScreen, OpensWithItsLayoutAndGoHasTheFocus) {
    FormWindow& main = window(FormId::Main);
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), "Ember2 - Online");
    EXPECT_EQ(main.clientArea()->size(), clientSizeAt(QSize(379, 250), 1));
    ASSERT_EQ(main.menuBar()->actions().size(), 1);
    EXPECT_EQ(main.menuBar()->actions().front()->text(), "&File");
    EXPECT_EQ(main.focusWidget(), main.button("Command1"));
    // The chat column is there, and does nothing.
    EXPECT_TRUE(main.lineColumn("txtDisplay")->isVisible());
    EXPECT_TRUE(main.button("btnSend")->isVisible());
    // windows.window returns null for a form with no window, while the fixture's window() throws,
    // so the absence of a Play window can only be checked this way.
    EXPECT_EQ(windows.window(FormId::Play), nullptr);
}

TEST_F(StartScreen, ClickingAPictureChoosesThatCharacter) {
    const struct {
        const char* image;
        const char* character;
    } cases[] = {{"Image1", "Fennel"}, {"Image3", "Pip"},     {"Image4", "Clover"},
                 {"Image7", "Rook"},   {"Image8", "Volt Kid"}, {"Image2", "Ember"}};
    // Each clickObject call aims at the centre of the picture's layout rectangle, and the caption
    // must follow every pick in turn, each click replacing the one before.
    for (const auto& choice : cases) {
        SCOPED_TRACE(choice.image);
        clickObject(FormId::Main, choice.image);
        EXPECT_EQ(game[start::Character].caption, choice.character);
    }
}

TEST_F(StartScreen, ClicksBesideThePicturesChooseNothing) {
    clickObject(FormId::Main, "Image4");
    // The title lies over the stage; neither has a click of its own.
    clickObject(FormId::Main, "Label1");
    // A raw point at 5,5 of the client area, not an object's centre; the caption stays "Clover"
    // from the Image4 click.
    QTest::mouseClick(window(FormId::Main).clientArea(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(game[start::Character].caption, "Clover");
}

TEST_F(StartScreen, SpaceOrEnterOnGoOpensThePlayFieldWithTheSayWindow) {
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        QTest::keyClick(window(FormId::Main).button("Command1"), key);
        ASSERT_NE(windows.window(FormId::Play), nullptr);
        EXPECT_TRUE(window(FormId::Play).isVisible());
        EXPECT_TRUE(window(FormId::Say).isVisible());
        EXPECT_EQ(game.modalForm(), FormId::Play);
        // Closing the field before the next key makes each key start again from the start screen.
        window(FormId::Play).close();
    }
}

// While Play is modal, the picture click, the typed text and even the close box on Main are all
// ignored: the caption keeps its starting "Ember", the box stays empty and the game goes on.
TEST_F(StartScreen, TakesNoInputWhileThePlayFieldIsOpen) {
    pressGo();
    FormWindow& main = window(FormId::Main);
    clickObject(FormId::Main, "Image4");
    QTest::keyClicks(main.textBox("txtSend"), "hello");
    main.close();
    EXPECT_EQ(game[start::Character].caption, "Ember");
    EXPECT_EQ(main.textBox("txtSend")->text(), "");
    EXPECT_FALSE(game.ended());
    EXPECT_TRUE(main.isVisible());
}

TEST_F(StartScreen, ClosingThePlayFieldResumesGoAndGoShowsTheFieldThatRanHidden) {
    clickObject(FormId::Main, "Image7");
    pressGo();
    // Three game ticks, each followed by a window sync.
    tick(3);
    window(FormId::Play).close();
    // The checks below only hold once the close's deferred deletions and posted events have run.
    settle();
    // GO! resumed: the field is loaded again, hidden, with the hero placed.
    EXPECT_EQ(game.state(FormId::Play), FormState::Hidden);
    ASSERT_NE(windows.window(FormId::Play), nullptr);
    EXPECT_FALSE(window(FormId::Play).isVisible());
    EXPECT_EQ(game[play::You].top, game[play::Ground].top - 480);
    EXPECT_TRUE(game.takesInput(FormId::Main));

    // The second GO does not build a new field; it shows the hidden one and makes it modal again.
    pressGo();
    EXPECT_TRUE(window(FormId::Play).isVisible());
    EXPECT_EQ(game.modalForm(), FormId::Play);
}

// The Say window outlives the closed field, yet Exit still ends the game, and after settling even
// Main has no window.
TEST_F(StartScreen, FileExitEndsTheProgramWhateverElseIsOpen) {
    pressGo();
    window(FormId::Play).close();
    ASSERT_TRUE(window(FormId::Say).isVisible());
    chooseMenu(FormId::Main, "mnuExit");
    settle();
    EXPECT_TRUE(game.ended());
    // The fixture's flag, set by the window set's onEnded callback, so both the game and the
    // windows report the end.
    EXPECT_TRUE(ended);
    EXPECT_EQ(windows.window(FormId::Main), nullptr);
}

// With no modal field open, Main's close box ends the program.
TEST_F(StartScreen, TheCloseBoxEndsTheProgram) {
    window(FormId::Main).close();
    settle();
    EXPECT_TRUE(game.ended());
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace tt::testing
