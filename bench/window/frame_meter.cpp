// The window benchmark's own build of the program: the game as it ships,
// with a meter that watches it from outside through Qt's event filter. With
// TT_MEASURE=FILE in the environment it keeps the real time of every clock
// tick and how long every paint of the play field takes, and writes them to
// FILE ("tick MICROS" and "paint Play NANOS" lines) when the program ends.
// TT_MEASURE_SECONDS=N also ends the program after N seconds,
// TT_MEASURE_REPAINT=1 repaints the whole play field at every clock tick,
// the most it can ever paint, and TT_MEASURE_FRAMES=FILE writes, one line a
// tick, the rectangles of the play field repainted since the tick before
// ("X Y W H ..."), for a bare window to repaint the same.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

class FrameMeter final : public QObject {
public:
    explicit FrameMeter(std::string file) : file_(std::move(file)) {
        const char* repaint = std::getenv("TT_MEASURE_REPAINT");
        repaintEveryTick_ = repaint && std::string_view(repaint) == "1";
        // Enough for several minutes, so measuring allocates nothing in play.
        ticks_.reserve(1 << 16);
        paints_.reserve(1 << 17);
        elapsed_.start();
    }

    void write() const {
        std::ofstream out(file_);
        for (long long tick : ticks_) out << "tick " << tick << '\n';
        for (long long paint : paints_) out << "paint Play " << paint << '\n';
        const char* framesFile = std::getenv("TT_MEASURE_FRAMES");
        if (!framesFile || !*framesFile) return;
        std::ofstream frames(framesFile);
        for (const QRegion& frame : frames_) {
            for (const QRect& part : frame)
                frames << part.x() << ' ' << part.y() << ' ' << part.width() << ' '
                       << part.height() << ' ';
            frames << '\n';
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched->objectName() == "gameClock") {
            ticks_.push_back(elapsed_.nsecsElapsed() / 1000);
            frames_.push_back(std::exchange(sinceTick_, {}));
            if (repaintEveryTick_)
                if (QWidget* field = playField()) field->update();
            return false;
        }
        if (event->type() == QEvent::Paint && watched == playField()) {
            QElapsedTimer paint;
            paint.start();
            watched->event(event);  // through QObject, where event() is public
            paints_.push_back(paint.nsecsElapsed());
            sinceTick_ += static_cast<QPaintEvent*>(event)->region();
            return true;
        }
        return false;
    }

private:
    // The client area of the play field's window, which has the start
    // screen's title but its own object name.
    static QWidget* playField() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "Play" && window->isVisible())
                return window->findChild<QWidget*>("clientArea");
        return nullptr;
    }

    std::string file_;
    bool repaintEveryTick_ = false;
    QElapsedTimer elapsed_;
    std::vector<long long> ticks_;
    std::vector<long long> paints_;
    std::vector<QRegion> frames_;
    QRegion sinceTick_;
};

void startMeter() {
    const char* file = std::getenv("TT_MEASURE");
    if (!file || !*file) return;
    auto* meter = new FrameMeter(file);
    meter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(meter);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, meter, [meter] { meter->write(); });
    if (const char* seconds = std::getenv("TT_MEASURE_SECONDS"))
        QTimer::singleShot(std::atoi(seconds) * 1000, [] { QCoreApplication::exit(0); });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startMeter)
