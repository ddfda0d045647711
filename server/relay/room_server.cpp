/*
 * Serves the page's files and the rooms' WebSocket on one listener, and turns Qt events into calls
 * on a `rooms::Relay`. After every socket event, each one-second tick and each presence turn,
 * `carryOut` performs what the relay queued: it sends to or closes sockets by connection id,
 * writes log lines, and re-arms the presence timer. Sockets are kept by id in `sockets_`, and
 * their peer ports in `upgradedPorts_`, so that the listener spares them from its plain-HTTP
 * timeout. Shutting down closes the listeners, lets the relay act, and waits up to a second for
 * the sockets to go.
 */
#include "server/relay/room_server.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <cstdio>
#include <utility>

namespace tt::server {
namespace {

using rooms::ConnectionId;

// The relay's own limit is far smaller: this only keeps a client from making
// the socket layer hold megabytes before the relay sees them.
constexpr qint64 kSocketMessageCap = 64 * 1024;
constexpr int kTickMs = 1'000;
constexpr int kPingMs = 10'000;
// How long `shutDown` waits for sockets to close before it calls `done` regardless.
constexpr int kShutDownWaitMs = 1'000;

void log(const std::string& line) {
    std::fprintf(stderr, "turnip-trek-server: %s\n", line.c_str());
}

// Maps the relay's close reasons to WebSocket codes; any reason not listed here counts as a policy
// violation.
QWebSocketProtocol::CloseCode closeCodeFor(const std::string& reason) {
    if (reason == "bye") return QWebSocketProtocol::CloseCodeNormal;
    if (reason == "shutting down") return QWebSocketProtocol::CloseCodeGoingAway;
    if (reason == "too big") return QWebSocketProtocol::CloseCodeTooMuchData;
    if (reason == "binary") return QWebSocketProtocol::CloseCodeDatatypeNotSupported;
    return QWebSocketProtocol::CloseCodePolicyViolated;
}

// A v4 peer reached over a dual-stack socket is shown in its plain v4 form rather than as a mapped
// v6 address.
std::string addressOf(const QWebSocket& socket) {
    QHostAddress address = socket.peerAddress();
    bool mapped = false;
    const QHostAddress v4(address.toIPv4Address(&mapped));
    return (mapped ? v4 : address).toString().toStdString();
}

}  // namespace

RoomServer::RoomServer(const rooms::ServerLimits& limits, PageFiles page, rooms::RoomExchange* exchange)
    : page_(std::move(page)) {
    auto random = [] { return QRandomGenerator::system()->generate64(); };
    // With an exchange, the relay shares its rooms with other relays; without one, it keeps them
    // to itself.
    relay_ = exchange ? std::make_unique<rooms::Relay>(limits, random, *exchange)
                      : std::make_unique<rooms::Relay>(limits, random);
    clock_.start();
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, [this] { acceptSockets(); });
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] {
        relay_->tick(now());
        carryOut();
    });
    // Single-shot and precise: `carryOut` arms it for the relay's next presence time, so no fixed
    // interval is needed.
    presenceTurn_.setSingleShot(true);
    presenceTurn_.setTimerType(Qt::PreciseTimer);
    connect(&presenceTurn_, &QTimer::timeout, this, [this] {
        relay_->flushPresence(now());
        carryOut();
    });
    ping_.setInterval(kPingMs);
    connect(&ping_, &QTimer::timeout, this, [this] {
        for (auto& entry : sockets_) entry.second->ping();
    });
}

RoomServer::~RoomServer() {
    for (auto& entry : sockets_) entry.second->disconnect(this);
}

quint16 RoomServer::start(const QHostAddress& address, quint16 port) {
    auto listener = std::make_unique<PageListener>([this](quint16 peerPort) {
        return upgradedPorts_.contains(peerPort);
    });
    // Returns 0 when listening fails; the port returned is the one actually bound, which matters
    // when port 0 asked the system to choose.
    if (!listener->listen(address, port)) return 0;
    bind(listener.get());
    const quint16 bound = listener->serverPort();
    // Ownership passes to this server only once `bind` has succeeded; the timers start only for a
    // server that is listening.
    listener.release()->setParent(this);
    tick_.start();
    ping_.start();
    return bound;
}

bool RoomServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    // A WebSocket is taken over by the socket layer when the request is
    // "handled" with no answer; only the rooms' path is.
    if (request.value("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return request.url().path() == QStringLiteral("/rooms");
    auto responder = makeResponder(request, socket);
    using Method = QHttpServerRequest::Method;
    // Anything but GET or HEAD gets 405 on every path.
    if (request.method() != Method::Get && request.method() != Method::Head) {
        responder.write(QHttpServerResponder::StatusCode::MethodNotAllowed);
        return true;
    }
    // The rooms' address asked for as a page: the page learns from this
    // answer that its server holds rooms.
    if (request.url().path() == QStringLiteral("/rooms")) {
        const bool head = request.method() == Method::Head;
        responder.write(head ? QByteArray() : QByteArray("the rooms speak WebSocket\n"),
                        {{"Content-Type", "text/plain"}, {"Upgrade", "websocket"}, {"Connection", "Upgrade"}},
                        QHttpServerResponder::StatusCode::UpgradeRequired);
        return true;
    }
    if (request.url().path() == QStringLiteral("/relays")) {
        // Lists `otherRelays_` as `{"relays": [...]}`, uncached so that a page always sees the
        // current list.
        const std::string list = nlohmann::json{{"relays", otherRelays_}}.dump();
        responder.write(request.method() == Method::Head ? QByteArray() : QByteArray::fromStdString(list + "\n"),
                        {{"Content-Type", "application/json"}, {"Cache-Control", "no-cache"}});
        return true;
    }
    const auto file = page_.find(request.url().path());
    QFile content(file ? file->path : QString());
    // A path that leaves the folder, a missing file and a file that cannot be opened all get the
    // same 404.
    if (!file || !content.open(QIODevice::ReadOnly)) {
        responder.write(QByteArray("not found\n"), "text/plain", QHttpServerResponder::StatusCode::NotFound);
        return true;
    }
    // HEAD gets the same headers with an empty body; GET reads the whole file into memory.
    const QByteArray body = request.method() == Method::Head ? QByteArray() : content.readAll();
    responder.write(body, {{"Content-Type", file->mimeType},
                           {"X-Content-Type-Options", "nosniff"},
                           {"Cache-Control", "no-cache"}});
    return true;
}

// A request `handleRequest` declined, such as an upgrade on a path other than `/rooms`, is closed
// without an answer.
void RoomServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    socket->disconnectFromHost();
}

void RoomServer::acceptSockets() {
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        if (!socket) continue;
        // A socket for any other path is closed with a reason and never gets an id or reaches the
        // relay.
        if (socket->requestUrl().path() != QStringLiteral("/rooms")) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("no rooms here"));
            socket.release()->deleteLater();
            continue;
        }
        const ConnectionId id = ++lastId_;
        socket->setMaxAllowedIncomingFrameSize(kSocketMessageCap);
        socket->setMaxAllowedIncomingMessageSize(kSocketMessageCap);
        watch(id, *socket);
        const std::string address = addressOf(*socket);
        // Recording the peer port keeps `PageListener` from aborting this connection when its
        // plain-HTTP timer fires.
        upgradedPorts_.insert(socket->peerPort());
        sockets_.emplace(id, std::move(socket));
        // The socket is stored before the relay hears of it, so whatever the relay queues on
        // opening finds its socket in `carryOut`.
        relay_->open(id, address, now());
        carryOut();
    }
}

void RoomServer::watch(ConnectionId id, QWebSocket& socket) {
    connect(&socket, &QWebSocket::textMessageReceived, this, [this, id](const QString& text) {
        relay_->text(id, text.toStdString(), now());
        carryOut();
    });
    connect(&socket, &QWebSocket::binaryMessageReceived, this, [this, id] {
        relay_->binary(id, now());
        carryOut();
    });
    // A pong only tells the relay the client is alive; nothing is carried out after it.
    connect(&socket, &QWebSocket::pong, this, [this, id] { relay_->alive(id, now()); });
    connect(&socket, &QWebSocket::bytesWritten, this, [this, id](qint64 bytes) {
        relay_->written(id, static_cast<std::size_t>(bytes));
        carryOut();
    });
    // The relay hears of the close before the socket is forgotten, and `carryOut` then delivers
    // whatever it queued for the others.
    connect(&socket, &QWebSocket::disconnected, this, [this, id] {
        relay_->closed(id, now());
        forget(id);
        carryOut();
    });
}

void RoomServer::carryOut() {
    for (rooms::Action& action : relay_->takeActions()) {
        if (const auto* send = std::get_if<rooms::Send>(&action)) {
            const auto found = sockets_.find(send->to);
            // Actions for an id that is no longer in `sockets_` are dropped.
            if (found != sockets_.end()) found->second->sendTextMessage(QString::fromStdString(send->text));
        } else if (const auto* close = std::get_if<rooms::Close>(&action)) {
            const auto found = sockets_.find(close->who);
            if (found != sockets_.end())
                found->second->close(closeCodeFor(close->reason), QString::fromStdString(close->reason));
        }
    }
    for (const std::string& line : relay_->takeLog()) log(line);
    if (const auto due = relay_->presenceDue()) {
        // A due time already past gives a wait of 0; the timer is restarted only if it would
        // otherwise fire later, for example a timer with 800 ms left and a presence due in 300 ms
        // is reset to 300, while one due in 900 ms leaves it alone.
        const int wait = static_cast<int>(std::max<rooms::Millis>(0, *due - now()));
        if (!presenceTurn_.isActive() || presenceTurn_.remainingTime() > wait) presenceTurn_.start(wait);
    }
}

void RoomServer::forget(ConnectionId id) {
    const auto found = sockets_.find(id);
    if (found == sockets_.end()) return;
    // Cut off from this server before the deferred delete, so the socket's last signals never
    // reach a relay that has already forgotten the id.
    found->second->disconnect(this);
    upgradedPorts_.erase(found->second->peerPort());
    found->second.release()->deleteLater();
    sockets_.erase(found);
    // During shutdown the last socket to go calls `done`; `std::exchange` clears the slot first,
    // so it runs only once.
    if (sockets_.empty() && whenEmpty_) std::exchange(whenEmpty_, {})();
}

void RoomServer::shutDown(std::function<void()> done) {
    for (QTcpServer* listener : servers()) listener->close();
    relay_->shutDown();
    carryOut();
    // `done` runs once: at once when no socket is open, otherwise when the last socket goes or
    // after the wait, whichever comes first.
    if (sockets_.empty()) return done();
    whenEmpty_ = done;
    QTimer::singleShot(kShutDownWaitMs, this, [this] {
        if (whenEmpty_) std::exchange(whenEmpty_, {})();
    });
}

}  // namespace tt::server
