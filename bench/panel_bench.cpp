// The cost of one commit through all four value panels, and through five with the float
// panel, screen included, and of a hover tick that changes nothing.
#include "core/settings.h"
#include "core/valuemodel.h"
#include "fields/numberfield.h"
#include "panel/floatpanel.h"
#include "panel/numberpanel.h"
#include "panel/panelbuilder.h"
#include "platform/skin.h"

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using zarnel::NumberPanel;
using zarnel::ValuePanel;

// The four panels of one value model in a shown window, as the main window makes them,
// and the float panel under them when asked for.
class Panels {
public:
    explicit Panels(bool withFloat = false) {
        m_skin.loadSkinBitmaps();
        m_window.resize(502, withFloat ? 713 : 579);
        m_panels = zarnel::createValuePanels(&m_window, m_model, m_skin, m_settings, 10);
        if (withFloat) {
            m_float = qobject_cast<zarnel::FloatPanel*>(
                zarnel::createFloatPanel(*m_panels[0], &m_window));
        }
        m_window.show();
        m_window.activateWindow();
        QApplication::processEvents();
    }

    ValuePanel& panel(int n) { return *m_panels[std::size_t(n - 1)]; }
    // Panels 1 to 3.
    NumberPanel& numbers(int n) { return *qobject_cast<NumberPanel*>(&panel(n)); }

    zarnel::FloatPanel& floatPanel() { return *m_float; }

    void repaintAll() {
        for (ValuePanel* p : m_panels) {
            // Synchronous on purpose: the paint is what is measured.
            p->repaint();
        }
        if (m_float) {
            m_float->repaint();
        }
    }

private:
    // Declared before the window, whose children, the panels, borrow them.
    zarnel::Settings m_settings;
    zarnel::PanelSkin m_skin;
    zarnel::ValueModel m_model;
    QWidget m_window;
    std::array<ValuePanel*, 4> m_panels{};
    zarnel::FloatPanel* m_float = nullptr;
};

// A hexadecimal field of the 8-bit panel commits a new byte; every panel refreshes and
// repaints, fields, bits bars and colour pictures included. With the float panel on (the
// argument 1) it follows as well.
void BM_CommitThroughAllPanels(benchmark::State& state) {
    Panels panels(state.range(0) != 0);
    NumberPanel& bytes = panels.numbers(3);
    auto* hex = bytes.rowField(2, zarnel::Row::Hex);
    hex->setFocus();
    const std::array<QString, 2> texts = {QStringLiteral("A5"), QStringLiteral("5A")};
    std::size_t i = 0;
    for (auto _ : state) {
        const bool ok = hex->commit(texts[i++ & 1]);
        benchmark::DoNotOptimize(ok);
        panels.repaintAll();
    }
}
BENCHMARK(BM_CommitThroughAllPanels)
    ->ArgName("withFloat")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// The two halves of the above, apart: the commit with the panels' refreshes, and the
// repaint of the panels.
void BM_CommitOnly(benchmark::State& state) {
    Panels panels(state.range(0) != 0);
    auto* hex = panels.numbers(3).rowField(2, zarnel::Row::Hex);
    hex->setFocus();
    const std::array<QString, 2> texts = {QStringLiteral("A5"), QStringLiteral("5A")};
    std::size_t i = 0;
    for (auto _ : state) {
        const bool ok = hex->commit(texts[i++ & 1]);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_CommitOnly)->ArgName("withFloat")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RepaintOnly(benchmark::State& state) {
    Panels panels(state.range(0) != 0);
    for (auto _ : state) {
        panels.repaintAll();
    }
}
BENCHMARK(BM_RepaintOnly)->ArgName("withFloat")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The float panel's decimal field commits a float; the other four panels follow.
void BM_FloatCommitThroughAllPanels(benchmark::State& state) {
    Panels panels(true);
    auto* decimal = panels.floatPanel().field(zarnel::FieldPart::FloatDecimal);
    decimal->setFocus();
    const std::array<QString, 2> texts = {QStringLiteral("0.1"), QStringLiteral("-2.5e-3")};
    std::size_t i = 0;
    for (auto _ : state) {
        const bool ok = decimal->commit(texts[i++ & 1]);
        benchmark::DoNotOptimize(ok);
        panels.repaintAll();
    }
}
BENCHMARK(BM_FloatCommitThroughAllPanels)->Unit(benchmark::kMicrosecond);

// The 10 ms timer's tick with the pointer somewhere that changes nothing.
void BM_IdleHoverTick(benchmark::State& state) {
    Panels panels;
    NumberPanel& halves = panels.numbers(2);
    halves.setActiveColumn(1);
    halves.ensurePainted();
    for (auto _ : state) {
        halves.hoverTick();
    }
    if (halves.toggleHover() != 0 || halves.bitButtonHover() != zarnel::BitButton::None) {
        state.SkipWithError("an idle tick changed the hover state");
    }
}
BENCHMARK(BM_IdleHoverTick)->Unit(benchmark::kNanosecond);

// The same with the pointer inside the panel, away from the toggles and bit buttons, where
// the panel's own mouse events put it.
void BM_IdleHoverTickInside(benchmark::State& state) {
    Panels panels;
    NumberPanel& halves = panels.numbers(2);
    halves.setActiveColumn(1);
    halves.ensurePainted();
    const QPoint inside(200, 80);
    QEnterEvent enter(inside, inside, halves.mapToGlobal(inside));
    QApplication::sendEvent(&halves, &enter);
    halves.setAttribute(Qt::WA_UnderMouse); // as the application does around an enter event
    for (auto _ : state) {
        halves.hoverTick();
    }
    if (halves.toggleHover() != 0 || halves.bitButtonHover() != zarnel::BitButton::None) {
        state.SkipWithError("an idle tick changed the hover state");
    }
}
BENCHMARK(BM_IdleHoverTickInside)->Unit(benchmark::kNanosecond);

} // namespace
