/*
 * Gives a bound key a name for the player. Each press records what its scan code produced.
 * keyLabel then takes a fixed place name first, then that record, then the Qt key stored when the
 * key was bound, and puts the held Ctrl, Alt and Meta in front.
 */
#include "desktop/key_labels.h"

#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>

namespace tt {
namespace {

// Shared by every call for the program's life; a later press at the same scan code replaces the
// earlier key.
QHash<std::uint32_t, int>& learnedKeys() {
    static QHash<std::uint32_t, int> keys;
    return keys;
}

// Keys that come twice on a keyboard are told apart by their place.
QString placeName(std::uint32_t scanCode) {
    switch (scanCode) {
    case 105: return QStringLiteral("Right Ctrl");
    case 62: return QStringLiteral("Right Shift");
    case 37: return QStringLiteral("Left Ctrl");
    case 50: return QStringLiteral("Left Shift");
    case 86: return QStringLiteral("Keypad +");
    case 82: return QStringLiteral("Keypad -");
    case 90: return QStringLiteral("Keypad 0");
    default: return {};
    }
}

}  // namespace

void learnKeyLabel(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0 && event.key() != 0 && event.key() != Qt::Key_unknown)
        learnedKeys().insert(event.nativeScanCode(), event.key());
}

QString keyLabel(const BoundKey& key) {
    if (key.empty()) return {};
    QString name = placeName(key.scanCode);
    if (name.isEmpty()) {
        // Scan code 0 never enters the record, so such a key falls back to its stored Qt key.
        const int typed = learnedKeys().value(key.scanCode, key.qtKey);
        name = QKeySequence(typed).toString(QKeySequence::NativeText);
    }
    QString held;
    // Always in the order Ctrl, Alt, Meta; Shift is never shown.
    if (key.modifiers & Qt::ControlModifier) held += QStringLiteral("Ctrl+");
    if (key.modifiers & Qt::AltModifier) held += QStringLiteral("Alt+");
    if (key.modifiers & Qt::MetaModifier) held += QStringLiteral("Meta+");
    return held + name;
}

}  // namespace tt
