#pragma once

// One port for everything: the page's files over HTTP and the rooms over a
// WebSocket at /rooms. The rules are the relay's; this only carries bytes
// between the sockets and the relay, and real time to its clock.

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebSocket>

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "rooms/relay.h"
#include "server/relay/page_files.h"
#include "server/relay/page_listener.h"

namespace tt::server {

class RoomServer : public QAbstractHttpServer {
public:
    // With an exchange, the relay shares its rooms through it (the exchange
    // outlives the server); without, its rooms are its own.
    RoomServer(const rooms::ServerLimits& limits, PageFiles page, rooms::RoomExchange* exchange = nullptr);
    ~RoomServer() override;

    // Carries out what the relay decided outside a socket's event: on a
    // reply or news from a shared store.
    void deliver() { carryOut(); }

    // The rooms' addresses of the other relays sharing rooms with this one,
    // served at /relays for the page to rejoin through when this one is lost.
    void setOtherRelays(std::vector<std::string> addresses) { otherRelays_ = std::move(addresses); }

    // The port it listens on, or 0 when it cannot.
    quint16 start(const QHostAddress& address, quint16 port);
    // Every connection closed with a reason; `done` once they are gone (or
    // after a short wait for those that do not answer).
    void shutDown(std::function<void()> done);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void acceptSockets();
    void watch(rooms::ConnectionId id, QWebSocket& socket);
    void carryOut();
    void forget(rooms::ConnectionId id);
    rooms::Millis now() const { return clock_.elapsed(); }

    std::unique_ptr<rooms::Relay> relay_;
    PageFiles page_;
    std::vector<std::string> otherRelays_;
    std::unordered_map<rooms::ConnectionId, std::unique_ptr<QWebSocket>> sockets_;
    std::unordered_set<quint16> upgradedPorts_;
    rooms::ConnectionId lastId_ = 0;
    QElapsedTimer clock_;
    QTimer tick_;
    QTimer presenceTurn_;
    QTimer ping_;
    std::function<void()> whenEmpty_;
};

}  // namespace tt::server
