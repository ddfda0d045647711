/*
 * Keeps the player's sound choice as the text "on" or "off" under the "sound" key of the game's
 * native user settings. Reading falls back to sound on when the store reports an error; writing
 * syncs at once and reports a failure as one line.
 */
#include "desktop/sound/sound_choice.h"

#include <QSettings>

namespace tt {
namespace {

const QString kKey = QStringLiteral("sound");

// The game's preferences are kept under the game's own name, whatever the
// application calls itself.
const QString kOwner = QStringLiteral("turnip-trek");

}  // namespace

bool rememberedSoundOn(std::ostream& problems) {
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOwner, kOwner);
    // A missing key reads as "on", so a first run has sound.
    const QString value = settings.value(kKey, QStringLiteral("on")).toString();
    if (settings.status() != QSettings::NoError) {
        problems << "turnip-trek: cannot read the preferences " << settings.fileName().toStdString()
                 << "; the sound is on" << std::endl;
        return true;
    }
    // Any stored text but "off" counts as on.
    return value != QStringLiteral("off");
}

void rememberSoundOn(bool on, std::ostream& problems) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOwner, kOwner);
    settings.setValue(kKey, on ? QStringLiteral("on") : QStringLiteral("off"));
    // Syncing first makes status() show a failed write now.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        problems << "turnip-trek: cannot remember the sound choice in "
                 << settings.fileName().toStdString() << std::endl;
}

}  // namespace tt
