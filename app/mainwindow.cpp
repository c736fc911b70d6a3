#include "app/mainwindow.h"

#include "app/aboutdialog.h"
#include "app/settingsdialog.h"
#include "fields/numberfield.h"
#include "panel/fieldjumps.h"
#include "panel/panelbuilder.h"
#include "panel/valuepanel.h"
#include "platform/native_shell.h"
#include "platform/qt_bridge.h"
#include "platform/resources.h"
#include "platform/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <utility>
#include <vector>

namespace zarnel {

namespace {

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QString floatPanelItemText() {
    return QCoreApplication::translate("zarnel::MainWindow", "&Float panel");
}

} // namespace

MainWindow::MainWindow(Settings& settings, Profile& profile, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_profile(profile) {
    // Tab order follows creation: Settings, Close, About, then the panels' fields.
    m_settingsButton = new ImageButton(this);
    m_settingsButton->move(kSettingsPos);
    m_closeButton = new ImageButton(this);
    m_closeButton->move(kClosePos);
    m_aboutButton = new ImageButton(this);
    m_aboutButton->move(kAboutPos);
    m_settingsButton->setAccessibleName(tr("Settings"));
    m_closeButton->setAccessibleName(tr("Close"));
    m_aboutButton->setAccessibleName(tr("About"));
    connect(m_settingsButton, &ImageButton::clicked, this, &MainWindow::onSettings);
    connect(m_closeButton, &ImageButton::clicked, this, &MainWindow::onCloseButton);
    connect(m_aboutButton, &ImageButton::clicked, this, &MainWindow::onAbout);
    m_skin.loadSkinBitmaps();
    m_showLogo = m_settings.displayMainDialogLogo;

    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    if (m_settings.alwaysOnTop && currentWindowSystem().keepsWindowsOnTop) {
        setStaysOnTop(this, true);
    }
    setWindowTitle(tr("Halvern Zarnel"));
    // The window covers itself with its own pixels in one copy; no erase underneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    onInitDialog();
}

MainWindow::~MainWindow() {
    // Needed: the panels borrow m_skin and m_model, members that go before QWidget's
    // destructor deletes the children (and QDialog's hides the window with them in it).
    delete m_floatPanel;
    qDeleteAll(m_panels);
}

void MainWindow::onInitDialog() {
    setWindowIcon(appIcon());
    // About stays the system menu's last item, after its separator.
    addAlwaysOnTopSystemMenuItem();
    if (const QString aboutItem = loadStringResource(StringId::AboutItem); !aboutItem.isEmpty()) {
        m_aboutInSystemMenu = appendSystemMenuItem(this, kAboutSystemCommand, aboutItem);
    }
    // Right before About, which stays the menu's last item.
    m_floatItemInSystemMenu =
        insertSystemMenuCheckItem(this, kAboutSystemCommand, kFloatPanelSystemCommand,
                                  floatPanelItemText(), m_settings.displayFloatPanel);
    m_background = loadBitmapResource(kBackgroundId);
    m_logo = loadBitmapResource(kLogoId);
    m_logoWidth = m_logo ? m_logo->width() : kDefaultLogoWidth;

    m_model.applySignSets(m_settings);
    const int x = m_showLogo ? m_logoWidth + kPanelMargin : kPanelMargin;
    m_panels = createValuePanels(this, m_model, m_skin, m_settings, x);

    m_closeButton->setImages(BitmapId::CloseButton, BitmapId::CloseButtonBright);
    m_aboutButton->setImages(BitmapId::AboutButton, BitmapId::AboutButtonBright);
    m_settingsButton->setImages(BitmapId::SettingsButton, BitmapId::SettingsButtonBright);

    int width = kClientWidth;
    if (!m_showLogo) {
        for (ImageButton* button : {m_closeButton, m_aboutButton, m_settingsButton}) {
            button->move(button->x() - m_logoWidth, button->y());
        }
        width -= m_logoWidth;
    }
    setFixedSize(width, kClientHeight);
    composeSurface();
    showFloatPanel(m_settings.displayFloatPanel);
    focusFirstField();
    // Centred once, with the width the logo flag left; later logo changes grow or shrink
    // the window to the right of its left edge.
    centerOnPrimaryScreen(this);
}

void MainWindow::showValue(std::uint32_t value) {
    m_model.change(value, ValueScope::allColumns(),
                   ValueOrigin{PanelKind::None, ValueInput::Start});
}

void MainWindow::focusFirstField() {
    if (QWidget* field = m_panels[0]->decField(1)) {
        field->setFocus(Qt::OtherFocusReason);
    }
}

const Surface* MainWindow::backgroundBitmap() const {
    if (!m_backdrop.isNull()) {
        return &m_backdrop;
    }
    return m_background ? &*m_background : nullptr;
}

void MainWindow::composeBackdrop() {
    if (!m_floatPanel || !m_background) {
        m_backdrop = Surface();
        return;
    }
    if (!m_backgroundBelow) {
        m_backgroundBelow = loadBitmapResource(BitmapId::BackgroundBelow);
    }
    const int w = m_background->width();
    const int h = m_background->height();
    const int below = m_backgroundBelow ? m_backgroundBelow->height() : kFloatPanelGrowth;
    m_backdrop = Surface(w, h + below);
    // Black where the bitmap below is missing; opaque, as the background.
    m_backdrop.fill(m_backdrop.rect(), 0x000000);
    m_backdrop.copyFrom(0, 0, w, h, *m_background, 0, 0);
    if (m_backgroundBelow) {
        m_backdrop.copyFrom(0, h, w, below, *m_backgroundBelow, 0, 0);
    }
}

void MainWindow::composeSurface() {
    m_image = QImage(); // it may read the old surface's memory
    composeBackdrop();
    const Surface* backdrop = backgroundBitmap();
    const Surface* shown = backdrop;
    if (m_showLogo || !backdrop || backdrop == &m_backdrop) {
        const int logo = m_showLogo ? m_logoWidth : 0;
        const int w = backdrop ? backdrop->width() : kClientWidth - logo;
        const int h = backdrop ? backdrop->height() : height();
        m_surface = Surface(logo + w, h);
        // Black where a bitmap is missing; opaque everywhere, as Format_RGB32 below needs.
        m_surface.fill(m_surface.rect(), 0x000000);
        if (m_showLogo && m_logo) {
            m_surface.copyFrom(0, 0, m_logo->width(), m_logo->height(), *m_logo, 0, 0);
            if (m_floatPanel) {
                if (!m_logoBelow) {
                    m_logoBelow = loadBitmapResource(BitmapId::LogoBelow);
                }
                if (m_logoBelow) {
                    m_surface.copyFrom(0, m_logo->height(), m_logoBelow->width(),
                                       m_logoBelow->height(), *m_logoBelow, 0, 0);
                }
            }
        }
        if (backdrop) {
            m_surface.copyFrom(logo, 0, w, h, *backdrop, 0, 0);
        }
        shown = &m_surface;
    } else {
        // Without the strip the composition is the background bitmap itself.
        m_surface = Surface();
    }
    // The bitmaps are opaque, so the pixels already are RGB32 ones: the image reads them in
    // place. A converted copy would add 1.4 MB, and its page faults, to every start.
    m_image = surfaceImage(*shown, SurfaceAlpha::Opaque);
}

void MainWindow::showLogo(bool show) {
    if (show == m_showLogo) {
        return;
    }
    m_showLogo = show;
    const int d = show ? m_logoWidth : -m_logoWidth;
    setUpdatesEnabled(false);
    for (ValuePanel* panel : m_panels) {
        panel->move(panel->x() + d, panel->y());
    }
    if (m_floatPanel) {
        m_floatPanel->move(m_floatPanel->x() + d, m_floatPanel->y());
    }
    for (ImageButton* button : {m_closeButton, m_aboutButton, m_settingsButton}) {
        button->move(button->x() + d, button->y());
    }
    setFixedSize(width() + d, height());
    composeSurface();
    setUpdatesEnabled(true);
    update();
}

void MainWindow::showFloatPanel(bool show) {
    if (show == floatPanelShown()) {
        return;
    }
    const int d = show ? kFloatPanelGrowth : -kFloatPanelGrowth;
    setUpdatesEnabled(false);
    if (show) {
        m_floatPanel = createFloatPanel(*m_panels[0], this);
    } else {
        // The focus does not go with the panel: it goes where the window starts with it.
        if (m_floatPanel->isAncestorOf(QApplication::focusWidget())) {
            focusFirstField();
        }
        delete std::exchange(m_floatPanel, nullptr);
    }
    for (ImageButton* button : {m_closeButton, m_aboutButton, m_settingsButton}) {
        button->move(button->x(), button->y() + d);
    }
    setFixedSize(width(), height() + d);
    composeSurface();
    setUpdatesEnabled(true);
    update();
}

void MainWindow::setFloatPanelShown(bool show) {
    showFloatPanel(show);
    if (m_floatItemInSystemMenu) {
        checkSystemMenuItem(this, kFloatPanelSystemCommand, show);
    }
    // Saved at once, as a switch of the Settings dialog is.
    if (m_settings.displayFloatPanel != show) {
        m_settings.displayFloatPanel = show;
        m_settings.save(m_profile);
    }
}

void MainWindow::addFloatPanelItem(QMenu& menu) {
    QAction* item = menu.addAction(floatPanelItemText());
    item->setCheckable(true);
    item->setChecked(floatPanelShown());
    // Once the menu is gone, as the About item's dialog opens.
    connect(item, &QAction::toggled, this, &MainWindow::setFloatPanelShown, Qt::QueuedConnection);
}

void MainWindow::onSettings() {
    SettingsDialog dialog(m_settings, m_profile, this);
    keepAboveOwner(&dialog, this);
    const int result = dialog.exec();
    reactivateAfterModal();
    if (result != QDialog::Accepted) {
        return;
    }
    showLogo(m_settings.displayMainDialogLogo);
    update();
    // The same value, refreshed everywhere in the new settings' forms.
    m_model.change(m_model.value(), ValueScope::allColumns(),
                   ValueOrigin{PanelKind::None, ValueInput::SettingsChange});
}

void MainWindow::onAbout() {
    AboutDialog dialog(this);
    keepAboveOwner(&dialog, this);
    dialog.exec();
    reactivateAfterModal();
}

void MainWindow::reactivateAfterModal() {
    // Without a window manager nothing hands the activation back when a dialog closes, and
    // the keyboard would reach no field of this window.
    activateWindow();
}

void MainWindow::saveOnClose() {
    m_model.storeSignSets(m_settings);
    m_settings.save(m_profile);
}

void MainWindow::onCloseButton() {
    saveOnClose();
    // reject() ends the run without a close event, so the record is saved once.
    reject();
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    saveOnClose();
    QDialog::closeEvent(event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Enter is typed input for the focused field and never a dialog command.
    if (isEnterKey(event)) {
        event->accept();
        return;
    }
    // The jumps between fields that a field leaves to its window.
    if (const std::optional<FieldJump> jump = fieldJumpFor(*event)) {
        // Only a field leaves these keys to the window.
        // The float panel, while it shows, is the last panel of the round.
        std::vector<ValuePanel*> panels(m_panels.begin(), m_panels.end());
        if (m_floatPanel) {
            panels.push_back(m_floatPanel);
        }
        if (NumberField* target =
                jumpTarget(panels, qobject_cast<NumberField*>(focusWidget()), *jump)) {
            // As Tab does: the whole text selected, ready to be typed over.
            target->setFocus(Qt::TabFocusReason);
        }
        event->accept();
        return;
    }
    // Escape still ends the run through reject(), without the close-time save.
    QDialog::keyPressEvent(event);
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // Presses that a panel or a button left unhandled arrive here too; only the
    // window's own surface drags it.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) {
        QDialog::mousePressEvent(event);
        return;
    }
    if (startSurfaceMove(this) != SurfaceMove::Manual) {
        return;
    }
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // X11 and Wayland give the program no window menu of its own, so there the About item
    // lives in a context menu on the window's surface.
    const QString text = loadStringResource(StringId::AboutItem);
    if (m_aboutInSystemMenu || text.isEmpty() || childAt(event->pos())) {
        event->ignore();
        return;
    }
    QMenu menu(this);
    QAction* about = menu.addAction(text);
    addAlwaysOnTopItem(menu);
    addFloatPanelItem(menu);
    if (menu.exec(event->globalPos()) == about) {
        onAbout();
    }
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (m_aboutInSystemMenu && systemMenuCommand(eventType, message) == kAboutSystemCommand) {
        onAbout();
        *result = 0;
        return true;
    }
    if (m_onTopInSystemMenu && systemMenuCommand(eventType, message) == kAlwaysOnTopSystemCommand) {
        setAlwaysOnTop(!alwaysOnTop());
        *result = 0;
        return true;
    }
    if (m_floatItemInSystemMenu &&
        systemMenuCommand(eventType, message) == kFloatPanelSystemCommand) {
        setFloatPanelShown(!floatPanelShown());
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}

// --- Always on top -----------------------------------------------------------------------

bool MainWindow::alwaysOnTop() const {
    return staysOnTop(this);
}

void MainWindow::setAlwaysOnTop(bool onTop) {
    if (!currentWindowSystem().keepsWindowsOnTop) {
        return;
    }
    setStaysOnTop(this, onTop);
    if (m_onTopInSystemMenu) {
        checkSystemMenuItem(this, kAlwaysOnTopSystemCommand, onTop);
    }
    // Saved at once, as the Settings dialog saves its preferences.
    m_settings.alwaysOnTop = onTop;
    m_settings.save(m_profile);
}

void MainWindow::addAlwaysOnTopSystemMenuItem() {
    if (currentWindowSystem().keepsWindowsOnTop) {
        m_onTopInSystemMenu = appendSystemMenuCheckItem(this, kAlwaysOnTopSystemCommand,
                                                        tr("Always on top"), alwaysOnTop());
    }
}

void MainWindow::addAlwaysOnTopItem(QMenu& menu) {
    if (!currentWindowSystem().keepsWindowsOnTop) {
        return;
    }
    QAction* onTop = menu.addAction(tr("Always on top"));
    onTop->setCheckable(true);
    onTop->setChecked(alwaysOnTop());
    connect(onTop, &QAction::toggled, this, &MainWindow::setAlwaysOnTop);
}

} // namespace zarnel
