#pragma once

// The listening socket. A connection that is still plain HTTP after a few
// seconds (half a request, or a page's keep-alive gone idle) is closed, so
// that a client cannot hold sockets open without ever becoming a player.

#include <QTcpServer>

#include <functional>

namespace tt::server {

class PageListener : public QTcpServer {
public:
    // `upgraded` says whether a connection, by its peer port, became a
    // WebSocket (which has time-outs of its own).
    explicit PageListener(std::function<bool(quint16 peerPort)> upgraded);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    std::function<bool(quint16)> upgraded_;
};

}  // namespace tt::server
