#pragma once

#include "core/settings.h"
#include "core/value.h"
#include "ui/paneltypes.h"

#include <array>
#include <cstdint>
#include <vector>

#include <QMetaType>
#include <QObject>

namespace zarnel {

class ValuePanel;

// One change of the value, as listeners hear of it.
struct ValueChange {
    std::uint32_t previous = 0;
    std::uint32_t current = 0;
    // What the panels rewrote: every column, or a slider's channel.
    ValueScope scope;
    ValueOrigin origin;
    friend bool operator==(const ValueChange&, const ValueChange&) = default;
};

// The one 32-bit value of the window and the signedness of the number panels' columns.
// The four value panels show it; none keeps a copy. A change takes one road, change(),
// which has every panel show the new value (the one it came from first, then the others in
// panel order) and only then tells listeners, with one valueChanged.
class ValueModel : public QObject {
    Q_OBJECT

public:
    explicit ValueModel(QObject* parent = nullptr);
    ~ValueModel() override;

    std::uint32_t value() const { return m_value; }

    // The one way to change the value. Stores it; has every panel show it, rewriting what
    // `scope` says: the panel of `origin` first, then the others in the order they were
    // added; then, when it differs from the value before, emits valueChanged once. The same
    // value again refreshes the panels and says nothing (the Settings dialog's refresh).
    void change(std::uint32_t value, ValueScope scope, ValueOrigin origin);

    // The panels that show the value, in panel order (the order they were added). Not
    // owned: a panel adds itself when it is created and drops out when it is destroyed.
    void addPanel(ValuePanel* panel);
    const std::vector<ValuePanel*>& panels() const { return m_panels; }
    // The panel of a kind; nullptr when there is none.
    ValuePanel* panel(PanelKind kind) const;

    // --- signedness of the number panels' columns --------------------------------------
    // Column 1 to 4 of a number panel kind; false for the colour panel, a column it does
    // not have and an unknown kind.
    bool isSigned(PanelKind kind, int column) const;
    // Emits signChanged when the column's sign flips; ignores a column that cannot be
    // signed.
    void setSigned(PanelKind kind, int column, bool isSigned);
    // A stored sign set (bit c-1 for column c): each column of the kind takes its bit,
    // higher bits are ignored (signFlagsFromSet); signChanged for each column that flips,
    // in column order. The colour panel has none.
    void applySignSet(PanelKind kind, std::uint32_t signSet);
    // The sign set of a kind: its columns' bits only (signSetFromFlags); 0 for the colour
    // panel. A set that applySignSet was given comes back exactly, once cut to the kind's
    // columns.
    std::uint32_t signSet(PanelKind kind) const;
    // The settings record's three sets (signSet32, signSet16, signSet8), in and out.
    void applySignSets(const Settings& settings);
    void storeSignSets(Settings& settings) const;

signals:
    // After every panel shows the new value; never when the value stayed the same.
    void valueChanged(const zarnel::ValueChange& change);
    // A column's sign flipped, by a toggle, a field's menu or a sign set.
    void signChanged(zarnel::PanelKind kind, int column, bool isSigned);

private:
    // The flags of a number kind; nullptr for the colour panel and unknown kinds.
    SignFlags* flagsOf(PanelKind kind);
    const SignFlags* flagsOf(PanelKind kind) const;

    std::uint32_t m_value = 0;
    // Bits32, Bits16, Bits8.
    std::array<SignFlags, 3> m_signs{};
    std::vector<ValuePanel*> m_panels;
};

} // namespace zarnel

Q_DECLARE_METATYPE(zarnel::ValueChange)
