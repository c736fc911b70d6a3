// Value panel: creation, texts, propagation, sign sets, active column, field colours, hover.
#include "widgets/panel_rig.h"

#include "platform/qt_bridge.h"

#include <QMenu>
#include <QPaintEvent>
#include <QPointer>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::PanelRig;
using testing::text;

// Right and bottom are exclusive, as the hover tests show for the same type: {121, 26, 134, 39}
// takes in x 133 but not x 134. So {16, 28, 467, 50} stands for a child at (16, 28) that is 451
// wide and 22 high, in panel coordinates.
struct Child {
    int number;
    Rect rect;
};

// The four-number QRect constructor takes a width and a height, not a right and bottom edge, so
// the edges have to be turned into sizes here.
QRect qrect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// The panel's focusable children in tab order, with their control numbers.
std::vector<QWidget*> tabOrder(ValuePanel& panel) {
    std::vector<QWidget*> order;
    // QObject::children() lists direct children in the order they were added, which is what makes
    // this a creation order. Raising or lowering a child widget would move it in that list and so
    // change the result.
    for (QObject* child : panel.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // The cast drops children that are not widgets, and the policy test drops those Tab can't
        // reach, such as the bits bar with its NoFocus. & binds tighter than &&, so the null check
        // still comes first.
        if (w && w->focusPolicy() & Qt::TabFocus) {
            order.push_back(w);
        }
    }
    return order;
}

TEST(PanelLayout, ControlNumbersPlacesAndTabOrderPerKind) {
    PanelRig rig;
    // Indexed by kind minus 1 and listed in tab order: the decimal fields of all columns first,
    // then three row fields for one column after another. The colour panel has four decimals, two
    // colour codes and four sliders.
    const std::vector<Child> expected[4] = {
        {{1001, {16, 28, 467, 50}},
         {1002, {37, 54, 480, 68}},
         {1003, {37, 73, 480, 87}},
         {1004, {37, 92, 480, 106}}},
        {{1201, {16, 28, 227, 50}},
         {1202, {256, 28, 467, 50}},
         {1203, {37, 54, 240, 68}},
         {1204, {37, 73, 240, 87}},
         {1205, {37, 92, 240, 106}},
         {1206, {277, 54, 480, 68}},
         {1207, {277, 73, 480, 87}},
         {1208, {277, 92, 480, 106}}},
        {{1301, {16, 28, 107, 50}},
         {1302, {136, 28, 227, 50}},
         {1303, {256, 28, 347, 50}},
         {1304, {376, 28, 467, 50}},
         {1305, {37, 54, 120, 68}},
         {1306, {37, 73, 120, 87}},
         {1307, {37, 92, 120, 106}},
         {1308, {157, 54, 240, 68}},
         {1309, {157, 73, 240, 87}},
         {1310, {157, 92, 240, 106}},
         {1311, {277, 54, 360, 68}},
         {1312, {277, 73, 360, 87}},
         {1313, {277, 92, 360, 106}},
         {1314, {397, 54, 480, 68}},
         {1315, {397, 73, 480, 87}},
         {1316, {397, 92, 480, 106}}},
        {{1401, {23, 28, 100, 50}},
         {1402, {143, 28, 220, 50}},
         {1403, {263, 28, 340, 50}},
         {1404, {383, 28, 460, 50}},
         {1405, {110, 98, 163, 112}},
         {1406, {110, 113, 163, 127}},
         {1407, {168, 54, 479, 72}},
         {1408, {168, 73, 479, 91}},
         {1409, {168, 92, 479, 110}},
         {1410, {168, 111, 479, 129}}},
    };
    for (int kind = 1; kind <= 4; ++kind) {
        ValuePanel& panel = rig.panel(kind);
        EXPECT_EQ(panel.size(), QSize(483, kind == 4 ? 130 : 124)) << kind;
        const std::vector<QWidget*> order = tabOrder(panel);
        // The sizes must match before the loop, because it indexes the expected list with
        // positions from the real one.
        ASSERT_EQ(order.size(), expected[kind - 1].size()) << kind;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Child& c = expected[kind - 1][i];
            EXPECT_EQ(order[i]->objectName(), QStringLiteral("ctl%1").arg(c.number));
            // For a slider the number is checked twice, in the object name and in controlId(). The
            // same check for the fields is made in EveryFieldKnowsItsRole.
            if (auto* slider = qobject_cast<ChannelSlider*>(order[i])) {
                EXPECT_EQ(slider->controlId(), c.number);
            }
            EXPECT_EQ(order[i]->geometry(), qrect(c.rect)) << c.number;
        }
        if (NumberPanel* numbers = testing::numbersOf(&panel)) {
            // The bar's number follows those of the fields, of which there are four to a column.
            // Panel 1 gives 1000 + 4 + 1 = 1005, panel 2 gives 1200 + 8 + 1 = 1209 and panel 3
            // gives 1300 + 16 + 1 = 1317.
            const int bar = panel.idBase() + 4 * panel.columnCount() + 1;
            EXPECT_EQ(numbers->bitsBar()->controlId(), bar);
            EXPECT_EQ(numbers->bitsBar()->geometry(), QRect(1, 108, 481, 16));
            EXPECT_EQ(numbers->bitsBar()->focusPolicy(), Qt::NoFocus);
            EXPECT_TRUE(numbers->hoverTimerActive());
        } else {
            // A number panel whose cast failed would land in this branch too, so the kind is
            // checked before the absence of a bar is taken as right.
            EXPECT_EQ(kind, 4);
            EXPECT_TRUE(panel.findChildren<BitsBar*>().isEmpty());
        }
    }
    EXPECT_EQ(rig.panel(1).decField(1)->accessibleName(), QStringLiteral("32-bit value, decimal"));
    // Columns count from the low end and bits from 1, so byte 2 is bits 9 to 16 of the value.
    EXPECT_EQ(rig.numbers(3).rowField(2, Row::Hex)->accessibleName(),
              QStringLiteral("byte 2, bits 9 to 16, hexadecimal"));
    EXPECT_EQ(rig.panel(4).decField(3)->accessibleName(), QStringLiteral("blue, decimal"));
    EXPECT_EQ(rig.colour().winCodeField()->accessibleName(), QStringLiteral("win colour code"));
}

TEST(PanelLayout, TabVisitsTheSixteenBitFieldsInCreationOrder) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    NumberPanel& panel = rig.numbers(2);
    // Key events go to whichever widget has the focus, and there is one only while the window is
    // active. That is why the test stops if show() fails.
    panel.decField(1)->setFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        // The name is read before Tab is sent, so eight rounds record all eight fields. Where the
        // eighth Tab leads, after ctl1208, is not part of the check.
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (QStringList{QStringLiteral("ctl1201"), QStringLiteral("ctl1202"),
                                    QStringLiteral("ctl1203"), QStringLiteral("ctl1204"),
                                    QStringLiteral("ctl1205"), QStringLiteral("ctl1206"),
                                    QStringLiteral("ctl1207"), QStringLiteral("ctl1208")}));
}

TEST(PanelLayout, TheBuilderMakesNoPanelForAnUnknownKind) {
    Settings settings;
    PanelSkin skin;
    ValueModel model;
    // Declared after the model, the skin and the settings, so it is destroyed before them. It
    // takes the panel made below along while the objects that panel borrows still exist.
    QWidget parent;
    const PanelContext context{model, skin, settings, nullptr};
    // The value 99 matches no declared kind and tests the road for a number that came in from
    // outside the enum. Besides the null result, a refused kind must leave neither a child in the
    // parent nor a view in the model.
    for (const PanelKind kind : {PanelKind::None, static_cast<PanelKind>(99)}) {
        EXPECT_EQ(createValuePanel(kind, context, 1500, &parent, Point{0, 0}), nullptr);
    }
    EXPECT_TRUE(parent.children().isEmpty());
    EXPECT_TRUE(model.views().empty());
    // A panel made alone, without the window's group, still works.
    ValuePanel* alone = createValuePanel(PanelKind::Bits8, context, 1500, &parent, Point{0, 0});
    // No sign sets were applied to this model, so byte 0x80 reads as unsigned 128 and not as -128.
    model.change(0x80, ValueScope::allColumns(), ValueOrigin{});
    EXPECT_EQ(text(alone->decField(1)), QStringLiteral("128"));
    alone->activateColumn(2);
    EXPECT_EQ(alone->activeColumn(), 2);
}

TEST(PanelLayout, TheBuilderAddsThePanelsToTheModelInPanelOrder) {
    PanelRig rig;
    // Pointers are compared in sequence, so the test fixes the order as well as the membership.
    // The order matters because the model refreshes its views in it, as the refresh orders in
    // PanelListeners show.
    const std::vector<ValueView*> expected{&rig.panel(1), &rig.panel(2), &rig.panel(3),
                                           &rig.panel(4)};
    EXPECT_EQ(rig.model().views(), expected);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).parentWidget(), &rig.window()) << n;
        EXPECT_EQ(rig.panel(n).kind(), kPanelKinds[std::size_t(n - 1)]) << n;
        EXPECT_EQ(rig.panel(n).idBase(), kPanelIdBases[std::size_t(n - 1)]) << n;
        EXPECT_EQ(rig.panel(n).pos(), QPoint(10, kPanelTops[std::size_t(n - 1)])) << n;
        EXPECT_EQ(rig.model().view(kPanelKinds[std::size_t(n - 1)]), &rig.panel(n)) << n;
        EXPECT_EQ(&rig.panel(n).model(), &rig.model()) << n;
    }
    EXPECT_EQ(rig.model().view(PanelKind::None), nullptr);
}

TEST(PanelLayout, ADestroyedPanelDropsOutOfTheModel) {
    PanelRig rig;
    Settings settings;
    // A second panel of a kind the window already has: the model accepts two views of the same
    // kind and refreshes both.
    ValuePanel* extra =
        createValuePanel(PanelKind::Bits8, PanelContext{rig.model(), rig.skin(), settings, nullptr},
                         1500, &rig.window(), Point{0, 0});
    ASSERT_EQ(rig.model().views().size(), 5u);
    rig.setValue(7);
    EXPECT_EQ(text(extra->decField(1)), QStringLiteral("7")) << "a fifth panel shows it too";
    delete extra;
    ASSERT_EQ(rig.model().views().size(), 4u);
    // This change goes through the model's list of views after the deletion. A panel that had
    // stayed in the list would be called here through a dangling pointer.
    rig.setValue(5);
    EXPECT_EQ(text(rig.panel(2).decField(1)), QStringLiteral("5"));
}

// The children go with the panel, by Qt's parenting alone: one with the focus as well.
TEST(PanelLayout, APanelGoesQuietlyWithTheFocusInAChild) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    Settings settings;
    // One kind of each panel class, since the focus sits in a different sort of child: a slider in
    // the colour panel and a row field in a number panel.
    for (const PanelKind kind : {PanelKind::Bits16, PanelKind::Color}) {
        ValuePanel* extra =
            createValuePanel(kind, PanelContext{rig.model(), rig.skin(), settings, nullptr}, 1500,
                             &rig.window(), Point{0, 0});
        // Sliders count from 0 but columns from 1, so slider(2) belongs to channel 3, while
        // rowField(2, ...) is in column 2. The active column checked below, 3 or 2, shows the
        // difference.
        QWidget* focused = kind == PanelKind::Color
                               ? static_cast<QWidget*>(testing::colourOf(extra)->slider(2))
                               : testing::numbersOf(extra)->rowField(2, Row::Hex);
        focused->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(focused->hasFocus());
        ASSERT_EQ(extra->activeColumn(), kind == PanelKind::Color ? 3 : 2);
        // A QPointer becomes null when its object is destroyed, so it can be asked after the
        // delete, when the plain pointer must no longer be used.
        const QPointer<QWidget> child(focused);
        delete extra;
        EXPECT_TRUE(child.isNull());
        EXPECT_EQ(rig.model().views().size(), 4u);
        // A new value and a round of events follow, so that a leftover view, focus change or
        // posted event of the deleted panel would show itself now and not in a later test.
        rig.setValue(0x1234);
        QApplication::processEvents();
        EXPECT_EQ(text(rig.numbers(2).rowField(1, Row::Hex)), QStringLiteral("1234"));
    }
}

// --- texts ----------------------------------------------------------------------------------

TEST(PanelTexts, SignedAndUnsignedColumns) {
    PanelRig rig; // sign sets 1, 3, 0
    // Only the top bit is set. The 32-bit column is signed and shows -2^31, the low half is 0, and
    // the high half 0x8000 reads as 32768 - 65536 = -32768. In octal, 2^31 is 2 times 8^10, a 2
    // with ten zeros.
    rig.setValue(0x80000000);
    EXPECT_EQ(text(rig.panel(1).decField(1)), QStringLiteral("-2147483648"));
    EXPECT_EQ(text(rig.panel(2).decField(1)), QStringLiteral("0"));
    EXPECT_EQ(text(rig.panel(2).decField(2)), QStringLiteral("-32768"));
    EXPECT_EQ(text(rig.numbers(1).rowField(1, Row::Hex)), QStringLiteral("80000000"));
    EXPECT_EQ(text(rig.numbers(1).rowField(1, Row::Oct)), QStringLiteral("20000000000"));
    EXPECT_EQ(text(rig.numbers(2).rowField(2, Row::Bin)), QStringLiteral("1000000000000000"));
    // Flips the sign of column 1 without touching the value, so the same bits now read as
    // 2147483648.
    rig.numbers(1).toggleSign(1);
    EXPECT_EQ(text(rig.panel(1).decField(1)), QStringLiteral("2147483648"));

    // Byte 1 is 0x80 and byte 2 is 0xFF. With sign set 0 they read as 128 and 255, and once column
    // 1 is made signed its text becomes 128 - 256 = -128.
    rig.setValue(0x0000FF80);
    NumberPanel& bytes = rig.numbers(3);
    EXPECT_EQ(text(bytes.decField(1)), QStringLiteral("128"));
    EXPECT_EQ(text(bytes.decField(2)), QStringLiteral("255"));
    EXPECT_EQ(text(bytes.decField(3)), QStringLiteral("0"));
    EXPECT_EQ(text(bytes.decField(4)), QStringLiteral("0"));
    bytes.toggleSign(1);
    EXPECT_EQ(text(bytes.decField(1)), QStringLiteral("-128"));
}

TEST(PanelTexts, colourPanel) {
    PanelRig rig;
    rig.setValue(0x80FF0000);
    ColorPanel& colour = rig.colour();
    // Channels run from the low byte up: 0x80FF0000 has 0 in the first two, 0xFF = 255 in the
    // third and 0x80 = 128 in the fourth.
    const char* channels[4] = {"0", "0", "255", "128"};
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(text(colour.decField(c)), QString::fromLatin1(channels[c - 1]));
    }
    // The low byte is red, so red is 00, green 80 and blue FF. The web code writes red first and
    // gives 0080FF, while the win code keeps the order of the value and gives FF8000. The top byte
    // appears in neither.
    rig.setValue(0x00FF8000);
    EXPECT_EQ(text(colour.webCodeField()), QStringLiteral("#0080FF"));
    EXPECT_EQ(text(colour.winCodeField()), QStringLiteral("xFF8000"));
    // Writing to the settings does not redraw anything by itself. The same value is set once more
    // below, because a change to an equal value still refreshes the panels and rebuilds their
    // texts. The second setting drops the web code's "#" but not the win code's "x".
    rig.settings().hexUpperCase = false;
    rig.settings().applyWebColorSign = false;
    rig.setValue(0x00FF8000);
    EXPECT_EQ(text(colour.webCodeField()), QStringLiteral("0080ff"));
    EXPECT_EQ(text(colour.winCodeField()), QStringLiteral("xff8000"));
}

// --- propagation ------------------------------------------------------------------------------

TEST(PanelPropagation, OneChangeRefreshesEachPanelOnce) {
    // Takes the place of the modal dialogs for the whole test, so a message raised by the commit
    // would be recorded and not wait for a user.
    testing::DialogRecorder dialogs;
    PanelRig rig;
    // A QSignalSpy can't be copied, so the vector holds pointers to the spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (int n = 1; n <= 4; ++n) {
        spies.push_back(std::make_unique<QSignalSpy>(&rig.panel(n), &ValuePanel::refreshed));
    }
    auto* dec = rig.panel(3).decField(4);
    // setText alone leaves the value as it is; Return commits it. 17 is 0x11 and column 4 is the
    // top byte, which gives 0x11000000.
    dec->setText(QStringLiteral("17"));
    QTest::keyClick(dec, Qt::Key_Return);
    for (int n = 1; n <= 4; ++n) {
        ASSERT_EQ(spies[std::size_t(n - 1)]->size(), 1) << n;
        EXPECT_EQ(spies[std::size_t(n - 1)]->at(0).at(0).toInt(), 0);
        EXPECT_EQ(rig.panel(n).value(), 0x11000000u);
    }
}

// Marks every field of panels 1-3 so that a rewrite shows.
void markFields(PanelRig& rig) {
    // No value is ever shown as "?", so a field that still has it was not rewritten. Since setText
    // does not commit, the model keeps its value and a later refresh can restore the right text.
    for (int n = 1; n <= 3; ++n) {
        for (auto* f : rig.panel(n).fieldsInCreationOrder()) {
            f->setText(QStringLiteral("?"));
        }
    }
}

// Which columns of a panel had their fields rewritten.
std::vector<int> rewrittenColumns(NumberPanel& panel) {
    std::vector<int> columns;
    for (int c = 1; c <= panel.columnCount(); ++c) {
        int rewritten = 0;
        // Adds 1 for a field that no longer shows the mark. A column has four fields, a decimal
        // and three rows, so a full rewrite counts 4. A missing field reads as an empty string and
        // would count as rewritten.
        rewritten += text(panel.decField(c)) != QStringLiteral("?");
        for (const Row row : kRows) {
            rewritten += text(panel.rowField(c, row)) != QStringLiteral("?");
        }
        EXPECT_TRUE(rewritten == 0 || rewritten == 4) << "column " << c << " half rewritten";
        if (rewritten) {
            columns.push_back(c);
        }
    }
    return columns;
}

TEST(PanelPropagation, AChannelChangeRewritesOnlyTheColumnHoldingTheByte) {
    PanelRig rig;
    // The marks go in before the change and cover the three number panels; the colour panel is the
    // origin and is left out.
    markFields(rig);
    // Blue, as its slider puts it in.
    rig.model().change(0x00420000, ValueScope::channel(3),
                       ValueOrigin{PanelKind::Color, ValueInput::Slider});
    // Channel 3 is bits 16 to 23, so it lies in the one 32-bit column, in the high half and in
    // byte 3. There 0x42 shows as decimal 66 and as hex 0042 in the half.
    EXPECT_EQ(rewrittenColumns(rig.numbers(1)), std::vector<int>{1});
    EXPECT_EQ(rewrittenColumns(rig.numbers(2)), std::vector<int>{2});
    EXPECT_EQ(rewrittenColumns(rig.numbers(3)), std::vector<int>{3});
    EXPECT_EQ(text(rig.panel(3).decField(3)), QStringLiteral("66"));
    EXPECT_EQ(text(rig.numbers(2).rowField(2, Row::Hex)), QStringLiteral("0042"));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(rig.panel(n).value(), 0x00420000u);
    }
}

TEST(PanelPropagation, SignToggleRewritesOnlyItsDecimalText) {
    PanelRig rig;
    // Puts 0xFF in byte 2, a value whose text depends on the sign: 255 unsigned, 255 - 256 = -1
    // signed. With 0 the toggle could not be told from a plain rewrite.
    rig.setValue(0x0000FF00);
    markFields(rig);
    rig.numbers(3).toggleSign(2);
    EXPECT_EQ(text(rig.panel(3).decField(2)), QStringLiteral("-1"));
    // Counts over all three number panels, so a toggle that also rewrote the hex, octal or binary
    // rows, or a field of another panel, would give more than 1.
    int rewritten = 0;
    for (int n = 1; n <= 3; ++n) {
        for (auto* f : rig.panel(n).fieldsInCreationOrder()) {
            rewritten += f->text() != QStringLiteral("?");
        }
    }
    EXPECT_EQ(rewritten, 1);
}

// --- listeners ---------------------------------------------------------------------------------

// What the model's listeners heard during one input, with what the window showed when it
// arrived, and the panels' refreshes in the order they came.
struct ValueEvents {
    // Runs parallel to windowInStep: entry i of both comes from the same notification.
    std::vector<ValueChange> changes;
    // Every panel's first decimal field showed the new value when the signal arrived.
    std::vector<bool> windowInStep;
    // Panel numbers 1 to 4, one entry for each refreshed signal, so a panel refreshed twice would
    // appear twice.
    std::vector<int> refreshOrder;
};

// The first decimal text of each panel for a value, as a fresh rig shows it.
std::array<QString, 4> decimalTexts(std::uint32_t value) {
    // A second rig with its own model works out the texts, so the rig under test is not disturbed.
    // It has default settings, so the result fits a rig whose sign flags and settings are still
    // the defaults.
    PanelRig other;
    other.setValue(value);
    std::array<QString, 4> texts;
    for (int n = 1; n <= 4; ++n) {
        texts[std::size_t(n - 1)] = text(other.panel(n).decField(1));
    }
    return texts;
}

ValueEvents recordValueEvents(PanelRig& rig, const std::function<void()>& input,
                              std::uint32_t expected) {
    // Worked out before the listener is attached, since the listener keeps a reference to this
    // array. It has to outlive the listener, and does so by being declared first.
    const std::array<QString, 4> shown = decimalTexts(expected);
    ValueEvents events;
    // Joins the model's listeners on construction and leaves them on destruction, so none is left
    // behind however the function ends. The rig is used again after the call, and a listener still
    // attached would write through dead references.
    struct Listener : ValueListener {
        Listener(PanelRig& rig, ValueEvents& events, const std::array<QString, 4>& shown)
            : rig(rig)
            , events(events)
            , shown(shown) {
            rig.model().addListener(*this);
        }
        ~Listener() override { rig.model().removeListener(*this); }
        // Compares at the moment of the call, because a look after the input has finished could
        // not tell whether a panel was refreshed before or after the notification. Both the stored
        // value and the visible text must be new.
        void valueChanged(const ValueChange& change) override {
            bool inStep = true;
            for (int n = 1; n <= 4; ++n) {
                inStep = inStep && rig.panel(n).value() == change.current &&
                         text(rig.panel(n).decField(1)) == shown[std::size_t(n - 1)];
            }
            events.changes.push_back(change);
            events.windowInStep.push_back(inStep);
        }
        PanelRig& rig;
        ValueEvents& events;
        const std::array<QString, 4>& shown;
    } listener(rig, events, shown);
    std::vector<QMetaObject::Connection> connections;
    for (int n = 1; n <= 4; ++n) {
        // The lambda holds a reference to the local events, hence the explicit disconnect after
        // the input: the panels outlive this call. n is captured by value, so the panel number
        // stays that of its own connection.
        connections.push_back(QObject::connect(&rig.panel(n), &ValuePanel::refreshed, &rig.window(),
                                               [&events, n] { events.refreshOrder.push_back(n); }));
    }
    input();
    for (const auto& c : connections) {
        QObject::disconnect(c);
    }
    return events;
}

TEST(PanelListeners, EveryInputPathTellsOnceAfterEveryPanelIsRefreshed) {
    // One row for each way a value can enter. The value after the input shows what must survive
    // it: #123456 turns 0x80000000 into 0x80563412, with red 12 in the low byte and the top byte
    // 0x80 kept.
    struct Case {
        const char* name;
        ValueOrigin origin;
        std::uint32_t before;
        std::uint32_t after;
        std::function<void(PanelRig&)> input;
        ValueScope scope = ValueScope::allColumns();
        // The panels that refresh, in order (the slider's own panel rewrites its channel
        // without a refresh).
        std::vector<int> refreshOrder = {};
    };
    const Case cases[] = {
        {"decimal commit",
         {PanelKind::Bits8, ValueInput::FieldCommit},
         0,
         0x11000000,
         [](PanelRig& rig) {
             auto* dec = rig.panel(3).decField(4);
             dec->setText(QStringLiteral("17"));
             QTest::keyClick(dec, Qt::Key_Return);
         },
         ValueScope::allColumns(),
         {3, 1, 2, 4}},
        {"colour code commit",
         {PanelKind::Color, ValueInput::FieldCommit},
         0x80000000,
         0x80563412,
         [](PanelRig& rig) { rig.colour().webCodeField()->commit(QStringLiteral("#123456")); },
         ValueScope::allColumns(),
         {4, 1, 2, 3}},
        {"binary field bit flip",
         {PanelKind::Bits16, ValueInput::FieldBitFlip},
         0,
         0x00010000,
         [](PanelRig& rig) { rig.numbers(2).rowField(2, Row::Bin)->flipBit(0); },
         ValueScope::allColumns(),
         {2, 1, 3, 4}},
        {"bit cell",
         {PanelKind::Bits32, ValueInput::BitCell},
         0,
         1,
         [](PanelRig& rig) {
             // The point is in the bar's own coordinates. The bar is 481 wide and bit 0 is at its
             // right end, so x 470 flips the lowest bit and 0 becomes 1.
             rig.numbers(1).bitsBar()->click(Point{470, 8});
         },
         ValueScope::allColumns(),
         {1, 2, 3, 4}},
        {"bit button",
         {PanelKind::Bits16, ValueInput::BitButton},
         0x1234,
         0xFFFF1234,
         [](PanelRig& rig) {
             // The bit buttons work on the active column, so it has to be chosen first. Set fills
             // the high half with ones and leaves the low half 0x1234 alone.
             rig.panel(2).setActiveColumn(2);
             rig.numbers(2).applyBitButton(BitButton::Set);
         },
         ValueScope::allColumns(),
         {2, 1, 3, 4}},
        {"colour chooser",
         {PanelKind::Color, ValueInput::ColourChooser},
         0x7F000000,
         0x7F332211,
         [](PanelRig& rig) {
             // Set inside the input because the recorder made for this case clears the answer when
             // it is constructed. The chooser supplies three channels; the top byte 0x7F of the
             // old value stays.
             testing::DialogRecorder::chooserAnswer = 0x332211;
             rig.panel(4).setActiveColumn(1);
             rig.colour().pickColor();
         },
         ValueScope::allColumns(),
         {4, 1, 2, 3}},
        {"slider",
         {PanelKind::Color, ValueInput::Slider},
         0x80336699,
         0x80336610,
         [](PanelRig& rig) {
             auto* red = rig.colour().slider(0);
             // The slider runs from high to low: value v is at x = 28 + 255 - v, so 255 is at x 28
             // and 0 at x 283. For 0x10 that is x 267, and red goes from 0x99 to 0x10. Press and
             // release together must give one change.
             QTest::mousePress(red, Qt::LeftButton, {}, QPoint(28 + 255 - 0x10, 8));
             QTest::mouseRelease(red, Qt::LeftButton, {}, QPoint(28 + 255 - 0x10, 8));
         },
         ValueScope::channel(1),
         {1, 2, 3}},
        {"start or command-line value",
         {PanelKind::None, ValueInput::Start},
         5,
         0xDEADBEEF,
         [](PanelRig& rig) { rig.setValue(0xDEADBEEF); },
         ValueScope::allColumns(),
         {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so messages and chooser answers do not carry over to the next.
        testing::DialogRecorder dialogs;
        PanelRig rig;
        // Happens before the listener and the connections exist, so the starting value is not
        // counted among the events.
        rig.setValue(c.before);
        const ValueEvents events = recordValueEvents(
            rig, [&] { c.input(rig); }, c.after);
        // An assertion that ends the test, because the lines below read element 0.
        ASSERT_EQ(events.changes.size(), 1u) << "one notification for the whole window";
        EXPECT_EQ(events.changes[0], (ValueChange{c.before, c.after, c.scope, c.origin}));
        EXPECT_TRUE(events.windowInStep[0]) << "every panel showed the value first";
        EXPECT_EQ(events.refreshOrder, c.refreshOrder)
            << "the panel of the input first, then the others in panel order";
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(rig.panel(n).value(), c.after) << "panel " << n;
        }
    }
}

TEST(PanelListeners, AnUnchangedValueRefreshesButSaysNothing) {
    PanelRig rig;
    rig.setValue(0x42);
    QSignalSpy refreshed(&rig.panel(3), &ValuePanel::refreshed);
    // The refresh after a settings change passes the value the model holds already.
    auto events = recordValueEvents(
        rig,
        [&] {
            // The origin names no panel, so the refreshes come in plain panel order and not with
            // one panel moved to the front.
            rig.model().change(0x42, ValueScope::allColumns(),
                               ValueOrigin{PanelKind::None, ValueInput::SettingsChange});
        },
        0x42);
    EXPECT_TRUE(events.changes.empty());
    EXPECT_EQ(events.refreshOrder, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(refreshed.count(), 1);
    // A bit button that changes nothing.
    rig.panel(3).setActiveColumn(1);
    // The first Clear does change something: byte 1 goes from 0x42 to 0, so one change is told.
    // That prepares the second Clear, which finds the byte already 0.
    events = recordValueEvents(
        rig, [&] { rig.numbers(3).applyBitButton(BitButton::Clear); }, 0);
    EXPECT_EQ(events.changes.size(), 1u);
    events = recordValueEvents(
        rig, [&] { rig.numbers(3).applyBitButton(BitButton::Clear); }, 0);
    EXPECT_TRUE(events.changes.empty());
    EXPECT_EQ(events.refreshOrder, (std::vector<int>{3, 1, 2, 4})) << "but every panel refreshes";
}

TEST(PanelListeners, SignAndActiveColumnChangesAreTold) {
    PanelRig rig;
    NumberPanel& bytes = rig.numbers(3);
    QSignalSpy signs(&bytes, &ValuePanel::signChanged);
    QSignalSpy active(&bytes, &ValuePanel::activeColumnChanged);
    QSignalSpy otherActive(&rig.panel(1), &ValuePanel::activeColumnChanged);

    bytes.toggleSign(2);
    ASSERT_EQ(signs.count(), 1);
    // The signal carries the column and its new state, here true because byte 2 was unsigned under
    // the default set.
    EXPECT_EQ(signs.at(0).at(0).toInt(), 2);
    EXPECT_TRUE(signs.at(0).at(1).toBool());
    // A sign set flips columns 1 and 2 (column 2 back to unsigned); 3 and 4 stay.
    rig.model().applySignSet(PanelKind::Bits8, 0b0001);
    // One signal from the toggle and two from the set. Bit n - 1 stands for column n, so 0b0001
    // wants column 1 signed and column 2 unsigned, and both differ from what they were.
    ASSERT_EQ(signs.count(), 3);
    EXPECT_EQ(signs.at(1), (QList<QVariant>{1, true}));
    EXPECT_EQ(signs.at(2), (QList<QVariant>{2, false}));
    rig.model().applySignSet(PanelKind::Bits8, 0b0001);
    EXPECT_EQ(signs.count(), 3) << "a set that flips nothing";
    EXPECT_EQ(text(bytes.decField(1)), QStringLiteral("0"));

    bytes.setActiveColumn(3);
    // The second call names the column that is already active and must not signal again.
    bytes.setActiveColumn(3);
    ASSERT_EQ(active.count(), 1);
    EXPECT_EQ(active.at(0).at(0).toInt(), 3);
    // Activating a column of another panel leaves this one without one.
    rig.panel(1).setActiveColumn(1);
    // setActiveColumn acts on its own panel alone; this separate call is what takes the active
    // column from the others. The third panel then reports 0, meaning none, while the calling
    // panel keeps its column and signals nothing more.
    rig.panel(1).clearOtherActiveColumns();
    ASSERT_EQ(active.count(), 2);
    EXPECT_EQ(active.at(1).at(0).toInt(), 0);
    EXPECT_EQ(otherActive.count(), 1);
}

// --- sign sets --------------------------------------------------------------------------------

TEST(PanelSignSets, ApplyAndGather) {
    PanelRig rig;
    // The set read back has just the bits of existing columns. All ones give 1 with one column and
    // 3 with two, and 0xFFFFFFF5 with four columns gives 0x5.
    const struct {
        int panel;
        std::uint32_t set;
        std::uint32_t gathered;
    } cases[] = {{1, 0xFFFFFFFF, 1}, {1, 0, 0},     {2, 0xFFFFFFFF, 3},
                 {2, 2, 2},          {3, 0xA, 0xA}, {3, 0xFFFFFFF5, 5}};
    for (const auto& c : cases) {
        const PanelKind kind = rig.panel(c.panel).kind();
        rig.model().applySignSet(kind, c.set);
        EXPECT_EQ(rig.model().signSet(kind), c.gathered) << c.panel << " " << c.set;
    }
    // The colour panel's channels have no sign, so a set applied to that kind is dropped and reads
    // back as 0, although the panel has four columns.
    rig.model().applySignSet(PanelKind::Color, 0xF);
    EXPECT_EQ(rig.model().signSet(PanelKind::Color), 0u);
    EXPECT_FALSE(rig.panel(4).isColumnSigned(1));
}

// --- active column and field colours ---------------------------------------------------------

TEST(PanelColours, EditFieldColourTable) {
    // A Colorref has red in its low byte, so 0x0000FF is pure red. kHex differs from the default
    // 0x0066FF seen in a later test, which proves that the function uses the colour it is handed.
    constexpr Colorref kHex = 0x9900CC;
    constexpr Colorref kRed = 0x0000FF;
    using C = EditColors;
    constexpr PanelKind k32 = PanelKind::Bits32;
    constexpr PanelKind k16 = PanelKind::Bits16;
    constexpr PanelKind k8 = PanelKind::Bits8;
    constexpr PanelKind kColour = PanelKind::Color;
    using R = FieldRole;
    constexpr FieldPart kDec = FieldPart::Decimal;
    constexpr FieldPart kHexRow = FieldPart::HexRow;
    constexpr FieldPart kBinRow = FieldPart::BinRow;
    // active is the column number, 0 for none, or -1 while a colour code field has the focus. The
    // expected pair is text colour, then background. An edited decimal turns red only in the
    // active column, whereas an edited hex field turns red in an inactive one too.
    const struct {
        const char* name;
        PanelKind kind;
        FieldRole role;
        int active;
        bool edited;
        std::optional<C> expected;
    } cases[] = {
        {"32-bit value, decimal active", k32, R{kDec, 1}, 1, false, C{0x000000, 0xFFFFFF}},
        {"32-bit value, decimal active edited", k32, R{kDec, 1}, 1, true, C{0x0000FF, 0xFFFFFF}},
        {"32-bit value, decimal inactive edited", k32, R{kDec, 1}, 0, true, C{0x505050, 0xCCCCCC}},
        {"32-bit hex active", k32, R{kHexRow, 1}, 1, false, C{kHex, 0x000000}},
        {"32-bit hex inactive edited", k32, R{kHexRow, 1}, 0, true, C{kRed, 0x333333}},
        {"16-bit col 2 first row field", k16, R{kHexRow, 2}, 2, false, C{kHex, 0x000000}},
        {"16-bit col 1 row field, col 2 active", k16, R{kBinRow, 1}, 2, false, C{kHex, 0x333333}},
        {"16-bit decimal 2 while col 1 active", k16, R{kDec, 2}, 1, false, C{0x505050, 0xCCCCCC}},
        {"8-bit col 4 last row field", k8, R{kBinRow, 4}, 4, false, C{kHex, 0x000000}},
        {"8-bit col 1 first row field", k8, R{kHexRow, 1}, 1, false, C{kHex, 0x000000}},
        {"8-bit col 1 row field, col 2 active", k8, R{kBinRow, 1}, 2, false, C{kHex, 0x333333}},
        {"colour decimal, code field focused", kColour, R{kDec, 3}, -1, false,
         C{0x000000, 0xFFFFFF}},
        {"colour code field, no active column", kColour, R{FieldPart::WinCode}, 0, false,
         C{kHex, 0x333333}},
        {"colour code field, channel active", kColour, R{FieldPart::WebCode}, 2, true,
         C{kRed, 0x000000}},
        {"not a field of kind 1", k32, R{kHexRow, 2}, 1, false, std::nullopt},
        {"not a field of kind 4", kColour, R{kHexRow, 1}, 1, false, std::nullopt},
        {"no colour code on a number panel", k8, R{FieldPart::WebCode}, 1, false, std::nullopt},
        {"no field before the panel places it", k8, R{kDec, 0}, 0, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editFieldColors(c.kind, c.role, c.active, c.edited, kHex, kRed), c.expected)
            << c.name;
    }
}

// A field's role is what its colours are worked out from, and its control number follows
// from it.
TEST(PanelColours, EveryFieldKnowsItsRole) {
    PanelRig rig;
    EXPECT_EQ(rig.numbers(3).rowField(2, Row::Oct)->role(), (FieldRole{FieldPart::OctRow, 2}));
    EXPECT_EQ(rig.panel(2).decField(2)->role(), (FieldRole{FieldPart::Decimal, 2}));
    EXPECT_EQ(rig.colour().webCodeField()->role(), FieldRole{FieldPart::WebCode});
    EXPECT_EQ(rig.colour().winCodeField()->role(), FieldRole{FieldPart::WinCode});
    for (int n = 1; n <= 4; ++n) {
        const ValuePanel& panel = rig.panel(n);
        for (const NumberField* field : panel.fieldsInCreationOrder()) {
            // Example: the octal field of byte 2 in panel 3 comes after four decimals, three row
            // fields of byte 1 and the hex field of byte 2, so it is field 9 and has control
            // number 1309.
            EXPECT_EQ(field->controlId(), panel.idBase() + fieldNumber(panel.kind(), field->role()))
                << field->objectName().toStdString();
        }
    }
}

// Reads the colour from the widget's palette, so no painting and no shown window is needed. The
// conversion puts red in the low byte, as in the constants it is compared with.
Colorref baseOf(const QWidget* w) {
    return colorrefFromQColor(w->palette().color(QPalette::Base));
}
Colorref textOf(const QWidget* w) {
    return colorrefFromQColor(w->palette().color(QPalette::Text));
}

TEST(PanelColours, FieldsFollowTheActiveColumnAndTheirEditedState) {
    PanelRig rig;
    NumberPanel& bytes = rig.numbers(3);
    bytes.setActiveColumn(2);
    EXPECT_EQ(baseOf(bytes.decField(2)), 0xFFFFFFu);
    EXPECT_EQ(baseOf(bytes.rowField(2, Row::Bin)), 0x000000u);
    EXPECT_EQ(textOf(bytes.rowField(2, Row::Oct)), 0x0066FFu);
    EXPECT_EQ(baseOf(bytes.decField(1)), 0xCCCCCCu);
    EXPECT_EQ(baseOf(bytes.rowField(1, Row::Hex)), 0x333333u);

    // Setting a text without committing it leaves the field edited. In the active column that
    // shows as red text; the same edit in column 1 below keeps the grey of an inactive decimal.
    bytes.decField(2)->setText(QStringLiteral("9"));
    EXPECT_EQ(textOf(bytes.decField(2)), 0x0000FFu);
    bytes.decField(1)->setText(QStringLiteral("9"));
    EXPECT_EQ(textOf(bytes.decField(1)), 0x505050u);

    // The edited state outlasts the switch: the decimal of column 1, grey a moment ago, turns red
    // as soon as its column becomes active.
    bytes.setActiveColumn(1);
    EXPECT_EQ(baseOf(bytes.decField(2)), 0xCCCCCCu);
    EXPECT_EQ(textOf(bytes.decField(1)), 0x0000FFu);
    EXPECT_EQ(baseOf(bytes.rowField(1, Row::Hex)), 0x000000u);
}

// What a shown widget paints of itself while the window's pending repaints are done;
// timers (the hover timer) do not run meanwhile.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& widget)
        : m_widget(widget) {
        // Lets the paints that are still pending from showing the window happen before the filter
        // is installed, so they are not recorded.
        QApplication::processEvents();
        widget.installEventFilter(this);
    }
    QRegion flush() {
        m_painted = QRegion();
        // Delivers just the posted update requests, to all receivers, and the paint events follow
        // from them within the call. A full processEvents() would also run the hover timer, whose
        // ticks could cause repaints of their own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        return m_painted;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Children get paint events of their own, which do not pass through this filter. The
        // regions are in the widget's coordinates and can be compared with the geometry of its
        // children.
        if (watched == &m_widget && event->type() == QEvent::Paint) {
            m_painted += static_cast<QPaintEvent*>(event)->region();
        }
        // False passes the event on, so the widget still paints as usual.
        return false;
    }

private:
    QWidget& m_widget;
    QRegion m_painted;
};

TEST(PanelColours, ColourPanelChannelSwitchRepaintsOnlyFields) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    ColorPanel& colour = rig.colour();
    colour.setActiveColumn(1);
    PaintRecorder painted(colour);
    // Drops the repaint caused by choosing channel 1, so that the next flush holds the switch from
    // 1 to 3 alone.
    painted.flush();
    colour.setActiveColumn(3);
    QRegion fields;
    for (const NumberField* field : colour.fieldsInCreationOrder()) {
        fields += field->geometry();
    }
    const QRegion channelSwitch = painted.flush();
    // What is left after taking the fields away must be empty. A repaint of the surface around
    // them would leave a remainder.
    EXPECT_TRUE((channelSwitch - fields).isEmpty()) << "only the fields";
    // -1 is the state with a colour code field in focus. It changes the look of the whole panel,
    // and the decimals then have the white background of active fields, as the last check shows.
    colour.setActiveColumn(-1);
    // The sliders, opaque children, paint themselves.
    QRegion sliders;
    for (int i = 0; i < 4; ++i) {
        sliders += colour.slider(i)->geometry();
    }
    EXPECT_TRUE((QRegion(colour.rect()) - painted.flush() - sliders).isEmpty())
        << "the whole panel";
    EXPECT_EQ(baseOf(colour.decField(4)), 0xFFFFFFu);
}

// A sign flipped by any road, here a field's menu, shows in the column's toggle too.
TEST(PanelColours, ASignFlippedFromAFieldsMenuRepaintsTheToggle) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    NumberPanel& bytes = rig.numbers(3);
    PaintRecorder painted(bytes);
    painted.flush();
    // The caller owns the menu that createContextMenu returns, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(bytes.decField(2)->createContextMenu());
    const QList<QAction*> actions = menu->actions();
    // The action is found by its visible text, so renaming the entry breaks this test. The check
    // for end() comes before the iterator is used.
    const auto sign = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
        return a->text() == QStringLiteral("Signed");
    });
    ASSERT_NE(sign, actions.end());
    (*sign)->trigger();
    ASSERT_TRUE(rig.model().isSigned(PanelKind::Bits8, 2));
    EXPECT_TRUE(painted.flush().contains(qrect(panelgeo::toggleRect(PanelKind::Bits8, 2))));
}

// --- hover --------------------------------------------------------------------------------------

TEST(PanelHover, TheActiveTogglesFollowThePointerAndIdleTicksCostNothing) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    NumberPanel& halves = rig.numbers(2);
    const Point onToggle1{100, 10};
    const Point onToggle2{300, 10};
    const Point elsewhere{200, 80};
    // The window is shown because a hidden widget does not paint. The ticks are called by hand
    // with fixed points, so the result does not depend on where the real pointer is.
    PaintRecorder painted(halves);

    // No active column: no toggle reacts.
    halves.hoverTick(onToggle1);
    EXPECT_EQ(halves.toggleHover(), 0);

    halves.setActiveColumn(2);
    // Clears away the repaint from activating column 2, so that the ticks below can be checked for
    // painting nothing at all.
    painted.flush();
    halves.hoverTick(onToggle1); // an inactive column's toggle
    EXPECT_EQ(halves.toggleHover(), 0);
    halves.hoverTick(elsewhere);
    halves.hoverTick(elsewhere);
    EXPECT_TRUE(painted.flush().isEmpty());

    const QRect toggle2 = qrect(panelgeo::toggleRect(PanelKind::Bits16, 2));
    halves.hoverTick(onToggle2);
    EXPECT_EQ(halves.toggleHover(), 2);
    // Equality, not just overlap: entering the toggle repaints its rectangle and no other part of
    // the panel. The second tick at the same point finds the hover unchanged and paints nothing.
    EXPECT_EQ(painted.flush(), QRegion(toggle2));
    halves.hoverTick(onToggle2);
    EXPECT_TRUE(painted.flush().isEmpty());

    // Leaving needs a repaint as well, or the toggle would keep its highlighted look.
    halves.hoverTick(elsewhere);
    EXPECT_EQ(halves.toggleHover(), 0);
    EXPECT_EQ(painted.flush(), QRegion(toggle2));
}

TEST(PanelHover, BitButtonUnderThePointer) {
    PanelRig rig;
    NumberPanel& bytes = rig.numbers(3);
    bytes.setActiveColumn(2);
    EXPECT_EQ(bytes.getBitButtonRect(BitButton::Clear), (Rect{121, 26, 134, 39}));
    EXPECT_EQ(bytes.getBitButtonRect(BitButton::Invert), (Rect{229, 26, 242, 52}));
    constexpr BitButton kNone = BitButton::None;
    constexpr BitButton kClear = BitButton::Clear;
    constexpr BitButton kSet = BitButton::Set;
    constexpr BitButton kInvert = BitButton::Invert;
    // The points sit on the edges. Clear takes in (121, 26) and (133, 38) but not x 134; y 39
    // already belongs to Set below it, and y 52 is outside. Invert spans the height of both.
    const struct {
        Point p;
        BitButton button;
    } cases[] = {{{121, 26}, kClear}, {{133, 38}, kClear},  {{125, 39}, kSet},
                 {{133, 51}, kSet},   {{229, 40}, kInvert}, {{241, 26}, kInvert},
                 {{134, 30}, kNone},  {{125, 52}, kNone},   {{5, 30}, kNone}};
    for (const auto& c : cases) {
        bytes.hoverTick(c.p);
        EXPECT_EQ(bytes.bitButtonHover(), c.button) << c.p.x << "," << c.p.y;
    }
    // Kind 1's "~" button stands at the right edge.
    rig.panel(1).setActiveColumn(1);
    EXPECT_EQ(rig.numbers(1).getBitButtonRect(BitButton::Invert), (Rect{469, 26, 482, 52}));
}

TEST(PanelHover, TheTimerFollowsThePointer) {
    PanelRig rig;
    ASSERT_TRUE(rig.show());
    NumberPanel& word = rig.numbers(1);
    word.setActiveColumn(1);
    const QPoint onToggle(90, 12);
    // Brings the pointer onto the toggle and waits for the hover before moving to p, so each round
    // starts from a hover that has to be undone. Without the first wait, a hover of 0 could simply
    // mean that nothing had happened yet.
    const auto arrives = [&](QPoint p) {
        QTest::mouseMove(&word, onToggle);
        // Polls for up to a second, because here the panel's own timer updates the hover and the
        // test does not call hoverTick itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return word.toggleHover() == 1; }, 1000));
        QTest::mouseMove(&word, p);
    };
    // Elsewhere on the panel's surface, onto a child (the panel hears no leave then), and
    // out of the window.
    const QPoint onSurface(300, 12);
    // Makes sure that the point is on the panel and not on a child, or the first and second cases
    // would test the same thing.
    ASSERT_EQ(word.childAt(onSurface), nullptr);
    const QPoint overField = word.decField(1)->geometry().center();
    // The last point is relative to the panel, which stands at (10, 10) in the window, so it comes
    // to (-30, -30) and lies outside.
    for (const QPoint p : {onSurface, overField, QPoint(-40, -40)}) {
        arrives(p);
        EXPECT_TRUE(QTest::qWaitFor([&] { return word.toggleHover() == 0; }, 1000))
            << p.x() << "," << p.y();
    }
    // Back from the child to a bit button on the panel's surface.
    QTest::mouseMove(&word, overField);
    // The rectangle belongs to the active column, so it is asked for after column 1 was made
    // active. The centre is used to keep clear of the edges.
    const Rect button = word.getBitButtonRect(BitButton::Set);
    const QPoint onButton((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    QTest::mouseMove(&word, onButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return word.bitButtonHover() == BitButton::Set; }, 1000));
}

} // namespace
} // namespace zarnel
