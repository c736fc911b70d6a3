#pragma once

#include "platform/surface.h"

#include <QDialog>
#include <QImage>

namespace zarnel {

class CImgBtn;

// The About dialog: the About picture on black. It closes when a mouse button is released
// anywhere on it, on Enter and on Escape.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPictureId = 205;
    static constexpr int kClientWidth = 422;
    static constexpr int kClientHeight = 263;

    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    const Surface& surface() const { return m_surface; }
    // The dialog's OK button: it has no images and is never shown.
    CImgBtn* okButton() const { return m_ok; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CImgBtn* m_ok = nullptr; // owned through Qt parenting
    Surface m_surface;
    QImage m_image;
};

} // namespace zarnel
