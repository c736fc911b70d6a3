/*
 * Shows the settings flags as check boxes in a modal-style dialog and writes them back on
 * acceptance only. One table gives each box its id, place and flag, while a separate id list sets
 * the order in which flags are read from and copied to the record. The constructor creates the
 * boxes first and then checks them through checkBox(), which finds nothing before m_boxes is
 * filled. OnOK() runs the same list in the other direction, then saves.
 */
#include "app/settingsdlg.h"

#include "app/imgbtn.h"
#include "platform/bitmaps.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>

namespace zarnel {

namespace {

constexpr int kBoxHeight = 20;
constexpr int kLeftBoxWidth = 180;
constexpr int kRightBoxWidth = 191;

// The order in which OK copies the boxes into the record.
constexpr std::array<int, 9> kCopyOrder = {1007, 1009, 1008, 1010, 1011, 1012, 1013, 1014, 1015};

} // namespace

// Ids must run upward from 1007 without gaps, because the copy loops use id - 1007 as the row
// index. A new row also needs its id in kCopyOrder, or its box would neither show nor change its
// flag.
const std::array<CZarnelSettings::Box, 9> CZarnelSettings::kBoxes = {{
    {1007, u"Apply Alpha on RGB circle", 27, 24, kLeftBoxWidth, &Settings::ApplyAlphaOnTriCircle},
    {1008, u"Add Win color sign (x)", 27, 76, kLeftBoxWidth, &Settings::ApplyWinColorSign},
    {1009, u"Add Web color sign (#)", 27, 50, kLeftBoxWidth, &Settings::ApplyWebColorSign},
    {1010, u"Bits bar zero indexed", 27, 102, kLeftBoxWidth, &Settings::BitsZeroIndex},
    {1011, u"All hex to UPPERCASE", 222, 24, kRightBoxWidth, &Settings::HexUpperCase},
    {1012, u"Select all text on focus", 222, 50, kRightBoxWidth, &Settings::SelectAllOnFocus},
    {1013, u"Show plus sign on decimals", 222, 76, kRightBoxWidth, &Settings::ShowSignedPlusSign},
    {1014, u"Zero fill values", 222, 102, kRightBoxWidth, &Settings::ZeroFill},
    {1015, u"Display main window logo", 27, 128, kLeftBoxWidth, &Settings::DisplayMainDialogLogo},
}};

CZarnelSettings::CZarnelSettings(Settings& settings, Profile& profile, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_profile(profile) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Zarnel Settings"));
    setFixedSize(kClientWidth, kClientHeight);

    // Children in tab order: OK, Cancel, then the boxes.
    m_ok = new CImgBtn(this);
    m_ok->move(177, 184);
    m_ok->SetImages(ResourceNumber(BitmapId::OkButton), ResourceNumber(BitmapId::OkButtonBright));
    m_ok->setAccessibleName(QStringLiteral("OK"));
    connect(m_ok, &CImgBtn::clicked, this, &CZarnelSettings::OnOK);
    m_cancel = new CImgBtn(this);
    m_cancel->move(213, 184);
    m_cancel->SetImages(ResourceNumber(BitmapId::CloseButton),
                        ResourceNumber(BitmapId::CloseButtonBright));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));
    connect(m_cancel, &CImgBtn::clicked, this, &CZarnelSettings::reject);

    // Tab order follows this loop, so the boxes are created in table order and not in kCopyOrder.
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        const Box& box = kBoxes[i];
        auto* check = new QCheckBox(QString::fromUtf16(box.text), this);
        check->setGeometry(box.x, box.y, box.width, kBoxHeight);
        m_boxes[i] = check;
    }
    for (int id : kCopyOrder) {
        // For id 1009 the index is 1009 - 1007 = 2, the Web color sign row, and checkBox(1009)
        // returns m_boxes[2], so flag and box belong together.
        const Box& box = kBoxes[std::size_t(id - 1007)];
        checkBox(id)->setChecked(m_settings.*box.flag);
    }
    m_ok->setFocus(Qt::OtherFocusReason);
}

CZarnelSettings::~CZarnelSettings() = default;

// Returns nullptr for an id outside the table. The copy loops use the result unchecked, which
// holds as long as kCopyOrder lists only ids found in kBoxes.
QCheckBox* CZarnelSettings::checkBox(int id) const {
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        if (kBoxes[i].id == id) {
            return m_boxes[i];
        }
    }
    return nullptr;
}

void CZarnelSettings::OnOK() {
    // Each id names a different flag, so the order of copying does not affect the resulting
    // record.
    for (int id : kCopyOrder) {
        const Box& box = kBoxes[std::size_t(id - 1007)];
        m_settings.*box.flag = checkBox(id)->isChecked();
    }
    m_settings.Save(m_profile);
    accept();
}

void CZarnelSettings::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The far corner is inclusive, making the band 500 pixels wide; painting is clipped to the
    // widget.
    painter.fillRect(QRect(QPoint(0, kBandTop), QPoint(499, 299)), Qt::black);
}

void CZarnelSettings::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (enter && plain) {
        // Enter presses the focused image button, and OK from anywhere else.
        if (focusWidget() == m_cancel) {
            reject();
        } else {
            OnOK();
        }
        return;
    }
    // Other keys keep QDialog's handling, in which Escape rejects and so leaves the record
    // unchanged.
    QDialog::keyPressEvent(event);
}

} // namespace zarnel
