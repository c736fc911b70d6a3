/*
 * Builds a fixed-size dialog from one table of check boxes and moves flags between those boxes and
 * a settings record held by reference. The constructor fills the boxes from the record, and
 * nothing is written back until onOK() copies the flags, saves and accepts, so rejecting needs no
 * undo. Row i of kBoxes and m_boxes[i] stand for the same control, and the loops here rely on
 * that. The record and the profile must outlive the dialog.
 */
#include "app/settingsdialog.h"

#include "app/imagebutton.h"
#include "platform/bitmaps.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>

namespace zarnel {

namespace {

constexpr int kBoxHeight = 20;
constexpr int kLeftBoxWidth = 180;
// The right column starts at x 222, so its boxes end at 222 + 191 = 413, inside the 417-pixel
// client width.
constexpr int kRightBoxWidth = 191;

} // namespace

// The texts are only marked for translation here and looked up by tr() in the constructor, so the
// context string must match the qualified class name. Row order decides tab order, not screen
// order: 1008 at y 76 comes before 1009 at y 50.
const std::array<SettingsDialog::Box, 9> SettingsDialog::kBoxes = {{
    {1007, QT_TRANSLATE_NOOP("zarnel::SettingsDialog", "Apply Alpha on RGB circle"), 27, 24,
     kLeftBoxWidth, &Settings::applyAlphaOnTriCircle},
    {1008, QT_TRANSLATE_NOOP("zarnel::SettingsDialog", "Add Win color sign (x)"), 27, 76,
     kLeftBoxWidth, &Settings::applyWinColorSign},
    {1009, QT_TRANSLATE_NOOP("zarnel::SettingsDialog", "Add Web color sign (#)"), 27, 50,
     kLeftBoxWidth, &Settings::applyWebColorSign},
    {1010, QT_TRANSLATE_NOOP("zarnel::SettingsDialog", "Bits bar zero indexed"), 27, 102,
     kLeftBoxWidth, &Settings::bitsZeroIndex},
    {1011, QT_TRANSLATE_NOOP("zarnel::SettingsDialog", "All hex to UPPERCASE"), 222, 24,
     kRightBoxWidth, &Settings::hexUpperCase},
    {1012, QT_TRANSLATE_NOOP("zarnel::SettingsDialog", "Select all text on focus"), 222, 50,
     kRightBoxWidth, &Settings::selectAllOnFocus},
    {1013, QT_TRANSLATE_NOOP("zarnel::SettingsDialog", "Show plus sign on decimals"), 222, 76,
     kRightBoxWidth, &Settings::showSignedPlusSign},
    {1014, QT_TRANSLATE_NOOP("zarnel::SettingsDialog", "Zero fill values"), 222, 102,
     kRightBoxWidth, &Settings::zeroFill},
    {1015, QT_TRANSLATE_NOOP("zarnel::SettingsDialog", "Display main window logo"), 27, 128,
     kLeftBoxWidth, &Settings::displayMainDialogLogo},
}};

SettingsDialog::SettingsDialog(Settings& settings, Profile& profile, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_profile(profile) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Zarnel Settings"));
    setFixedSize(kClientWidth, kClientHeight);

    // Children in tab order: OK, Cancel, then the boxes.
    m_ok = new ImageButton(this);
    m_ok->move(177, 184);
    m_ok->setImages(BitmapId::OkButton, BitmapId::OkButtonBright);
    m_ok->setAccessibleName(tr("OK"));
    connect(m_ok, &ImageButton::clicked, this, &SettingsDialog::onOK);
    m_cancel = new ImageButton(this);
    m_cancel->move(213, 184);
    m_cancel->setImages(BitmapId::CloseButton, BitmapId::CloseButtonBright);
    m_cancel->setAccessibleName(tr("Cancel"));
    connect(m_cancel, &ImageButton::clicked, this, &SettingsDialog::reject);

    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        const Box& box = kBoxes[i];
        auto* check = new QCheckBox(tr(box.text), this);
        check->setGeometry(box.x, box.y, box.width, kBoxHeight);
        check->setChecked(m_settings.*box.flag);
        m_boxes[i] = check;
    }
    m_ok->setFocus(Qt::OtherFocusReason);
}

SettingsDialog::~SettingsDialog() = default;

QCheckBox* SettingsDialog::checkBox(int id) const {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        if (kBoxes[i].id == id) {
            return m_boxes[i];
        }
    }
    return nullptr;
}

// The flags are written before save() so that the new values are what gets stored, and accept()
// comes last so that a caller seeing Accepted finds the record already updated.
void SettingsDialog::onOK() {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        m_settings.*kBoxes[i].flag = m_boxes[i]->isChecked();
    }
    m_settings.save(m_profile);
    accept();
}

void SettingsDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // QRect includes both corner points, so this spans 500 by 127 pixels; the painter clips what
    // lies beyond the 417 by 226 client area.
    painter.fillRect(QRect(QPoint(0, kBandTop), QPoint(499, 299)), Qt::black);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad arrives with KeypadModifier set, so it has to count as plain.
    // Shift+Enter, for one, goes to QDialog instead.
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (enter && plain) {
        // Enter presses the focused image button, and OK from anywhere else.
        if (focusWidget() == m_cancel) {
            reject();
        } else {
            onOK();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zarnel
