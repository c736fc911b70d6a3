// The window as an assistive technology sees it, through Qt's accessibility interfaces:
// roles, names, states, actions, values and the events that announce changes.
#include "accessibility/accessibility.h"
#include "accessibility/interfaces.h"
#include "accessibility/watcher.h"
#include "panel_rig.h"

#include <functional>
#include <memory>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QSet>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

using testing::DialogRecorder;
using testing::PanelRig;

// What one event said, read when it was sent.
struct HeardEvent {
    QAccessible::Event type;
    QString name;
    // The two flags mean something only for StateChanged and the value only for ValueChanged; for
    // other types they keep these defaults.
    bool checkedChanged = false;
    bool checked = false;
    QVariant value;
};

// One list serves every test of the executable, so listen() has to empty it before the action
// under test.
std::vector<HeardEvent>& heard() {
    static std::vector<HeardEvent> list;
    return list;
}

// The event sink. It copies what it needs at once, because the name and state of the object may
// have moved on by the time a test looks.
void record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    // An event whose object offers no interface has no name to compare and is dropped.
    if (!iface) {
        return;
    }
    HeardEvent h{event->type(), iface->text(QAccessible::Name), false, false, QVariant()};
    if (event->type() == QAccessible::StateChanged) {
        // The event tells only which states changed, not their new values, so the value of the
        // flag is asked from the object itself.
        h.checkedChanged =
            static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
        h.checked = iface->state().checked;
    } else if (event->type() == QAccessible::ValueChanged) {
        h.value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    }
    heard().push_back(h);
}

// The events of one kind, as "name" (state changes of the checked flag: "name=0/1",
// value changes: "name=value").
QStringList names(std::initializer_list<const char*> names) {
    // The order is kept as given, while announced() sorts its result, so expected lists must be
    // written in sorted order.
    QStringList out;
    for (const char* n : names) {
        out << QString::fromUtf8(n);
    }
    return out;
}

QStringList announced(QAccessible::Event type) {
    QStringList out;
    for (const auto& h : heard()) {
        // State changes that leave the checked flag alone, such as a change of focus, are skipped.
        if (h.type != type || (type == QAccessible::StateChanged && !h.checkedChanged)) {
            continue;
        }
        if (type == QAccessible::StateChanged) {
            out << h.name + (h.checked ? QStringLiteral("=1") : QStringLiteral("=0"));
        } else if (type == QAccessible::ValueChanged) {
            out << h.name + QLatin1Char('=') + h.value.toString();
        } else {
            out << h.name;
        }
    }
    // Sorting makes the comparison independent of the order of sending. Duplicates stay in the
    // list, so an event sent twice still fails.
    out.sort();
    return out;
}

class AccessibilityTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture object is built, so the interfaces and the sink are in
    // place before this suite opens its first window.
    static void SetUpTestSuite() {
        installAccessibility();
        // The offscreen platform has no accessibility bridge; the events come here.
        a11y::setEventSinkForTesting(record);
    }

    AccessibilityTest() { rig.show(); }

    QAccessibleInterface* root() { return QAccessible::queryAccessibleInterface(&rig.window()); }

    // Every object under `iface`, depth first.
    static void walk(QAccessibleInterface* iface,
                     const std::function<void(QAccessibleInterface*)>& visit) {
        // The object itself is visited before its children, so a walk from root() includes the
        // window. An index that yields no child is passed over.
        visit(iface);
        for (int i = 0; i < iface->childCount(); ++i) {
            if (QAccessibleInterface* child = iface->child(i)) {
                walk(child, visit);
            }
        }
    }

    // The one object with this role and name; fails the test unless there is exactly one.
    QAccessibleInterface* find(QAccessible::Role role, const QString& name) {
        std::vector<QAccessibleInterface*> found;
        walk(root(), [&](QAccessibleInterface* i) {
            if (i->role() == role && i->text(QAccessible::Name) == name) {
                found.push_back(i);
            }
        });
        EXPECT_EQ(found.size(), 1u) << name.toStdString();
        // With several matches the test has already failed but the first one is still returned;
        // with none the result is null, so callers check it before use.
        return found.empty() ? nullptr : found.front();
    }

    // Reads the states of the named bit cells, as a screen reader reviewing them does.
    void readStates(std::initializer_list<const char*> cells) {
        for (const char* name : cells) {
            QAccessibleInterface* cell = find(QAccessible::CheckBox, QString::fromUtf8(name));
            ASSERT_NE(cell, nullptr) << name;
            // The answer is not used; asking is what counts. The tests below expect a bit cell's
            // change to be announced only once its state has been read. A failed ASSERT in this
            // helper leaves just the helper, not the test that called it.
            cell->state();
        }
    }

    static void act(QAccessibleInterface* iface, const QString& action) {
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        // The action must be on offer before it is performed, so a missing one fails here with the
        // object's name and not later as an unexplained value.
        ASSERT_TRUE(iface->actionInterface()->actionNames().contains(action))
            << iface->text(QAccessible::Name).toStdString();
        iface->actionInterface()->doAction(action);
    }

    void listen() {
        // names set by the watchers reach the fields from the event loop.
        QCoreApplication::processEvents();
        // The list is emptied after the pending events have run, otherwise late news from the
        // setup would count as a result of the action under test.
        heard().clear();
    }

    // Members are built in this order and destroyed in reverse, so the recorder exists before the
    // window does and stays until the window is gone.
    DialogRecorder dialogs;
    PanelRig rig;
};

// --- the tree -------------------------------------------------------------------------------

struct ObjectRow {
    // One expected object: name and role find it, then the description and the number of children
    // are compared.
    const char* name;
    QAccessible::Role role;
    const char* description;
    int childCount;
};

TEST_F(AccessibilityTest, EveryPaintedControlIsAnObjectWithItsOwnName) {
    // The sums count sign toggles, bit buttons, fields, the bits bar and the announcement. The
    // 16-bit panel has 2 toggles, 3 buttons, 4 fields in each of its 2 columns, one bar and one
    // announcement, 15 in all. The colour panel counts its fields, sliders, colour boxes and
    // announcement.
    const ObjectRow rows[] = {
        {"32-bit value", QAccessible::Grouping, "", 1 + 3 + 4 + 1 + 1},
        {"16-bit values", QAccessible::Grouping, "", 2 + 3 + 8 + 1 + 1},
        {"8-bit values", QAccessible::Grouping, "", 4 + 3 + 16 + 1 + 1},
        {"Colour", QAccessible::Grouping, "", 4 + 2 + 4 + 1 + 1},
        {"32-bit value, signed", QAccessible::CheckBox, "", 0},
        {"high half, bits 17 to 32, signed", QAccessible::CheckBox, "", 0},
        {"byte 2, bits 9 to 16, signed", QAccessible::CheckBox, "", 0},
        {"Clear all bits of 32-bit value", QAccessible::PushButton, "", 0},
        {"16-bit bit cells", QAccessible::Grouping, "", 32},
        {"bit 32 of 32-bit value", QAccessible::CheckBox, "", 0},
        {"bit 16 of high half", QAccessible::CheckBox, "", 0},
        {"bit 1 of byte 4", QAccessible::CheckBox, "", 0},
        {"low half, bits 1 to 16, hexadecimal", QAccessible::EditableText, "", 0},
        {"byte 3, bits 17 to 24, decimal", QAccessible::EditableText, "unsigned", 0},
        {"high half, bits 17 to 32, decimal", QAccessible::EditableText, "signed", 0},
        {"alpha, decimal", QAccessible::EditableText, "unsigned", 0},
        {"web colour code", QAccessible::EditableText, "", 0},
        {"win colour code", QAccessible::EditableText, "", 0},
        {"green", QAccessible::Slider, "", 0},
        {"Choose colour", QAccessible::PushButton, "#000000", 0},
    };
    // The focus makes the 32-bit column the active one. Without it the Clear button would be named
    // after no column and its row would not be found.
    rig.panel(1).decField(1)->setFocus();
    listen();
    for (const ObjectRow& row : rows) {
        QAccessibleInterface* iface = find(row.role, QString::fromUtf8(row.name));
        if (!iface) {
            // find() has already recorded the failure, so the remaining rows are still checked.
            continue;
        }
        EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf8(row.description))
            << row.name;
        EXPECT_EQ(iface->childCount(), row.childCount) << row.name;
        // Going up to the parent and down again by index must lead back to the same object, or a
        // client moving through the tree would lose its place.
        EXPECT_EQ(iface->parent()->indexOfChild(iface) >= 0, true) << row.name;
        EXPECT_EQ(iface->parent()->child(iface->parent()->indexOfChild(iface)), iface) << row.name;
    }

    // Everything a user can act on has a name, and no two fields share one.
    QSet<QString> fieldNames;
    int fields = 0;
    walk(root(), [&](QAccessibleInterface* i) {
        if (i->actionInterface() && !i->actionInterface()->actionNames().isEmpty()) {
            EXPECT_FALSE(i->text(QAccessible::Name).isEmpty()) << int(i->role());
        }
        if (i->role() == QAccessible::EditableText) {
            ++fields;
            fieldNames.insert(i->text(QAccessible::Name));
        }
    });
    // Four fields for each of the 1 + 2 + 4 number columns make 28, and the colour panel adds 6.
    // An equal count of distinct names means that none is shared.
    EXPECT_EQ(fields, 34);
    EXPECT_EQ(fieldNames.size(), 34);
}

// What every painted part answers alike, whatever it is: it has no children, it lies on its
// host, a check box is checkable, and a hidden host hides it.
TEST_F(AccessibilityTest, EveryPaintedPartLiesOnItsHostAndHidesWithIt) {
    rig.panel(2).decField(1)->setFocus(); // so that one panel's bit buttons are shown
    std::vector<QAccessibleInterface*> parts;
    walk(root(), [&](QAccessibleInterface* i) {
        // A widget's interface has a QObject behind it and a painted part has none, which is how
        // the parts are told apart here.
        if (!i->object() && i->parent()) {
            parts.push_back(i);
        }
    });
    // Per panel: sign toggles, bit buttons, announcement, 32 cells; the colour panel: the
    // colour boxes and the announcement.
    ASSERT_EQ(parts.size(),
              std::size_t((1 + 3 + 1 + 32) + (2 + 3 + 1 + 32) + (4 + 3 + 1 + 32) + 2));
    int shown = 0;
    for (QAccessibleInterface* part : parts) {
        const std::string name = part->text(QAccessible::Name).toStdString();
        QAccessibleInterface* host = part->parent();
        EXPECT_EQ(part->childCount(), 0) << name;
        EXPECT_EQ(part->child(0), nullptr) << name;
        EXPECT_EQ(part->window(), host->window()) << name;
        EXPECT_EQ(part->state().checkable, part->role() == QAccessible::CheckBox) << name;
        // Only visible parts have to lie within their host; an invisible one is just counted out.
        if (!part->state().invisible) {
            ++shown;
            EXPECT_TRUE(host->rect().contains(part->rect())) << name;
        }
    }
    // All but the bit buttons of the two number panels without an active column, and the
    // silent announcements.
    EXPECT_EQ(shown, int(parts.size()) - 2 * 3 - 4);

    // The interfaces gathered before are asked again, so they must stay valid and notice that
    // their host is now hidden.
    rig.window().hide();
    for (QAccessibleInterface* part : parts) {
        EXPECT_TRUE(part->state().invisible) << part->text(QAccessible::Name).toStdString();
    }
}

TEST_F(AccessibilityTest, BitCellsAreNumberedAsTheTilesShowThemAndSitOnTheirTiles) {
    BitsBar* bar = rig.numbers(3).bitsBar();
    QAccessibleInterface* cells = QAccessible::queryAccessibleInterface(bar);
    // The lowest byte stands at the left, but within a byte the highest bit comes first. Child i
    // is therefore bit 8 * (i / 8) + 7 - i % 8: child 0 is bit 7, child 2 is bit 5 and child 31 is
    // bit 24.
    ASSERT_EQ(cells->childCount(), 32);
    EXPECT_EQ(cells->child(0)->text(QAccessible::Name), QStringLiteral("bit 8 of byte 1"));
    EXPECT_EQ(cells->child(31)->text(QAccessible::Name), QStringLiteral("bit 1 of byte 4"));
    // Bytes are numbered as the bits are.
    rig.settings().bitsZeroIndex = true;
    // The object was fetched before the setting changed, so its name must follow the setting and
    // not be kept from an earlier question.
    EXPECT_EQ(cells->child(31)->text(QAccessible::Name), QStringLiteral("bit 0 of byte 3"));
    // Cell 3 (x 31-44 of the bar) is bit 5.
    const QRect tile(bar->mapToGlobal(QPoint(31, 1)), QSize(14, 14));
    EXPECT_EQ(cells->child(2)->rect(), tile);
    // childAt takes screen coordinates, like the rectangle, which is why the tile was mapped to
    // global ones.
    EXPECT_EQ(cells->childAt(tile.center().x(), tile.center().y()), cells->child(2));
    rig.setValue(1u << 5);
    EXPECT_TRUE(cells->child(2)->state().checked);
    EXPECT_FALSE(cells->child(3)->state().checked);
}

TEST_F(AccessibilityTest, AHitTestOnABitButtonFindsTheButtonNotThePanel) {
    // Gives the 16-bit panel an active column; its bit buttons are neither shown nor hit without
    // one.
    rig.panel(2).decField(2)->setFocus();
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(&rig.panel(2));
    const Rect one = rig.numbers(2).getBitButtonRect(BitButton::Set);
    // The button is 13 pixels wide and high, so 6 from its corner is the middle pixel; taking 6
    // off again below gives back its rectangle.
    const QPoint centre = rig.panel(2).mapToGlobal(QPoint(one.left + 6, one.top + 6));
    QAccessibleInterface* hit = panel->childAt(centre.x(), centre.y());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->text(QAccessible::Name), QStringLiteral("Set all bits of high half"));
    EXPECT_EQ(hit->rect(), QRect(centre - QPoint(6, 6), QSize(13, 13)));
}

// --- actions --------------------------------------------------------------------------------

TEST_F(AccessibilityTest, TogglingABitCellChangesTheValueInEveryPanel) {
    rig.setValue(0x12345678);
    listen();
    // A screen reader keeps the states it has read: those two cells need their change
    // told, the other one nobody has read does not.
    readStates({"bit 16 of high half", "bit 32 of 32-bit value"});
    act(find(QAccessible::CheckBox, QStringLiteral("bit 8 of byte 4")), // bit 31
        QAccessibleActionInterface::toggleAction());
    // Bit 31 adds 0x80000000, which turns 0x12345678 into 0x92345678. All four panels show one
    // common value.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(rig.panel(n).value(), 0x92345678u) << n;
    }
    // One bit is painted as a cell in each of the three number panels, under a name of its own in
    // each.
    EXPECT_EQ(announced(QAccessible::StateChanged),
              names({"bit 16 of high half=1", "bit 32 of 32-bit value=1"}));
    // The alpha slider moved, but is read afresh when it is reached.
    EXPECT_EQ(announced(QAccessible::ValueChanged), names({}));
}

TEST_F(AccessibilityTest, ASignToggleSwitchesItsColumnAndSaysSo) {
    // The low half is all ones, which reads as -1 while signed and as 65535 once unsigned, so the
    // text shows the switch.
    rig.setValue(0xFFFF);
    rig.panel(2).decField(1)->setFocus();
    listen();
    QAccessibleInterface* toggle =
        find(QAccessible::CheckBox, QStringLiteral("low half, bits 1 to 16, signed"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->state().checked);
    act(toggle, QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(toggle->state().checked);
    EXPECT_FALSE(rig.panel(2).isColumnSigned(1));
    EXPECT_EQ(rig.panel(2).decField(1)->text(), QStringLiteral("65535"));
    EXPECT_EQ(rig.panel(2).decField(1)->accessibleDescription(), QStringLiteral("unsigned"));
    EXPECT_EQ(announced(QAccessible::StateChanged), names({"low half, bits 1 to 16, signed=0"}));
    // Nothing else moved: the value, the other column, the focus.
    EXPECT_EQ(rig.panel(1).value(), 0xFFFFu);
    EXPECT_TRUE(rig.panel(2).isColumnSigned(2));
    EXPECT_TRUE(rig.panel(2).decField(1)->hasFocus());
}

TEST_F(AccessibilityTest, AClickOnASignToggleIsAnnouncedToo) {
    // At 0 the decimal text stays "0" either way: only the toggle tells of the change.
    rig.panel(1).decField(1)->setFocus();
    NumberPanel& whole = rig.numbers(1);
    QAccessibleInterface* toggle =
        find(QAccessible::CheckBox, QStringLiteral("32-bit value, signed"));
    ASSERT_NE(toggle, nullptr);
    listen();
    whole.hoverTick(Point{90, 12});
    // The click uses the same point of the panel as the hover fed in just before it.
    QTest::mouseClick(&whole, Qt::LeftButton, {}, QPoint(90, 12));
    QCoreApplication::processEvents();
    EXPECT_FALSE(whole.isColumnSigned(1));
    EXPECT_FALSE(toggle->state().checked);
    // Nothing in this test asked for the toggle's state before the click. Unlike for a bit cell,
    // its change is expected to be announced all the same.
    EXPECT_EQ(announced(QAccessible::StateChanged), names({"32-bit value, signed=0"}));
}

TEST_F(AccessibilityTest, BitButtonsActOnTheActiveColumnAndAreNamedAfterIt) {
    rig.setValue(0x12345678);
    listen();
    // No column of the 8-bit panel is active: its buttons can do nothing.
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(&rig.panel(3));
    QAccessibleInterface* invert = nullptr;
    for (int i = 0; i < panel->childCount(); ++i) {
        // Only the start of the name is compared, since the rest of it depends on the active
        // column.
        if (panel->child(i)->text(QAccessible::Name).startsWith(QStringLiteral("Invert"))) {
            invert = panel->child(i);
        }
    }
    ASSERT_NE(invert, nullptr);
    EXPECT_EQ(invert->text(QAccessible::Name),
              QStringLiteral("Invert all bits, no column of 8-bit values"));
    EXPECT_TRUE(invert->state().disabled);
    // act() insists that the press is on offer even while the button is disabled; performing it
    // must leave the value alone.
    act(invert, QAccessibleActionInterface::pressAction());
    EXPECT_EQ(rig.panel(1).value(), 0x12345678u);

    rig.panel(3).decField(1)->setFocus();
    EXPECT_EQ(invert->text(QAccessible::Name), QStringLiteral("Invert all bits of byte 1"));
    EXPECT_FALSE(invert->state().disabled);
    // The other buttons of the panel are renamed by the same focus change, so the list is
    // searched, not compared whole.
    EXPECT_TRUE(announced(QAccessible::NameChanged).contains(invert->text(QAccessible::Name)));
    act(invert, QAccessibleActionInterface::pressAction());
    // Byte 1 is the lowest one: 0x78 inverted is 0x87, and the upper three bytes stay as they
    // were.
    EXPECT_EQ(rig.panel(4).value(), 0x12345687u);
}

TEST_F(AccessibilityTest, ASliderIsReadAndSetThroughItsValue) {
    rig.setValue(0x80402010);
    listen();
    QAccessibleInterface* blue = find(QAccessible::Slider, QStringLiteral("blue"));
    ASSERT_NE(blue, nullptr);
    QAccessibleValueInterface* value = blue->valueInterface();
    ASSERT_NE(value, nullptr);
    // From the top byte down the value holds alpha 80, blue 40, green 20 and red 10.
    EXPECT_EQ(value->currentValue().toInt(), 0x40);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 255);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);

    value->setCurrentValue(200);
    // 200 is 0xC8, which replaces 0x40 in the blue byte only.
    EXPECT_EQ(rig.panel(1).value(), 0x80C82010u);
    // Sliders are counted from 0 and decimal columns from 1, so blue is slider 2 but column 3.
    EXPECT_EQ(rig.colour().slider(2)->sliderValue(), 200);
    EXPECT_EQ(rig.panel(4).decField(3)->text(), QStringLiteral("200"));
    EXPECT_EQ(announced(QAccessible::ValueChanged), names({"blue=200"}));

    // Increase raises the channel, whatever way the arrow keys go; the ends hold.
    act(blue, QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(value->currentValue().toInt(), 201);
    // 300 has to be held at 255, and one more increase must stay there; a wrap to 0 would give
    // 0x80002010 in place of 0x80FF2010.
    value->setCurrentValue(300);
    act(blue, QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(rig.panel(2).value(), 0x80FF2010u);
    // The same at the lower end: a decrease from 0 stays at 0 and does not turn into 255.
    value->setCurrentValue(0);
    act(blue, QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(rig.panel(3).value(), 0x80002010u);
}

TEST_F(AccessibilityTest, TheColourBoxesOpenTheChooserAndDescribeTheColour) {
    rig.setValue(0x80FF8000);
    QAccessibleInterface* boxes = find(QAccessible::PushButton, QStringLiteral("Choose colour"));
    ASSERT_NE(boxes, nullptr);
    // The text puts red first and leaves alpha out: red 00, green 80 and blue FF from 0x80FF8000.
    EXPECT_EQ(boxes->text(QAccessible::Description), QStringLiteral("#0080FF"));
    DialogRecorder::chooserAnswer = 0x00FF00;
    act(boxes, QAccessibleActionInterface::pressAction());
    // The chooser is modal; it opens from the event loop, after the request is answered.
    EXPECT_EQ(DialogRecorder::chooserCalls, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(DialogRecorder::chooserCalls, 1);
    // The chosen colour replaces the lower three bytes; the alpha byte 80 is kept.
    EXPECT_EQ(rig.panel(1).value(), 0x8000FF00u);
    EXPECT_EQ(boxes->text(QAccessible::Description), QStringLiteral("#00FF00"));
}

// --- events ---------------------------------------------------------------------------------

TEST_F(AccessibilityTest, ACommitAnnouncesExactlyTheBitsThatChanged) {
    rig.setValue(0x00000101);
    rig.numbers(3).rowField(1, Row::Hex)->setFocus();
    listen();
    // The first six cells show bits 0 and 4, which will flip. The last two show bit 8, which is
    // set and stays so, and must therefore not be announced though it has been read.
    readStates({"bit 1 of low half", "bit 1 of 32-bit value", "bit 1 of byte 1",
                "bit 5 of low half", "bit 5 of 32-bit value", "bit 5 of byte 1",
                "bit 9 of low half", "bit 1 of byte 2"});
    // Byte 0 from 01 to 10: bits 0 and 4 flip, nothing else.
    NumberField* hex = rig.numbers(3).rowField(1, Row::Hex);
    // Setting the text alone commits nothing; the value changes with Return.
    hex->setText(QStringLiteral("10"));
    QTest::keyClick(hex, Qt::Key_Return);
    ASSERT_EQ(rig.panel(1).value(), 0x00000110u);
    EXPECT_EQ(announced(QAccessible::StateChanged),
              names({"bit 1 of 32-bit value=0", "bit 1 of byte 1=0", "bit 1 of low half=0",
                     "bit 5 of 32-bit value=1", "bit 5 of byte 1=1", "bit 5 of low half=1"}));
    // No slider has the focus.
    EXPECT_EQ(announced(QAccessible::ValueChanged), names({}));
    // The red byte goes from 01 to 10, so the text of the colour boxes changes from #010100 to
    // #100100.
    EXPECT_EQ(announced(QAccessible::DescriptionChanged), names({"Choose colour"}));
}

TEST_F(AccessibilityTest, TheBitButtonsFollowTheActiveColumnByName) {
    rig.panel(2).decField(1)->setFocus();
    listen();
    rig.numbers(2).rowField(2, Row::Bin)->setFocus();
    // Moving within the panel renames its three buttons, once each; a second event for one of them
    // would show as a duplicate.
    EXPECT_EQ(announced(QAccessible::NameChanged),
              names({"Clear all bits of high half", "Invert all bits of high half",
                     "Set all bits of high half"}));
}

// What the keyboard did in the focused field is said by its panel's announcement, shown
// anew with the result of each action; a value passed on to other panels is not announced
// there.
TEST_F(AccessibilityTest, WhatTheKeyboardDidInTheFocusedFieldIsAnnounced) {
    NumberField* dec = rig.panel(1).decField(1);
    NumberField* bin = rig.numbers(1).rowField(1, Row::Bin);
    // The cast is needed because announcement() is not part of Qt's general interface.
    auto* panel =
        dynamic_cast<a11y::PanelAccessible*>(QAccessible::queryAccessibleInterface(&rig.panel(1)));
    ASSERT_NE(panel, nullptr);
    a11y::Announcement* announcement = panel->announcement();
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(announcement->role(), QAccessible::Notification);
    // Counts every object shown, not just this panel's announcement, so one made by another panel
    // would raise the number too.
    const auto shows = [] {
        int n = 0;
        for (const auto& h : heard()) {
            n += h.type == QAccessible::ObjectShow ? 1 : 0;
        }
        return n;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* said;
    };
    // The cases run in order and build on each other. 1234 has bit 5 clear, Space sets it and
    // Space again clears it, so the value is 1234 once more. With the sign switched off, inverting
    // it gives 4294967295 - 1234 = 4294966061.
    const Case cases[] = {
        {"a commit",
         [&] {
             dec->setFocus();
             dec->setText(QStringLiteral("1234"));
             QTest::keyClick(dec, Qt::Key_Return);
         },
         "1234"},
        {"End, Left x6 onto bit 5",
         [&] {
             bin->setFocus();
             // Starting at the front makes sure that End really moves the cursor. End stands
             // behind bit 0, so the first Left reaches bit 0 and the sixth bit 5, spoken as bit 6.
             bin->setCursorPosition(0);
             QTest::keyClick(bin, Qt::Key_End);
             QCoreApplication::processEvents();
             // Drops what the focus change and End caused, so that only the six Left keys are
             // counted.
             listen();
             for (int i = 0; i < 6; ++i) {
                 QTest::keyClick(bin, Qt::Key_Left);
             }
             // Said once the keys are handled: once for the six.
             QCoreApplication::processEvents();
         },
         "bit 6, 0"},
        {"Space on bit 5", [&] { QTest::keyClick(bin, Qt::Key_Space); },
         "bit 6 of 32-bit value, set"},
        {"Space on it again", [&] { QTest::keyClick(bin, Qt::Key_Space); },
         "bit 6 of 32-bit value, clear"},
        {"the sign from the menu",
         [&] {
             // The focus goes back to the decimal field, since what is announced concerns the
             // focused field. The menu is never opened, its actions are triggered directly, and
             // the pointer deletes it afterwards.
             dec->setFocus();
             const std::unique_ptr<QMenu> menu(dec->createContextMenu());
             for (QAction* a : menu->actions()) {
                 if (a->text() == QStringLiteral("Signed")) {
                     a->trigger();
                 }
             }
         },
         "unsigned"},
        {"Invert all bits from the menu",
         [&] {
             const std::unique_ptr<QMenu> menu(dec->createContextMenu());
             for (QAction* a : menu->actions()) {
                 // Should no action carry this text, nothing is triggered and the count of 1
                 // expected below fails.
                 if (a->text() == QStringLiteral("Invert all bits")) {
                     a->trigger();
                 }
             }
         },
         "4294966061"},
    };
    for (const Case& c : cases) {
        listen();
        c.act();
        // Exactly one: saying nothing and saying the result twice are both failures.
        EXPECT_EQ(shows(), 1) << c.what;
        EXPECT_EQ(announcement->text(QAccessible::Name), QString::fromUtf8(c.said)) << c.what;
        EXPECT_FALSE(announcement->state().invisible) << c.what;
    }

    listen();
    // The focus is still in the 32-bit panel, while this change comes in through the 8-bit one.
    rig.panel(3).changeValue(7, ValueScope::allColumns(), ValueInput::FieldCommit);
    EXPECT_EQ(shows(), 0) << "a value set elsewhere is not the focused field's";
}

// The float panel is a group of its own, like the other panels: its fields and bit cells
// are named after the parts of the float, and what the keyboard or a cell's action does to
// it is said as in the other panels.
TEST_F(AccessibilityTest, TheFloatPanelIsAGroupAndSaysItsChanges) {
    FloatPanel& floating = rig.floatPanel();
    auto* panel =
        dynamic_cast<a11y::PanelAccessible*>(QAccessible::queryAccessibleInterface(&floating));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->role(), QAccessible::Grouping);
    EXPECT_EQ(panel->text(QAccessible::Name), QStringLiteral("32-bit float"));
    // Seven fields, the bits bar and the announcement.
    EXPECT_EQ(panel->childCount(), 7 + 1 + 1);
    for (const char* name :
         {"float, decimal", "float, hexadecimal", "float, sign", "float, exponent", "float, scale",
          "float, fraction hexadecimal", "float, fraction binary"}) {
        QAccessibleInterface* field = find(QAccessible::EditableText, QString::fromUtf8(name));
        EXPECT_TRUE(field && field->parent() == panel) << name;
    }
    EXPECT_NE(find(QAccessible::Grouping, QStringLiteral("float bit cells")), nullptr);
    QAccessibleInterface* signCell =
        find(QAccessible::CheckBox, QStringLiteral("bit 1 of float sign"));
    ASSERT_NE(signCell, nullptr);
    EXPECT_NE(find(QAccessible::CheckBox, QStringLiteral("bit 8 of float exponent")), nullptr);
    EXPECT_NE(find(QAccessible::CheckBox, QStringLiteral("bit 23 of float fraction")), nullptr);

    a11y::Announcement* announcement = panel->announcement();
    ASSERT_NE(announcement, nullptr);
    NumberField* decimal = floating.field(FieldPart::FloatDecimal);
    decimal->setFocus();
    listen();
    // Bit 31 is read under two names, as the float's sign and as the top bit of the 32-bit value;
    // both are needed for the comparison after Space.
    readStates({"bit 7 of float exponent", "bit 8 of float exponent", "bit 1 of float fraction",
                "bit 1 of float sign", "bit 32 of 32-bit value"});
    decimal->setText(QStringLiteral("0.1"));
    QTest::keyClick(decimal, Qt::Key_Return);
    // 0.1 as a 32-bit float has sign 0, exponent 123 and a fraction ending in 1.
    ASSERT_EQ(rig.model().value(), 0x3DCCCCCDu);
    EXPECT_EQ(announcement->text(QAccessible::Name), QStringLiteral("0.1"));
    // 123 = 0b01111011: the exponent's place 6 is set, place 7 is not.
    const QStringList states = announced(QAccessible::StateChanged);
    EXPECT_TRUE(states.contains(QStringLiteral("bit 7 of float exponent=1")));
    EXPECT_FALSE(states.contains(QStringLiteral("bit 8 of float exponent=1")));
    EXPECT_TRUE(states.contains(QStringLiteral("bit 1 of float fraction=1")));

    NumberField* sign = floating.field(FieldPart::FloatSign);
    sign->setFocus();
    listen();
    QTest::keyClick(sign, Qt::Key_Space);
    // Space in the sign field flips bit 31 alone, so the top byte goes from 3D to BD.
    EXPECT_EQ(rig.model().value(), 0xBDCCCCCDu);
    EXPECT_EQ(announcement->text(QAccessible::Name), QStringLiteral("bit 1 of float sign, set"));
    // Only the cells whose state a client has read.
    EXPECT_EQ(announced(QAccessible::StateChanged),
              names({"bit 1 of float sign=1", "bit 32 of 32-bit value=1"}));

    listen();
    // The cell's action flips the sign back, and the panel says so just as it does for the key.
    act(signCell, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(rig.model().value(), 0x3DCCCCCDu);
    EXPECT_EQ(announcement->text(QAccessible::Name), QStringLiteral("bit 1 of float sign, clear"));

    // A refused key and a refused commit are said in the float's own words.
    decimal->setFocus();
    // No Shift is pressed, so the refused character is reported as a small g.
    QTest::keyClick(decimal, Qt::Key_G);
    EXPECT_EQ(announcement->text(QAccessible::Name),
              QStringLiteral("g refused, a float, inf or nan only"));
    NumberField* exponent = floating.field(FieldPart::FloatExponent);
    exponent->setFocus();
    // The exponent has 8 bits, so 256 is the first value too large for it.
    exponent->setText(QStringLiteral("256"));
    QTest::keyClick(exponent, Qt::Key_Return);
    // value(0) gives an empty string when no message was recorded, so a missing message fails the
    // comparison and does not read past the end of the list.
    EXPECT_EQ(DialogRecorder::messages.value(0), QStringLiteral("Number error"));
    EXPECT_EQ(announcement->text(QAccessible::Name),
              QStringLiteral("float, exponent takes 0 to 255"));
}

TEST_F(AccessibilityTest, HiddenBitButtonsKeepAPlaceButAreNotHit) {
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(&rig.panel(2));
    QAccessibleInterface* clear =
        find(QAccessible::PushButton, QStringLiteral("Clear all bits, no column of 16-bit values"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->state().invisible);
    // Asserted first because the hit test below needs a real point: the centre of an empty
    // rectangle would prove nothing.
    ASSERT_FALSE(clear->rect().isEmpty());
    EXPECT_NE(panel->childAt(clear->rect().center().x(), clear->rect().center().y()), clear);
    // The same object becomes visible and can be hit once a column is active; the buttons are not
    // made anew.
    rig.panel(2).decField(1)->setFocus();
    EXPECT_FALSE(clear->state().invisible);
    EXPECT_EQ(panel->childAt(clear->rect().center().x(), clear->rect().center().y()), clear);
}

TEST_F(AccessibilityTest, ASlidersTextIsItsNameAndValue) {
    // 201 fits into the lowest byte, so it is the red channel and the other three are 0.
    rig.setValue(201);
    QAccessibleInterface* red = QAccessible::queryAccessibleInterface(rig.colour().slider(0));
    ASSERT_NE(red, nullptr);
    QAccessibleTextInterface* text = red->textInterface();
    ASSERT_NE(text, nullptr);
    // An end of -1 asks for the text up to its last character. Three letters, a space and three
    // digits make 7, so the last valid index is 6.
    EXPECT_EQ(text->text(0, -1), QStringLiteral("red 201"));
    EXPECT_EQ(text->characterCount(), 7);
    // The characters lie side by side across the slider.
    EXPECT_TRUE(red->rect().contains(text->characterRect(0)));
    EXPECT_TRUE(red->rect().contains(text->characterRect(6)));
    EXPECT_LT(text->characterRect(0).right(), text->characterRect(6).left());
    // Values that no valid answer contains, so the checks below show that the call filled in both.
    int start = -1;
    int end = -1;
    // Asked in the middle of the text, at the space, the run still covers all of it, with the end
    // excluded.
    text->attributes(3, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 7);
}

} // namespace
} // namespace zarnel
