#include "platform/resources.h"

#include "platform/embedded_bitmaps.h"
#include "platform/qt_bridge.h"
#include "platform/skin.h"

#include <QDirIterator>
#include <QImage>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

TEST(Resources, StringsAreTheProgramsTexts) {
    EXPECT_EQ(loadStringResource(StringId::AboutItem), QStringLiteral("&About Zarnel..."));
    EXPECT_EQ(loadStringResource(StringId::SocketsMessage),
              QStringLiteral("Windows sockets initialization failed."));

    // The depth message is a printf format with real line breaks between its sentences.
    const QString depth = loadStringResource(StringId::DepthMessage);
    const QStringList lines = depth.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Screen mode color %dbit detected."));
    EXPECT_EQ(depth.count(QLatin1Char('%')), 1);
    EXPECT_EQ(QString::asprintf(depth.toUtf8().constData(), 16).split(QLatin1Char('\n'))[0],
              QStringLiteral("Screen mode color 16bit detected."));

    // Numbers that name no string, as a damaged caller might pass them.
    for (const int unknown : {0, 100, 104, -1})
        EXPECT_TRUE(loadStringResource(static_cast<StringId>(unknown)).isEmpty()) << unknown;
}

TEST(Resources, UnknownBitmapGivesNothing) {
    // Numbers that name no bitmap, as a damaged caller might pass them.
    EXPECT_EQ(loadBitmapResource(static_cast<BitmapId>(999)), std::nullopt);
    EXPECT_EQ(loadBitmapResource(static_cast<BitmapId>(-1)), std::nullopt);
    EXPECT_EQ(bitmapResourceDepth(static_cast<BitmapId>(999)), 0);
}

// The program reads the pixels the build converted from the PNGs; they must be exactly what
// decoding the PNG gives, alpha of transparent pixels included.
TEST(Resources, EveryBitmapLoadsAsItsPngDecodesWithItsDepth) {
    int count = 0;
    QDirIterator it(QStringLiteral(":/bitmaps"));
    while (it.hasNext()) {
        const QString path = it.next();
        // Every file is named by the resource number of a bitmap of the table.
        const BitmapInfo* info = findBitmapByNumber(it.fileInfo().baseName().toInt());
        ASSERT_NE(info, nullptr) << path.toStdString();
        const BitmapId id = info->id;
        ++count;

        const QImage image(path);
        const auto surface = loadBitmapResource(id);
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->width(), image.width());
        EXPECT_EQ(surface->height(), image.height());
        const int depth = bitmapResourceDepth(id);
        EXPECT_EQ(depth, image.hasAlphaChannel() ? 32 : 24);
        EXPECT_TRUE(*surface == surfaceFromQImage(image));
        EXPECT_TRUE(surface->isView());
        if (depth == 24) {
            bool opaque = true;
            for (int y = 0; y < surface->height(); ++y)
                for (int x = 0; x < surface->width(); ++x)
                    opaque = opaque && pixelFourth(surface->pixel(x, y)) == 0xFF;
            EXPECT_TRUE(opaque);
        }
    }
    EXPECT_EQ(std::size_t(count), embeddedBitmaps().size());
    if (count == 0)
        GTEST_SKIP() << "no bitmaps embedded";
}

TEST(Resources, SkinLoadsFromTheEmbeddedBitmaps) {
    if (!loadBitmapResource(PanelSkin::kSlotBitmaps[0]))
        GTEST_SKIP() << "no bitmaps embedded";
    PanelSkin skin;
    skin.loadSkinBitmaps();
    for (int n = 0; n < PanelSkin::kSlotCount; ++n) {
        const BitmapId id = PanelSkin::kSlotBitmaps[std::size_t(n)];
        const SkinSlot slot = static_cast<SkinSlot>(n);
        ASSERT_NE(skin.slot(slot), nullptr) << "slot " << n << ", bitmap " << resourceNumber(id);
        EXPECT_EQ(*skin.slot(slot), *loadBitmapResource(id)) << "slot " << n;
    }
}

TEST(Resources, AppIconHasThreeSizes) {
    const QIcon icon = appIcon();
    if (icon.isNull())
        GTEST_SKIP() << "no icons embedded";
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

} // namespace
} // namespace zarnel
