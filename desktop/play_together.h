#pragma once

// Playing together in the windows: a room joined from the command line or
// from File / Play Together…, hosted in this process when the player asks,
// its code and the other player's name in every window's title, and the
// dialog's choices remembered with the preferences.

#include <QString>

#include <memory>
#include <ostream>

#include "desktop/room_choice.h"
#include "desktop/room/play_together_dialog.h"

namespace tt {

class Game;
class Preferences;
class RoomHost;
class RoomLink;
class WindowSet;

class PlayTogether {
public:
    PlayTogether(Game& game, WindowSet& windows, Preferences& preferences, std::ostream& err);
    ~PlayTogether();

    void join(const RoomChoice& choice);
    // File / Play Together…: the dialog, then the room it names.
    void ask();
    void afterTicks();
    // The seat given up (before the game ends, or for another room).
    void leave();

private:
    void joinServers(const QString& servers, const QString& room, const QString& name);
    void host(const QString& name);
    void showInTitles();
    void remember(const PlayTogetherChoice& choice);
    PlayTogetherChoice lastChoice() const;

    Game& game_;
    WindowSet& windows_;
    Preferences& preferences_;
    std::ostream& err_;
    std::unique_ptr<RoomHost> host_;
    std::unique_ptr<RoomLink> link_;
    bool toldHosting_ = false;
};

}  // namespace tt
