#include "desktop/files/preferences.h"

#include <sys/stat.h>

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include "desktop/paint/zoom_fit.h"
#include "script/path_quote.h"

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
const QString kKeepSessions = QStringLiteral("keep-sessions");
// Each action's keys under its name: "keys/jump=52:90:0 0:0:0", the main
// key and the alternate.
const QString kKeys = QStringLiteral("keys/");

const QString kOn = QStringLiteral("on");
const QString kOff = QStringLiteral("off");

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<QPoint> point(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2) return std::nullopt;
    const auto x = wholeNumber(parts[0]);
    const auto y = wholeNumber(parts[1]);
    if (!x || !y) return std::nullopt;
    return QPoint(*x, *y);
}

// Why the file at `path` may be neither read nor written, or an empty
// string: a regular file, a link to one, or nothing at all is fine.
std::string placeProblem(const std::string& path) {
    struct stat found {};
    if (::stat(path.c_str(), &found) == 0) return S_ISREG(found.st_mode) ? std::string{} : "not a regular file";
    // No file, or no folder it could be in: nothing to read, and writing it
    // will say whether it can be.
    if (errno != ENOENT && errno != ENOTDIR) return std::strerror(errno);
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0) return "a link to nothing";
    return {};
}

}  // namespace

Preferences::Preferences(std::ostream& problems)
    : problems_(problems),
      file_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kOwner +
            QLatin1Char('/') + kOwner + QStringLiteral(".conf")) {
    if (const std::string wrong = placeProblem(QFile::encodeName(file_).toStdString()); !wrong.empty()) {
        readable_ = false;
        tell("cannot use the preferences " + shownName() + ": " + wrong + "; using the defaults and keeping nothing");
        return;
    }
    settings_ = std::make_unique<QSettings>(file_, QSettings::IniFormat);
    if (settings_->status() != QSettings::NoError) {
        readable_ = false;
        tell("cannot read the preferences " + shownName() + "; using the defaults");
        return;
    }
    soundOn_ = storedSwitch(kSound, kOn, kOff).value_or(true);
    fullScreen_ = storedSwitch(kFullScreen, kOn, kOff).value_or(false);
    pauseInBackground_ = storedSwitch(kPauseInBackground, kOn, kOff).value_or(true);
    if (const auto text = stored(kZoom)) {
        const auto zoom = wholeNumber(*text);
        if (zoom && *zoom >= kLowestZoom && *zoom <= kHighestZoom)
            zoom_ = zoom;
        else
            unusable(kZoom);
    }
    if (const auto text = stored(kPlayFieldCorner)) {
        playFieldCorner_ = point(*text);
        if (!playFieldCorner_) unusable(kPlayFieldCorner);
    }
    keepSessions_ = storedSwitch(kKeepSessions, kOn, kOff).value_or(true);
    readKeyBindings();
}

std::string Preferences::shownName() const { return quotePath(QFile::encodeName(file_).toStdString()); }

// The keys are bound one action after another, so that a key some other
// action also claims (a hand-edited file) is held once, by the later one.
void Preferences::readKeyBindings() {
    for (const KeyActionRow& action : kKeyActions) {
        const QString key = kKeys + QString::fromUtf8(action.name.data(), static_cast<qsizetype>(action.name.size()));
        const auto text = stored(key);
        if (!text) continue;
        const QStringList words = text->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::array<std::optional<BoundKey>, KeyBindings::kSlots> keys;
        for (int slot = 0; slot < KeyBindings::kSlots && slot < words.size(); ++slot)
            keys[static_cast<std::size_t>(slot)] = keyFromText(words[slot].toStdString());
        // A hand-edited file may not give an action a key the windows keep
        // for themselves, as the Controls window may not.
        const auto reserved = [](const std::optional<BoundKey>& bound) { return bound && isReservedKey(*bound); };
        if (words.size() != KeyBindings::kSlots || !keys[0] || !keys[1] || reserved(keys[0]) || reserved(keys[1])) {
            unusable(key);
            continue;
        }
        for (int slot = 0; slot < KeyBindings::kSlots; ++slot)
            keyBindings_.bind(action.action, slot, *keys[static_cast<std::size_t>(slot)]);
    }
}

std::optional<QString> Preferences::stored(const QString& key) const {
    if (!readable_ || !settings_->contains(key)) return std::nullopt;
    return settings_->value(key).toString();
}

std::optional<bool> Preferences::storedSwitch(const QString& key, const QString& on,
                                              const QString& off) {
    const auto text = stored(key);
    if (!text) return std::nullopt;
    if (*text == on || *text == QStringLiteral("true")) return true;
    if (*text == off || *text == QStringLiteral("false")) return false;
    unusable(key);
    return std::nullopt;
}

void Preferences::unusable(const QString& key) {
    tell("the preferences " + shownName() + " hold no " + key.toStdString() +
         " the game can use; using the default");
}

void Preferences::store(const QString& key, const QVariant& value) {
    if (!settings_) return;
    settings_->setValue(key, value);
    flush();
}

void Preferences::flush() {
    if (!settings_) return;
    settings_->sync();
    if (settings_->status() != QSettings::NoError) tell("cannot keep the preferences in " + shownName());
}

void Preferences::tell(const std::string& line) {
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
    store(kPlayFieldCorner, QStringLiteral("%1 %2").arg(corner.x()).arg(corner.y()));
}

void Preferences::setPauseInBackground(bool on) {
    pauseInBackground_ = on;
    store(kPauseInBackground, on ? kOn : kOff);
}

void Preferences::setKeepSessions(bool on) {
    keepSessions_ = on;
    store(kKeepSessions, on ? kOn : kOff);
}

// The text is the player's own and goes back into the dialog as it was:
// nothing in it is read as anything but text.
QString Preferences::playTogether(const QString& field) const {
    return stored(QStringLiteral("play-together/") + field).value_or(QString());
}

void Preferences::setPlayTogether(const QString& field, const QString& value) {
    store(QStringLiteral("play-together/") + field, value);
}

void Preferences::setKeyBindings(const KeyBindings& bindings) {
    keyBindings_ = bindings;
    if (!settings_) return;
    for (const KeyActionRow& action : kKeyActions) {
        const QString key = kKeys + QString::fromUtf8(action.name.data(), static_cast<qsizetype>(action.name.size()));
        settings_->setValue(key, QString::fromStdString(keyText(bindings.key(action.action, 0)) + ' ' +
                                                       keyText(bindings.key(action.action, 1))));
    }
    flush();
}

}  // namespace tt
