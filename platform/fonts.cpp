#include "platform/fonts.h"

#include <algorithm>
#include <climits>

#include <QFontDatabase>
#include <QHash>
#include <QString>
#include <QStringList>

namespace zarnel {

namespace {

constexpr int kStandardDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
constexpr std::uint8_t kAntialiasedQuality = 4;
// A logical font's face name holds 31 characters and its terminator.
constexpr std::size_t kMaxFaceLength = 31;

int usableDpi(int logPixelsY) {
    return logPixelsY > 0 ? logPixelsY : kStandardDpi;
}

QStringList fallbackFamilies(const QString& face) {
    if (face.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0 ||
        face.compare(QStringLiteral("Courier"), Qt::CaseInsensitive) == 0) {
        return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    }
    return {QStringLiteral("DejaVu Sans")};
}

// Asking for a face that is not installed makes the font system look for substitutes
// before it reaches the fallbacks, which costs more than the rest of the font set-up; the
// fallbacks are what it settles on anyway.
// The answer is kept per face for the process: the installed fonts do not change while the
// program runs, and every panel asks for the same two faces.
bool faceInstalled(const QString& face) {
    static QHash<QString, bool> known;
    const QString key = face.toCaseFolded();
    auto it = known.constFind(key);
    if (it == known.constEnd()) {
        it = known.insert(key, QFontDatabase::families().contains(face, Qt::CaseInsensitive));
    }
    return it.value();
}

} // namespace

int mulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const long long product = static_cast<long long>(number) * numerator;
    long long magnitude = product < 0 ? -product : product;
    long long divisor = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    long long quotient = (magnitude + divisor / 2) / divisor;
    if ((product < 0) != (denominator < 0)) {
        quotient = -quotient;
    }
    if (quotient > INT_MAX || quotient < INT_MIN) {
        return -1;
    }
    return int(quotient);
}

LogFontRecord defaultGuiFont(int logPixelsY) {
    LogFontRecord record;
    record.height = -mulDiv(8, usableDpi(logPixelsY), kPointsPerInch);
    record.weight = kNormalWeight;
    record.italic = 0;
    record.underline = 0;
    record.charSet = 1;
    record.quality = 0;
    record.faceName = L"MS Shell Dlg";
    return record;
}

void FontSpec::readAttributes(int logPixelsY) {
    if (!m_handle) {
        return;
    }
    const LogFontRecord& record = *m_handle;
    faceName = record.faceName;
    pointSize = record.height * -kPointsPerInch / usableDpi(logPixelsY);
    italic = record.italic;
    underline = record.underline;
    bold = record.weight == kBoldWeight ? 1 : 0;
    charSet = record.charSet;
}

void FontSpec::createFromAttributes(int logPixelsY) {
    if (!m_handle) {
        return;
    }
    LogFontRecord record = *m_handle;
    record.faceName = faceName.substr(0, kMaxFaceLength);
    record.height = -mulDiv(pointSize, usableDpi(logPixelsY), kPointsPerInch);
    record.weight = bold ? kBoldWeight : kNormalWeight;
    record.italic = std::uint8_t(italic);
    record.underline = std::uint8_t(underline);
    record.charSet = std::uint8_t(charSet);
    record.quality = kAntialiasedQuality;
    m_handle = std::move(record);
    m_font.reset();
}

QFont FontSpec::font() const {
    if (!m_font) {
        m_font = buildFont();
    }
    return *m_font;
}

QFont FontSpec::buildFont() const {
    QFont result;
    if (!m_handle) {
        return result;
    }
    const LogFontRecord& record = *m_handle;
    const QString face = QString::fromStdWString(record.faceName);
    QStringList families;
    if (!face.isEmpty() && faceInstalled(face)) {
        families << face;
    }
    families << fallbackFamilies(face);
    result.setFamilies(families);
    // A negative height is the character height in pixels; a positive one the cell
    // height, which is the closest a pixel size gets to it.
    const int pixels = record.height < 0 ? -record.height : record.height;
    if (pixels > 0) {
        result.setPixelSize(pixels);
    }
    if (record.weight > 0) {
        result.setWeight(QFont::Weight(std::min(record.weight, 1000)));
    }
    result.setItalic(record.italic != 0);
    result.setUnderline(record.underline != 0);
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

void buildPanelFont(FontSpec& font, const std::wstring& face, int points, int logPixelsY) {
    font.attach(defaultGuiFont(logPixelsY));
    font.readAttributes(logPixelsY);
    font.faceName = face;
    font.createFromAttributes(logPixelsY);
    font.readAttributes(logPixelsY);
    font.pointSize = points;
    font.createFromAttributes(logPixelsY);
}

} // namespace zarnel
