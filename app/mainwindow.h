#pragma once

#include "app/imagebutton.h"
#include "core/settings.h"
#include "core/valuemodel.h"
#include "platform/bitmaps.h"
#include "platform/skin.h"
#include "platform/surface.h"

#include <array>
#include <optional>

#include <QDialog>
#include <QImage>
#include <QPoint>

class QMenu;

namespace zarnel {

class ValuePanel;

// The program's main window: four value panels of one value model one under the other on
// a striped background, an optional logo strip at the left edge, an optional float panel
// under the four, and the About, Settings and Close image buttons. It owns the value
// model, the panel skin and its bitmaps, the panels and buttons as Qt children, and
// borrows the settings record and the store it is saved to.
class MainWindow : public QDialog, public ImageButtonBackdrop {
    Q_OBJECT

public:
    static constexpr BitmapId kBackgroundId = BitmapId::Background;
    static constexpr BitmapId kLogoId = BitmapId::Logo;
    // The About item's command in the window's system menu.
    static constexpr unsigned kAboutSystemCommand = 16;
    // The "Always on top" item's command in the window's system menu.
    static constexpr unsigned kAlwaysOnTopSystemCommand = 48;
    // The float panel's item in the window's system menu.
    static constexpr unsigned kFloatPanelSystemCommand = 64;
    // Client area with the logo strip; without it the window is the logo width narrower.
    static constexpr int kClientWidth = 560;
    static constexpr int kClientHeight = 579;
    // The logo strip's width when its bitmap cannot be read.
    static constexpr int kDefaultLogoWidth = 58;
    // The panels' left edge right of the logo strip, or of the window's edge; their tops
    // and id bases are those of createValuePanels (panel/panelbuilder.h).
    static constexpr int kPanelMargin = 10;
    // Button places (client pixels) while the logo strip shows.
    static constexpr QPoint kSettingsPos{482, 544};
    static constexpr QPoint kClosePos{519, 544};
    static constexpr QPoint kAboutPos{446, 544};
    // The float panel and the gap above it: the window grows by this while the panel
    // shows, and the buttons move down by it.
    static constexpr int kFloatPanelGrowth = 134;

    MainWindow(Settings& settings, Profile& profile, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows (true) or hides the logo strip: the panels and buttons move by the strip's
    // width and the window grows or shrinks by it to the right of its left edge.
    void showLogo(bool show);
    bool logoShown() const { return m_showLogo; }
    int logoWidth() const { return m_logoWidth; }

    // Shows (true) or hides the float panel under the colour panel: the window grows or
    // shrinks by its height below its top edge and the buttons move with it.
    void showFloatPanel(bool show);
    bool floatPanelShown() const { return m_floatPanel != nullptr; }
    // The float panel, or nullptr while it is hidden.
    ValuePanel* floatPanel() const { return m_floatPanel; }
    // The window menu's switch: shows or hides the float panel and saves the choice.
    void setFloatPanelShown(bool show);

    // Puts the value into the model, which every panel shows: the start value, the command
    // line's.
    void showValue(std::uint32_t value);

    ValueModel& model() { return m_model; }
    // panel n, 1 to 4.
    ValuePanel* panel(int n) const { return m_panels[std::size_t(n - 1)]; }
    ImageButton* closeButton() const { return m_closeButton; }
    ImageButton* aboutButton() const { return m_aboutButton; }
    ImageButton* settingsButton() const { return m_settingsButton; }

    const Surface* backgroundBitmap() const override;
    int backgroundLeft() const override { return m_showLogo ? m_logoWidth : 0; }

    // The commands of the three buttons and of the About menu item.
    void onSettings();
    void onAbout();
    void onCloseButton();

    // Keeps the window above the other windows (or no longer), as the "Always on top" item
    // does, and saves the preference at once. Nothing happens where the window system does
    // not let a program ask for it (Wayland).
    void setAlwaysOnTop(bool onTop);
    // Whether the window stays above the others now.
    bool alwaysOnTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void onInitDialog();
    // The float panel's checkable item, added to the window's context menu.
    void addFloatPanelItem(QMenu& menu);
    // The background bitmap with the rows below it that a taller window shows.
    void composeBackdrop();
    // Gathers the model's sign sets into the record and saves all of it.
    void saveOnClose();
    void composeSurface();
    void focusFirstField();
    void reactivateAfterModal();
    // The "Always on top" item: in the window's system menu (Windows), or in the surface's
    // context menu; none where the window system cannot keep a window on top.
    void addAlwaysOnTopSystemMenuItem();
    void addAlwaysOnTopItem(QMenu& menu);

    Settings& m_settings;
    Profile& m_profile;
    std::optional<Surface> m_background;
    std::optional<Surface> m_logo;
    // What lies below those two while the float panel shows.
    std::optional<Surface> m_backgroundBelow;
    std::optional<Surface> m_logoBelow;
    // The panels borrow both; the destructor deletes the panels before these go.
    PanelSkin m_skin;
    ValueModel m_model;
    // Owned through Qt parenting, as the buttons below.
    std::array<ValuePanel*, 4> m_panels{};
    ValuePanel* m_floatPanel = nullptr;
    // The float panel's item is in the window's system menu (Windows).
    bool m_floatItemInSystemMenu = false;
    int m_logoWidth = kDefaultLogoWidth;
    bool m_showLogo = false;
    // The About item is in the window's system menu (Windows), not in a context menu.
    bool m_aboutInSystemMenu = false;
    // So is the "Always on top" item.
    bool m_onTopInSystemMenu = false;
    // Owned through Qt parenting.
    ImageButton* m_closeButton = nullptr;
    ImageButton* m_aboutButton = nullptr;
    ImageButton* m_settingsButton = nullptr;

    // The background bitmap and the rows below it while the float panel shows; empty
    // otherwise, when the bitmap is the backdrop as it is.
    Surface m_backdrop;
    // The window's own pixels, the logo strip and the backdrop side by side; empty while
    // the strip is hidden and the float panel too, when the background bitmap is shown as
    // it is.
    Surface m_surface;
    // Shows m_surface or the background bitmap in place.
    QImage m_image;
    // Manual move when the window system will not move the window itself but lets the
    // program place it (X11 without a window manager): the press point's offset from the
    // window's top-left corner, in global pixels.
    bool m_dragging = false;
    QPoint m_dragOffset;
};

} // namespace zarnel
