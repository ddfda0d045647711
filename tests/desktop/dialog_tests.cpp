// The settings and say windows: the speed bar and its button, the modal
// show over the play field, the close boxes and SAY.

#include <QInputMethodEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include "dialogs/say_layout.h"
#include "dialogs/settings_layout.h"
#include "level/play_layout.h"
#include "level/start_layout.h"
#include "tests/desktop/window_fixture.h"

namespace tt::testing {
namespace {

// Before each test GO! is pressed and one tick runs, so the play field and the say window are
// open.
class Dialogs : public WindowTest {
protected:
    Dialogs() {
        pressGo();
        tick();
    }

    void openSettings() {
        // ASSERT_NE stops the test if the menu opened no Settings window, because later steps
        // index that window.
        chooseMenu(FormId::Play, "mnuSettings");
        ASSERT_NE(windows.window(FormId::Settings), nullptr);
    }

    // Clicks on a part of the speed bar: its right arrow, or the trough.
    void clickSpeedBar(QStyle::SubControl part) {
        QScrollBar* bar = window(FormId::Settings).scrollBar("SpeedBar");
        // The option copies the bar's range, position and steps, so that the style computes the
        // same rectangle for the part that the bar itself draws. The click then lands on that
        // rectangle's center.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect rect =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
    }

    // The player types text as an input method commits it, so any text,
    // whatever its script, arrives whole.
    static void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        // An empty line is made by deleting the selected text. Any other line is committed in one
        // event that replaces the selection.
        if (text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Delete);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    }
};

TEST_F(Dialogs, SettingsOpensModalWithOkFocusedAndTheSpeedOfTheGame) {
    // On opening, the title is set, OK has the focus, and both OK's caption and the bar read the
    // game's speed of 1.
    openSettings();
    FormWindow& settings = window(FormId::Settings);
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(settings.windowTitle(), "Ember2 Online - Settings");
    EXPECT_EQ(settings.focusWidget(), settings.button("cmdOK"));
    EXPECT_EQ(settings.button("cmdOK")->text(), "1");
    EXPECT_EQ(settings.scrollBar("SpeedBar")->value(), 1);
    EXPECT_EQ(game.modalForm(), FormId::Settings);
}

TEST_F(Dialogs, TheSpeedBarMovesByOneAndTheButtonFollowsAtTheNextTick) {
    openSettings();
    // The arrow adds 1, giving 2, and a click in the trough also adds just 1, giving 3. The button
    // keeps "1" until the next tick updates it.
    clickSpeedBar(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(game[settings::SpeedBar].value, 2);
    clickSpeedBar(QStyle::SC_ScrollBarAddPage);
    EXPECT_EQ(game[settings::SpeedBar].value, 3);
    EXPECT_EQ(window(FormId::Settings).button("cmdOK")->text(), "1");
    tick();
    EXPECT_EQ(window(FormId::Settings).button("cmdOK")->text(), "3");
}

TEST_F(Dialogs, TheBarFollowsTheGameAndIsHeldToItsRange) {
    openSettings();
    QScrollBar* bar = window(FormId::Settings).scrollBar("SpeedBar");
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 10);
    // A value set in the game reaches the bar at the next tick. With the bar at its maximum of 10,
    // three more arrow clicks leave the game's value at 10.
    game[settings::SpeedBar].value = 7;
    tick();
    EXPECT_EQ(bar->value(), 7);
    bar->setValue(10);
    for (int i = 0; i < 3; ++i) clickSpeedBar(QStyle::SC_ScrollBarAddLine);
    EXPECT_EQ(game[settings::SpeedBar].value, 10);
}

TEST_F(Dialogs, WhileSettingsIsOpenThePlayFieldAndStartScreenTakeNoInput) {
    openSettings();
    // F1 on the play field, a portrait click on Main and Play's close box all meet blocked forms.
    // Play stays shown, the character stays Ember, and Settings stays modal.
    QTest::keyClick(window(FormId::Play).clientArea(), Qt::Key_F1);
    clickObject(FormId::Main, "Image4");
    window(FormId::Play).close();
    EXPECT_EQ(game.state(FormId::Play), FormState::Shown);
    EXPECT_EQ(game[start::Character].caption, "Ember");
    EXPECT_EQ(game.modalForm(), FormId::Settings);
    // The say window is never blocked.
    typeInto(window(FormId::Say).textBox("txtSend"), "still here");
    EXPECT_EQ(game[say::txtSend].text, "still here");
}

TEST_F(Dialogs, OkHidesSettingsAndKeepsTheSpeed) {
    openSettings();
    // OK hides Settings but keeps it loaded, so reopening finds the bar still at 5.
    window(FormId::Settings).scrollBar("SpeedBar")->setValue(5);
    window(FormId::Settings).button("cmdOK")->click();
    EXPECT_FALSE(window(FormId::Settings).isVisible());
    EXPECT_EQ(game.state(FormId::Settings), FormState::Hidden);
    EXPECT_TRUE(game.takesInput(FormId::Play));
    openSettings();
    EXPECT_EQ(window(FormId::Settings).scrollBar("SpeedBar")->value(), 5);
}

TEST_F(Dialogs, ClosingSettingsUnloadsItAndTheSpeedIsOneAgain) {
    openSettings();
    window(FormId::Settings).scrollBar("SpeedBar")->setValue(6);
    // The close box unloads Settings; the checks follow settle(). Reopening loads a new one, with
    // the speed back at 1.
    window(FormId::Settings).close();
    settle();
    EXPECT_EQ(windows.window(FormId::Settings), nullptr);
    EXPECT_EQ(game.state(FormId::Settings), FormState::Unloaded);
    EXPECT_TRUE(game.takesInput(FormId::Play));
    openSettings();
    EXPECT_EQ(window(FormId::Settings).scrollBar("SpeedBar")->value(), 1);
}

TEST_F(Dialogs, SayPutsTheLineAboveTheHeroExactlyAsTyped) {
    // The lines cover mixed scripts with blanks at both ends, the empty line, and 300 characters.
    // Each one must become the caption in UTF-8 and stay in the box unchanged.
    const QString lines[] = {QStringLiteral("  héllo, wörld – 你好 🌱  "), QString(),
                             QString(300, u'x')};
    FormWindow& say = window(FormId::Say);
    for (const QString& line : lines) {
        typeInto(say.textBox("txtSend"), line);
        say.button("cmdSay")->click();
        EXPECT_EQ(game[play::YouSay].caption, line.toStdString());
        EXPECT_EQ(say.textBox("txtSend")->text(), line);
    }
}

TEST_F(Dialogs, EnterInTheSayBoxDoesNotPressSay) {
    FormWindow& say = window(FormId::Say);
    typeInto(say.textBox("txtSend"), "hi");
    // Return in the send box leaves YouSay empty, and the focus stays in the box.
    QTest::keyClick(say.textBox("txtSend"), Qt::Key_Return);
    EXPECT_EQ(game[play::YouSay].caption, "");
    EXPECT_EQ(say.focusWidget(), say.textBox("txtSend"));
}

TEST_F(Dialogs, ClosingTheSayWindowUnloadsItUntilThePlayFieldLoadsAgain) {
    // Once the say window is closed, it stays unloaded until closing the play field makes GO!
    // resume.
    window(FormId::Say).close();
    settle();
    EXPECT_EQ(windows.window(FormId::Say), nullptr);
    EXPECT_EQ(game.state(FormId::Say), FormState::Unloaded);
    window(FormId::Play).close();
    settle();
    // GO! resumed and loaded the play field again, which opened the say window.
    ASSERT_NE(windows.window(FormId::Say), nullptr);
    EXPECT_TRUE(window(FormId::Say).isVisible());
}

}  // namespace
}  // namespace tt::testing
