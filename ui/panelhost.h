#pragma once

#include "core/geometry.h"
#include "core/settings.h"
#include "platform/skin.h"
#include "ui/paneltypes.h"

#include <cstdint>
#include <optional>

class QWidget;

namespace zarnel {

class NumberField;

// What the edit fields, the bits bar and the colour sliders of a value panel may ask of
// the panel that holds them. The panel (ValuePanel) is the one implementation; the
// fields and controls know it only through this, so they build and test without it.
class PanelHost {
public:
    virtual ~PanelHost() = default;

    virtual std::uint32_t value() const = 0;
    virtual const Settings& settings() const = 0;
    virtual const PanelSkin& skin() const = 0;
    virtual PanelKind kind() const = 0;
    // 0 when no column of the panel is active, kNoColumn while a colour code field is.
    virtual int activeColumn() const = 0;
    // The column selector of a column (1 to the column count); -1 for none.
    virtual int getColumnSelector(int column) const = 0;
    // Whether a column (1 to the column count) is shown and read as signed; false for the
    // colour panel and a column it does not have.
    virtual bool isColumnSigned(int column) const = 0;

    // The value road: the new value, what it rewrites on screen (every column, or a
    // slider's channel) and the input it came from, this panel being its origin. Every
    // panel shows it, then listeners hear of it if it differs from the old one.
    virtual void changeValue(std::uint32_t value, ValueScope scope, ValueInput input) = 0;

    // The panel's window: the parent of its fields and controls.
    virtual QWidget* hostWidget() = 0;

    // A child took the focus for `column`: it becomes the window's one active column.
    virtual void activateColumn(int column) = 0;
    // A left-button press at a panel point that a child passes on (the bits bar).
    virtual void leftButtonDown(Point p) = 0;

    // A child's repaint request, counted with the panel's own.
    virtual void invalidateChild(QWidget* child) = 0;
    // A child drew a rectangle (its own coordinates) straight into its pixels: it is shown
    // with the next paint, or, during a refresh of the colour panel, in the one repaint at
    // the refresh's end.
    virtual void showChildNow(QWidget* child, const Rect& r) = 0;
    // The colours a field of this panel is drawn with in the panel's current state;
    // nothing for a field the panel does not know.
    virtual std::optional<EditColors> fieldColors(const NumberField& field) const = 0;
};

} // namespace zarnel
