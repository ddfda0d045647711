// Playing together in the windows: File / Play Together… on the start
// screen, the dialog that checks what is typed into it, and the room in
// every window's title.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

#include "desktop/room/play_together_dialog.h"
#include "tests/desktop/window_fixture.h"

namespace tt::testing {
namespace {

// playTogetherProblem returns an empty string for a good choice and a message otherwise. Only the
// start of each message is checked. A choice holds a name, whether to host, an address and a room
// code.
TEST(PlayTogetherDialog, SaysWhatIsWrongWithAChoice) {
    struct Case {
        PlayTogetherChoice choice;
        QString problem;  // its start; empty: a good choice
    };
    // Sixteen characters is the longest name allowed, so name16 passes and name16 with one more
    // "n" is refused.
    const QString name16(16, u'n');
    // Hosting skips the address and code checks. A name of only spaces counts as no name. A port
    // of 0 or 70000 fails, as does an address with a path or a user part. A bracketed IPv6 host
    // passes. A lowercase code passes, but O0I1L5 fails although it is six characters long.
    const Case cases[] = {
        {{"Ana", false, "127.0.0.1:8460", ""}, ""},
        {{"Ana", false, "rooms.example.org:8460", "k7qm2x"}, ""},
        {{name16, false, "[::1]:8460", "K7QM2X"}, ""},
        {{"Ana", true, "", "not a code"}, ""},  // hosting needs neither
        {{"", true, "", ""}, "Type your name."},
        {{"   ", false, "127.0.0.1:8460", ""}, "Type your name."},
        {{name16 + "n", false, "127.0.0.1:8460", ""}, "A name has at most 16"},
        {{"Ana", false, "", ""}, "Type the server's address"},
        {{"Ana", false, "127.0.0.1", ""}, "“127.0.0.1” is no address"},
        {{"Ana", false, "127.0.0.1:0", ""}, "“127.0.0.1:0” is no address"},
        {{"Ana", false, "127.0.0.1:70000", ""}, "“127.0.0.1:70000” is no address"},
        {{"Ana", false, "host:8460/rooms", ""}, "“host:8460/rooms” is no address"},
        {{"Ana", false, "me@host:8460", ""}, "“me@host:8460” is no address"},
        {{"Ana", false, "host:8460", "K7Q"}, "A room's code is six"},
        {{"Ana", false, "host:8460", "O0I1L5"}, "A room's code is six"},
    };
    for (const Case& c : cases) {
        const QString problem = playTogetherProblem(c.choice);
        if (c.problem.isEmpty())
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        else
            EXPECT_TRUE(problem.startsWith(c.problem)) << problem.toStdString();
    }
}

// The address has no port, so accept() must leave the dialog open and show the reason in the label
// named "problem". Choosing to host clears that label before the second accept(), so the check
// runs again as soon as the choice changes, not only on accept.
TEST(PlayTogetherDialog, StaysOpenUntilTheChoiceIsGood) {
    PlayTogetherDialog dialog({"Ana", false, "127.0.0.1", ""}, nullptr);
    dialog.show();
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.findChild<QLabel*>("problem")->text().contains("is no address"));
    dialog.findChild<QRadioButton*>("host")->setChecked(true);
    EXPECT_TRUE(dialog.findChild<QLabel*>("problem")->text().isEmpty());
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.choice().host);
}

// Uses a real Game with a WindowSet. The File menu's entry calls back through onPlayTogether and
// never reaches the game, so the game keeps running.
TEST(PlayTogetherWindows, TheFileMenuOffersItAndTheTitlesSayTheRoom) {
    Game game(gameForms(), EmbeddedPictures::instance());
    game.start();
    WindowSet windows(game, 1);
    int asked = 0;
    windows.onPlayTogether([&asked] { ++asked; });
    windows.sync();
    FormWindow& main = *windows.window(FormId::Main);
    QMenu* file = main.menuBar()->findChild<QMenu*>("mnuFile");
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->actions();
    ASSERT_EQ(items.size(), 3);  // Play Together…, a line, Exit
    EXPECT_EQ(items[0]->text(), "&Play Together…");
    EXPECT_TRUE(items[1]->isSeparator());
    items[0]->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(game.ended()) << "the entry is the windows', not the game's";

    // The tail is added after the base title "Ember2 - Online". The play window opened after it
    // was set gets the same title.
    windows.setTitleTail(" - room K7QM2X with Ana");
    main.button("Command1")->click();
    windows.sync();
    EXPECT_EQ(main.windowTitle(), "Ember2 - Online - room K7QM2X with Ana");
    ASSERT_NE(windows.window(FormId::Play), nullptr);
    EXPECT_EQ(windows.window(FormId::Play)->windowTitle(), "Ember2 - Online - room K7QM2X with Ana");
    // An empty tail puts the title back without another sync().
    windows.setTitleTail({});
    EXPECT_EQ(main.windowTitle(), "Ember2 - Online");
}

}  // namespace
}  // namespace tt::testing
