#pragma once

#include "platform/bitmaps.h"
#include "platform/surface.h"

#include <optional>

#include <QAbstractButton>
#include <QTimer>

namespace zarnel {

// What a parent window offers the image buttons on it: the bitmap its surface shows and
// where that bitmap starts in the parent's client area. A parent without it gives its
// buttons a black background.
class ImageButtonBackdrop {
public:
    virtual ~ImageButtonBackdrop() = default;
    // The window's background bitmap, or nullptr when there is none.
    virtual const Surface* backgroundBitmap() const = 0;
    // Client x of the background bitmap's column 0 (the logo-strip width while the strip
    // shows, else 0).
    virtual int backgroundLeft() const = 0;
};

// Blends `image` (straight alpha in the fourth byte) over `section`, both anchored at
// (0, 0), for every pixel inside both: alpha 0 leaves the section pixel alone, otherwise
// each colour channel becomes (1 - t) * section + t * image with t = alpha / 255, in double
// precision truncated toward zero. The section's fourth byte is kept.
void blendImageOver(Surface& section, const Surface& image);

// A push button that shows one of two 32 x 32 alpha images blended over the part of its
// parent's background that lies behind it: the normal (dim) image, or the highlighted one
// while the mouse rests on it, after a click and while it has the keyboard focus. It draws
// no text and no focus rectangle.
class ImageButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kHoverMs = 10;

    enum State { kNormal = 0, kPressed = 1, kHighlighted = 2 };

    explicit ImageButton(QWidget* parent = nullptr);
    ~ImageButton() override;

    // Loads the two bitmap resources and takes the size of the normal image.
    void setImages(BitmapId normal, BitmapId highlighted);
    // The same with the images given directly.
    void setImageSurfaces(std::optional<Surface> normal, std::optional<Surface> highlighted);

    const std::optional<Surface>& normalImage() const { return m_normal; }
    const std::optional<Surface>& highlightedImage() const { return m_highlighted; }
    State state() const { return m_state; }
    bool hoverLatched() const { return m_hoverLatch; }
    // Whether the next paint shows the highlighted image.
    bool showsHighlighted() const;

    // Composes the button's pixels as the next paint shows them: the parent's background
    // behind the button (black without one) with the chosen image blended over it. Empty
    // without the chosen image.
    Surface composeImage() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void onHover();
    void setState(State state);

    // The image the button shows for itself and for its highlighted state.
    const std::optional<Surface>& shownImage() const;

    std::optional<Surface> m_normal;
    std::optional<Surface> m_highlighted;
    bool m_hoverLatch = false;
    State m_state = kNormal;
    // Fires once the mouse has rested on the button for kHoverMs; every move restarts it.
    QTimer m_hoverTimer;
};

} // namespace zarnel
