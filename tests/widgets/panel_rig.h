#pragma once

// A window with the four value panels of one value model, as the main window builds them,
// for the panel, field, painting and mouse tests.

#include "controls/bitsbar.h"
#include "controls/channelslider.h"
#include "core/settings.h"
#include "core/valuemodel.h"
#include "fields/numberfield.h"
#include "panel/colorpanel.h"
#include "panel/floatpanel.h"
#include "panel/numberpanel.h"
#include "panel/panelbuilder.h"
#include "platform/bitmaps.h"
#include "platform/services.h"
#include "platform/skin.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace zarnel::testing {

// The size of a bitmap; (0, 0) for none.
inline std::pair<int, int> skinBitmapSize(BitmapId id) {
    const BitmapInfo* bitmap = findBitmap(id);
    return bitmap ? std::pair{bitmap->width, bitmap->height} : std::pair{0, 0};
}

// The solid colour that stands for bitmap `id` in the artwork-free skin: its resource
// number's low byte in red.
constexpr Colorref solidColourOf(BitmapId id) {
    return makeColorref(std::uint8_t(resourceNumber(id)), 0x40, 0x80);
}

// Bit cell strips: tile t of strip 147 has red t and green 0xFF, of strip 146 red t and
// green 0, so a pixel tells which tile and which strip it came from. The float panel's
// sign and exponent strips alike, with blue 0x22 and 0x33.
constexpr Colorref cellColour(int tile, bool lit, std::uint8_t strips = 0x11) {
    return makeColorref(std::uint8_t(tile), lit ? 0xFF : 0x00, strips);
}
inline constexpr std::uint8_t kSignStrips = 0x22;
inline constexpr std::uint8_t kExponentStrips = 0x33;

// Artwork-free skin bitmaps of the right sizes: each a solid colour, headers with
// key-coloured corner pixels, bit cell strips coded by tile.
inline std::optional<Surface> solidSkinBitmap(BitmapId id) {
    const auto [w, h] = skinBitmapSize(id);
    if (w == 0) {
        return std::nullopt;
    }
    Surface s(w, h);
    const struct {
        BitmapId id;
        bool lit;
        std::uint8_t strips;
    } kStrips[] = {{BitmapId::BitCellsOn, true, 0x11},
                   {BitmapId::BitCellsOff, false, 0x11},
                   {BitmapId::BitCellsSignOn, true, kSignStrips},
                   {BitmapId::BitCellsSignOff, false, kSignStrips},
                   {BitmapId::BitCellsExponentOn, true, kExponentStrips},
                   {BitmapId::BitCellsExponentOff, false, kExponentStrips}};
    for (const auto& strip : kStrips) {
        if (strip.id == id) {
            for (int t = 0; t < 33; ++t) {
                s.fill(14 * t, 0, 14, 14, cellColour(t, strip.lit, strip.strips));
            }
            return s;
        }
    }
    s.fill(0, 0, w, h, solidColourOf(id));
    if (h == 26 && w == 483) {
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
            s.fill(x, y, 1, 1, PanelSkin::kKeyColor);
        }
    }
    return s;
}

// Messages and colour chooser calls recorded instead of showing modal dialogs.
struct DialogRecorder {
    static inline QStringList messages;
    static inline int chooserCalls = 0;
    static inline std::optional<Colorref> chooserAnswer;

    DialogRecorder() {
        messages.clear();
        chooserCalls = 0;
        chooserAnswer.reset();
        DialogHooks hooks;
        hooks.message = [](QWidget*, const QString& text) { messages.push_back(text); };
        hooks.chooseColor = [](QWidget*, Colorref) {
            ++chooserCalls;
            return chooserAnswer;
        };
        setDialogHooksForTesting(hooks);
    }
    ~DialogRecorder() { setDialogHooksForTesting({}); }
};

// A panel of the window as the class that shows its kind: the number panels are panels 1
// to 3, the colour panel is panel 4.
inline NumberPanel* numbersOf(ValuePanel* panel) {
    return qobject_cast<NumberPanel*>(panel);
}
inline ColorPanel* colourOf(ValuePanel* panel) {
    return qobject_cast<ColorPanel*>(panel);
}

// The main window's arrangement (createValuePanels): panels at x 10, y 10/144/278/412, id
// bases 1000/1200/1300/1400, sign sets of the settings applied, value 0.
class PanelRig {
public:
    explicit PanelRig(bool realArtwork = false, const Settings& settings = {})
        : m_settings(settings) {
        if (realArtwork) {
            m_skin.loadSkinBitmaps();
        } else {
            m_skin.loadSkinBitmaps(solidSkinBitmap);
        }
        m_window.resize(502, 579);
        m_model.applySignSets(m_settings);
        m_panels = createValuePanels(&m_window, m_model, m_skin, m_settings, 10);
    }

    // panel 1 to 4.
    ValuePanel& panel(int n) { return *m_panels[std::size_t(n - 1)]; }
    // The number panels 1 to 3, and the colour panel, as the builder made them.
    NumberPanel& numbers(int n) { return *numbersOf(m_panels[std::size_t(n - 1)]); }
    ColorPanel& colour() { return *colourOf(m_panels[3]); }
    // The float panel under the four, as the main window adds it; made on first use, the
    // window growing to hold it.
    FloatPanel& floatPanel() {
        if (!m_float) {
            m_window.resize(502, 713);
            m_float = qobject_cast<FloatPanel*>(createFloatPanel(*m_panels[0], &m_window));
        }
        return *m_float;
    }
    ValueModel& model() { return m_model; }
    QWidget& window() { return m_window; }
    Settings& settings() { return m_settings; }
    const PanelSkin& skin() const { return m_skin; }

    // Sets the value as start-up does: no panel is its origin.
    void setValue(std::uint32_t value) {
        m_model.change(value, ValueScope::allColumns(), ValueOrigin{});
    }

    // Shows the window and waits until it is active, so that focus events flow.
    bool show() {
        m_window.show();
        m_window.activateWindow();
        return QTest::qWaitForWindowActive(&m_window);
    }

private:
    // Declared before the window, whose children, the panels, borrow them.
    Settings m_settings;
    PanelSkin m_skin;
    ValueModel m_model;
    QWidget m_window;
    std::array<ValuePanel*, 4> m_panels{};
    FloatPanel* m_float = nullptr;
};

// A test name from a table row's description: its number, then the words.
template <typename Info>
std::string rowName(const Info& info) {
    std::string name = std::to_string(info.index) + "_";
    for (const char c : std::string(info.param.name)) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (word) {
            name += c;
        } else if (name.back() != '_') {
            name += '_';
        }
    }
    while (name.back() == '_') {
        name.pop_back();
    }
    return name;
}

inline QString text(const NumberField* field) {
    return field ? field->text() : QString();
}

} // namespace zarnel::testing
