#pragma once

#include "panel/zrshowctrl.h"

#include <array>
#include <cstdint>

#include <QObject>

class QAccessibleEvent;

namespace zarnel::a11y {

// Where the watchers' events go: to the platform's accessibility bridge while an
// assistive technology listens. A test takes them itself (nullptr gives them back).
using EventSink = void (*)(QAccessibleEvent* event);
void SetEventSinkForTesting(EventSink sink);

// Follows one value panel for assistive technologies, from the moment one first asks for
// a part of it: keeps the names and descriptions of its fields current and sends the
// events that say what changed, and only what changed: a state change for each bit cell
// and sign toggle that flipped, a value change for each colour slider that moved, a
// description change of the colour boxes, and name changes of the bit buttons when the
// active column moves. It lives as the panel's child.
class PanelWatcher : public QObject {
    Q_OBJECT

public:
    // The panel's watcher, made on first use.
    static PanelWatcher* watch(CZRShowCtrl* panel);

    // Compares the panel with what was last announced and announces the difference.
    void update();
    // The same for every panel that has a watcher.
    static void updateAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PanelWatcher(CZRShowCtrl* panel);
    ~PanelWatcher() override;

    void syncFieldTexts();
    void announceValue(std::uint32_t previous, std::uint32_t current);
    void announceSign(int column);
    void announceActiveColumn();
    void announceCellNames();

    CZRShowCtrl* m_panel;
    std::uint32_t m_value = 0;
    std::array<bool, 4> m_signs{};
    int m_activeColumn = 0;
    bool m_zeroIndex = false;
};

} // namespace zarnel::a11y
