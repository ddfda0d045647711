#pragma once

// A room hosted by the game itself: the same relay as turnip-trek-server,
// in this process, listening on every address of this computer so that a
// friend on the local network can join, with the rooms only (no page).

#include <QHostAddress>
#include <QString>

#include <memory>

namespace tt {

namespace server {
class RoomServer;
}

// The port a host tries first: the room server's own.
inline constexpr quint16 kHostPort = 8460;

class RoomHost {
public:
    RoomHost();
    ~RoomHost();

    // Listens on kHostPort, or on any free port when that is taken; false
    // when it cannot listen at all.
    bool start();
    quint16 port() const { return port_; }
    // What to tell a friend: this computer's address on the local network
    // and the port, or the loopback address when it has no other.
    QString address() const;

private:
    std::unique_ptr<server::RoomServer> server_;
    quint16 port_ = 0;
};

// This computer's first IPv4 address on a network that is up, other than
// the loopback one.
QHostAddress localNetworkAddress();

}  // namespace tt
