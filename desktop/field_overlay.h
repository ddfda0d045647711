#pragma once

// What the windows draw over the play field for the player alone, never as
// part of the scene: "Paused", the keys panel and a short note (where a
// screenshot went). No rule sees it and no screenshot of the scene holds it.

#include <QString>

#include <vector>

#include "desktop/key_help.h"

class QPainter;
class QRect;

namespace tt {

struct FieldOverlay {
    bool paused = false;
    // Paused until the player's first key on a new field: a strip says any
    // key starts.
    bool waiting = false;
    bool keysPanel = false;
    QString note;
    QString band;  // across the top: a replay and how far it has come
    // The keys panel's rows, as the keys are bound, and the key that resumes.
    std::vector<KeyHelp> keyRows;
    QString resumeKey = QStringLiteral("P");

    bool empty() const { return !paused && !keysPanel && note.isEmpty() && band.isEmpty(); }
    // A note as it is kept: one line across the field holds far fewer than
    // kLongestNote characters at any zoom, so a longer one is cut in the
    // middle, keeping its start and its end, before anything measures it.
    static constexpr qsizetype kLongestNote = 240;
    static QString noteThatFits(const QString& note);
    // Draws over `field`, given in the painter's device pixels, where one
    // game pixel is `scale` device pixels.
    void paint(QPainter& painter, const QRect& field, int scale) const;
};

}  // namespace tt
