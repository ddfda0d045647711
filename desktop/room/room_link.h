#pragma once

// The windows in a room: the room's frames carried over a WebSocket, what
// they say handed to the game as input the moment it arrives (and so
// recorded like the player's own), and the hero's presence sent after each
// tick that changed it, at most 20 times a second. A lost connection plays
// on alone and rejoins the same room, through the next server if there are
// several, after 1, 2, 4 … 30 seconds.

#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "online/room_client.h"
#include "script/player_input.h"

namespace tt {

class RoomLink {
public:
    RoomLink(Game& game, PlayerInput& input, std::vector<QUrl> servers, online::RoomClient client,
             std::ostream& err);
    ~RoomLink();
    RoomLink(const RoomLink&) = delete;
    RoomLink& operator=(const RoomLink&) = delete;

    void open();
    // After the clock ran ticks: the lines sent with Send, then the presence.
    void afterTicks();
    // The seat given up, politely, before the game ends.
    void leave();

    const online::RoomClient& client() const { return client_; }
    // The text frames and their bytes each way, for measuring.
    struct Traffic {
        std::int64_t frames = 0;
        std::int64_t bytes = 0;  // the frames' text, framing not counted
    };
    Traffic sent() const { return sent_; }
    Traffic received() const { return received_; }
    bool connected() const { return connected_; }
    // Hears whenever the room, the other player or the connection changed.
    void onChanged(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void received(const QString& frame);
    void lost();
    void sendPresence();
    void send(const std::string& frame);
    void changed() {
        if (changed_) changed_();
    }
    online::Millis now() const { return clock_.elapsed(); }
    const QUrl& server() const { return servers_[current_ % servers_.size()]; }

    Game& game_;
    PlayerInput& input_;
    std::vector<QUrl> servers_;
    std::size_t current_ = 0;
    online::RoomClient client_;
    std::ostream& err_;
    QWebSocket socket_;
    QElapsedTimer clock_;
    QTimer presenceTurn_;
    QTimer retry_;
    QTimer beat_;  // Send's lines while no tick runs (the start screen)
    Traffic sent_;
    Traffic received_;
    int failedTries_ = 0;
    bool connected_ = false;
    bool alone_ = false;  // said once a loss, however many tries it takes
    bool leaving_ = false;
    std::function<void()> changed_;
};

}  // namespace tt
