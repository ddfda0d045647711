/*
 * Places each session's recording in a per-user folder under a unique time-stamped name, lists the
 * session files oldest first by modification time, and removes the oldest. keepSession ties these
 * together: it picks the file, opens a SessionRecorder on it, routes the recorder's failures to
 * err, and then prunes. dropSession finishes a recorder and deletes its file. Each failure costs a
 * line on err and leaves the game playing.
 */
#include "desktop/kept_sessions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "script/path_quote.h"

namespace tt {
namespace {

const QString kPrefix = QStringLiteral("session-");
const QString kSuffix = QStringLiteral(".txt");

// QFile::encodeName gives the local 8-bit form of the name, so std::filesystem works on the same
// bytes that Qt sees.
std::filesystem::path pathOf(const QString& name) { return std::filesystem::path(QFile::encodeName(name).toStdString()); }

std::string shown(const QString& name) { return quotePath(QFile::encodeName(name).toStdString()); }

// The regular files of the folder named like a session, oldest first by
// their own time; a tie goes by name.
QFileInfoList sessionsIn(const QString& folder) {
    // Files together with NoSymLinks keeps only regular files, so a link is never sorted, replayed
    // or removed.
    QFileInfoList sessions =
        QDir(folder).entryInfoList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files | QDir::NoSymLinks);
    std::sort(sessions.begin(), sessions.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime aTime = a.lastModified();
        const QDateTime bTime = b.lastModified();
        // Files with the same modification time are ordered by name, so the order does not depend
        // on the listing.
        return aTime != bTime ? aTime < bTime : a.fileName() < b.fileName();
    });
    return sessions;
}

// Whether anything, even a link to nothing, is at `name`.
bool taken(const QString& name) {
    const QFileInfo found(name);
    // exists() is false for a link whose target is missing, so isSymLink catches it, and such a
    // name is not reused.
    return found.exists() || found.isSymLink();
}

}  // namespace

QString sessionsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/turnip-trek/sessions");
}

QString newSessionFile(const QString& folder, const QDateTime& started, QString& error) {
    std::error_code problem;
    std::filesystem::create_directories(pathOf(folder), problem);
    // It fails on an error code, or on a path that is still not a folder afterwards; the reason
    // says which.
    if (problem || !QFileInfo(folder).isDir()) {
        const std::string reason = problem ? problem.message() : "not a folder";
        error = QString::fromStdString("cannot make the folder " + shown(folder) + ": " + reason);
        return {};
    }
    // UTC, so that a change of the clocks never gives two sessions one
    // name. A second session in the same millisecond gets a number after a
    // tilde.
    const QString stamp = started.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString name = QDir(folder).filePath(kPrefix + stamp + kSuffix);
    // Example: if the stamped name is taken, it tries "~2", then "~3", and so on until a name is
    // free.
    for (int again = 2; taken(name); ++again)
        name = QDir(folder).filePath(kPrefix + stamp + QLatin1Char('~') + QString::number(again) + kSuffix);
    return name;
}

void keepNewestSessions(const QString& folder, const QString& current, std::ostream& err, int keep) {
    QFileInfoList older = sessionsIn(folder);
    const QString currentPath = QFileInfo(current).absoluteFilePath();
    // The current file is matched by absolute path, so it is neither counted among the older ones
    // nor removed.
    older.removeIf([&](const QFileInfo& session) { return session.absoluteFilePath() == currentPath; });
    // The current session is one of those kept.
    for (qsizetype i = 0; i + keep - 1 < older.size(); ++i) {
        std::error_code problem;
        std::filesystem::remove(pathOf(older[i].filePath()), problem);
        // A failed removal is reported and the loop goes on to the next file.
        if (problem)
            err << "turnip-trek: cannot remove the old session " << shown(older[i].filePath()) << ": "
                << problem.message() << std::endl;
    }
}

QString newestSession(const QString& folder) {
    const QFileInfoList sessions = sessionsIn(folder);
    // sessionsIn sorts oldest first, so the last one is the newest.
    return sessions.isEmpty() ? QString() : sessions.last().filePath();
}

std::unique_ptr<SessionRecorder> keepSession(const Game& game, const QString& folder,
                                             std::string_view version, std::ostream& err) {
    const char* const notKept = "turnip-trek: this session is not kept: ";
    QString problem;
    const QString file = newSessionFile(folder, QDateTime::currentDateTime(), problem);
    if (file.isEmpty()) {
        err << notKept << problem.toStdString() << std::endl;
        return nullptr;
    }
    std::string error;
    auto recorder = SessionRecorder::open(game, QFile::encodeName(file).toStdString(), version, error);
    if (!recorder) {
        err << notKept << error << std::endl;
        return nullptr;
    }
    // err is captured by reference, so it must outlive the recorder; the shown name is copied in.
    recorder->onFailed([&err, name = shown(file)](const std::string& reason) {
        err << "turnip-trek: the session kept in " << name << " stopped: " << reason << std::endl;
    });
    // Pruning happens only once the recording is open, so a session that fails to start removes
    // nothing.
    keepNewestSessions(folder, file, err);
    return recorder;
}

void dropSession(SessionRecorder& kept, std::ostream& err) {
    std::string ignored;
    // Any error from finishing is dropped; the file is removed either way.
    kept.finish(ignored);
    std::error_code problem;
    std::filesystem::remove(kept.file(), problem);
    if (problem)
        err << "turnip-trek: cannot remove this session's file " << quotePath(kept.file()) << ": "
            << problem.message() << std::endl;
}

}  // namespace tt
