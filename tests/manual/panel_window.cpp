// The four value panels of one value model in a plain window, made as the main window makes
// them, for looking at them by eye. Two environment variables, read by this program only,
// preset what it shows:
//   ZARNEL_PANEL_WINDOW_VALUE  the value (decimal, or hexadecimal with 0x), default 0
//   ZARNEL_PANEL_WINDOW_FOCUS  the control number of the field to focus, default 1001
#include "core/settings.h"
#include "core/valuemodel.h"
#include "panel/panelbuilder.h"
#include "platform/skin.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    // Declared before the window, whose children, the panels, borrow them.
    zarnel::Settings settings;
    zarnel::PanelSkin skin;
    skin.loadSkinBitmaps();
    zarnel::ValueModel model;
    model.applySignSets(settings);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Zarnel panels"));
    window.setFixedSize(502, 579);
    zarnel::createValuePanels(&window, model, skin, settings, 10);

    bool ok = false;
    const std::uint32_t value =
        qEnvironmentVariable("ZARNEL_PANEL_WINDOW_VALUE", QStringLiteral("0")).toUInt(&ok, 0);
    model.change(ok ? value : 0, zarnel::ValueScope::allColumns(), zarnel::ValueOrigin{});

    const int focus = qEnvironmentVariableIntValue("ZARNEL_PANEL_WINDOW_FOCUS", &ok);
    const QString focusName = QStringLiteral("ctl%1").arg(ok ? focus : 1001);
    window.show();
    // Without a window manager nothing activates the window, and the focus needs it.
    window.activateWindow();
    if (auto* field = window.findChild<QWidget*>(focusName)) {
        field->setFocus(Qt::OtherFocusReason);
    }
    return app.exec();
}
