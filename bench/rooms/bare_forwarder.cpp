// The yardstick for the room server: the same WebSocket library with no
// rules at all. It pairs connections in the order they come and hands each
// text frame to the other of the pair as it is.

#include <QCoreApplication>
#include <QWebSocket>
#include <QWebSocketServer>

#include <cstdio>
#include <memory>
#include <unordered_map>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QWebSocketServer server(QStringLiteral("bare"), QWebSocketServer::NonSecureMode);
    if (!server.listen(QHostAddress::LocalHost, 0)) return 1;
    std::printf("listening on http://127.0.0.1:%u/\n", server.serverPort());
    std::fflush(stdout);
    std::unordered_map<QWebSocket*, QWebSocket*> partner;
    QWebSocket* waiting = nullptr;
    QObject::connect(&server, &QWebSocketServer::newConnection, [&] {
        while (QWebSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QWebSocket::textMessageReceived, [&, socket](const QString& text) {
                const auto found = partner.find(socket);
                if (found != partner.end()) found->second->sendTextMessage(text);
            });
            QObject::connect(socket, &QWebSocket::disconnected, [&, socket] {
                if (waiting == socket) waiting = nullptr;
                const auto found = partner.find(socket);
                if (found != partner.end()) {
                    partner.erase(found->second);
                    partner.erase(found);
                }
                socket->deleteLater();
            });
            if (waiting) {
                partner[waiting] = socket;
                partner[socket] = waiting;
                waiting = nullptr;
            } else {
                waiting = socket;
            }
        }
    });
    return QCoreApplication::exec();
}
