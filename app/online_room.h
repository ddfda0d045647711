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

#include "online/room_client.h"
#include "script/driver.h"

namespace tt {

// How long `await` and the first join wait for the room.
inline constexpr int kRoomWaitMs = 10'000;

class OnlineRoom {
public:
    OnlineRoom(QUrl url, online::RoomClient client, std::ostream& err);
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

    QUrl url_;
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
