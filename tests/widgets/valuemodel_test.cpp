// The value model: the one value the four panels show, its one road and its one signal,
// and the signedness of the number panels' columns.
#include "widgets/panel_rig.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace zarnel {
namespace {

using testing::PanelRig;
using testing::text;

// The model's notifications, as a listener hears them.
struct Listener {
    // The lambda captures this, so the struct must stay where it was built; the QObject member,
    // which cannot be copied, keeps the struct from being copied as well.
    explicit Listener(ValueModel& model) {
        QObject::connect(&model, &ValueModel::valueChanged, &context,
                         [this](const ValueChange& change) { changes.push_back(change); });
    }
    // Receiver of the connection: it is destroyed with the listener, and Qt then drops the
    // connection, so the model cannot call into a dead vector.
    QObject context;
    std::vector<ValueChange> changes;
};

// Which panels refreshed, in order, and with which column.
struct Refreshes {
    explicit Refreshes(PanelRig& rig) {
        for (int n = 1; n <= 4; ++n) {
            // n is captured by value because the loop variable is gone by the time a panel
            // refreshes.
            QObject::connect(&rig.panel(n), &ValuePanel::refreshed, &context,
                             [this, n](int column) {
                                 seen.push_back({n, column});
                             });
        }
    }
    QObject context;
    std::vector<std::pair<int, int>> seen;
};

TEST(ValueModel, OneChangeEveryPanelShowsIt) {
    PanelRig rig;
    rig.model().change(0x12345678, ValueScope::allColumns(),
                       ValueOrigin{PanelKind::Bits8, ValueInput::FieldCommit});
    EXPECT_EQ(rig.model().value(), 0x12345678u);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), 0x12345678u) << "panel " << n;
    }
    EXPECT_EQ(text(rig.panel(1).rowField(1, Row::Hex)), QStringLiteral("12345678"));
    // Columns count from the low end: column 1 of the 16-bit panel is the low half, 0x5678, and
    // column 2 the high half, 0x1234.
    EXPECT_EQ(text(rig.panel(2).rowField(1, Row::Hex)), QStringLiteral("5678"));
    EXPECT_EQ(text(rig.panel(2).rowField(2, Row::Hex)), QStringLiteral("1234"));
    // The lowest byte, 0x78, is 7 * 16 + 8 = 120; column 4 is the top byte, 0x12, which is 18 in
    // decimal.
    EXPECT_EQ(text(rig.panel(3).decField(1)), QStringLiteral("120"));
    EXPECT_EQ(text(rig.panel(3).rowField(4, Row::Hex)), QStringLiteral("12"));
    EXPECT_EQ(text(rig.panel(4).decField(4)), QStringLiteral("18"));
    // The web code puts the lowest byte first, 78 56 34, while the x code keeps the value's own
    // digit order, 345678. The top byte 0x12 is in neither.
    EXPECT_EQ(text(rig.panel(4).webCodeField()), QStringLiteral("#785634"));
    EXPECT_EQ(text(rig.panel(4).winCodeField()), QStringLiteral("x345678"));
    // Sliders are indexed from 0, unlike the columns: slider 3 shows the top byte, which decField
    // calls column 4.
    EXPECT_EQ(rig.panel(4).slider(3)->sliderValue(), 0x12);
}

TEST(ValueModel, ListenersHearOnceWithPreviousCurrentScopeAndOrigin) {
    PanelRig rig;
    rig.setValue(0x0000FF00);
    Listener listener(rig.model());
    // The spy keeps the signal's arguments as QVariants, so ValueChange also has to be known to
    // Qt's meta-type system, which the lambda in Listener does not need.
    QSignalSpy spy(&rig.model(), &ValueModel::valueChanged);
    const ValueOrigin origin{PanelKind::Bits16, ValueInput::BitButton};
    rig.model().change(0xFFFFFF00, ValueScope::allColumns(), origin);
    ASSERT_EQ(listener.changes.size(), 1u);
    const ValueChange expected{0x0000FF00, 0xFFFFFF00, ValueScope::allColumns(), origin};
    EXPECT_EQ(listener.changes[0], expected);
    ASSERT_EQ(spy.count(), 1) << "a registered type, which a spy can keep";
    EXPECT_EQ(spy.at(0).at(0).value<ValueChange>(), expected);
}

TEST(ValueModel, TheSameValueRefreshesEveryPanelAndSaysNothing) {
    PanelRig rig;
    rig.setValue(0x42);
    Listener listener(rig.model());
    Refreshes refreshes(rig);
    // 0x42 over 0x42: listeners are told only of a real difference, yet the panels are refreshed
    // all the same, so they can be redrawn when something other than the value has changed.
    rig.model().change(0x42, ValueScope::allColumns(),
                       ValueOrigin{PanelKind::None, ValueInput::SettingsChange});
    EXPECT_TRUE(listener.changes.empty());
    const std::vector<std::pair<int, int>> all{
        {1, kAllColumns}, {2, kAllColumns}, {3, kAllColumns}, {4, kAllColumns}};
    EXPECT_EQ(refreshes.seen, all);
}

TEST(ValueModel, ThePanelOfTheOriginIsRefreshedFirst) {
    // The origin's panel moves to the front and the others keep their ascending order: Bits16 is
    // panel 2, which gives 2, 1, 3, 4. None has no panel and Bits32 is already first, so both
    // leave 1, 2, 3, 4.
    const struct {
        PanelKind origin;
        std::vector<int> order;
    } cases[] = {{PanelKind::None, {1, 2, 3, 4}},
                 {PanelKind::Bits32, {1, 2, 3, 4}},
                 {PanelKind::Bits16, {2, 1, 3, 4}},
                 {PanelKind::Bits8, {3, 1, 2, 4}},
                 {PanelKind::Color, {4, 1, 2, 3}}};
    for (const auto& c : cases) {
        PanelRig rig;
        Refreshes refreshes(rig);
        rig.model().change(1, ValueScope::allColumns(), ValueOrigin{c.origin, ValueInput::Start});
        std::vector<int> order;
        for (const auto& [panel, column] : refreshes.seen) {
            order.push_back(panel);
        }
        EXPECT_EQ(order, c.order) << "origin " << int(c.origin);
    }
}

TEST(ValueModel, ASlidersChangeRefreshesOnlyTheColumnHoldingItsByte) {
    const struct {
        int byteColumn;
        // The 32-bit panel has one column, the 16-bit column is (byteColumn + 1) / 2 in whole
        // numbers, and the 8-bit column is the byte's own number: byte column 3 gives 1, 2 and 3.
        std::vector<std::pair<int, int>> refreshed; // panel, column
    } cases[] = {{1, {{1, 1}, {2, 1}, {3, 1}}},
                 {2, {{1, 1}, {2, 1}, {3, 2}}},
                 {3, {{1, 1}, {2, 2}, {3, 3}}},
                 {4, {{1, 1}, {2, 2}, {3, 4}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byteColumn);
        PanelRig rig;
        rig.setValue(0x80336699);
        Listener listener(rig.model());
        Refreshes refreshes(rig);
        // Replaces one byte and keeps the rest: for column 2, 0x80336699 becomes 0x80331099.
        const std::uint32_t value =
            writeSelectedBits(0x80336699, getColumnSelector(PanelKind::Color, c.byteColumn), 0x10);
        const ValueOrigin origin{PanelKind::Color, ValueInput::Slider};
        rig.model().change(value, ValueScope::channel(c.byteColumn), origin);
        EXPECT_EQ(refreshes.seen, c.refreshed) << "the colour panel rewrites without a refresh";
        ASSERT_EQ(listener.changes.size(), 1u);
        EXPECT_EQ(listener.changes[0],
                  (ValueChange{0x80336699, value, ValueScope::channel(c.byteColumn), origin}));
        // 0x10 is 16. Panel 4 is not among the refreshes above, so this line is what proves that
        // its text was rewritten nonetheless.
        EXPECT_EQ(text(rig.panel(4).decField(c.byteColumn)), QStringLiteral("16"));
    }
}

TEST(ValueModel, WorksWithoutPanels) {
    ValueModel model;
    Listener listener(model);
    model.change(9, ValueScope::allColumns(), ValueOrigin{PanelKind::Bits8, ValueInput::BitCell});
    // The same value again, so the count below stays at 1 although change was called twice.
    model.change(9, ValueScope::allColumns(), ValueOrigin{});
    EXPECT_EQ(model.value(), 9u);
    EXPECT_EQ(listener.changes.size(), 1u);
    // With no panel attached the lookup gives null, so a caller has to check the result.
    EXPECT_EQ(model.panel(PanelKind::Bits8), nullptr);
}

// --- signs -------------------------------------------------------------------------------------

TEST(ValueModelSigns, EveryStoredSetOfAKindComesBackExactly) {
    ValueModel model;
    const struct {
        PanelKind kind;
        int columns;
    } kinds[] = {{PanelKind::Bits32, 1}, {PanelKind::Bits16, 2}, {PanelKind::Bits8, 4}};
    for (const auto& k : kinds) {
        // Tries every combination of signs: 2 sets for one column, 4 for two, 16 for four.
        for (std::uint32_t set = 0; set < (1u << k.columns); ++set) {
            model.applySignSet(k.kind, set);
            EXPECT_EQ(model.signSet(k.kind), set) << int(k.kind);
            for (int c = 1; c <= k.columns; ++c) {
                // Bit c - 1 belongs to column c: set 0b0100 makes column 3 signed and the others
                // unsigned.
                EXPECT_EQ(model.isSigned(k.kind, c), ((set >> (c - 1)) & 1u) != 0);
            }
        }
        // Bits above the kind's columns are not kept.
        model.applySignSet(k.kind, 0xFFFFFFF0);
        // The loop left every column signed, and 0xFFFFFFF0 has its low four bits clear, so each
        // kind must now read 0: applying a set replaces the old one and does not add to it.
        EXPECT_EQ(model.signSet(k.kind), 0xFFFFFFF0 & ((1u << k.columns) - 1));
    }
    // The colour panel has no signed columns, so the set is dropped and reads back as 0.
    model.applySignSet(PanelKind::Color, 0xF);
    EXPECT_EQ(model.signSet(PanelKind::Color), 0u);
    EXPECT_FALSE(model.isSigned(PanelKind::Color, 1));
    EXPECT_FALSE(model.isSigned(PanelKind::Bits16, 3)) << "a column the kind does not have";
}

TEST(ValueModelSigns, SettingsRoundTrip) {
    Settings stored;
    stored.signSet32 = 1;
    stored.signSet16 = 2;
    stored.signSet8 = 0xA;
    ValueModel model;
    model.applySignSets(stored);
    Settings saved;
    // Filled with a wrong value first, so that a field storeSignSets does not write is noticed.
    saved.signSet32 = saved.signSet16 = saved.signSet8 = 0xDEAD;
    model.storeSignSets(saved);
    EXPECT_EQ(saved.signSet32, 1u);
    EXPECT_EQ(saved.signSet16, 2u);
    EXPECT_EQ(saved.signSet8, 0xAu);
    // Each kind its own: the sets do not leak into one another.
    EXPECT_TRUE(model.isSigned(PanelKind::Bits32, 1));
    EXPECT_FALSE(model.isSigned(PanelKind::Bits16, 1));
    EXPECT_TRUE(model.isSigned(PanelKind::Bits16, 2));
    EXPECT_FALSE(model.isSigned(PanelKind::Bits8, 1));
    EXPECT_TRUE(model.isSigned(PanelKind::Bits8, 4));
}

TEST(ValueModelSigns, AFlipIsToldOnceAndThePanelRewritesItsDecimalText) {
    PanelRig rig; // 8-bit columns unsigned
    // The byte 0xFF reads 255 unsigned and -1 signed, so a flip has to show in the decimal text
    // although the value stays the same.
    rig.setValue(0x000000FF);
    QSignalSpy model(&rig.model(), &ValueModel::signChanged);
    QSignalSpy panel(&rig.panel(3), &ValuePanel::signChanged);
    QSignalSpy other(&rig.panel(2), &ValuePanel::signChanged);
    rig.model().setSigned(PanelKind::Bits8, 1, true);
    rig.model().setSigned(PanelKind::Bits8, 1, true);
    ASSERT_EQ(model.count(), 1) << "no second signal for no flip";
    EXPECT_EQ(model.at(0).at(0).value<PanelKind>(), PanelKind::Bits8);
    EXPECT_EQ(model.at(0).at(1).toInt(), 1);
    EXPECT_TRUE(model.at(0).at(2).toBool());
    ASSERT_EQ(panel.count(), 1);
    EXPECT_EQ(panel.at(0), (QList<QVariant>{1, true}));
    EXPECT_EQ(other.count(), 0);
    EXPECT_EQ(text(rig.panel(3).decField(1)), QStringLiteral("-1"));
    EXPECT_TRUE(rig.panel(3).decField(1)->isSigned()) << "the field asks its panel";
    // Neither column can carry a sign: the colour panel has none and the 16-bit panel stops at
    // column 2. Such calls are ignored and give no signal.
    rig.model().setSigned(PanelKind::Color, 1, true);
    rig.model().setSigned(PanelKind::Bits16, 3, true);
    EXPECT_EQ(model.count(), 1) << "a column that cannot be signed";
}

} // namespace
} // namespace zarnel
