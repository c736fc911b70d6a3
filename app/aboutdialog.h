#pragma once

#include "platform/bitmaps.h"
#include "platform/surface.h"

#include <QDialog>
#include <QImage>
#include <QRect>

class QLabel;

namespace zarnel {

class ImageButton;

// The About dialog: the About picture on black. It closes when a mouse button is released
// anywhere on it, on Enter and on Escape. For a screen reader its words are a label and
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ImageButton* m_ok = nullptr; // owned through Qt parenting
    QLabel* m_text = nullptr;    // owned through Qt parenting
    Surface m_surface;
    QImage m_image;
};

} // namespace zarnel
