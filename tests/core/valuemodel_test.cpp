// The value model without any widget: its one road, the order in which its views show a
// change, its listeners, and the signedness of the number panels' columns, against
// recording views.
#include "core/valuemodel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zarnel {
namespace {

// What the views and listeners of one model were told, in order, as readable lines.
struct Journal {
    // Shared by a rig's views and listener, so one list also records who was told before whom.
    std::vector<std::string> lines;
};

// A view of one kind that writes down each call, with the value the model held then.
class RecordingView : public ValueView {
public:
    // The model and the journal are held by reference, so both must outlive the view.
    RecordingView(ValueModel& model, Journal& journal, PanelKind kind, std::string name)
        : m_model(model)
        , m_journal(journal)
        , m_kind(kind)
        , m_name(std::move(name)) {}

    PanelKind kind() const override { return m_kind; }
    void showValue(ValueScope scope) override {
        // The value is read back from the model rather than from an argument, so an expected
        // "shows 7" also demands that the new value is stored before the first view is told.
        m_journal.lines.push_back(m_name + " shows " + std::to_string(m_model.value()) +
                                  " column " + std::to_string(scope.byteColumn));
        // Runs after the line is written, so a view whose hook removes others has already logged
        // itself. An empty std::function throws when called, hence the test.
        if (onShow) {
            onShow();
        }
    }
    void showSign(int column, bool isSigned) override {
        m_journal.lines.push_back(m_name + " sign " + std::to_string(column) +
                                  (isSigned ? " signed" : " unsigned"));
    }

    // Runs inside showValue: what a panel's refresh might set off.
    std::function<void()> onShow;

private:
    ValueModel& m_model;
    Journal& m_journal;
    PanelKind m_kind;
    std::string m_name;
};

class RecordingListener : public ValueListener {
public:
    explicit RecordingListener(Journal& journal)
        : m_journal(journal) {}
    // Keeps the whole change for field-by-field comparison, while the journal line carries just
    // the new value to mark the listener's place in the order.
    void valueChanged(const ValueChange& change) override {
        changes.push_back(change);
        m_journal.lines.push_back("heard " + std::to_string(change.current));
    }
    std::vector<ValueChange> changes;

private:
    Journal& m_journal;
};

// A model with the window's four views, added in panel order.
struct Rig {
    // The body runs once every member is built, so the views and the listener are complete objects
    // when the model gets them.
    Rig() {
        // This order is what the expected lines below rely on: 32, 16, 8, colour.
        for (RecordingView* v : {&v32, &v16, &v8, &colour}) {
            model.addView(*v);
        }
        model.addListener(listener);
    }
    // The model and the journal stand before the views and the listener that refer to them.
    // Members are built in declaration order and destroyed in reverse, so keep these two first.
    ValueModel model;
    Journal journal;
    RecordingView v32{model, journal, PanelKind::Bits32, "32"};
    RecordingView v16{model, journal, PanelKind::Bits16, "16"};
    RecordingView v8{model, journal, PanelKind::Bits8, "8"};
    RecordingView colour{model, journal, PanelKind::Color, "colour"};
    RecordingListener listener{journal};
};

using Lines = std::vector<std::string>;

// The origin's view moves to the front and the others keep the order in which they were added:
// Bits8 gives 8, 32, 16, colour. None matches no view, so the plain order remains. The listener
// comes after the last view in each case.
TEST(ValueModel, EveryViewShowsTheChangeOriginFirstThenTheListenersHearOnce) {
    const struct {
        PanelKind origin;
        Lines lines;
    } cases[] = {
        {PanelKind::None,
         {"32 shows 7 column 0", "16 shows 7 column 0", "8 shows 7 column 0",
          "colour shows 7 column 0", "heard 7"}},
        {PanelKind::Bits8,
         {"8 shows 7 column 0", "32 shows 7 column 0", "16 shows 7 column 0",
          "colour shows 7 column 0", "heard 7"}},
        {PanelKind::Color,
         {"colour shows 7 column 0", "32 shows 7 column 0", "16 shows 7 column 0",
          "8 shows 7 column 0", "heard 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.origin));
        // A new rig for each case, so the old value is 0 and the journal is empty; with a reused
        // one, the second change to 7 would not be heard.
        Rig rig;
        const ValueOrigin origin{c.origin, ValueInput::FieldCommit};
        rig.model.change(7, ValueScope::allColumns(), origin);
        EXPECT_EQ(rig.journal.lines, c.lines);
        EXPECT_EQ(rig.model.value(), 7u);
        // ASSERT rather than EXPECT, because the next line indexes the vector and must not run
        // when it is empty.
        ASSERT_EQ(rig.listener.changes.size(), 1u);
        EXPECT_EQ(rig.listener.changes[0], (ValueChange{0, 7, ValueScope::allColumns(), origin}));
    }
}

// A repeated value still has to reach the views, here with another scope, but a listener hears
// only of a value that differs.
TEST(ValueModel, TheSameValueAgainIsShownButNotHeard) {
    Rig rig;
    rig.model.change(0x42, ValueScope::allColumns(), ValueOrigin{});
    // Drops the five lines of the first change, so that the comparison below covers the second one
    // alone.
    rig.journal.lines.clear();
    // channel(3) arrives at the views as byteColumn 3, where allColumns() arrives as 0. The
    // journal writes decimal, so 0x42 reads 66.
    rig.model.change(0x42, ValueScope::channel(3),
                     ValueOrigin{PanelKind::None, ValueInput::SettingsChange});
    EXPECT_EQ(rig.journal.lines, (Lines{"32 shows 66 column 3", "16 shows 66 column 3",
                                        "8 shows 66 column 3", "colour shows 66 column 3"}));
    EXPECT_EQ(rig.listener.changes.size(), 1u) << "only the first change";
}

TEST(ValueModel, AViewOrListenerRemovedDuringAChangeIsPassedOver) {
    Rig rig;
    // The 16-bit view's refresh makes the byte view and the listener go.
    rig.v16.onShow = [&rig] {
        rig.model.removeView(rig.v8);
        rig.model.removeListener(rig.listener);
    };
    // With this origin the 16-bit view is shown first, so the removal happens while the other
    // three views and the listener still wait for their turn. The walk must go on to 32 and colour
    // without calling the two that left.
    rig.model.change(1, ValueScope::allColumns(), ValueOrigin{PanelKind::Bits16});
    EXPECT_EQ(rig.journal.lines,
              (Lines{"16 shows 1 column 0", "32 shows 1 column 0", "colour shows 1 column 0"}));
    EXPECT_TRUE(rig.listener.changes.empty());
    EXPECT_EQ(rig.model.views().size(), 3u);
    EXPECT_EQ(rig.model.view(PanelKind::Bits8), nullptr);
}

// Adding a view again neither duplicates it nor moves it: the 16-bit view stays second.
TEST(ValueModel, ViewsAreAddedOnceAndFoundByKind) {
    Rig rig;
    rig.model.addView(rig.v16);
    rig.model.addListener(rig.listener);
    // Addresses are compared, so the very same objects must be there, in this order.
    const std::vector<ValueView*> order{&rig.v32, &rig.v16, &rig.v8, &rig.colour};
    EXPECT_EQ(rig.model.views(), order);
    EXPECT_EQ(rig.model.view(PanelKind::Color), &rig.colour);
    EXPECT_EQ(rig.model.view(PanelKind::None), nullptr);
    rig.model.change(3, ValueScope::allColumns(), ValueOrigin{});
    EXPECT_EQ(rig.listener.changes.size(), 1u) << "a listener added twice hears once";
}

TEST(ValueModel, WorksWithoutViews) {
    ValueModel model;
    Journal journal;
    RecordingListener listener(journal);
    model.addListener(listener);
    // The origin names a kind that has no view here; the value must be stored and heard all the
    // same. The second change repeats 9, which leaves the listener's count at 1.
    model.change(9, ValueScope::allColumns(), ValueOrigin{PanelKind::Bits8, ValueInput::BitCell});
    model.change(9, ValueScope::allColumns(), ValueOrigin{});
    EXPECT_EQ(model.value(), 9u);
    EXPECT_EQ(listener.changes.size(), 1u);
}

// --- signs -------------------------------------------------------------------------------------

TEST(ValueModelSigns, EveryStoredSetOfAKindComesBackExactly) {
    // One model serves all the sets, so each applySignSet must replace the set before it, clearing
    // bits as well as setting them.
    ValueModel model;
    const struct {
        PanelKind kind;
        int columns;
    } kinds[] = {{PanelKind::Bits32, 1}, {PanelKind::Bits16, 2}, {PanelKind::Bits8, 4}};
    for (const auto& k : kinds) {
        // Goes through all combinations of the kind's columns: 2 sets for one column, 4 for two,
        // 16 for four.
        for (std::uint32_t set = 0; set < (1u << k.columns); ++set) {
            model.applySignSet(k.kind, set);
            EXPECT_EQ(model.signSet(k.kind), set) << int(k.kind);
            // Columns count from 1 and column c sits in bit c - 1, so set 0xA of the byte kind
            // means columns 2 and 4 are signed.
            for (int c = 1; c <= k.columns; ++c) {
                EXPECT_EQ(model.isSigned(k.kind, c), ((set >> (c - 1)) & 1u) != 0);
            }
        }
        // Bits above the kind's columns are not kept.
        model.applySignSet(k.kind, 0xFFFFFFF0);
        // The loop ended with all columns signed, and the low four bits applied here are zero, so
        // the expected set is 0 for each kind: 0xFFFFFFF0 & 0xF is 0 for the bytes.
        EXPECT_EQ(model.signSet(k.kind), 0xFFFFFFF0 & ((1u << k.columns) - 1));
    }
    // The colour kind has no signs: a set given to it is dropped, and reading it gives 0 and
    // unsigned.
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
    // Filled with a value that none of the sets has, so a field that storeSignSets left unwritten
    // would fail the checks.
    saved.signSet32 = saved.signSet16 = saved.signSet8 = 0xDEAD;
    model.storeSignSets(saved);
    EXPECT_EQ(saved.signSet32, 1u);
    EXPECT_EQ(saved.signSet16, 2u);
    EXPECT_EQ(saved.signSet8, 0xAu);
    // Each kind its own: the sets do not leak into one another.
    EXPECT_TRUE(model.isSigned(PanelKind::Bits32, 1));
    // Set 2 is binary 10, so of the two halves only column 2 is signed.
    EXPECT_FALSE(model.isSigned(PanelKind::Bits16, 1));
    EXPECT_TRUE(model.isSigned(PanelKind::Bits16, 2));
    EXPECT_FALSE(model.isSigned(PanelKind::Bits8, 1));
    EXPECT_TRUE(model.isSigned(PanelKind::Bits8, 4));
}

TEST(ValueModelSigns, AFlipIsToldOnceToTheViewsOfItsKind) {
    Rig rig;
    rig.model.setSigned(PanelKind::Bits8, 1, true);
    // The column is signed already, so this call must add no line.
    rig.model.setSigned(PanelKind::Bits8, 1, true);
    // Storing a whole set tells the views too, but just for columns that flip: from 0 to 0x2 that
    // is column 2, and column 1 stays silent.
    rig.model.applySignSet(PanelKind::Bits16, 0x2);
    rig.model.setSigned(PanelKind::Color, 1, true);
    rig.model.setSigned(PanelKind::Bits16, 3, true);
    EXPECT_EQ(rig.journal.lines, (Lines{"8 sign 1 signed", "16 sign 2 signed"}))
        << "no flip, a colour channel and a missing column say nothing";
    EXPECT_TRUE(rig.listener.changes.empty()) << "a sign is no change of the value";
}

} // namespace
} // namespace zarnel
