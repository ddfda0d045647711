// Load for a room server (or the bare forwarder): N clients in N/2 pairs,
// each sending a presence 20 times a second stamped with the time it left;
// the other of the pair notes how long it took. Prints one line of figures.
// With two addresses (relays sharing rooms), the first of each pair joins
// through the first and the second through the second: every room is split
// across the two.
//
// usage: room_load URL[,URL] CLIENTS SECONDS relay|bare

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "rooms/limits.h"
#include "rooms/messages.h"

namespace {

using namespace tt::rooms;

constexpr int kSendsPerSecond = 20;
constexpr int kStepMs = 5;
constexpr int kWarmUpMs = 2'000;

struct Load {
    std::vector<QUrl> urls;
    int clients = 0;
    int seconds = 0;
    bool relay = true;
    QElapsedTimer clock;
    std::vector<std::unique_ptr<QWebSocket>> sockets;
    std::vector<double> delaysMs;
    long long sent = 0;
    long long received = 0;
    bool measuring = false;
    int ready = 0;
    int step = 0;

    std::string frame(int client) const {
        const qint64 micros = clock.nsecsElapsed() / 1000;
        return encode(Presence{"EmberWalkRight", static_cast<double>(client % 3000), 1500, true,
                               std::to_string(micros)});
    }

    // The load is on one core: the stamp is read by hand, not by the JSON
    // reader, so that the generator is not what falls behind first.
    void arrived(const QString& text) {
        static const QString marker = QStringLiteral("\"say\":\"");
        const auto at = text.indexOf(marker);
        if (at < 0 || !measuring) return;
        const auto from = at + marker.size();
        const auto to = text.indexOf(u'"', from);
        bool number = false;
        const qint64 stamp = QStringView(text).mid(from, to - from).toLongLong(&number);
        if (!number) return;
        ++received;
        delaysMs.push_back((clock.nsecsElapsed() / 1000 - stamp) / 1000.0);
    }

    // Clients join two by two: the first makes the room, the second takes
    // its code (or, for the bare forwarder, simply comes second).
    void connectPair(int first) {
        if (first >= clients) return;
        QWebSocket& a = open(first);
        QObject::connect(&a, &QWebSocket::connected, [this, first, &a] {
            if (relay) a.sendTextMessage(QString::fromStdString(encode(Hello{kProtocolVersion, "A", {}, {}})));
            else secondOf(first, std::nullopt);
        });
        if (relay)
            QObject::connect(&a, &QWebSocket::textMessageReceived, [this, first](const QString& text) {
                const auto message = decodeServer(text.toStdString());
                if (message && std::holds_alternative<Welcome>(*message))
                    secondOf(first, std::get<Welcome>(*message).room);
            });
    }

    void secondOf(int first, std::optional<std::string> room) {
        QWebSocket& b = open(first + 1);
        QObject::connect(&b, &QWebSocket::connected, [this, first, room, &b] {
            if (room) b.sendTextMessage(QString::fromStdString(encode(Hello{kProtocolVersion, "B", room, {}})));
            ++ready;
            connectPair(first + 2);
        });
    }

    QWebSocket& open(int client) {
        auto& socket = sockets[client];
        socket = std::make_unique<QWebSocket>();
        QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [this](const QString& text) { arrived(text); });
        socket->open(urls[static_cast<std::size_t>(client) % urls.size()]);
        return *socket;
    }

    void run() {
        clock.start();
        sockets.resize(clients);
        connectPair(0);
        auto* sending = new QTimer(QCoreApplication::instance());
        QObject::connect(sending, &QTimer::timeout, [this] {
            if (ready * 2 < clients) return;
            const int phases = 1000 / kSendsPerSecond / kStepMs;
            for (int client = step % phases; client < clients; client += phases) {
                sockets[client]->sendTextMessage(QString::fromStdString(frame(client)));
                if (measuring) ++sent;
            }
            ++step;
        });
        sending->start(kStepMs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: room_load URL[,URL] CLIENTS SECONDS relay|bare\n");
        return 2;
    }
    static Load load;
    for (const QString& url : QString::fromLocal8Bit(argv[1]).split(u',', Qt::SkipEmptyParts))
        load.urls.emplace_back(url);
    if (load.urls.empty()) return 2;
    load.clients = std::max(2, std::atoi(argv[2]) / 2 * 2);
    load.seconds = std::max(1, std::atoi(argv[3]));
    load.relay = std::string(argv[4]) == "relay";
    load.run();
    // Measure once every pair is in and a warm-up has passed; give up on a
    // server that cannot seat them all in a minute.
    QTimer::singleShot(60'000, [] {
        if (!load.measuring && load.sent == 0) {
            std::fprintf(stderr, "room_load: only %d of %d pairs joined\n", load.ready, load.clients / 2);
            QCoreApplication::exit(1);
        }
    });
    auto* watch = new QTimer(&app);
    QObject::connect(watch, &QTimer::timeout, [watch] {
        if (load.ready * 2 < load.clients) return;
        watch->stop();
        QTimer::singleShot(kWarmUpMs, [] {
            load.measuring = true;
            // The bench script samples the server's CPU time between this
            // line and the figures.
            std::printf("measuring\n");
            std::fflush(stdout);
            QTimer::singleShot(load.seconds * 1000, [] {
                load.measuring = false;
                auto& d = load.delaysMs;
                std::sort(d.begin(), d.end());
                const auto at = [&](double q) { return d.empty() ? -1.0 : d[static_cast<std::size_t>(q * (d.size() - 1))]; };
                std::printf("clients=%d sent/s=%.0f received/s=%.0f p50_ms=%.2f p99_ms=%.2f delivered=%.3f\n",
                            load.clients, load.sent / double(load.seconds), load.received / double(load.seconds),
                            at(0.5), at(0.99), load.sent ? load.received / double(load.sent) : 0.0);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
    });
    watch->start(100);
    return QCoreApplication::exec();
}
