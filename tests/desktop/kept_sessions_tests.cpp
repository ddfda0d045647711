// The sessions kept without asking: only the folder's regular files named
// like a session are replayed or removed, by their own time; the session
// just started is never the one removed; and a folder or a file that will
// not do what the game asks costs one line, never the game.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <filesystem>
#include <functional>
#include <sstream>

#include "desktop/files/kept_sessions.h"
#include "desktop/paint/picture_library.h"
#include "forms/game_forms.h"

namespace tt::testing {
namespace {

namespace fs = std::filesystem;

// Counts newline characters, so one line ending in a newline counts 1, and text with no newline
// counts 0.
std::size_t lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Makes `path` refuse new names and removals: a folder without write
// permission, or, for root, whom permissions do not stop, an immutable one.
// False where neither works here.
class Lock {
public:
    // Tries permissions first. Only when a probe file can still be made, as for root, does it try
    // chattr +i, and held_ records whether the folder refuses after that.
    explicit Lock(QString path) : path_(std::move(path)) {
        ::chmod(QFile::encodeName(path_).constData(), 0555);
        if (refuses()) return;
        // QProcess::execute returns the exit code, so 0 means chattr ran and succeeded, and
        // immutable_ tells the destructor to undo it.
        immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path_}) == 0;
        held_ = refuses();
    }
    // Undoes both steps, so the folder can be written and removed again once the lock goes out of
    // scope.
    ~Lock() {
        if (immutable_) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
        ::chmod(QFile::encodeName(path_).constData(), 0755);
    }
    bool held() const { return held_; }

private:
    // Creating a file is the probe, and as a side effect it sets held_.
    bool refuses() {
        const QString probe = path_ + QStringLiteral("/probe");
        held_ = !QFile(probe).open(QIODevice::WriteOnly);
        // The probe is removed whether or not it was made, so the folder is left as it was found.
        QFile::remove(probe);
        return held_;
    }
    QString path_;
    bool immutable_ = false;
    bool held_ = false;
};

// Public: the table of cases below reaches it from lambdas.
class KeptSessions : public ::testing::Test {
public:
    // Each test starts a game and an empty sessions folder inside a temporary root that goes away
    // with the fixture.
    KeptSessions() : game(gameForms(), EmbeddedPictures::instance()) {
        game.start();
        QDir().mkpath(folder());
    }

    QString folder() const { return root.filePath(QStringLiteral("sessions")); }
    QString at(const char* name) const { return QDir(folder()).filePath(QString::fromUtf8(name)); }
    // A session file written `age` ago.
    QString session(const char* name, std::chrono::seconds age) const {
        // Writes one header line, then backdates the modification time by `age`; a negative age
        // puts it in the future.
        const QString path = at(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("# turnip-trek recording 2\n");
        out.close();
        // Uses the filesystem's own clock, so no conversion between clocks is needed.
        fs::last_write_time(path.toStdString(), fs::file_time_type::clock::now() - age);
        return path;
    }

    QTemporaryDir root;
    Game game;
    // Collects whatever the kept-session functions write as messages.
    std::ostringstream err;
};

TEST_F(KeptSessions, OnlyRegularFilesGoAndByTheirOwnTime) {
    using std::chrono::hours;
    const QString outside = root.filePath(QStringLiteral("outside.txt"));
    QFile(outside).open(QIODevice::WriteOnly);
    // Names and times disagree on purpose. The file whose name sorts last is the oldest by time,
    // at 3 h, while newer, whose name sorts before older's, is the newest, at 1 h.
    const QString namedLate = session("session-29991231-235959-999.txt", hours(3));
    const QString older = session("session-20200101-000000-000.txt", hours(2));
    const QString newer = session("session-20100101-000000-000.txt", hours(1));
    // A link, a FIFO and a folder, each named as a later session, are not regular files and must
    // be ignored, and the link's target outside must survive.
    ASSERT_TRUE(QFile::link(outside, at("session-30000101-000000-000.txt")));
    ASSERT_EQ(::mkfifo(at("session-30000102-000000-000.txt").toUtf8().constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(at("session-30000103-000000-000.txt")));

    EXPECT_EQ(newestSession(folder()), newer) << "the newest by its time, whatever its name";

    const QString current = session("session-20000101-000000-000.txt", hours(4));
    // With a limit of 2, the started session is kept though it is the oldest at 4 h, along with
    // newer, the newest of the rest. older and namedLate are removed.
    keepNewestSessions(folder(), current, err, 2);
    EXPECT_TRUE(QFile::exists(current)) << "the session just started is kept";
    EXPECT_TRUE(QFile::exists(newer));
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_FALSE(QFile::exists(namedLate));
    EXPECT_TRUE(QFileInfo(at("session-30000101-000000-000.txt")).isSymLink()) << "a link is no session";
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(at("session-30000102-000000-000.txt")));
    EXPECT_TRUE(QFileInfo(at("session-30000103-000000-000.txt")).isDir());
    EXPECT_EQ(err.str(), "");
}

TEST_F(KeptSessions, SessionsFromTheFutureNeverTakeTheOneJustStarted) {
    for (int i = 0; i < kKeptSessions; ++i) {
        const std::string name = "session-2999010" + std::to_string(i) + "-000000-000.txt";
        // Each file is set 1 to kKeptSessions days ahead, so all are newer than the session about
        // to start.
        session(name.c_str(), std::chrono::hours(-24 * (i + 1)));
    }
    auto kept = keepSession(game, folder(), "1", err);
    ASSERT_TRUE(kept) << err.str();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(kept->file())));
    // The folder still holds kKeptSessions files with the new one among them, so one from the
    // future was removed instead.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), kKeptSessions);
    EXPECT_EQ(err.str(), "");
}

// Every file-system call of the kept sessions made to fail: each costs one
// line with the system's reason, and the game goes on.
TEST_F(KeptSessions, WhatTheFolderRefusesCostsOneLine) {
    // Each case returns false when no lock could be held, and gives the prefix its single message
    // must start with.
    const struct {
        const char* what;
        std::function<bool(KeptSessions&)> run;  // false where the folder cannot be locked here
        const char* said;  // the start of the one line
    } cases[] = {
        {"a file where the folder goes",
         [](KeptSessions& t) {
             // A plain file at the folder's path makes creating the folder fail.
             QDir(t.folder()).removeRecursively();
             QFile(t.folder()).open(QIODevice::WriteOnly);
             EXPECT_FALSE(keepSession(t.game, t.folder(), "1", t.err));
             return true;
         },
         "turnip-trek: this session is not kept: cannot make the folder '"},
        {"a folder that takes no new file",
         [](KeptSessions& t) {
             // The lock lives only inside the lambda, so the folder is writable again before the
             // loop resets it.
             const Lock lock(t.folder());
             if (!lock.held()) return false;
             EXPECT_FALSE(keepSession(t.game, t.folder(), "1", t.err));
             return true;
         },
         "turnip-trek: this session is not kept: cannot write the recording '"},
        {"a session whose file will not go when dropped",
         [](KeptSessions& t) {
             auto kept = keepSession(t.game, t.folder(), "1", t.err);
             EXPECT_TRUE(kept);
             // Without a kept session there is nothing to drop, and the failure is already
             // recorded.
             if (!kept) return true;
             const Lock lock(t.folder());
             if (!lock.held()) return false;
             dropSession(*kept, t.err);
             EXPECT_TRUE(QFile::exists(QString::fromStdString(kept->file())));
             return true;
         },
         "turnip-trek: cannot remove this session's file '"},
        {"an old session that will not go",
         [](KeptSessions& t) {
             for (int i = 0; i < kKeptSessions; ++i)
                 t.session(("session-2001010" + std::to_string(i) + "-000000-000.txt").c_str(), std::chrono::hours(i + 1));
             const Lock lock(t.folder());
             if (!lock.held()) return false;
             // An empty current path, so no session is spared from removal.
             keepNewestSessions(t.folder(), QString(), t.err);
             return true;
         },
         "turnip-trek: cannot remove the old session '"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        err.str({});
        // Clears whatever the last case left at the folder's path, a plain file or a folder, then
        // makes an empty folder.
        QFile::remove(folder());
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        // A case that could not lock is reported and skipped rather than failed.
        if (!c.run(*this)) {
            std::cout << "not tried here: " << c.what << " (no way to lock a folder)\n";
            continue;
        }
        const std::string told = err.str();
        // rfind from position 0 can match `said` only as a prefix.
        EXPECT_EQ(told.rfind(c.said, 0), 0u) << told;
        EXPECT_EQ(lines(told), 1u) << told;
        // The quoted path is followed by "': " and then the system's reason.
        EXPECT_NE(told.find("': "), std::string::npos) << "the system's reason follows: " << told;
    }
}

TEST_F(KeptSessions, ASessionDroppedAfterItsFileWentSaysNothing) {
    // The session's file is removed before the session is dropped, and dropping it must then write
    // nothing.
    auto kept = keepSession(game, folder(), "1", err);
    ASSERT_TRUE(kept);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(kept->file())));
    dropSession(*kept, err);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace tt::testing
