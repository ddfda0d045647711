#include "server/relay/page_listener.h"

#include <QTcpSocket>
#include <QTimer>

namespace tt::server {
namespace {

constexpr int kPlainHttpMs = 10'000;

}  // namespace

PageListener::PageListener(std::function<bool(quint16)> upgraded) : upgraded_(std::move(upgraded)) {}

void PageListener::incomingConnection(qintptr descriptor) {
    // Owned by the listener until the HTTP server takes it, as Qt's own
    // listener does.
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        socket->deleteLater();
        return;
    }
    addPendingConnection(socket);
    QTimer::singleShot(kPlainHttpMs, socket, [this, socket] {
        if (!upgraded_(socket->peerPort())) socket->abort();
    });
}

}  // namespace tt::server
