// One drag step of the colour panel's red slider with all four panels of one value model
// created and shown: the thumb, the channel's texts, the three pictures, the alpha ramp and the
// refresh of the changed column in the other three panels.
#include "controls/channelslider.h"
#include "controls/colorpictures.h"
#include "core/settings.h"
#include "core/valuemodel.h"
#include "panel/colorpanel.h"
#include "panel/panelbuilder.h"
#include "platform/skin.h"

#include <array>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace zarnel {
namespace {

// The main window's arrangement of the four panels.
class FourPanels {
public:
    explicit FourPanels(bool shown = true) {
        m_skin.loadSkinBitmaps();
        m_window.resize(502, 579);
        m_panels = createValuePanels(&m_window, m_model, m_skin, m_settings, 10);
        m_model.change(0x80336699, ValueScope::allColumns(), ValueOrigin{});
        if (shown) {
            m_window.show();
        }
        QApplication::processEvents();
    }

    ColorPanel& colour() { return *qobject_cast<ColorPanel*>(m_panels[3]); }

private:
    // Declared before the window, whose children, the panels, borrow them.
    Settings m_settings;
    PanelSkin m_skin;
    ValueModel m_model;
    QWidget m_window;
    std::array<ValuePanel*, 4> m_panels{};
};

void sendMouse(QWidget* target, QEvent::Type type, int x, Qt::MouseButtons buttons) {
    const QPointF p(x, 8);
    QMouseEvent e(type, p, target->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Argument 1: the window is shown, so every straight-to-screen update really paints (and
// so do the fields changed by the previous step); 0: hidden, the step's work alone.
void BM_RedSliderDragStep(benchmark::State& state) {
    FourPanels panels(state.range(0) != 0);
    ChannelSlider* red = panels.colour().slider(0);
    sendMouse(red, QEvent::MouseButtonPress, 100, Qt::LeftButton);
    int x = 100;
    for (auto _ : state) {
        x = x == 100 ? 101 : 100; // every step changes the value
        sendMouse(red, QEvent::MouseMove, x, Qt::LeftButton);
    }
    sendMouse(red, QEvent::MouseButtonRelease, x, Qt::NoButton);
    benchmark::DoNotOptimize(panels.colour().value());
}
BENCHMARK(BM_RedSliderDragStep)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A step and then every paint it left pending, as the event loop runs them before the
// next mouse move: one whole frame of a drag.
void BM_RedSliderDragFrame(benchmark::State& state) {
    FourPanels panels;
    ChannelSlider* red = panels.colour().slider(0);
    sendMouse(red, QEvent::MouseButtonPress, 100, Qt::LeftButton);
    int x = 100;
    for (auto _ : state) {
        x = x == 100 ? 101 : 100;
        sendMouse(red, QEvent::MouseMove, x, Qt::LeftButton);
        QApplication::processEvents();
    }
    sendMouse(red, QEvent::MouseButtonRelease, x, Qt::NoButton);
}
BENCHMARK(BM_RedSliderDragFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The parts of a step on their own.
void BM_TriCircle(benchmark::State& state) {
    PanelSkin skin;
    skin.loadSkinBitmaps();
    Surface dc(483, 130);
    std::uint32_t value = 0x80336699;
    for (auto _ : state) {
        paintTriCircle(dc, {3, 55}, value, triCircleBackground(skin, true, true),
                       triCircleMask(skin), true);
        value ^= 1;
    }
    benchmark::DoNotOptimize(dc.pixel(40, 90));
}
BENCHMARK(BM_TriCircle)->Unit(benchmark::kMicrosecond);

void BM_AlphaRamp(benchmark::State& state) {
    std::uint32_t value = 0x80336699;
    for (auto _ : state) {
        benchmark::DoNotOptimize(buildSliderRamp(6, value));
        value ^= 1;
    }
}
BENCHMARK(BM_AlphaRamp)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zarnel
