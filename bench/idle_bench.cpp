// Wake-ups of the idle main window: timer events delivered over one second of an untouched
// window, with the pointer outside it and resting still over a panel. Reported as counters
// (timer events per second); the time columns are the second itself.
#include "app/mainwindow.h"
#include "core/settings.h"
#include "panel/valuepanel.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

using zarnel::MainWindow;

class MemoryProfile : public zarnel::Profile {
public:
    std::optional<std::uint32_t> readInt(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
    bool writeInt(std::string_view, std::string_view, std::uint32_t) override { return true; }
};

// Counts the timer events the application delivers to any object but `ignored`.
class TimerCounter : public QObject {
public:
    explicit TimerCounter(const QObject* ignored)
        : m_ignored(ignored) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    long count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched != m_ignored) {
            ++count;
        }
        return false;
    }

private:
    const QObject* m_ignored;
};

// Runs the event loop for `ms` milliseconds; the number of other timer events it delivered.
long runFor(int ms) {
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    TimerCounter counter(&end);
    end.start(ms);
    loop.exec();
    return counter.count;
}

void idleSecond(benchmark::State& state, bool pointerInside) {
    zarnel::Settings settings;
    MemoryProfile profile;
    MainWindow window(settings, profile);
    window.show();
    window.activateWindow();
    runFor(200);
    if (pointerInside) {
        // The pointer comes to rest over the 16-bit panel's surface, away from its fields.
        QWindow* handle = window.windowHandle();
        const QPoint at = window.panel(2)->mapTo(&window, QPoint(200, 30));
        QMouseEvent move(QEvent::MouseMove, at, handle->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &move);
    }
    runFor(200); // let whatever the pointer started settle
    long timers = 0;
    for (auto _ : state) {
        timers += runFor(1000);
    }
    state.counters["timer_events_per_s"] =
        benchmark::Counter(double(timers), benchmark::Counter::kAvgIterations);
}

void BM_IdleSecondPointerOutside(benchmark::State& state) {
    idleSecond(state, false);
}
BENCHMARK(BM_IdleSecondPointerOutside)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_IdleSecondPointerOverPanel(benchmark::State& state) {
    idleSecond(state, true);
}
BENCHMARK(BM_IdleSecondPointerOverPanel)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
