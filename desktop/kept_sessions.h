#pragma once

// The last sessions played in the windows, each recorded without asking into
// the user's data folder (~/.local/share/turnip-trek/sessions/), so that a
// session the player did not think to record can still be watched again.
// The newest ten are kept and older ones removed. A session is a regular
// file of the folder named like one: a link, a FIFO or a folder bearing such
// a name is neither replayed nor removed. Sessions go by their own time (when
// they were last written), not by their names, which anyone could choose.

#include <QDateTime>
#include <QString>

#include <memory>
#include <ostream>
#include <string_view>

#include "desktop/session_recorder.h"

namespace tt {

inline constexpr int kKeptSessions = 10;

// The folder the sessions are kept in (it may not exist yet).
QString sessionsFolder();

// A new file for a session started at `started`, in `folder`, made if
// need be; an empty name, with `error` set, when the folder cannot be made.
QString newSessionFile(const QString& folder, const QDateTime& started, QString& error);

// Removes the oldest sessions of the folder until `keep` are left, never
// `current`, the one just started. A session that cannot be removed costs
// one line on `err`.
void keepNewestSessions(const QString& folder, const QString& current, std::ostream& err,
                        int keep = kKeptSessions);

// The newest session of the folder, or an empty string when it holds none.
QString newestSession(const QString& folder);

// Starts recording the session into `folder` and removes the oldest beyond
// the ten kept. Where the folder or the disk will not take it, one line on
// `err` says so and the game plays on unrecorded (nullptr).
std::unique_ptr<SessionRecorder> keepSession(const Game& game, const QString& folder,
                                             std::string_view version, std::ostream& err);

// Ends the session being kept and removes its file (the player no longer
// wants it kept); a file that will not go costs one line on `err`.
void dropSession(SessionRecorder& kept, std::ostream& err);

}  // namespace tt
