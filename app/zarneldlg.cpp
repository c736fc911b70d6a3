#include "app/zarneldlg.h"

#include "app/aboutdlg.h"
#include "app/settingsdlg.h"
#include "panel/zrshowctrl.h"
#include "platform/native_shell.h"
#include "platform/qt_bridge.h"
#include "platform/resources.h"
#include "platform/services.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zarnel {

namespace {

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

CZarnelDlg::CZarnelDlg(Settings& settings, Profile& profile, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_profile(profile) {
    for (auto& panel : m_panels) {
        panel = std::make_unique<CZRShowCtrl>(&m_skin, &m_settings);
    }
    // Tab order follows creation: Settings, Close, About, then the panels' fields.
    m_settingsButton = new CImgBtn(this);
    m_settingsButton->move(kSettingsPos);
    m_closeButton = new CImgBtn(this);
    m_closeButton->move(kClosePos);
    m_aboutButton = new CImgBtn(this);
    m_aboutButton->move(kAboutPos);
    m_settingsButton->setAccessibleName(QStringLiteral("Settings"));
    m_closeButton->setAccessibleName(QStringLiteral("Close"));
    m_aboutButton->setAccessibleName(QStringLiteral("About"));
    connect(m_settingsButton, &CImgBtn::clicked, this, &CZarnelDlg::OnSettings);
    connect(m_closeButton, &CImgBtn::clicked, this, &CZarnelDlg::OnCloseButton);
    connect(m_aboutButton, &CImgBtn::clicked, this, &CZarnelDlg::OnAbout);
    m_skin.LoadSkinBitmaps();
    m_showLogo = m_settings.DisplayMainDialogLogo;

    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Halvern Zarnel"));
    // The window covers itself with its own pixels in one copy; no erase underneath.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnInitDialog();
}

CZarnelDlg::~CZarnelDlg() = default;

void CZarnelDlg::OnInitDialog() {
    setWindowIcon(AppIcon());
    if (const QString aboutItem = LoadStringResource(kAboutItemStringId); !aboutItem.isEmpty()) {
        m_aboutInSystemMenu = AppendSystemMenuItem(this, kAboutSystemCommand, aboutItem);
    }
    m_background = LoadBitmapResource(kBackgroundId);
    m_logo = LoadBitmapResource(kLogoId);
    m_logoWidth = m_logo ? m_logo->width() : kDefaultLogoWidth;

    const int x = m_showLogo ? m_logoWidth + kPanelMargin : kPanelMargin;
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i]->CreatePanel(kPanelKinds[i], kPanelIdBases[i], this, x, kPanelTops[i]);
    }
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        std::vector<CZRShowCtrl*> others;
        for (std::size_t j = 0; j < m_panels.size(); ++j) {
            if (j != i) {
                others.push_back(m_panels[j].get());
            }
        }
        m_panels[i]->setLinkedPanels(std::move(others));
    }
    m_panels[0]->ApplySignSet(m_settings.SignSet32);
    m_panels[1]->ApplySignSet(m_settings.SignSet16);
    m_panels[2]->ApplySignSet(m_settings.SignSet8);
    m_panels[0]->ChangeValue(0);

    m_closeButton->SetImages(ResourceNumber(BitmapId::CloseButton),
                             ResourceNumber(BitmapId::CloseButtonBright));
    m_aboutButton->SetImages(ResourceNumber(BitmapId::AboutButton),
                             ResourceNumber(BitmapId::AboutButtonBright));
    m_settingsButton->SetImages(ResourceNumber(BitmapId::SettingsButton),
                                ResourceNumber(BitmapId::SettingsButtonBright));

    int width = kClientWidth;
    if (!m_showLogo) {
        for (CImgBtn* button : {m_closeButton, m_aboutButton, m_settingsButton}) {
            button->move(button->x() - m_logoWidth, button->y());
        }
        width -= m_logoWidth;
    }
    setFixedSize(width, kClientHeight);
    ComposeSurface();
    FocusFirstField();
    // Centred once, with the width the logo flag left; later logo changes grow or shrink
    // the window to the right of its left edge.
    CenterOnPrimaryScreen(this);
}

void CZarnelDlg::ShowValue(std::uint32_t value) {
    m_panels[0]->ChangeValue(value);
}

void CZarnelDlg::FocusFirstField() {
    if (QWidget* field = m_panels[0]->decField(1)) {
        field->setFocus(Qt::OtherFocusReason);
    }
}

const Surface* CZarnelDlg::backgroundBitmap() const {
    return m_background ? &*m_background : nullptr;
}

void CZarnelDlg::ComposeSurface() {
    m_image = QImage(); // it may read the old surface's memory
    const Surface* shown = m_background ? &*m_background : nullptr;
    if (m_showLogo || !m_background) {
        const int logo = m_showLogo ? m_logoWidth : 0;
        const int w = m_background ? m_background->width() : kClientWidth - logo;
        const int h = m_background ? m_background->height() : kClientHeight;
        m_surface = Surface(logo + w, h);
        // Black where a bitmap is missing; opaque everywhere, as Format_RGB32 below needs.
        m_surface.fill(m_surface.rect(), 0x000000);
        if (m_showLogo && m_logo) {
            m_surface.copyFrom(0, 0, m_logo->width(), m_logo->height(), *m_logo, 0, 0);
        }
        if (m_background) {
            m_surface.copyFrom(logo, 0, w, h, *m_background, 0, 0);
        }
        shown = &m_surface;
    } else {
        // Without the strip the composition is the background bitmap itself.
        m_surface = Surface();
    }
    // The bitmaps are opaque, so the pixels already are RGB32 ones: the image reads them in
    // place. A converted copy would add 1.4 MB, and its page faults, to every start.
    m_image = SurfaceImage(*shown, SurfaceAlpha::Opaque);
}

void CZarnelDlg::ShowLogo(bool show) {
    if (show == m_showLogo) {
        return;
    }
    m_showLogo = show;
    const int d = show ? m_logoWidth : -m_logoWidth;
    setUpdatesEnabled(false);
    for (const auto& panel : m_panels) {
        panel->move(panel->x() + d, panel->y());
    }
    for (CImgBtn* button : {m_closeButton, m_aboutButton, m_settingsButton}) {
        button->move(button->x() + d, button->y());
    }
    setFixedSize(width() + d, height());
    ComposeSurface();
    setUpdatesEnabled(true);
    update();
}

void CZarnelDlg::OnSettings() {
    CZarnelSettings dialog(m_settings, m_profile, this);
    const int result = dialog.exec();
    ReactivateAfterModal();
    if (result != QDialog::Accepted) {
        return;
    }
    ShowLogo(m_settings.DisplayMainDialogLogo);
    repaint();
    // The same value, refreshed everywhere in the new settings' forms.
    m_panels[0]->ChangeValue(m_panels[0]->value());
}

void CZarnelDlg::OnAbout() {
    CAboutDlg dialog(this);
    dialog.exec();
    ReactivateAfterModal();
}

void CZarnelDlg::ReactivateAfterModal() {
    // Without a window manager nothing hands the activation back when a dialog closes, and
    // the keyboard would reach no field of this window.
    activateWindow();
}

void CZarnelDlg::SaveOnClose() {
    m_settings.SignSet32 = m_panels[0]->GetSignSet();
    m_settings.SignSet16 = m_panels[1]->GetSignSet();
    m_settings.SignSet8 = m_panels[2]->GetSignSet();
    m_settings.Save(m_profile);
}

void CZarnelDlg::OnCloseButton() {
    SaveOnClose();
    // reject() ends the run without a close event, so the record is saved once.
    reject();
}

void CZarnelDlg::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void CZarnelDlg::closeEvent(QCloseEvent* event) {
    SaveOnClose();
    QDialog::closeEvent(event);
}

void CZarnelDlg::keyPressEvent(QKeyEvent* event) {
    // Enter is typed input for the focused field and never a dialog command.
    if (isEnterKey(event)) {
        event->accept();
        return;
    }
    // Escape still ends the run through reject(), without the close-time save.
    QDialog::keyPressEvent(event);
}

void CZarnelDlg::mousePressEvent(QMouseEvent* event) {
    // Presses that a panel or a button left unhandled arrive here too; only the
    // window's own surface drags it.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) {
        QDialog::mousePressEvent(event);
        return;
    }
    if (StartSurfaceMove(this) != SurfaceMove::Manual) {
        return;
    }
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void CZarnelDlg::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void CZarnelDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (m_dragging && event->button() == Qt::LeftButton) {
        m_dragging = false;
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void CZarnelDlg::contextMenuEvent(QContextMenuEvent* event) {
    // X11 and Wayland give the program no window menu of its own, so there the About item
    // lives in a context menu on the window's surface.
    const QString text = LoadStringResource(kAboutItemStringId);
    if (m_aboutInSystemMenu || text.isEmpty() || childAt(event->pos())) {
        event->ignore();
        return;
    }
    QMenu menu(this);
    QAction* about = menu.addAction(text);
    if (menu.exec(event->globalPos()) == about) {
        OnAbout();
    }
}

bool CZarnelDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (m_aboutInSystemMenu && SystemMenuCommand(eventType, message) == kAboutSystemCommand) {
        OnAbout();
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}

} // namespace zarnel
