/*
 * Implements a two-image push button whose state changes are painted at once while it is visible.
 * The images sit in m_images, slot 0 normal and slot 1 highlighted; showsHighlighted() selects the
 * slot for both ComposeImage() and paintEvent(), so the two agree. The mouse handlers and the
 * hover timer feed setState(), and m_hoverLatch holds off further timer starts until leaveEvent()
 * resets it. Until SetImages() or SetImageSurfaces() has supplied the chosen image, nothing is
 * drawn.
 */
#include "app/imgbtn.h"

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

// Walks just the overlap of the two surfaces, so their sizes may differ. Alpha 255 gives t = 1 and
// replaces the colour outright; alpha 51 gives t = 0.2, so 200 over 103 sums to 122.4 and is
// stored as 122.
void BlendImageOver(Surface& section, const Surface& image) {
    const int w = std::min(section.width(), image.width());
    const int h = std::min(section.height(), image.height());
    for (int y = 0; y < h; ++y) {
        const Pixel* src = image.row(y);
        Pixel* dst = section.row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t a = PixelFourth(src[x]);
            if (a == 0) {
                continue;
            }
            const double t = a / 255.0;
            const Pixel under = dst[x];
            dst[x] =
                MakePixel(blendChannel(PixelRed(under), PixelRed(src[x]), t),
                          blendChannel(PixelGreen(under), PixelGreen(src[x]), t),
                          blendChannel(PixelBlue(under), PixelBlue(src[x]), t), PixelFourth(under));
        }
    }
}

CImgBtn::CImgBtn(QWidget* parent)
    : QAbstractButton(parent) {
    setMouseTracking(true);
    resize(kTemplateSize);
    // One rest of the mouse gives one timeout. Calling start() on a running timer begins the
    // interval anew, so a moving pointer keeps postponing it.
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CImgBtn::onHover);
}

CImgBtn::~CImgBtn() = default;

void CImgBtn::SetImages(int normalId, int highlightedId) {
    // Id 0 stands for no image: it empties the slot without asking the loader.
    auto load = [](int id) { return id != 0 ? LoadBitmapResource(id) : std::nullopt; };
    SetImageSurfaces(load(normalId), load(highlightedId));
}

void CImgBtn::SetImageSurfaces(std::optional<Surface> normal, std::optional<Surface> highlighted) {
    m_images[0] = std::move(normal);
    m_images[1] = std::move(highlighted);
    // Slots past the first two are emptied, so no earlier image stays behind in them.
    for (std::size_t i = 2; i < m_images.size(); ++i) {
        m_images[i].reset();
    }
    if (m_images[0]) {
        resize(m_images[0]->width(), m_images[0]->height());
    }
    update();
}

bool CImgBtn::showsHighlighted() const {
    return m_state == kHighlighted || hasFocus();
}

Surface CImgBtn::ComposeImage() const {
    const std::optional<Surface>& chosen = m_images[showsHighlighted() ? 1 : 0];
    if (!chosen) {
        return {};
    }
    Surface section(width(), height());
    if (const auto* backdrop = dynamic_cast<const ImgBtnBackdrop*>(parentWidget())) {
        if (const Surface* background = backdrop->backgroundBitmap()) {
            // The bitmap starts at backgroundLeft() in the parent's client area, so the
            // part behind the button lies that much further left in the bitmap.
            section.copyFrom(0, 0, width(), height(), *background, x() - backdrop->backgroundLeft(),
                             y());
        }
    }
    BlendImageOver(section, *chosen);
    return section;
}

QSize CImgBtn::sizeHint() const {
    if (m_images[0]) {
        return {m_images[0]->width(), m_images[0]->height()};
    }
    return kTemplateSize;
}

void CImgBtn::paintEvent(QPaintEvent*) {
    const std::optional<Surface>& chosen = m_images[showsHighlighted() ? 1 : 0];
    if (!chosen) {
        return;
    }
    const Surface section = ComposeImage();
    QPainter painter(this);
    // The source rectangle has the chosen image's size, so when that image is smaller than the
    // button, the rest of the composed section is not drawn.
    painter.drawImage(QPoint(0, 0), ToQImage(section),
                      QRect(0, 0, chosen->width(), chosen->height()));
}

void CImgBtn::mouseMoveEvent(QMouseEvent* event) {
    // Once latched, a hover report would change nothing until the mouse leaves: the timer
    // stays off and the moves wake nothing.
    if (!m_hoverLatch && rect().contains(event->position().toPoint())) {
        m_hoverTimer.start();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CImgBtn::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        setState(kPressed);
    }
    QAbstractButton::mousePressEvent(event);
}

void CImgBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // This repaints before the base class can emit the click, so a visible button already
        // shows the highlighted image while a click handler runs.
        setState(kHighlighted);
    }
    // Last: a click may run a modal dialog from here.
    QAbstractButton::mouseReleaseEvent(event);
}

void CImgBtn::enterEvent(QEnterEvent* event) {
    if (!m_hoverLatch) {
        m_hoverTimer.start();
    }
    QAbstractButton::enterEvent(event);
}

void CImgBtn::leaveEvent(QEvent* event) {
    m_hoverTimer.stop();
    setState(kNormal);
    // Left set, the latch would keep the timer off on the next visit and hovering would no longer
    // highlight the button.
    m_hoverLatch = false;
    QAbstractButton::leaveEvent(event);
}

void CImgBtn::onHover() {
    if (m_hoverLatch) {
        return;
    }
    setState(kHighlighted);
    m_hoverLatch = true;
}

void CImgBtn::setState(State state) {
    m_state = state;
    // Unlike update(), which waits for the event loop, repaint() runs paintEvent() before it
    // returns, so m_state has to be set first. A hidden button needs no painting now: it picks its
    // image from m_state when it is next shown.
    if (isVisible()) {
        repaint();
    }
}

} // namespace zarnel
