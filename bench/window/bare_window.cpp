// The yardstick for the window benchmark: a bare Qt window of the play
// field's size that repaints itself at every tick of the same precise clock,
// doing no game work at all.
//   bare_window WIDTH HEIGHT PERIOD_MS SECONDS [FRAMES]
// With FRAMES, a file of one line a tick, each the rectangles "X Y W H ..."
// that the game repainted at that tick (none on an empty line), the window
// repaints just those, tick by tick and over again; without it, all of it.

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <QPaintEvent>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<QRegion> readFrames(const char* path) {
    std::vector<QRegion> frames;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        QRegion frame;
        for (int x, y, w, h; words >> x >> y >> w >> h;) frame += QRect(x, y, w, h);
        frames.push_back(frame);
    }
    return frames;
}

class BareWindow final : public QWidget {
public:
    explicit BareWindow(std::vector<QRegion> frames) : frames_(std::move(frames)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void step() {
        ++frame_;
        if (frames_.empty()) return update();
        const QRegion& changed = frames_[static_cast<std::size_t>(frame_) % frames_.size()];
        if (!changed.isEmpty()) update(changed);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        const QColor colour = (frame_ & 1) ? QColor(63, 191, 255) : QColor(0, 192, 192);
        for (const QRect& part : event->region()) painter.fillRect(part, colour);
    }

private:
    std::vector<QRegion> frames_;
    int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 5 && argc != 6) return 2;
    BareWindow window(argc == 6 ? readFrames(argv[5]) : std::vector<QRegion>{});
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(std::atoi(argv[1]), std::atoi(argv[2]));
    window.show();
    QTimer clock;
    clock.setTimerType(Qt::PreciseTimer);
    clock.setInterval(std::atoi(argv[3]));
    QObject::connect(&clock, &QTimer::timeout, [&window] { window.step(); });
    clock.start();
    QTimer::singleShot(std::atoi(argv[4]) * 1000, &application, &QCoreApplication::quit);
    return QApplication::exec();
}
