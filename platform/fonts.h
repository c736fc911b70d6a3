#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QFont>

namespace zarnel {

// The fields of a logical font that the program reads and sets.
struct LogFontRecord {
    int height = 0; // negative: character height in pixels
    int weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t charSet = 1;
    std::uint8_t quality = 0;
    std::wstring faceName;
    friend bool operator==(const LogFontRecord&, const LogFontRecord&) = default;
};

// number * numerator / denominator over a 64-bit product, rounded half away from zero:
// mulDiv(14, 120, 72) is 23. -1 when the denominator is 0 or the result overflows.
int mulDiv(int number, int numerator, int denominator);

// The system's default GUI font, the template every panel font starts from.
LogFontRecord defaultGuiFont(int logPixelsY);

// A font kept as attributes (face, point size, bold, italic, underline, character set)
// plus the current logical font built from them. Point sizes convert to pixel heights
// with the screen's logical dots per inch, and the read-back is lossy on purpose: a
// 14-point font at 120 dpi has height -23 and reads back as 13 points.
class FontSpec {
public:
    int underline = 0;
    int italic = 0;
    int bold = 0;
    int pointSize = 0;
    int charSet = 161;
    std::wstring faceName;

    // Takes `record` as the current font (the stock default GUI font, for instance).
    void attach(const LogFontRecord& record) {
        m_handle = record;
        m_font.reset();
    }
    bool hasHandle() const { return m_handle.has_value(); }
    const LogFontRecord& logFont() const { return *m_handle; }

    // Attributes from the current font: point size = height * -72 / dpi truncated toward
    // zero; bold only for weight 700 exactly.
    void readAttributes(int logPixelsY);
    // A new current font from the current one as template, with the attributes applied
    // (height -mulDiv(points, dpi, 72), weight 700 or 400, antialiased quality). Needs a
    // current font.
    void createFromAttributes(int logPixelsY);

    // The Qt font for the current record: the face first, then the fallback families
    // (DejaVu Sans for proportional faces; Liberation Mono, DejaVu Sans Mono for
    // "Courier New"), pixel size from the height, antialiased. Worked out once per
    // current font, however many fields take it.
    QFont font() const;

private:
    QFont buildFont() const;

    std::optional<LogFontRecord> m_handle;
    mutable std::optional<QFont> m_font;
};

// The panel font recipe: start from the default GUI font, set the face, create, read
// back, set the point size, create again.
void buildPanelFont(FontSpec& font, const std::wstring& face, int points, int logPixelsY);

} // namespace zarnel
