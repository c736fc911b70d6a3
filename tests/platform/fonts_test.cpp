/*
 * Checks how a font size in points becomes a logical font record and then a QFont. The rounding
 * arithmetic comes first, then the step from points to a negative pixel height and back, and last
 * the families and style of the Qt font. A FontSpec holds a record beside plain attribute fields:
 * readAttributes fills the fields from the record, and createFromAttributes builds the record anew
 * from the fields, so an edited field reaches the record only through the second call.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

TEST(mulDiv, RoundsHalfAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    // The product must not wrap at 32 bits: 0x7FFFFFFF * 2 / 2 comes back whole. A zero divisor or
    // a result too large for an int gives -1, which is also the proper answer to -1 * 1 / 2, so
    // the value alone does not tell failure from success.
    const Case cases[] = {
        {14, 120, 72, 23},      {14, 96, 72, 19},
        {8, 96, 72, 11},        {1, 1, 2, 1},
        {-1, 1, 2, -1},         {3, 1, -2, -2},
        {5, 2, 4, 3},           {7, 1, 3, 2},
        {1, 1, 0, -1},          {0x7FFFFFFF, 2, 2, 0x7FFFFFFF},
        {0x7FFFFFFF, 2, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(FontSpec, PanelFontsHaveTheExpectedHeights) {
    struct Case {
        const wchar_t* face;
        int points, dpi, height, readBack;
    };
    // Heights are rounded: 14 * 120 / 72 = 23.3 gives -23. Reading back cuts the fraction instead:
    // 23 * 72 / 120 = 13.8 gives 13, so a round trip can lose a point.
    const Case cases[] = {
        {L"Verdana", 14, 96, -19, 14},  {L"Courier New", 8, 96, -11, 8},
        {L"Verdana", 14, 120, -23, 13}, {L"Courier New", 8, 120, -13, 7},
        {L"Verdana", 14, 144, -28, 14},
    };
    for (const Case& c : cases) {
        FontSpec font;
        buildPanelFont(font, c.face, c.points, c.dpi);
        ASSERT_TRUE(font.hasHandle());
        const LogFontRecord& record = font.logFont();
        EXPECT_EQ(record.height, c.height) << c.points << " pt at " << c.dpi;
        EXPECT_EQ(record.faceName, c.face);
        EXPECT_EQ(record.weight, 400);
        EXPECT_EQ(record.quality, 4);
        EXPECT_EQ(record.charSet, 1) << "from the default GUI font";
        font.readAttributes(c.dpi);
        EXPECT_EQ(font.pointSize, c.readBack) << c.points << " pt at " << c.dpi;
    }
}

TEST(FontSpec, ReadAttributesReportsBoldOnlyForWeight700) {
    // The match is exact: 800 is heavier than 700 and still not reported as bold.
    for (const auto& [weight, bold] : {std::pair{400, 0}, {600, 0}, {700, 1}, {800, 0}}) {
        LogFontRecord record = defaultGuiFont(96);
        record.weight = weight;
        FontSpec font;
        font.attach(record);
        font.readAttributes(96);
        EXPECT_EQ(font.bold, bold) << weight;
    }
}

TEST(FontSpec, CreateFromAttributesKeepsTheOtherTemplateFields) {
    LogFontRecord templ;
    templ.height = -11;
    templ.weight = 800;
    templ.italic = 1;
    templ.underline = 0;
    templ.charSet = 161;
    templ.quality = 2;
    templ.faceName = L"Old";
    FontSpec font;
    font.attach(templ);
    font.readAttributes(96);
    EXPECT_EQ(font.pointSize, 8);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.bold, 0);
    EXPECT_EQ(font.charSet, 161);

    font.faceName = L"Verdana";
    font.underline = 1;
    font.bold = 1;
    font.createFromAttributes(96);
    // Starting from the template lets the comparison also cover fields left alone, such as
    // charSet. The height returns to -11 because 11 pixels read as 8 points and 8 * 96 / 72 = 10.7
    // rounds to 11.
    LogFontRecord expected = templ;
    expected.faceName = L"Verdana";
    expected.height = -11;
    expected.weight = 700;
    expected.underline = 1;
    expected.quality = 4;
    EXPECT_EQ(font.logFont(), expected);
}

TEST(FontSpec, WithoutACurrentFontNothingChanges) {
    FontSpec font;
    font.pointSize = 12;
    font.createFromAttributes(96);
    font.readAttributes(96);
    EXPECT_FALSE(font.hasHandle());
    EXPECT_EQ(font.pointSize, 12);
}

TEST(FontSpec, FaceNamesAreCutToWhatALogicalFontHolds) {
    FontSpec font;
    buildPanelFont(font, std::wstring(40, L'x'), 8, 96);
    EXPECT_EQ(font.logFont().faceName, std::wstring(31, L'x'));
}

TEST(FontSpec, QtFontCarriesAnInstalledFaceFallbacksAndSize) {
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    FontSpec decimal;
    buildPanelFont(decimal, installed.toStdWString(), 14, 96);
    const QFont d = decimal.font();
    EXPECT_EQ(d.families(), (QStringList{installed, QStringLiteral("DejaVu Sans")}));
    EXPECT_EQ(d.pixelSize(), 19);
    EXPECT_FALSE(d.bold());
    EXPECT_EQ(d.styleStrategy() & QFont::PreferAntialias, QFont::PreferAntialias);

    // A face that is not installed is left out, so that only the fallbacks are searched.
    FontSpec code;
    buildPanelFont(code, L"Courier New", 8, 96);
    // Must come before the edits, since reading takes bold and italic from the record and would
    // undo them.
    code.readAttributes(96);
    code.bold = 1;
    code.italic = 1;
    code.createFromAttributes(96);
    const QFont c = code.font();
    QStringList expected{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    // The expected list depends on the machine, as the requested face leads it only where it is
    // installed.
    if (QFontDatabase::families().contains(QStringLiteral("Courier New"), Qt::CaseInsensitive)) {
        expected.prepend(QStringLiteral("Courier New"));
    }
    EXPECT_EQ(c.families(), expected);
    EXPECT_EQ(c.pixelSize(), 11);
    EXPECT_TRUE(c.bold());
    EXPECT_TRUE(c.italic());

    FontSpec missing;
    buildPanelFont(missing, L"Qzx Unheard Of", 14, 96);
    EXPECT_EQ(missing.font().families(), QStringList{QStringLiteral("DejaVu Sans")});

    // What the fields get on this machine: a real face, and a fixed-pitch one for codes.
    EXPECT_FALSE(QFontInfo(d).family().isEmpty());
    EXPECT_TRUE(QFontInfo(c).fixedPitch()) << QFontInfo(c).family().toStdString();
}

} // namespace
} // namespace zarnel
