// The four linked value panels in a plain window, arranged as the main window arranges
// them, for looking at them by eye. Two environment variables, read by this program only,
// preset what it shows:
//   ZARNEL_PANEL_WINDOW_VALUE  the value (decimal, or hexadecimal with 0x), default 0
//   ZARNEL_PANEL_WINDOW_FOCUS  the control number of the field to focus, default 1001
#include "core/settings.h"
#include "fields/numberfield.h"
#include "panel/valuepanel.h"
#include "platform/skin.h"

#include <QApplication>
#include <QWidget>

#include <array>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using zarnel::ValuePanel;

    zarnel::Settings settings;
    zarnel::PanelSkin skin;
    skin.loadSkinBitmaps();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Zarnel panels"));
    window.setFixedSize(502, 579);

    static constexpr int kTops[4] = {10, 144, 278, 412};
    static constexpr int kBases[4] = {1000, 1200, 1300, 1400};
    std::array<std::unique_ptr<ValuePanel>, 4> panels;
    for (int i = 0; i < 4; ++i) {
        panels[std::size_t(i)] = std::make_unique<ValuePanel>(&skin, &settings);
        panels[std::size_t(i)]->createPanel(zarnel::kPanelKinds[std::size_t(i)], kBases[i], &window,
                                            10, kTops[i]);
    }
    for (int i = 0; i < 4; ++i) {
        std::vector<ValuePanel*> others;
        for (int j = 0; j < 4; ++j) {
            if (j != i) {
                others.push_back(panels[std::size_t(j)].get());
            }
        }
        panels[std::size_t(i)]->setLinkedPanels(others);
    }
    panels[0]->applySignSet(settings.signSet32);
    panels[1]->applySignSet(settings.signSet16);
    panels[2]->applySignSet(settings.signSet8);

    bool ok = false;
    const std::uint32_t value =
        qEnvironmentVariable("ZARNEL_PANEL_WINDOW_VALUE", QStringLiteral("0")).toUInt(&ok, 0);
    panels[0]->changeValue(ok ? value : 0);

    const int focus = qEnvironmentVariableIntValue("ZARNEL_PANEL_WINDOW_FOCUS", &ok);
    const QString focusName = QStringLiteral("ctl%1").arg(ok ? focus : 1001);
    window.show();
    // Without a window manager nothing activates the window, and the focus needs it.
    window.activateWindow();
    if (auto* field = window.findChild<QWidget*>(focusName)) {
        field->setFocus(Qt::OtherFocusReason);
    }
    const int result = app.exec();
    // The panels go before the window that parents them.
    for (auto& panel : panels) {
        panel.reset();
    }
    return result;
}
