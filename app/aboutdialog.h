#pragma once

#include "platform/bitmaps.h"
#include "platform/surface.h"

#include <QAbstractNativeEventFilter>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>

class QLabel;

namespace zarnel {

class ImageButton;

// The About dialog: the About picture on black. It closes when the left mouse button is
// released on it, wherever it was pressed (a press on it released elsewhere keeps it open),
// on Enter and on Escape. For a screen reader its words are a label and
// its OK button a button; neither draws anything over the picture.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr BitmapId kPictureId = BitmapId::AboutPicture;
    static constexpr int kClientWidth = 422;
    static constexpr int kClientHeight = 263;
    // Where the picture's lines of small text are.
    static constexpr QRect kTextArea{40, 168, 341, 86};

    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    const Surface& surface() const { return m_surface; }
    // The dialog's OK button: it has no images and draws nothing.
    ImageButton* okButton() const { return m_ok; }
    // The label that holds the picture's words; it draws nothing.
    QLabel* textLabel() const { return m_text; }

    // The left button came up at this global place (device-independent pixels) after a
    // press on another window: the dialog closes when the place is on it. On X11 such a
    // release goes to the window that took the press, never to the dialog itself.
    void leftReleasedElsewhere(QPoint global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Hears the left-button releases that went to other windows while the dialog is open.
    class ReleaseFilter final : public QAbstractNativeEventFilter {
    public:
        explicit ReleaseFilter(AboutDialog* dialog)
            : m_dialog(dialog) {}
        bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

    private:
        AboutDialog* m_dialog;
    };

    ImageButton* m_ok = nullptr; // owned through Qt parenting
    QLabel* m_text = nullptr;    // owned through Qt parenting
    Surface m_surface;
    QImage m_image;
    // Removes itself from the application when it goes.
    std::unique_ptr<ReleaseFilter> m_releaseFilter;
};

} // namespace zarnel
