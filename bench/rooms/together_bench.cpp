// Two players in one room of a real room server on the loopback address,
// each a game on its own real-time clock with the windows' room link: how
// long from a key press on one side to `Them` moving on the other, and how
// many bytes a second a walking player sends and the other receives.
//
//   together_bench HOST:PORT [PRESSES]    (rooms_bench.sh --together starts the server)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <vector>

#include "desktop/paint/picture_library.h"
#include "desktop/room/room_link.h"
#include "forms/game_forms.h"
#include "level/play_layout.h"

namespace {

using namespace tt;

constexpr int kClockMs = 16;
constexpr std::int16_t kRight = 39;
constexpr std::int16_t kLeft = 37;

struct Player {
    Player(const QString& server, const char* name, const char* room)
        : game(gameForms(), EmbeddedPictures::instance(), kClockMs),
          input(game),
          link(game, input, {QUrl(QStringLiteral("ws://%1/rooms").arg(server))},
               online::RoomClient(name, room), std::cerr) {
        game.start();
        game.click(FormId::Main, "Command1");
        clock.setTimerType(Qt::PreciseTimer);
        clock.setInterval(kClockMs);
        QObject::connect(&clock, &QTimer::timeout, [this] {
            game.tick();
            if (afterTick) afterTick();
            link.afterTicks();
        });
        link.open();
        clock.start();
    }
    float youLeft() { return game[play::You].left; }
    float themLeft() { return game[play::Them].left; }

    Game game;
    PlayerInput input;
    RoomLink link;
    QTimer clock;
    std::function<void()> afterTick;
};

double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
}

void waitMs(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
    // The pictures are decoded by Qt's image readers, with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: together_bench HOST:PORT [PRESSES]\n", stderr);
        return 2;
    }
    const QString server = QString::fromLocal8Bit(argv[1]);
    const int presses = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    Player ana(server, "Ana", "BENCH2");
    Player bo(server, "Bo", "BENCH2");
    QElapsedTimer clock;
    clock.start();
    while (!(ana.link.client().welcomed() && bo.link.client().welcomed() && bo.themLeft() == ana.youLeft())) {
        if (clock.elapsed() > 10'000) {
            std::fputs("together_bench: the two players did not meet in 10 s\n", stderr);
            return 1;
        }
        waitMs(10);
    }

    // A press, then Them moving on the other side.
    std::vector<double> endToEnd, onTheField, between;
    std::optional<double> pressedAt, movedAt;
    float before = 0;
    ana.afterTick = [&] {
        if (pressedAt && !movedAt && ana.youLeft() != before) movedAt = clock.nsecsElapsed() / 1e6;
    };
    bo.input.afterInput([&] {
        if (!pressedAt || !movedAt || bo.themLeft() == before) return;
        const double now = clock.nsecsElapsed() / 1e6;
        endToEnd.push_back(now - *pressedAt);
        onTheField.push_back(*movedAt - *pressedAt);
        between.push_back(now - *movedAt);
        pressedAt.reset();
    });
    for (int i = 0; i < presses; ++i) {
        waitMs(120);  // the step is over and the last presence out
        before = ana.youLeft();
        movedAt.reset();
        pressedAt = clock.nsecsElapsed() / 1e6;
        // Keys are taken between ticks, as the windows take them.
        ana.input.keyDown(FormId::Play, i % 2 ? kLeft : kRight);
        const qint64 deadline = clock.elapsed() + 1'000;
        while (pressedAt && clock.elapsed() < deadline) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (pressedAt) std::fprintf(stderr, "together_bench: press %d never reached the other side\n", i);
        pressedAt.reset();
    }
    std::printf("key press to Them moving, %zu presses (ms):\n", endToEnd.size());
    std::printf("  end to end     p50 %6.2f  p99 %6.2f\n", percentile(endToEnd, 0.5), percentile(endToEnd, 0.99));
    std::printf("  on the field   p50 %6.2f  p99 %6.2f  (the presser's hero moves: the game's own step)\n",
                percentile(onTheField, 0.5), percentile(onTheField, 0.99));
    std::printf("  to the other   p50 %6.2f  p99 %6.2f  (presence out, relayed, applied on arrival)\n",
                percentile(between, 0.5), percentile(between, 0.99));

    // Walking for ten seconds: a held key repeats, turning every 2 s.
    const auto sentBefore = ana.link.sent();
    const auto receivedBefore = bo.link.received();
    const qint64 start = clock.elapsed();
    while (clock.elapsed() - start < 10'000) {
        ana.input.keyDown(FormId::Play, (clock.elapsed() - start) / 2'000 % 2 ? kLeft : kRight);
        waitMs(33);
    }
    const double seconds = static_cast<double>(clock.elapsed() - start) / 1000.0;
    const auto sent = ana.link.sent();
    const auto received = bo.link.received();
    // A client's frame carries 6 bytes of framing (masked), a server's 2.
    const double out = static_cast<double>(sent.bytes - sentBefore.bytes + 6 * (sent.frames - sentBefore.frames));
    const double in =
        static_cast<double>(received.bytes - receivedBefore.bytes + 2 * (received.frames - receivedBefore.frames));
    std::printf("walking, %.1f s: sent %.0f B/s in %.1f frames/s, the other received %.0f B/s in %.1f frames/s\n",
                seconds, out / seconds, static_cast<double>(sent.frames - sentBefore.frames) / seconds, in / seconds,
                static_cast<double>(received.frames - receivedBefore.frames) / seconds);
    ana.link.leave();
    bo.link.leave();
    return 0;
}
