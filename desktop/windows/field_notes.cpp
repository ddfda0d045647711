/*
 * Holds the overlay state drawn over the play field: a timed note, a band, the pause band, the
 * waiting flag and the keys panel with its rows. Each setter updates overlay_ and asks the play
 * window's client area to repaint; the play field reads the overlay itself when it paints.
 */
#include "desktop/windows/field_notes.h"

#include "desktop/keys/key_bindings.h"
#include "desktop/keys/key_help.h"
#include "desktop/keys/key_labels.h"
#include "desktop/windows/form_windows.h"

namespace tt {

FieldNotes::FieldNotes(const FormWindows& windows) : windows_(windows) {
    // A single-shot timer, so the note clears once. Starting it again for a new note restarts the
    // countdown.
    noteTimer_.setSingleShot(true);
    QObject::connect(&noteTimer_, &QTimer::timeout, [this] {
        overlay_.note.clear();
        changed();
    });
}

void FieldNotes::showNote(const QString& note, int seconds) {
    overlay_.note = FieldOverlay::noteThatFits(note);
    changed();
    noteTimer_.start(seconds * 1000);
}

void FieldNotes::setBand(const QString& band) {
    // An unchanged value causes no repaint; the same early return is used by the other setters.
    if (band == overlay_.band) return;
    overlay_.band = band;
    changed();
}

void FieldNotes::toggleKeysPanel() { setKeysPanel(!overlay_.keysPanel); }

void FieldNotes::setKeysPanel(bool shown) {
    if (shown == overlay_.keysPanel) return;
    overlay_.keysPanel = shown;
    changed();
}

void FieldNotes::setPaused(bool paused) {
    if (paused == overlay_.paused) return;
    overlay_.paused = paused;
    changed();
}

void FieldNotes::setWaiting(bool waiting) {
    if (waiting == overlay_.waiting) return;
    overlay_.waiting = waiting;
    changed();
}

void FieldNotes::describeKeys(const KeyBindings& bindings) {
    // Game keys come first and window keys follow, in that order in the panel.
    overlay_.keyRows = gameKeyHelp(bindings);
    const std::vector<KeyHelp> windowRows = windowKeyHelp(bindings);
    overlay_.keyRows.insert(overlay_.keyRows.end(), windowRows.begin(), windowRows.end());
    // The pause band names slot 0 of Pause as the resume key.
    overlay_.resumeKey = keyLabel(bindings.key(KeyAction::Pause, 0));
    changed();
}

void FieldNotes::changed() {
    // Without a play window there is nothing to repaint, but the overlay state is still kept.
    if (FormWindow* play = windows_.window(FormId::Play)) play->clientArea()->update();
}

}  // namespace tt
