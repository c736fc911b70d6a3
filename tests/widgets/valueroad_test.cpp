// The value road through the four panels of a window: what each panel shows of a change,
// in which order, and what the model's listeners hear. The model alone is tested in
// tests/core/valuemodel_test.cpp.
#include "widgets/panel_rig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace zarnel {
namespace {

using testing::PanelRig;
using testing::text;

// The model's notifications, as a listener hears them.
struct Listener : ValueListener {
    explicit Listener(ValueModel& model)
        : m_model(model) {
        // The model is handed this very object, so the listener must not move while it is
        // registered.
        model.addListener(*this);
    }
    // Unregisters before the vector goes away. The model has to outlive the listener for this
    // call, which is why the tests declare the rig first and the listener after it: locals are
    // destroyed in reverse order.
    ~Listener() override { m_model.removeListener(*this); }
    // Stores a copy, so the record stays readable after the call that delivered the change has
    // returned.
    void valueChanged(const ValueChange& change) override { changes.push_back(change); }
    std::vector<ValueChange> changes;

private:
    ValueModel& m_model;
};

// Which panels refreshed, in order, and with which column.
struct Refreshes {
    explicit Refreshes(PanelRig& rig) {
        for (int n = 1; n <= 4; ++n) {
            // The panels' refreshed signal is still a Qt signal, unlike the model's notification
            // above, so this connection ends with the context object and needs no destructor.
            QObject::connect(&rig.panel(n), &ValuePanel::refreshed, &context,
                             [this, n](int column) {
                                 seen.push_back({n, column});
                             });
        }
    }
    QObject context;
    std::vector<std::pair<int, int>> seen;
};

TEST(ValueRoad, OneChangeEveryPanelShowsIt) {
    PanelRig rig;
    // The change is given straight to the model, with an origin that only claims a typed 8-bit
    // field. The test covers the way from the model to the panels, not the typing.
    rig.model().change(0x12345678, ValueScope::allColumns(),
                       ValueOrigin{PanelKind::Bits8, ValueInput::FieldCommit});
    EXPECT_EQ(rig.model().value(), 0x12345678u);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), 0x12345678u) << "panel " << n;
    }
    // Each panel cuts the same 32 bits its own way: the whole value, the halves 0x5678 and 0x1234,
    // or single bytes from 0x78 up to 0x12.
    EXPECT_EQ(text(rig.numbers(1).rowField(1, Row::Hex)), QStringLiteral("12345678"));
    EXPECT_EQ(text(rig.numbers(2).rowField(1, Row::Hex)), QStringLiteral("5678"));
    EXPECT_EQ(text(rig.numbers(2).rowField(2, Row::Hex)), QStringLiteral("1234"));
    EXPECT_EQ(text(rig.panel(3).decField(1)), QStringLiteral("120"));
    EXPECT_EQ(text(rig.numbers(3).rowField(4, Row::Hex)), QStringLiteral("12"));
    EXPECT_EQ(text(rig.panel(4).decField(4)), QStringLiteral("18"));
    // The lowest byte leads here, giving 78 56 34; the code on the next line reads the same three
    // bytes from the high end, 34 56 78.
    EXPECT_EQ(text(rig.colour().webCodeField()), QStringLiteral("#785634"));
    EXPECT_EQ(text(rig.colour().winCodeField()), QStringLiteral("x345678"));
    EXPECT_EQ(rig.colour().slider(3)->sliderValue(), 0x12);
}

TEST(ValueRoad, ListenersHearOnceWithPreviousCurrentScopeAndOrigin) {
    PanelRig rig;
    // Set before the listener is registered, so that this first change is not counted.
    rig.setValue(0x0000FF00);
    Listener listener(rig.model());
    const ValueOrigin origin{PanelKind::Bits16, ValueInput::BitButton};
    rig.model().change(0xFFFFFF00, ValueScope::allColumns(), origin);
    // An ASSERT, since reading changes[0] from an empty vector would be undefined.
    ASSERT_EQ(listener.changes.size(), 1u);
    const ValueChange expected{0x0000FF00, 0xFFFFFF00, ValueScope::allColumns(), origin};
    EXPECT_EQ(listener.changes[0], expected);
}

TEST(ValueRoad, TheSameValueRefreshesEveryPanelAndSaysNothing) {
    PanelRig rig;
    rig.setValue(0x42);
    Listener listener(rig.model());
    Refreshes refreshes(rig);
    rig.model().change(0x42, ValueScope::allColumns(),
                       ValueOrigin{PanelKind::None, ValueInput::SettingsChange});
    EXPECT_TRUE(listener.changes.empty());
    // The pairs check order and scope together: with origin None the panels go 1 to 4, and each is
    // told to redraw all its columns.
    const std::vector<std::pair<int, int>> all{
        {1, kAllColumns}, {2, kAllColumns}, {3, kAllColumns}, {4, kAllColumns}};
    EXPECT_EQ(refreshes.seen, all);
}

TEST(ValueRoad, ThePanelOfTheOriginIsRefreshedFirst) {
    const struct {
        PanelKind origin;
        std::vector<int> order;
    } cases[] = {{PanelKind::None, {1, 2, 3, 4}},
                 {PanelKind::Bits32, {1, 2, 3, 4}},
                 {PanelKind::Bits16, {2, 1, 3, 4}},
                 {PanelKind::Bits8, {3, 1, 2, 4}},
                 {PanelKind::Color, {4, 1, 2, 3}}};
    for (const auto& c : cases) {
        // A new rig for each case, so no refresh of an earlier origin ends up in this one's list.
        PanelRig rig;
        Refreshes refreshes(rig);
        rig.model().change(1, ValueScope::allColumns(), ValueOrigin{c.origin, ValueInput::Start});
        // Keeps the panel numbers alone; which column was refreshed does not matter to the order.
        std::vector<int> order;
        for (const auto& [panel, column] : refreshes.seen) {
            order.push_back(panel);
        }
        EXPECT_EQ(order, c.order) << "origin " << int(c.origin);
    }
}

TEST(ValueRoad, ASlidersChangeRefreshesOnlyTheColumnHoldingItsByte) {
    const struct {
        int byteColumn;
        // A 16-bit column holds two bytes, so byte columns 1 and 2 share its column 1, and 3 and 4
        // its column 2. Panel 4 is absent because the change comes from its own slider.
        std::vector<std::pair<int, int>> refreshed; // panel, column
    } cases[] = {{1, {{1, 1}, {2, 1}, {3, 1}}},
                 {2, {{1, 1}, {2, 1}, {3, 2}}},
                 {3, {{1, 1}, {2, 2}, {3, 3}}},
                 {4, {{1, 1}, {2, 2}, {3, 4}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byteColumn);
        PanelRig rig;
        // None of the bytes 0x99, 0x66, 0x33 and 0x80 is 0x10 already, so each case is a real
        // change that the listener must hear.
        rig.setValue(0x80336699);
        Listener listener(rig.model());
        Refreshes refreshes(rig);
        const std::uint32_t value =
            writeSelectedBits(0x80336699, getColumnSelector(PanelKind::Color, c.byteColumn), 0x10);
        const ValueOrigin origin{PanelKind::Color, ValueInput::Slider};
        rig.model().change(value, ValueScope::channel(c.byteColumn), origin);
        EXPECT_EQ(refreshes.seen, c.refreshed) << "the colour panel rewrites without a refresh";
        ASSERT_EQ(listener.changes.size(), 1u);
        EXPECT_EQ(listener.changes[0],
                  (ValueChange{0x80336699, value, ValueScope::channel(c.byteColumn), origin}));
        EXPECT_EQ(text(rig.panel(4).decField(c.byteColumn)), QStringLiteral("16"));
    }
}

TEST(ValueRoadSigns, AFlipIsToldOnceAndThePanelRewritesItsDecimalText) {
    PanelRig rig; // 8-bit columns unsigned
    rig.setValue(0x000000FF);
    QSignalSpy panel(&rig.panel(3), &ValuePanel::signChanged);
    QSignalSpy other(&rig.panel(2), &ValuePanel::signChanged);
    rig.model().setSigned(PanelKind::Bits8, 1, true);
    rig.model().setSigned(PanelKind::Bits8, 1, true);
    // The second setSigned asks for the sign the column already has, so it must not be told again.
    ASSERT_EQ(panel.count(), 1) << "no second signal for no flip";
    EXPECT_EQ(panel.at(0), (QList<QVariant>{1, true}));
    EXPECT_EQ(other.count(), 0);
    // The value is still 0xFF; the flip by itself has to turn 255 into -1.
    EXPECT_EQ(text(rig.panel(3).decField(1)), QStringLiteral("-1"));
    EXPECT_TRUE(rig.panel(3).decField(1)->isSigned()) << "the field asks its panel";
    // The spy on panel 3 can only show that these refused calls do not reach the 8-bit panel.
    rig.model().setSigned(PanelKind::Color, 1, true);
    rig.model().setSigned(PanelKind::Bits16, 3, true);
    EXPECT_EQ(panel.count(), 1) << "a column that cannot be signed";
}

} // namespace
} // namespace zarnel
