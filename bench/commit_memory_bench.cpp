// Memory over a long session of typed commits: 20,000 values typed into the main window's
// 32-bit decimal field, each committed with Return, in rounds of 5,000. Reported as
// counters: the process's private dirty memory (kB, from /proc/self/smaps_rollup) after
// each round and its growth from the first round to the last, which stays flat when
// nothing a commit leaves behind accumulates (the fields' undo history once did: ~350
// bytes a commit).
#include "app/mainwindow.h"
#include "core/settings.h"
#include "fields/numberfield.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

class MemoryProfile : public zarnel::Profile {
public:
    std::optional<std::uint32_t> readInt(std::string_view, std::string_view) const override {
        return std::nullopt;
    }
    bool writeInt(std::string_view, std::string_view, std::uint32_t) override { return true; }
};

// A key as the keyboard gives it: press and release.
void press(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// Private_Dirty of the whole process, in kB; 0 where the kernel does not say.
long privateDirtyKb() {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    long total = 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Private_Dirty:"))
            total += line.mid(14).trimmed().split(' ').first().toLong();
    }
    return total;
}

void BM_TypedCommitsMemory(benchmark::State& state) {
    zarnel::Settings settings;
    MemoryProfile profile;
    zarnel::MainWindow window(settings, profile);
    window.show();
    QApplication::processEvents();
    zarnel::NumberField* field = nullptr;
    // The first decimal field in the window's order is the 32-bit panel's.
    for (auto* candidate : window.findChildren<zarnel::NumberField*>()) {
        if (candidate->isDecimal()) {
            field = candidate;
            break;
        }
    }
    if (field == nullptr) {
        state.SkipWithError("no decimal field");
        return;
    }
    field->setFocus();
    constexpr int kRound = 5000;
    long first = 0;
    long last = 0;
    int round = 0;
    std::uint32_t typed = 0x12345678;
    for (auto _ : state) {
        for (int i = 0; i < kRound; ++i) {
            field->selectAll();
            typed = typed * 1664525u + 1013904223u;
            // Within the column's range, signed by default: a refused number would open
            // the error box and wait for it.
            for (const QChar digit : QString::number(typed & 0x7FFFFFFFu))
                press(field, Qt::Key_0 + digit.digitValue(), QString(digit));
            press(field, Qt::Key_Return, QStringLiteral("\r"));
        }
        QApplication::processEvents();
        last = privateDirtyKb();
        if (round == 0)
            first = last;
        state.counters["dirty_kB_after_" + std::to_string((round + 1) * kRound)] = double(last);
        ++round;
    }
    state.counters["growth_kB"] = double(last - first);
    state.counters["commits"] = double(round * kRound);
}
BENCHMARK(BM_TypedCommitsMemory)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
