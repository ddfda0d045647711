/*
 * Keeps one WebSocket to a room server for the headless driver. The Qt signal handlers only record
 * connection state and queue incoming text; the real work happens when the driver calls in through
 * join, the two hooks and leave. takeIn pumps Qt events, feeds each queued frame to the room
 * client, applies the lines it returns to the driver, and notes a loss. sendPresence sends chat
 * and presence, and reconnectWhenDue reopens the socket after a delay chosen from the count of
 * losses. Waits run a short nested event loop, so the socket keeps working while the driver is
 * blocked.
 */
#include "app/online_room.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "script/expectations.h"

namespace tt {

OnlineRoom::OnlineRoom(std::vector<QUrl> servers, online::RoomClient client, std::ostream& err)
    : servers_(std::move(servers)), client_(std::move(client)), err_(err) {
    clock_.start();
    // Runs on every connection, reconnections included, so the room client's hello goes out again
    // each time.
    QObject::connect(&socket_, &QWebSocket::connected, [this] {
        connected_ = true;
        socket_.sendTextMessage(QString::fromStdString(client_.hello()));
    });
    QObject::connect(&socket_, &QWebSocket::textMessageReceived,
                     [this](const QString& text) { frames_.push_back(text.toStdString()); });
    QObject::connect(&socket_, &QWebSocket::disconnected, [this] {
        connected_ = false;
        lost_ = true;
        lostWhy_ = socket_.closeReason().isEmpty() ? socket_.errorString().toStdString()
                                                   : socket_.closeReason().toStdString();
    });
}

std::string OnlineRoom::join(Driver& driver) {
    std::string problems;
    // current_ stays at the server that welcomed, so a later reconnection starts from the one
    // after it; each server's problem is joined to the others with semicolons.
    for (current_ = 0; current_ < servers_.size(); ++current_) {
        const std::string problem = tryServer(driver, server());
        if (problem.empty()) {
            driver.game().otherPlayer().inRoom = true;
            return {};
        }
        problems += (problems.empty() ? "" : "; ") + problem;
    }
    return "cannot join the room at " + problems;
}

// One server: empty once welcomed, or why not.
std::string OnlineRoom::tryServer(Driver& driver, const QUrl& url) {
    const std::string where = url.toString().toStdString() + ": ";
    lost_ = false;
    socket_.open(url);
    const online::Millis deadline = now() + kRoomWaitMs;
    while (!client_.welcomed() && now() < deadline) {
        wait(20);
        takeIn(driver);
        if (lost_) {
            lost_ = false;
            const std::string refusal = client_.refusal();
            return where + (refusal.empty() ? lostWhy_ : refusal);
        }
    }
    if (client_.welcomed()) return {};
    socket_.abort();
    return where + "no answer in 10 s";
}

Driver::Room OnlineRoom::hooks() {
    return {
        [this](Driver& driver, bool ranTicks) {
            takeIn(driver);
            if (ranTicks || !driver.game().otherPlayer().outbox.empty()) sendPresence(driver);
            reconnectWhenDue();
        },
        [this](Driver& driver, std::string_view targets) { return await(driver, targets); },
    };
}

// The frames that came since the last look, as the game's input at this tick.
void OnlineRoom::takeIn(Driver& driver) {
    QCoreApplication::processEvents();
    while (!frames_.empty()) {
        const std::string frame = std::move(frames_.front());
        frames_.pop_front();
        const int welcomes = client_.welcomes();
        for (const std::string& line : client_.receive(frame)) driver.apply(line);
        if (client_.welcomes() != welcomes) {
            alone_ = false;
            failedTries_ = 0;
        }
    }
    // The loss flag is cleared whether or not it is acted on here; a loss before any welcome goes
    // no further in this method.
    if (!std::exchange(lost_, false) || !client_.welcomed()) return;
    // Said once a loss, however many tries it takes to come back.
    if (!alone_) {
        alone_ = true;
        err_ << "turnip-trek: lost the room (" << lostWhy_ << "): playing on alone\n";
        for (const std::string& line : client_.lost(lostWhy_)) driver.apply(line);
    }
    // Each loss bumps failedTries_, and a fresh welcome resets it to zero, so the delay before
    // retryAt_ depends on the losses since the last welcome.
    retryAt_ = now() + online::retryDelay(failedTries_++);
}

void OnlineRoom::sendPresence(Driver& driver) {
    if (!connected_) return;
    // Lines sent with Send go first, in their order.
    for (const std::string& line : std::exchange(driver.game().otherPlayer().outbox, {}))
        socket_.sendTextMessage(QString::fromStdString(client_.chat(line)));
    if (const auto frame = client_.presence(driver.game(), now()))
        socket_.sendTextMessage(QString::fromStdString(*frame));
}

void OnlineRoom::reconnectWhenDue() {
    if (!alone_ || socket_.state() != QAbstractSocket::UnconnectedState || now() < retryAt_) return;
    ++current_;  // the next server shares the room; with one, the same again
    socket_.open(server());
}

std::string OnlineRoom::await(Driver& driver, std::string_view targets) {
    const online::Millis deadline = now() + kRoomWaitMs;
    std::string error;
    while (true) {
        takeIn(driver);
        sendPresence(driver);
        // The latest presence goes out first, once its turn has come.
        while (connected_ && client_.presenceWaiting(driver.game()) && now() < deadline) {
            sendPresence(driver);
            if (client_.presenceWaiting(driver.game())) wait(5);
        }
        const std::string differences = checkExpectations(driver.game(), targets, error);
        if (differences.empty()) return {};
        if (now() >= deadline) return "after 10 s: " + differences;
        reconnectWhenDue();
        wait(20);
    }
}

// A nested event loop rather than a sleep, so socket signals keep firing and the frame queue keeps
// filling while the caller waits.
void OnlineRoom::wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void OnlineRoom::leave() {
    if (!connected_) return;
    socket_.sendTextMessage(QString::fromStdString(client_.leave()));
    socket_.flush();
    // Gives the server up to one second to close the socket after the leave message, then drops
    // the socket regardless.
    const online::Millis deadline = now() + 1'000;
    while (connected_ && now() < deadline) wait(10);
    socket_.abort();
}

}  // namespace tt
