/*
 * Keeps the player's settings in a native QSettings store named after the game, reading every
 * value once in the constructor and checking it before use. Each setter updates the kept value and
 * writes it out at once. Every complaint goes through tell(), so one Preferences object prints at
 * most one line however many values are bad or fail to write. When the store cannot be read at
 * all, stored() answers nothing for every key and all values stay at their defaults.
 */
#include "desktop/preferences.h"

#include "desktop/zoom_fit.h"

namespace tt {
namespace {

// The game's preferences are kept under the game's own name, whatever the
// application calls itself.
const QString kOwner = QStringLiteral("turnip-trek");

const QString kSound = QStringLiteral("sound");
const QString kZoom = QStringLiteral("zoom");
const QString kFullScreen = QStringLiteral("fullscreen");
const QString kPlayFieldCorner = QStringLiteral("play-field-corner");
const QString kPauseInBackground = QStringLiteral("pause-in-background");

const QString kOn = QStringLiteral("on");
const QString kOff = QStringLiteral("off");

// Spaces around the number are allowed: " 3 " gives 3, while "3x" or "" gives nothing.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// "120 40" gives (120, 40); "120", "a 40" or "1 2 3" give nothing.
std::optional<QPoint> point(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2) return std::nullopt;
    const auto x = wholeNumber(parts[0]);
    const auto y = wholeNumber(parts[1]);
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}

}  // namespace

Preferences::Preferences(std::ostream& problems)
    : problems_(problems),
      settings_(QSettings::NativeFormat, QSettings::UserScope, kOwner, kOwner) {
    // readable_ being false makes stored() answer nothing, so later reads fall back to the
    // defaults.
    if (settings_.status() != QSettings::NoError) {
        readable_ = false;
        tell("cannot read the preferences " + fileName().toStdString() + "; using the defaults");
        return;
    }
    // With nothing stored, the sound is on, fullscreen is off and the game pauses in the
    // background.
    soundOn_ = storedSwitch(kSound, kOn, kOff).value_or(true);
    fullScreen_ = storedSwitch(kFullScreen, kOn, kOff).value_or(false);
    pauseInBackground_ = storedSwitch(kPauseInBackground, kOn, kOff).value_or(true);
    if (const auto text = stored(kZoom)) {
        const auto zoom = wholeNumber(*text);
        // A zoom outside kLowestZoom to kHighestZoom is reported, and zoom() then answers nothing,
        // as if none were stored.
        if (zoom && *zoom >= kLowestZoom && *zoom <= kHighestZoom)
            zoom_ = zoom;
        else
            unusable(kZoom);
    }
    if (const auto text = stored(kPlayFieldCorner)) {
        // A corner that does not parse stays empty and is reported.
        playFieldCorner_ = point(*text);
        if (!playFieldCorner_) unusable(kPlayFieldCorner);
    }
}

std::optional<QString> Preferences::stored(const QString& key) const {
    if (!readable_ || !settings_.contains(key)) return std::nullopt;
    // The value is read as text, so a zoom written as a number reads back as "3" and is parsed
    // again.
    return settings_.value(key).toString();
}

std::optional<bool> Preferences::storedSwitch(const QString& key, const QString& on,
                                              const QString& off) {
    const auto text = stored(key);
    if (!text) return std::nullopt;
    // The words written by the setters and Qt's own true and false are both accepted.
    if (*text == on || *text == QStringLiteral("true")) return true;
    if (*text == off || *text == QStringLiteral("false")) return false;
    unusable(key);
    return std::nullopt;
}

void Preferences::unusable(const QString& key) {
    tell("the preferences " + fileName().toStdString() + " hold no " + key.toStdString() +
         " the game can use; using the default");
}

void Preferences::store(const QString& key, const QVariant& value) {
    settings_.setValue(key, value);
    // sync() writes now, so status() reflects this write, and a failure is reported straight away.
    settings_.sync();
    if (settings_.status() != QSettings::NoError)
        tell("cannot keep the preferences in " + fileName().toStdString());
}

void Preferences::tell(const std::string& line) {
    // After the first line every later complaint is dropped.
    if (told_) return;
    told_ = true;
    problems_ << "turnip-trek: " << line << std::endl;
}

void Preferences::setSoundOn(bool on) {
    soundOn_ = on;
    store(kSound, on ? kOn : kOff);
}

void Preferences::setZoom(int zoom) {
    zoom_ = zoom;
    store(kZoom, zoom);
}

void Preferences::setFullScreen(bool on) {
    fullScreen_ = on;
    store(kFullScreen, on ? kOn : kOff);
}

void Preferences::setPlayFieldCorner(QPoint corner) {
    playFieldCorner_ = corner;
    // Written as "x y", the form point() reads back.
    store(kPlayFieldCorner, QStringLiteral("%1 %2").arg(corner.x()).arg(corner.y()));
}

void Preferences::setPauseInBackground(bool on) {
    pauseInBackground_ = on;
    store(kPauseInBackground, on ? kOn : kOff);
}

}  // namespace tt
