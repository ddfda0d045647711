#pragma once

// The player's own conveniences, kept between runs in
// ~/.config/turnip-trek/turnip-trek.conf: the sound, the zoom, fullscreen,
// where the play field stood, the View menu's choices and the keys bound to
// each action. The game's rules
// keep nothing here; the game speed, being one of them, is not remembered.
//
// The file is read once, when the game starts, and only when it is a
// regular file (or a link to one): a device, a FIFO, a folder or a link to
// nothing in its place means the defaults, and nothing is written there
// (reading a FIFO would wait for ever, and saving would put a file in the
// place of the player's link). Whatever in it cannot be
// used costs one line on `problems` and leaves the default in its place,
// and a file that cannot be written costs one line too; in all, a run says
// no more than one line about its preferences, and the game plays on.

#include <QPoint>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <ostream>

#include "desktop/keys/key_bindings.h"

namespace tt {

class Preferences {
public:
    explicit Preferences(std::ostream& problems);

    bool soundOn() const { return soundOn_; }
    void setSoundOn(bool on);
    // The zoom of the windows; nothing when none was remembered.
    std::optional<int> zoom() const { return zoom_; }
    void setZoom(int zoom);
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    // The corner of the play field's frame, where the platform lets a
    // program place its windows.
    std::optional<QPoint> playFieldCorner() const { return playFieldCorner_; }
    void setPlayFieldCorner(QPoint corner);
    bool pauseInBackground() const { return pauseInBackground_; }
    void setPauseInBackground(bool on);
    // Whether the sessions played are kept (the View menu's choice).
    bool keepSessions() const { return keepSessions_; }
    void setKeepSessions(bool on);
    // The keys bound to each action; an action whose keys cannot be read
    // keeps its Classic keys.
    const KeyBindings& keyBindings() const { return keyBindings_; }
    void setKeyBindings(const KeyBindings& bindings);

    // The Play Together dialog's last choices, each a line of text by its
    // field's name (name, mode, address, room); empty when none was kept.
    QString playTogether(const QString& field) const;
    void setPlayTogether(const QString& field, const QString& value);

    QString fileName() const { return file_; }

private:
    // A preference's text in the file, or nothing when the file has none
    // or cannot be read.
    std::optional<QString> stored(const QString& key) const;
    // A switch written as `on` or `off`, `true` or `false`.
    std::optional<bool> storedSwitch(const QString& key, const QString& on, const QString& off);
    // Noted when the text is there but is no value of the preference.
    void unusable(const QString& key);
    // Written to the file at once.
    void store(const QString& key, const QVariant& value);
    void flush();
    void readKeyBindings();
    // One line about the preferences, the first time only.
    void tell(const std::string& line);

    std::string shownName() const;

    std::ostream& problems_;
    QString file_;
    // None when the file must not be touched.
    std::unique_ptr<QSettings> settings_;
    bool readable_ = true;
    bool told_ = false;

    bool soundOn_ = true;
    std::optional<int> zoom_;
    bool fullScreen_ = false;
    std::optional<QPoint> playFieldCorner_;
    bool pauseInBackground_ = true;
    bool keepSessions_ = true;
    KeyBindings keyBindings_ = presetBindings(KeyPreset::Classic);
};

}  // namespace tt
