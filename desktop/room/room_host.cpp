/*
 * Runs a room relay inside the game, listening on every address, and works out what address to
 * tell a friend. start tries the fixed port first and then any free one; address pairs
 * localNetworkAddress with the port that was bound.
 */
#include "desktop/room/room_host.h"

#include <QNetworkInterface>

#include "server/relay/room_server.h"

namespace tt {

RoomHost::RoomHost() = default;
RoomHost::~RoomHost() = default;

bool RoomHost::start() {
    server_ = std::make_unique<server::RoomServer>(rooms::ServerLimits{}, server::PageFiles(QString()));
    port_ = server_->start(QHostAddress::Any, kHostPort);
    // Port 0 asks the system for any free port; a returned 0 is taken as failure.
    if (port_ == 0) port_ = server_->start(QHostAddress::Any, 0);
    // A host that cannot listen keeps no server, and port() stays 0.
    if (port_ == 0) server_.reset();
    return port_ != 0;
}

QString RoomHost::address() const {
    return QStringLiteral("%1:%2").arg(localNetworkAddress().toString()).arg(port_);
}

QHostAddress localNetworkAddress() {
    for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
        const auto flags = face.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry& entry : face.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) return entry.ip();
    }
    return QHostAddress(QHostAddress::LocalHost);
}

}  // namespace tt
