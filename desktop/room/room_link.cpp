/*
 * Keeps one WebSocket to a room server and turns its traffic into game input and outgoing frames.
 * Each received frame goes through RoomClient, whose lines go to PlayerInput. A new welcome resets
 * the retry count and sends presence at once. Chat lines and presence go out after ticks, on the
 * beat timer, or on a one-shot timer while a change waits. A loss is logged once and its lines are
 * fed to the game, then it retries with online::retryDelay, moving to the next server each time,
 * until leave stops it.
 */
#include "desktop/room/room_link.h"

namespace tt {

RoomLink::RoomLink(Game& game, PlayerInput& input, std::vector<QUrl> servers, online::RoomClient client,
                   std::ostream& err)
    : game_(game), input_(input), servers_(std::move(servers)), client_(std::move(client)), err_(err) {
    // Presence frames take their time from this clock, so it starts before any frame can arrive.
    clock_.start();
    // The one-shot precise timer sends a waiting presence once its spacing has passed.
    presenceTurn_.setSingleShot(true);
    presenceTurn_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&presenceTurn_, &QTimer::timeout, [this] { sendPresence(); });
    beat_.setInterval(static_cast<int>(online::kPresenceSpacingMs));
    QObject::connect(&beat_, &QTimer::timeout, [this] { sendPresence(); });
    retry_.setSingleShot(true);
    QObject::connect(&retry_, &QTimer::timeout, [this] {
        ++current_;  // the next server shares the room; with one, the same again
        socket_.open(server());
    });
    QObject::connect(&socket_, &QWebSocket::connected, [this] {
        connected_ = true;
        beat_.start();
        // hello is the first frame on every connection, reconnects included.
        send(client_.hello());
    });
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& frame) { received(frame); });
    QObject::connect(&socket_, &QWebSocket::disconnected, [this] { lost(); });
}

// Cutting every signal of the socket first keeps its close during destruction from calling lost()
// on a link that is being torn down.
RoomLink::~RoomLink() { socket_.disconnect(); }

void RoomLink::open() { socket_.open(server()); }

void RoomLink::send(const std::string& frame) {
    ++sent_.frames;
    sent_.bytes += static_cast<std::int64_t>(frame.size());
    socket_.sendTextMessage(QString::fromStdString(frame));
}

void RoomLink::received(const QString& frame) {
    ++received_.frames;
    received_.bytes += frame.toUtf8().size();
    // A change in the welcome count between before and after tells that this frame welcomed the
    // player, on a first join or on a rejoin.
    const int welcomes = client_.welcomes();
    for (const std::string& line : client_.receive(frame.toStdString())) input_.roomLine(line);
    if (client_.welcomes() != welcomes) {
        alone_ = false;
        failedTries_ = 0;
        sendPresence();
    }
    changed();
}

void RoomLink::lost() {
    connected_ = false;
    beat_.stop();
    // After leave(), a close is expected, so nothing is logged or retried.
    if (leaving_) return;
    const std::string why = socket_.closeReason().isEmpty() ? socket_.errorString().toStdString()
                                                            : socket_.closeReason().toStdString();
    // A room that refused the player will not take them a moment later.
    if (!client_.refusal().empty() && !client_.welcomed()) {
        err_ << "turnip-trek: the room refused: " << client_.refusal() << '\n';
        changed();
        return;
    }
    if (!alone_) {
        alone_ = true;
        // A server that never answered is no room lost, but it is tried
        // again all the same: it may be starting.
        if (client_.welcomed())
            err_ << "turnip-trek: lost the room (" << why << "): playing on alone\n";
        else
            err_ << "turnip-trek: cannot reach the room at " << server().toString().toStdString() << " (" << why
                 << "): playing alone, trying again\n";
        for (const std::string& line : client_.lost(why)) input_.roomLine(line);
    }
    // failedTries_ grows with each try and returns to 0 on a welcome, so the wait lengthens only
    // while the server stays away.
    retry_.start(static_cast<int>(online::retryDelay(failedTries_++)));
    changed();
}

void RoomLink::afterTicks() { sendPresence(); }

void RoomLink::sendPresence() {
    // Nothing goes out before the room welcomes the player; Send's lines wait in the outbox until
    // then.
    if (!connected_ || !client_.welcomed()) return;
    // Lines sent with Send go first, in their order.
    for (const std::string& line : std::exchange(game_.otherPlayer().outbox, {}))
        send(client_.chat(line));
    // An empty result means no presence frame is due now.
    if (const auto frame = client_.presence(game_, now())) send(*frame);
    // The latest goes out once its turn comes, even if no tick follows.
    if (client_.presenceWaiting(game_) && !presenceTurn_.isActive())
        presenceTurn_.start(static_cast<int>(online::kPresenceSpacingMs));
}

void RoomLink::leave() {
    leaving_ = true;
    retry_.stop();
    beat_.stop();
    presenceTurn_.stop();
    // With no open connection there is nobody to tell, and abort drops any attempt in progress.
    if (!connected_) {
        socket_.abort();
        return;
    }
    // The leave frame is flushed before close so that it goes out ahead of the closing handshake.
    send(client_.leave());
    socket_.flush();
    socket_.close();
}

}  // namespace tt
