#pragma once

#include "core/settings.h"
#include "core/value.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zarnel {

// A column argument that means every column of a panel (a refresh, a field rewrite, an
// invalidation), where 1 to 4 name one column.
inline constexpr int kAllColumns = 0;
// The column of a field that belongs to no column: the colour panel's two code fields (and
// the panel's active column while one of them has the focus).
inline constexpr int kNoColumn = -1;

// What a change of the value rewrites on screen: every column, or one byte column (1 red
// to 4 alpha) of the colour panel, whose slider has moved already; the other panels then
// rewrite only the column that holds that byte.
struct ValueScope {
    int byteColumn = kAllColumns;

    static constexpr ValueScope allColumns() { return {}; }
    static constexpr ValueScope channel(int byteColumn) { return {byteColumn}; }
    constexpr bool isAllColumns() const { return byteColumn == kAllColumns; }
    friend constexpr bool operator==(const ValueScope&, const ValueScope&) = default;
};

// The input a change of the value came from.
enum class ValueInput : int {
    Start,          // the start value or the command line's; a test that sets the value
    SettingsChange, // the same value again after the Settings dialog: texts in new forms
    FieldCommit,    // a field's text committed with Return
    FieldBitFlip,   // Space on a digit of a binary field
    BitCell,        // a click on a bit cell
    BitButton,      // "0", "1" or "~", by mouse or a field's menu
    ColourChooser,  // the colour chooser's answer
    Slider,         // a colour slider, by mouse, keys or an assistive technology
    WordOp,         // a swap, shift or rotate of one column, by key or a field's menu
};

// Where a change of the value came from: the panel (None for none, as for the start
// value) and the input.
struct ValueOrigin {
    PanelKind panel = PanelKind::None;
    ValueInput input = ValueInput::Start;
    friend constexpr bool operator==(const ValueOrigin&, const ValueOrigin&) = default;
};

// One change of the value, as listeners hear of it.
struct ValueChange {
    std::uint32_t previous = 0;
    std::uint32_t current = 0;
    // What the panels rewrote: every column, or a slider's channel.
    ValueScope scope;
    ValueOrigin origin;
    friend bool operator==(const ValueChange&, const ValueChange&) = default;
};

// What shows the model's value: one value panel. The model calls it; it reads the value
// and the signs back from the model.
class ValueView {
public:
    virtual ~ValueView() = default;
    // The layout the view shows the value in; it orders the views and names their signs.
    virtual PanelKind kind() const = 0;
    // Show the model's value, rewriting what `scope` says.
    virtual void showValue(ValueScope scope) = 0;
    // A column of the view's kind has flipped its sign.
    virtual void showSign(int column, bool isSigned) = 0;
};

// Hears of each change of the value once every view shows it.
class ValueListener {
public:
    virtual ~ValueListener() = default;
    virtual void valueChanged(const ValueChange& change) = 0;
};

// The one 32-bit value of the window and the signedness of the number panels' columns.
// The views show it; none keeps a copy. A change takes one road, change(), which has every
// view show the new value (the one it came from first, then the others in the order they
// were added) and only then tells the listeners, once. Views and listeners are not owned:
// each one removes itself before it goes.
class ValueModel {
public:
    ValueModel() = default;
    ValueModel(const ValueModel&) = delete;
    ValueModel& operator=(const ValueModel&) = delete;

    std::uint32_t value() const { return m_value; }

    // The one way to change the value. Stores it; has every view show it, rewriting what
    // `scope` says: the view of `origin` first, then the others in the order they were
    // added; then, when it differs from the value before, tells the listeners. The same
    // value again refreshes the views and says nothing (the Settings dialog's refresh). A
    // view or listener removed meanwhile is passed over.
    void change(std::uint32_t value, ValueScope scope, ValueOrigin origin);

    // The views in panel order (the order they were added). Adding one twice adds it once.
    void addView(ValueView& view);
    void removeView(const ValueView& view);
    const std::vector<ValueView*>& views() const { return m_views; }
    // The view of a kind; nullptr when there is none.
    ValueView* view(PanelKind kind) const;

    void addListener(ValueListener& listener);
    void removeListener(const ValueListener& listener);

    // --- signedness of the number panels' columns --------------------------------------
    // Column 1 to 4 of a number panel kind; false for the colour panel, a column it does
    // not have and an unknown kind.
    bool isSigned(PanelKind kind, int column) const;
    // Tells the views of that kind when the column's sign flips; ignores a column that
    // cannot be signed.
    void setSigned(PanelKind kind, int column, bool isSigned);
    // A stored sign set (bit c-1 for column c): each column of the kind takes its bit,
    // higher bits are ignored (signFlagsFromSet); the views hear of each column that
    // flips, in column order. The colour panel has none.
    void applySignSet(PanelKind kind, std::uint32_t signSet);
    // The sign set of a kind: its columns' bits only (signSetFromFlags); 0 for the colour
    // panel. A set that applySignSet was given comes back exactly, once cut to the kind's
    // columns.
    std::uint32_t signSet(PanelKind kind) const;
    // The settings record's three sets (signSet32, signSet16, signSet8), in and out.
    void applySignSets(const Settings& settings);
    void storeSignSets(Settings& settings) const;

private:
    // The flags of a number kind; nullptr for the colour panel and unknown kinds.
    SignFlags* flagsOf(PanelKind kind);
    const SignFlags* flagsOf(PanelKind kind) const;
    bool hasView(const ValueView* view) const;

    std::uint32_t m_value = 0;
    // Bits32, Bits16, Bits8.
    std::array<SignFlags, 3> m_signs{};
    std::vector<ValueView*> m_views;
    std::vector<ValueListener*> m_listeners;
};

} // namespace zarnel
