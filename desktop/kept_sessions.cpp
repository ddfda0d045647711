#include "desktop/kept_sessions.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "script/quote.h"

namespace tt {
namespace {

const QString kPrefix = QStringLiteral("session-");
const QString kSuffix = QStringLiteral(".txt");

// Oldest first, by the time in their names.
QStringList sessionsIn(const QString& folder) {
    return QDir(folder).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Name);
}

}  // namespace

QString sessionsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/turnip-trek/sessions");
}

QString newSessionFile(const QString& folder, const QDateTime& started, QString& error) {
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot make the folder ") + folder;
        return {};
    }
    // UTC, so that a change of the clocks never sorts a newer session
    // before an older one. A second session in the same millisecond gets a
    // number after a tilde, which sorts after the dot of the first.
    const QString stamp = started.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString name = QDir(folder).filePath(kPrefix + stamp + kSuffix);
    for (int again = 2; QFile::exists(name); ++again)
        name = QDir(folder).filePath(kPrefix + stamp + QLatin1Char('~') + QString::number(again) + kSuffix);
    return name;
}

void keepNewestSessions(const QString& folder, int keep) {
    const QStringList sessions = sessionsIn(folder);
    for (qsizetype i = 0; i + keep < sessions.size(); ++i) QFile::remove(QDir(folder).filePath(sessions[i]));
}

QString newestSession(const QString& folder) {
    const QStringList sessions = sessionsIn(folder);
    return sessions.isEmpty() ? QString() : QDir(folder).filePath(sessions.last());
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
    auto recorder = SessionRecorder::open(game, file.toStdString(), version, error);
    if (!recorder) {
        err << notKept << error << std::endl;
        return nullptr;
    }
    recorder->onFailed([&err, name = file.toStdString()](const std::string& reason) {
        err << "turnip-trek: the session kept in " << quote(name) << " stopped: " << reason
            << std::endl;
    });
    keepNewestSessions(folder);
    return recorder;
}

}  // namespace tt
