/*
 * Collects the texts of one panel column, stopping early with empty ones when the kind has no such
 * column.
 */
#include "core/columntexts.h"

#include "core/textforms.h"

namespace zarnel {

ColumnTexts columnTexts(std::uint32_t value, PanelKind kind, int column, bool isSigned,
                        const Settings& settings) {
    const int selector = getColumnSelector(kind, column);
    if (selector < 0) {
        return {};
    }
    // Reading and formatting must agree on the sign, so one flag serves both calls.
    const bool shownSigned = isSigned && isNumberKind(kind);
    ColumnTexts texts;
    texts.decimal = formatDec(columnDecNumber(value, selector, shownSigned), shownSigned, settings);
    if (isNumberKind(kind)) {
        texts.rows = {formatHex(value, selector, settings), formatOct(value, selector, settings),
                      formatBin(value, selector, settings)};
    }
    return texts;
}

} // namespace zarnel
