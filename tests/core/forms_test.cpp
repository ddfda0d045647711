// Loading, showing, modal shows and closing, through the start screen.

#include <gtest/gtest.h>

#include "anim/sprite_bank_layout.h"
#include "dialogs/say_layout.h"
#include "forms/game_forms.h"
#include "level/characters.h"
#include "level/play_layout.h"
#include "level/start_layout.h"
#include "tests/core/game_fixture.h"

namespace tt {
namespace {

using testing::GameTest;

// The fixture has already run game.start(), so this is the state right after start: Main is shown
// and each listed form has never been loaded, which is different from being loaded and hidden.
TEST_F(GameTest, TheProgramStartsWithOnlyTheStartScreenShown) {
    EXPECT_EQ(game.state(FormId::Main), FormState::Shown);
    for (FormId other : {FormId::Play, FormId::GX, FormId::Settings, FormId::Say})
        EXPECT_EQ(game.state(other), FormState::Unloaded);
}

// The first check is the caption before any click. Image8, then Image4 twice, ends on Clover, so
// only the last portrait clicked counts and clicking the same one again keeps it. Clicking Image8
// again then gives Volt Kid.
TEST_F(GameTest, TheLastPictureClickedIsTheCharacter) {
    EXPECT_EQ(value("Main.Character.Caption"), "Ember");
    drive("click Main.Image8\nclick Main.Image4\nclick Main.Image4");
    EXPECT_EQ(value("Main.Character.Caption"), "Clover");
    drive("click Main.Image8");
    EXPECT_EQ(value("Main.Character.Caption"), "Volt Kid");
    drive("click Main.Label1\nclick Main.Image5");  // no handlers: nothing changes
    EXPECT_EQ(value("Main.Character.Caption"), "Volt Kid");
}

// A front end clicks by the checked handles of the layouts; a name that is
// nothing of the form's never reaches the game.
TEST_F(GameTest, AClickByHandleActsAndANameThatIsNoClickableObjectIsRefused) {
    // The handle kPortraits[3] stands for Image4, as clickableName confirms below, so a click by
    // handle picks Clover and returns true.
    EXPECT_TRUE(game.click(kPortraits[3]));
    EXPECT_EQ(value("Main.Character.Caption"), "Clover");
    // Label1 is an object of Main that answers no click, and "Nothing" is no object at all. The
    // click by name throws std::invalid_argument for both. The script click on Label1 in the test
    // above only changed nothing.
    EXPECT_THROW(game.click(FormId::Main, "Label1"), std::invalid_argument);
    EXPECT_THROW(game.click(FormId::Main, "Nothing"), std::invalid_argument);
    // clickableName turns a handle back into its object's name in the given layout. It is checked
    // here on two forms, Main and Play.
    EXPECT_EQ(clickableName(formDefinition(FormId::Main).layout, kPortraits[3]), "Image4");
    EXPECT_EQ(clickableName(formDefinition(FormId::Play).layout, play::mnuSettings), "mnuSettings");
}

// Clover's portrait covers pixels 136 to 153 across and 120 to 149 down, on
// top of the stage, which answers no clicks.
TEST_F(GameTest, AClickAtAPixelReachesTheTopmostVisiblePictureThatAnswersIt) {
    // Each case pairs a script with the character it should leave. Before each case the character
    // is reset to Ember by clicking Image2.
    struct Case {
        const char* script;
        const char* character;
    };
    // Clover's box spans 136..153 by 120..149. Its two corners, (136,120) and (153,149), both hit
    // it. 154 is one pixel past its right edge and 150 one past its bottom, so those points fall
    // on the stage. A negative point hits nothing. A hidden Image4 is passed over even inside its
    // box.
    const Case cases[] = {
        {"click Main 136 120", "Clover"},
        {"click Main 153 149", "Clover"},
        {"click Main 154 130", "Ember"},  // just past the right edge: only the stage
        {"click Main 140 150", "Ember"},
        {"click Main -5 -5", "Ember"},
        {"set Main.Image4.Visible False\nclick Main 140 130", "Ember"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        drive("click Main.Image2");
        // A pixel click that hits nothing, or hits the stage with no handler, must print nothing,
        // error included.
        EXPECT_EQ(drive(c.script), "");
        EXPECT_EQ(value("Main.Character.Caption"), c.character);
        // Image4 is made visible again after every case, because one case hides it and later cases
        // must start from the layout's state.
        drive("set Main.Image4.Visible True");
    }
    // After GO! the play field is modal. The same pixel that picks Clover above now reaches
    // nothing on Main.
    drive("click Main.Command1\nclick Main 140 130");  // the play field blocks it
    EXPECT_EQ(value("Main.Character.Caption"), "Ember");
}

// Command1 is GO!. It shows Play modal and shows Say as well.
TEST_F(GameTest, GoShowsThePlayFieldModalWithTheSayWindowBeside) {
    drive("click Main.Command1");
    EXPECT_EQ(game.state(FormId::Play), FormState::Shown);
    EXPECT_EQ(game.state(FormId::Say), FormState::Shown);
    EXPECT_EQ(game.modalForm(), FormId::Play);
    // The value 4 comes from Play's Load, as the closing test below also checks after the form is
    // loaded again.
    EXPECT_EQ(game.vars().Energy, 4);
    EXPECT_FALSE(game.takesInput(FormId::Main));
    EXPECT_TRUE(game.takesInput(FormId::Play));
    // Say takes input although Play is modal. Main, underneath, takes none.
    EXPECT_TRUE(game.takesInput(FormId::Say));
}

TEST_F(GameTest, TheStartScreenTakesNoInputWhileThePlayFieldIsOpen) {
    // A portrait click, the File Exit menu and Main's close box all go to the blocked start
    // screen. None of them has an effect, so the program does not end.
    drive("click Main.Command1\nclick Main.Image1\nclick Main.mnuExit\nclose Main");
    EXPECT_EQ(value("Main.Character.Caption"), "Ember");
    EXPECT_FALSE(game.ended());
    EXPECT_EQ(game.state(FormId::Main), FormState::Shown);
}

TEST_F(GameTest, LoadingAFormStartsItsTimersAndNamingAnObjectLoadsIt) {
    // print reports "<unloaded>" and does not load GX. Indexing game[gx::Pos] does load it,
    // hidden, with its layout caption, and starts its timers, so Constant is enabled at once.
    EXPECT_EQ(value("GX.Pos.Caption"), "<unloaded>");
    EXPECT_EQ(game[gx::Pos].caption, "Label1");  // a reference loads, hidden
    EXPECT_EQ(game.state(FormId::GX), FormState::Hidden);
    EXPECT_TRUE(game[gx::Constant].enabled());
}

TEST_F(GameTest, ClosingThePlayFieldResumesGoWhichLoadsItAgainHidden) {
    startPlaying("Rook");
    ticks(5);
    // The hand-set values tell apart what Load resets from what outlives the form. Energy goes
    // back to 4, while Holding stays 1.
    game.vars().Energy = -3;
    game.vars().Holding = 1;
    // closeBox ends Play's modal show. GO! then resumes, refers to Play again and so loads it
    // hidden.
    ASSERT_TRUE(game.closeBox(FormId::Play));

    EXPECT_EQ(game.state(FormId::Play), FormState::Hidden);
    EXPECT_EQ(game.modalForm(), std::nullopt);
    EXPECT_TRUE(game.takesInput(FormId::Main));
    EXPECT_EQ(game.vars().Energy, 4);   // its Load ran again
    EXPECT_EQ(game.vars().Holding, 1);  // the variables outlive the window
    EXPECT_TRUE(game[play::LoadTimer].enabled());
    EXPECT_EQ(game[play::You].top, 2040 - 480);   // placed by the resumed GO!
    // The background is still at 3840 because LoadTimer has not fired yet. The next tick fires it,
    // which moves the background to 0 and disables the timer.
    EXPECT_EQ(game[play::background].left, 3840);  // level start not yet run

    game.tick();
    EXPECT_EQ(game[play::background].left, 0);
    EXPECT_FALSE(game[play::LoadTimer].enabled());
}

// After the close, Play stays loaded and hidden, and three ticks run on it. Moving Enemy1 by hand
// marks that state. The next GO! shows this same form rather than loading a new one, so Enemy1
// keeps 1234 and LoadTimer stays off.
TEST_F(GameTest, TheNextGoShowsTheFieldInTheStateItReachedWhileHidden) {
    startPlaying();
    game.closeBox(FormId::Play);
    ticks(3);
    game[play::Enemy1].left = 1234;  // stands for whatever ran meanwhile
    drive("click Main.Command1");
    EXPECT_EQ(game.state(FormId::Play), FormState::Shown);
    EXPECT_EQ(game[play::Enemy1].left, 1234);
    EXPECT_FALSE(game[play::LoadTimer].enabled());
}

TEST_F(GameTest, TimersRunOnHiddenAndBlockedForms) {
    startPlaying();
    drive("click Play.mnuSettings");
    // Settings, opened from Play's menu, becomes the modal form. Play is blocked under it, while
    // Say still takes input.
    ASSERT_EQ(game.modalForm(), FormId::Settings);
    EXPECT_FALSE(game.takesInput(FormId::Play));
    EXPECT_TRUE(game.takesInput(FormId::Say));
    // The OK button's caption shows the bar's value only after a tick, here 7. GX, loaded during
    // play, is hidden, not shown.
    drive("scroll Settings.SpeedBar 7\ntick");
    EXPECT_EQ(value("Settings.cmdOK.Caption"), "7");
    EXPECT_EQ(value("GX.State"), "hidden");
    EXPECT_FALSE(game[play::LoadTimer].enabled());
}

TEST_F(GameTest, ClosingTheSettingsWindowUnloadsItWhileOkOnlyHidesIt) {
    startPlaying();
    // A scroll to 12 is held at the bar's maximum of 10. OK then hides Settings, keeping it
    // loaded, and Play takes input again.
    drive("click Play.mnuSettings\nscroll Settings.SpeedBar 12\nclick Settings.cmdOK");
    EXPECT_EQ(value("Settings.State"), "hidden");
    EXPECT_EQ(value("Settings.SpeedBar.Value"), "10");  // held to the bar's range
    EXPECT_TRUE(game.takesInput(FormId::Play));
    // The close box unloads Settings instead, and Play is again the shown form that takes input.
    drive("click Play.mnuSettings\nclose Settings");
    EXPECT_EQ(value("Settings.State"), "unloaded");
    EXPECT_EQ(game.state(FormId::Play), FormState::Shown);
    EXPECT_TRUE(game.takesInput(FormId::Play));
}

TEST_F(GameTest, SayPutsTheTextAboveTheHeroUnchanged) {
    startPlaying();
    // Leading and trailing blanks, non-ASCII letters and a line longer than the label must all
    // reach YouSay byte for byte. The send box must also keep the text.
    const std::string line = "  héllo, wörld — 🥕 and a long line that overflows the label  ";
    ASSERT_TRUE(game.typeText(say::txtSend, line));
    drive("click Say.cmdSay");
    EXPECT_EQ(game[play::YouSay].caption, line);
    EXPECT_EQ(game[say::txtSend].text, line);
    // The type command ends right after the name, so the box is emptied and SAY clears the
    // caption.
    drive("type Say.txtSend \nclick Say.cmdSay");
    EXPECT_EQ(game[play::YouSay].caption, "");
}

TEST_F(GameTest, AClosedSayWindowReturnsWithTheNextLoadOfThePlayField) {
    startPlaying();
    // Closing Say unloads it. Closing Play makes GO! load Play again, and that load shows Say once
    // more.
    drive("close Say");
    EXPECT_EQ(value("Say.State"), "unloaded");
    drive("close Play");
    EXPECT_EQ(value("Say.State"), "shown");
}

TEST_F(GameTest, FileExitAndTheStartScreensCloseBoxEndTheProgram) {
    // The three scripts end the program by the menu, by the close box, and by the close box after
    // a play session. Each script runs on its own fresh Game, started as the fixture starts one,
    // since the first ending would leave the fixture's game ended. The run must exit with 0, print
    // only "ended", and leave Play unloaded even when it had been loaded.
    for (const char* script : {"click Main.mnuExit", "close Main",
                               "click Main.Command1\nclose Play\nclose Main"}) {
        SCOPED_TRACE(script);
        Game fresh(gameForms(), testing::LayoutPictures::instance());
        fresh.start();
        const testing::ScriptRun run = testing::runScript(fresh, script);
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(fresh.ended());
        EXPECT_EQ(run.out, "ended\n");
        EXPECT_EQ(fresh.state(FormId::Play), FormState::Unloaded);
    }
}

}  // namespace
}  // namespace tt
