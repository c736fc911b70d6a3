/*
 * Checks how an image is blended over a background and how the image button builds its picture: it
 * cuts the part of the parent's bitmap behind it, lays the normal or bright image over it and
 * paints the result. The blend tests use bare surfaces; the button tests share a fixture whose
 * parent encodes coordinates as colours, so a wrong offset reads as a wrong colour. Mouse and
 * focus decide which image shows, so the tests that depend on them call show() first to get an
 * active window.
 */
#include "app/imagebutton.h"
#include "platform/qt_bridge.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

// Takes ints so that callers can pass sums and masks; each value is cut to 8 bits. The fourth byte
// serves as alpha in an image and defaults to opaque.
Pixel rgb(int r, int g, int b, int fourth = 0xFF) {
    return makePixel(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(fourth));
}

TEST(blendImageOver, ChannelsFollowTheAlphaAndTruncate) {
    struct Case {
        const char* name;
        Pixel under;
        Pixel image;
        Pixel expected;
    };
    // The expected values follow (image * alpha + under * (255 - alpha)) / 255, cut down to an
    // integer. For 100 under 200 at 128 that is (25600 + 12700) / 255 = 150.196, so 150; 180 * 127
    // / 255 = 89.65 must give 89, which rounding would turn into 90.
    const Case cases[] = {
        {"alpha 128: 100 under 200 gives 150 (150.196)", rgb(100, 100, 100),
         rgb(200, 200, 200, 128), rgb(150, 150, 150)},
        {"alpha 0 leaves the background, whatever the image colour", rgb(12, 34, 56),
         rgb(255, 255, 255, 0), rgb(12, 34, 56)},
        {"alpha 255 replaces the background exactly", rgb(12, 34, 56), rgb(201, 7, 99, 255),
         rgb(201, 7, 99)},
        {"channels blend separately; 180 over 0 at 128 gives 89 (89.65)", rgb(180, 0, 90),
         rgb(0, 180, 90, 128), rgb(89, 90, 90)},
        {"the background's fourth byte is kept", rgb(100, 100, 100, 0x00), rgb(200, 200, 200, 128),
         rgb(150, 150, 150, 0x00)},
    };
    for (const Case& c : cases) {
        Surface section(1, 1);
        section.setPixel(0, 0, c.under);
        Surface image(1, 1);
        image.setPixel(0, 0, c.image);
        blendImageOver(section, image);
        EXPECT_EQ(section.pixel(0, 0), c.expected) << c.name;
    }
}

TEST(blendImageOver, TouchesOnlyPixelsInsideBoth) {
    Surface section(2, 2);
    section.fill(section.rect(), 0x0A0A0A);
    Surface image(3, 1); // wider than the section, one row
    // Column 2 of the image lies outside the section and row 1 of the section lies outside the
    // image, so both kinds of overhang are covered.
    for (int x = 0; x < 3; ++x) {
        image.setPixel(x, 0, rgb(0xFF, 0xFF, 0xFF));
    }
    blendImageOver(section, image);
    EXPECT_EQ(section.pixel(0, 0), rgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(section.pixel(1, 0), rgb(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(section.pixel(0, 1), rgb(0x0A, 0x0A, 0x0A));
}

// A parent that offers a background whose pixel (x, y) reads red x, green y.
class Backdrop : public QWidget, public ImageButtonBackdrop {
public:
    Backdrop()
        : bitmap(550, 600) {
        // The colours repeat after 256 pixels in either direction. The tests read positions below
        // 256, where a colour names exactly one pixel.
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                bitmap.setPixel(x, y, rgb(x & 0xFF, y & 0xFF, 7));
            }
        }
        resize(560, 579);
    }
    // Points into this object, so the bitmap must live as long as the button that reads it.
    const Surface* backgroundBitmap() const override { return &bitmap; }
    int backgroundLeft() const override { return left; }

    Surface bitmap;
    int left = 0;
};

// 32 x 32, transparent except pixel (1, 0), opaque colour `marker`.
Surface markedImage(Pixel marker) {
    // Only one pixel is set; the others rely on a new Surface starting with alpha 0.
    Surface image(32, 32);
    image.setPixel(1, 0, marker);
    return image;
}

// Two different opaque colours: reading pixel (1, 0) of a composed button tells which of its
// images was used.
const Pixel kDim = rgb(10, 20, 30);
const Pixel kBright = rgb(250, 240, 230);

struct ButtonFixture : ::testing::Test {
    void SetUp() override {
        // The parent owns the button and deletes it at the end of the test.
        button = new ImageButton(&parent);
        button->move(100, 40);
        button->setImageSurfaces(markedImage(kDim), markedImage(kBright));
        // The only focusable child would take the focus and show bright; focus has tests
        // of its own.
        button->setFocusPolicy(Qt::NoFocus);
    }
    void show() {
        parent.show();
        parent.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    }
    Backdrop parent;
    ImageButton* button = nullptr;
};

TEST_F(ButtonFixture, SetImagesTakesTheNormalImageSize) {
    EXPECT_EQ(button->size(), QSize(32, 32));
    EXPECT_TRUE(button->normalImage() && button->highlightedImage());
    // A missing second image must also drop the bright one set in SetUp().
    button->setImageSurfaces(Surface(20, 10), std::nullopt);
    EXPECT_EQ(button->size(), QSize(20, 10));
    EXPECT_FALSE(button->highlightedImage());
}

TEST_F(ButtonFixture, ResourceImagesAre32By32) {
    ImageButton fromResources(&parent);
    fromResources.setImages(BitmapId::CloseButton, BitmapId::CloseButtonBright);
    ASSERT_TRUE(fromResources.normalImage() && fromResources.highlightedImage());
    EXPECT_EQ(fromResources.size(), QSize(32, 32));
}

TEST_F(ButtonFixture, BackgroundIsThePartOfTheParentBitmapBehindTheButton) {
    // The button stands at (100, 40) and is 32 pixels square, so its last pixel lies over (131,
    // 71) of the bitmap.
    Surface composed = button->composeImage();
    ASSERT_EQ(composed.width(), 32);
    EXPECT_EQ(composed.pixel(0, 0), parent.bitmap.pixel(100, 40));
    EXPECT_EQ(composed.pixel(31, 31), parent.bitmap.pixel(131, 71));
    EXPECT_EQ(composed.pixel(1, 0), kDim);

    // With the logo strip shown the bitmap starts 58 pixels right in the parent.
    parent.left = 58;
    // The button's own position is unchanged, so its left edge now lies over bitmap column 100 -
    // 58 = 42.
    composed = button->composeImage();
    EXPECT_EQ(composed.pixel(0, 0), parent.bitmap.pixel(42, 40));
}

TEST_F(ButtonFixture, ParentWithoutBackgroundGivesBlack) {
    // A plain QWidget does not implement ImageButtonBackdrop, so there is no bitmap to cut from.
    QWidget plain;
    ImageButton onPlain(&plain);
    onPlain.setImageSurfaces(markedImage(kDim), markedImage(kBright));
    const Surface composed = onPlain.composeImage();
    EXPECT_EQ(colorrefFromPixel(composed.pixel(0, 0)), 0x000000u);
    EXPECT_EQ(colorrefFromPixel(composed.pixel(1, 0)), colorrefFromPixel(kDim));
}

TEST_F(ButtonFixture, PaintShowsTheComposedImage) {
    show();
    const QImage shown = button->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(32, 32));
    // The mask drops the fourth byte, which a grabbed image need not keep; only the colour is
    // compared.
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, parent.bitmap.pixel(100, 40) & 0xFFFFFF);
    EXPECT_EQ(shown.pixel(1, 0) & 0xFFFFFF, kDim & 0xFFFFFF);
}

TEST_F(ButtonFixture, HoverAfterRestThenLeave) {
    show();
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent() returns once the move is handled, and no timer can fire before the event loop
    // runs again, so the state must still be normal here.
    QApplication::sendEvent(button, &move);
    EXPECT_EQ(button->state(), ImageButton::kNormal) << "bright only after the rest time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->state() == ImageButton::kHighlighted; }, 500));
    EXPECT_TRUE(button->hoverLatched());
    EXPECT_EQ(button->composeImage().pixel(1, 0), kBright);

    // The latch: a second rest during the same stay changes nothing, even after a press.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::sendEvent(button, &move);
    // Long enough for a second rest time to run out; without the latch the button would turn
    // bright while held down.
    QTest::qWait(3 * ImageButton::kHoverMs);
    EXPECT_EQ(button->state(), ImageButton::kPressed);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->state(), ImageButton::kNormal);
    EXPECT_FALSE(button->hoverLatched());
    EXPECT_EQ(button->composeImage().pixel(1, 0), kDim);
}

TEST_F(ButtonFixture, PressShowsNormalReleaseHighlightsAndFocusKeepsItBright) {
    show();
    int clicks = 0;
    QObject::connect(button, &ImageButton::clicked, button, [&] { ++clicks; });
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->state(), ImageButton::kPressed);
    EXPECT_FALSE(button->showsHighlighted());
    // The fixture's NoFocus policy still holds here, so the highlight comes from the release
    // alone.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->state(), ImageButton::kHighlighted);
    EXPECT_EQ(clicks, 1);

    // A clicked button normally takes the focus and stays bright after the mouse leaves.
    button->setFocusPolicy(Qt::StrongFocus);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(button->hasFocus());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    // Mouse state and focus are kept apart: the state falls back to normal, yet the focus still
    // selects the bright image until clearFocus().
    EXPECT_EQ(button->state(), ImageButton::kNormal);
    EXPECT_TRUE(button->showsHighlighted());
    EXPECT_EQ(button->grab().toImage().pixel(1, 0) & 0xFFFFFF, kBright & 0xFFFFFF);
    button->clearFocus();
    EXPECT_EQ(button->composeImage().pixel(1, 0), kDim);
}

} // namespace
} // namespace zarnel
