#include "app/aboutdialog.h"

#include "app/imagebutton.h"
#include "platform/native_shell.h"
#include "platform/qt_bridge.h"
#include "platform/resources.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace zarnel {

namespace {

// The picture's words for a screen reader: a label over the lines of small text that
// draws nothing itself and lets every click through to the dialog.
class PictureText final : public QLabel {
public:
    PictureText(const QString& text, QWidget* parent)
        : QLabel(text, parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
    , m_surface(kClientWidth, kClientHeight) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(tr("About Zarnel"));
    setFixedSize(kClientWidth, kClientHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);

    // What the picture says, as a label a screen reader reads out with the dialog.
    m_text = new PictureText(tr("Halvern Zarnel %1. Copyright \u00A9 2025\u20132026 Tolvik. All "
                                "rights reserved. The Zarnel developers <zarnel@example.org>. "
                                "https://www.example.org/zarnel")
                                 .arg(QStringLiteral(ZARNEL_VERSION)),
                             this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setGeometry(kTextArea);

    // The template's OK button, without images: it draws nothing, so the picture shows
    // through it, but it is there for the keyboard and a screen reader. Enter reaches OK
    // through keyPressEvent, Space through the button.
    m_ok = new ImageButton(this);
    m_ok->setGeometry(381, 188, 29, 26);
    m_ok->setAccessibleName(tr("OK"));
    connect(m_ok, &ImageButton::clicked, this, &AboutDialog::accept);

    // The picture is one column narrower than the client area; that column stays black.
    m_surface.fill(m_surface.rect(), 0x000000);
    if (const std::optional<Surface> picture = loadBitmapResource(kPictureId)) {
        m_surface.copyFrom(0, 0, picture->width(), picture->height(), *picture, 0, 0);
    }
    m_image = toQImage(m_surface);

    m_releaseFilter = std::make_unique<ReleaseFilter>(this);
    QCoreApplication::instance()->installNativeEventFilter(m_releaseFilter.get());
}

AboutDialog::~AboutDialog() = default;

bool AboutDialog::ReleaseFilter::nativeEventFilter(const QByteArray& eventType, void* message,
                                                   qintptr*) {
    const std::optional<WId> window = leftButtonReleaseWindow(eventType, message);
    // A release that reaches the dialog itself is its mouseReleaseEvent's.
    if (window && m_dialog->isVisible() && *window != m_dialog->internalWinId()) {
        // Where the pointer is now, as Qt maps the screen to the program's pixels: the
        // event's own place is in device pixels, and XInput's lies where Qt moves it.
        m_dialog->leftReleasedElsewhere(QCursor::pos());
    }
    return false;
}

void AboutDialog::leftReleasedElsewhere(QPoint global) {
    if (geometry().contains(global)) {
        // Not from inside the window system's event: the dialog's loop ends once it is back.
        QMetaObject::invokeMethod(this, &AboutDialog::accept, Qt::QueuedConnection);
    }
}

void AboutDialog::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void AboutDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The dialog takes the release of a press on it wherever the button comes up; only
        // one that comes up on it counts.
        if (rect().contains(event->position().toPoint())) {
            accept();
        }
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zarnel
