/*
 * Draws a push button as an alpha image blended over the piece of the parent's background behind
 * it, and decides which of two images shows. Mouse events and the hover timer change m_state
 * through setState(), which schedules a repaint; paintEvent() then picks the image from m_state
 * and the keyboard focus and has composeImage() build the pixels. m_hoverLatch marks that a rest
 * of the mouse was already reported, and leaveEvent() clears it for the next visit.
 */
#include "app/imagebutton.h"

#include "platform/qt_bridge.h"
#include "platform/resources.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

namespace zarnel {

namespace {

// Size of the button before it has images: the template's 20 x 17 dialog units.
constexpr QSize kTemplateSize(30, 28);

std::uint8_t blendChannel(std::uint8_t under, std::uint8_t over, double t) {
    return std::uint8_t((1.0 - t) * under + t * over);
}

} // namespace

void blendImageOver(Surface& section, const Surface& image) {
    const int w = std::min(section.width(), image.width());
    const int h = std::min(section.height(), image.height());
    for (int y = 0; y < h; ++y) {
        const Pixel* src = image.row(y);
        Pixel* dst = section.row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = pixelFourth(src[x]);
            if (a == 0) {
                continue;
            }
            const double t = a / 255.0;
            const Pixel under = dst[x];
            dst[x] =
                makePixel(blendChannel(pixelRed(under), pixelRed(src[x]), t),
                          blendChannel(pixelGreen(under), pixelGreen(src[x]), t),
                          blendChannel(pixelBlue(under), pixelBlue(src[x]), t), pixelFourth(under));
        }
    }
}

ImageButton::ImageButton(QWidget* parent)
    : QAbstractButton(parent) {
    // Without tracking, Qt sends moves only while a mouse button is held, and a moving pointer
    // could not restart the hover timer.
    setMouseTracking(true);
    resize(kTemplateSize);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &ImageButton::onHover);
}

ImageButton::~ImageButton() = default;

const std::optional<Surface>& ImageButton::shownImage() const {
    return showsHighlighted() ? m_highlighted : m_normal;
}

void ImageButton::setImages(BitmapId normal, BitmapId highlighted) {
    setImageSurfaces(loadBitmapResource(normal), loadBitmapResource(highlighted));
}

void ImageButton::setImageSurfaces(std::optional<Surface> normal,
                                   std::optional<Surface> highlighted) {
    m_normal = std::move(normal);
    m_highlighted = std::move(highlighted);
    // The normal image alone sets the size; without it the old size stays. A larger highlighted
    // image is cropped to the button when blended.
    if (m_normal) {
        resize(m_normal->width(), m_normal->height());
    }
    update();
}

bool ImageButton::showsHighlighted() const {
    // Focus wins over the state: a focused button keeps the highlighted image even while pressed
    // or after the mouse has left.
    return m_state == kHighlighted || hasFocus();
}

Surface ImageButton::composeImage() const {
    const std::optional<Surface>& chosen = shownImage();
    if (!chosen) {
        return {};
    }
    Surface section(width(), height());
    // A missing parent, or one without the interface, gives null here and the copy is skipped.
    // With a 58-pixel strip, a button at x 482 reads from column 424; with the strip hidden it
    // sits at x 424, the left is 0, and it reads the same column.
    if (const auto* backdrop = dynamic_cast<const ImageButtonBackdrop*>(parentWidget())) {
        if (const Surface* background = backdrop->backgroundBitmap()) {
            // The bitmap starts at backgroundLeft() in the parent's client area, so the
            // part behind the button lies that much further left in the bitmap.
            section.copyFrom(0, 0, width(), height(), *background, x() - backdrop->backgroundLeft(),
                             y());
        }
    }
    blendImageOver(section, *chosen);
    return section;
}

QSize ImageButton::sizeHint() const {
    if (m_normal) {
        return {m_normal->width(), m_normal->height()};
    }
    return kTemplateSize;
}

void ImageButton::paintEvent(QPaintEvent*) {
    const std::optional<Surface>& chosen = shownImage();
    if (!chosen) {
        return;
    }
    const Surface section = composeImage();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), toQImage(section),
                      QRect(0, 0, chosen->width(), chosen->height()));
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    // Once latched, a hover report would change nothing until the mouse leaves: the timer
    // stays off and the moves wake nothing.
    if (!m_hoverLatch && rect().contains(event->position().toPoint())) {
        m_hoverTimer.start();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setState(kPressed);
    }
    QAbstractButton::mousePressEvent(event);
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setState(kHighlighted);
    }
    // Last: a click may run a modal dialog from here.
    QAbstractButton::mouseReleaseEvent(event);
}

void ImageButton::enterEvent(QEnterEvent* event) {
    if (!m_hoverLatch) {
        m_hoverTimer.start();
    }
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
    // A timeout still pending here would highlight the button after the mouse has gone.
    m_hoverTimer.stop();
    setState(kNormal);
    m_hoverLatch = false;
    QAbstractButton::leaveEvent(event);
}

void ImageButton::onHover() {
    if (m_hoverLatch) {
        return;
    }
    setState(kHighlighted);
    m_hoverLatch = true;
}

void ImageButton::setState(State state) {
    m_state = state;
    update();
}

} // namespace zarnel
