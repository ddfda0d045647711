#pragma once

// The player's own conveniences, kept between runs in
// ~/.config/turnip-trek/turnip-trek.conf: the sound, the zoom, fullscreen,
// where the play field stood and the View menu's choices. The game's rules
// keep nothing here; the game speed, being one of them, is not remembered.
//
// The file is read once, when the game starts. Whatever in it cannot be
// used costs one line on `problems` and leaves the default in its place,
// and a file that cannot be written costs one line too; in all, a run says
// no more than one line about its preferences, and the game plays on.

#include <QPoint>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>
#include <ostream>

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

    QString fileName() const { return settings_.fileName(); }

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
    // One line about the preferences, the first time only.
    void tell(const std::string& line);

    std::ostream& problems_;
    QSettings settings_;
    bool readable_ = true;
    bool told_ = false;

    bool soundOn_ = true;
    std::optional<int> zoom_;
    bool fullScreen_ = false;
    std::optional<QPoint> playFieldCorner_;
    bool pauseInBackground_ = true;
};

}  // namespace tt
