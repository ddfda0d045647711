#pragma once

// The headless driver in a room: the room's frames carried over a WebSocket
// between the script's lines, applied as the game's input, and the hero's
// presence sent back; `await` waits for the room in real time.

#include <QElapsedTimer>
#include <QUrl>
#include <QWebSocket>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "online/room_client.h"
#include "script/driver.h"

namespace tt {

// How long `await` and the first join wait for the room.
inline constexpr int kRoomWaitMs = 10'000;

class OnlineRoom {
public:
    // Several servers sharing their rooms: the first that answers is joined,
    // and a lost connection tries the next.
    OnlineRoom(std::vector<QUrl> servers, online::RoomClient client, std::ostream& err);
    // Joins before the script's first line: empty, or why it could not.
    std::string join(Driver& driver);
    Driver::Room hooks();
    // After the script: the seat given up.
    void leave();

private:
    void takeIn(Driver& driver);
    void sendPresence(Driver& driver);
    void reconnectWhenDue();
    std::string await(Driver& driver, std::string_view targets);
    void wait(int ms);
    online::Millis now() const { return clock_.elapsed(); }

    std::string tryServer(Driver& driver, const QUrl& server);
    const QUrl& server() const { return servers_[current_ % servers_.size()]; }

    std::vector<QUrl> servers_;
    std::size_t current_ = 0;
    online::RoomClient client_;
    std::ostream& err_;
    QWebSocket socket_;
    QElapsedTimer clock_;
    std::deque<std::string> frames_;
    std::string lostWhy_;
    bool connected_ = false;
    bool lost_ = false;   // the socket went, not yet taken in
    bool alone_ = false;  // playing on alone until the room is back
    int failedTries_ = 0;
    online::Millis retryAt_ = 0;
};

}  // namespace tt
