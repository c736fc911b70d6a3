#pragma once

#include "controls/bitsbar.h"
#include "panel/valuepanel.h"

#include <array>

namespace zarnel {

// The float panel: the value read as an IEEE 754 binary32 float. Its one column is the whole
// value; it lights up as a whole, as the 32-bit panel does. The decimal row holds the
// shortest decimal text of the float; the rows under it the hexadecimal float (HEX:), the
// sign (SGN:), the biased exponent (EXP:) with what it means (a power of two or the class),
// and the fraction in hexadecimal (FRC:) and binary (BIN:). The bits bar along the bottom
// numbers and colours the sign, the exponent and the fraction each on its own.
class FloatPanel final : public ValuePanel {
    Q_OBJECT

public:
    FloatPanel(const PanelContext& context, int idBase, QWidget* parent, Point topLeft);
    ~FloatPanel() override;

    // Every field's text from the model's value, then the bits bar.
    void refresh(int column) override;
    // Any change of the value is a change of the float: every field is rewritten.
    void showValue(ValueScope scope) override;

    // The field of a float part; nullptr for a part the panel has not.
    FloatField* field(FieldPart part) const;
    BitsBar* bitsBar() const { return m_bitsBar; }

    // A left-button press at panel point `p`; the bits bar passes its clicks on here.
    void leftButtonDown(Point p) override;

protected:
    void render(Surface& s) override;
    void showActiveColumn(int old, int column) override;

private:
    void createChildren();
    // The field a press at `p` gives the focus to; nullptr on the bits bar.
    FloatField* fieldAt(Point p) const;

    // The children in tab order, owned through Qt parenting.
    std::array<FloatField*, kFloatParts.size()> m_fields{};
    BitsBar* m_bitsBar = nullptr;
};

} // namespace zarnel
