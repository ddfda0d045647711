#pragma once

// What the windows draw over the play field for the player: a note for a
// few seconds, a band across its top, the pause band and the keys panel,
// which name the keys as they are bound.

#include <QString>
#include <QTimer>

#include "desktop/paint/field_overlay.h"

namespace tt {

class FormWindows;
class KeyBindings;

class FieldNotes {
public:
    explicit FieldNotes(const FormWindows& windows);

    const FieldOverlay& overlay() const { return overlay_; }
    // A line over the play field for a few seconds, or for `seconds`.
    void showNote(const QString& note, int seconds = 4);
    // A band across the top of the play field while `band` is not empty.
    void setBand(const QString& band);
    void toggleKeysPanel();
    void setKeysPanel(bool shown);
    // The pause band.
    void setPaused(bool paused);
    // The keys panel says the game waits for the player's first key.
    void setWaiting(bool waiting);
    // What the panel and the pause band tell follows the keys.
    void describeKeys(const KeyBindings& bindings);

private:
    void changed();

    const FormWindows& windows_;
    FieldOverlay overlay_;
    QTimer noteTimer_;
};

}  // namespace tt
