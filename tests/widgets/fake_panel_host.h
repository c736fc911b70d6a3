#pragma once

// A recording stand-in for the value panel, as fields and controls see it (PanelHost): it
// answers with the value, kind, active column, signs, settings and skin a test gives it and
// writes down what is asked of it, so that a field or a control is tested without four real
// panels and a value model.

#include "core/settings.h"
#include "core/value.h"
#include "platform/skin.h"
#include "ui/panelhost.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zarnel::testing {

class FakePanelHost : public PanelHost {
public:
    // One call of the value road.
    struct Change {
        std::uint32_t value = 0;
        ValueScope scope;
        ValueInput input = ValueInput::Start;
        friend bool operator==(const Change&, const Change&) = default;
    };
    // One showChildNow.
    struct Shown {
        QWidget* child = nullptr;
        Rect rect;
    };

    explicit FakePanelHost(PanelKind kind = PanelKind::Bits32)
        : m_kind(kind) {
        m_widget.resize(483, 130);
    }

    // --- what the host answers ---------------------------------------------------------
    void setValue(std::uint32_t value) { m_value = value; }
    void setKind(PanelKind kind) { m_kind = kind; }
    void setActiveColumn(int column) { m_activeColumn = column; }
    void setColumnSigned(int column, bool isSigned) {
        m_signed[std::size_t(column - 1)] = isSigned;
    }
    // Whether a change of the value road is taken (the value the host answers follows it,
    // as the model would), or only written down.
    void setTakesChanges(bool takes) { m_takesChanges = takes; }
    void setFieldColors(std::optional<EditColors> colours) { m_fieldColors = colours; }
    Settings& mutableSettings() { return m_settings; }
    PanelSkin& mutableSkin() { return m_skin; }

    // --- what was asked of it ----------------------------------------------------------
    std::vector<Change> changes;
    std::vector<int> activations;
    std::vector<Point> presses;
    std::vector<QWidget*> invalidatedChildren;
    std::vector<Shown> shownChildren;
    // Repaint requests of either kind.
    int repaintRequests() const { return int(invalidatedChildren.size() + shownChildren.size()); }
    void clearRecords() {
        changes.clear();
        activations.clear();
        presses.clear();
        invalidatedChildren.clear();
        shownChildren.clear();
    }

    // --- PanelHost -----------------------------------------------------------------------
    std::uint32_t value() const override { return m_value; }
    const Settings& settings() const override { return m_settings; }
    const PanelSkin& skin() const override { return m_skin; }
    PanelKind kind() const override { return m_kind; }
    int activeColumn() const override { return m_activeColumn; }
    int getColumnSelector(int column) const override {
        return zarnel::getColumnSelector(m_kind, column);
    }
    bool isColumnSigned(int column) const override {
        return isNumberKind(m_kind) && column >= 1 && column <= columnCount(m_kind) &&
               m_signed[std::size_t(column - 1)];
    }
    void changeValue(std::uint32_t value, ValueScope scope, ValueInput input) override {
        changes.push_back({value, scope, input});
        if (m_takesChanges) {
            m_value = value;
        }
    }
    QWidget* hostWidget() override { return &m_widget; }
    void activateColumn(int column) override {
        activations.push_back(column);
        m_activeColumn = column;
    }
    void leftButtonDown(Point p) override { presses.push_back(p); }
    void invalidateChild(QWidget* child) override { invalidatedChildren.push_back(child); }
    void showChildNow(QWidget* child, const Rect& r) override {
        shownChildren.push_back({child, r});
    }
    std::optional<EditColors> fieldColors(const NumberField&) const override {
        return m_fieldColors;
    }

private:
    std::uint32_t m_value = 0;
    PanelKind m_kind;
    int m_activeColumn = 0;
    std::array<bool, 4> m_signed{};
    bool m_takesChanges = true;
    std::optional<EditColors> m_fieldColors;
    Settings m_settings;
    PanelSkin m_skin;
    // The parent of the fields and controls under test; declared last, so that it and its
    // children go first.
    QWidget m_widget;
};

} // namespace zarnel::testing
