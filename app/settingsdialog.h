#pragma once

#include "core/settings.h"

#include <array>

#include <QDialog>

class QCheckBox;

namespace zarnel {

class ImageButton;

// The Settings dialog: the nine preferences of the settings record as check boxes over a
// black band holding the OK and Cancel image buttons. OK copies the boxes into the record
// and saves all of it; Cancel leaves everything as it was.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 417;
    static constexpr int kClientHeight = 226;
    // The black band behind the buttons: from this y down, across the whole width.
    static constexpr int kBandTop = 173;

    // One check box: its control number, text (untranslated), top-left pixel, width and
    // the flag it shows. Listed in tab order; every box is 20 pixels high.
    struct Box {
        int id;
        const char* text;
        int x;
        int y;
        int width;
        bool Settings::*flag;
    };
    static const std::array<Box, 9> kBoxes;

    SettingsDialog(Settings& settings, Profile& profile, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // The check box with control number `id` (1007 to 1015), or nullptr.
    QCheckBox* checkBox(int id) const;
    ImageButton* okButton() const { return m_ok; }
    ImageButton* cancelButton() const { return m_cancel; }

    // Copies the boxes into the record, saves it and ends the dialog with Accepted.
    void onOK();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Settings& m_settings;
    Profile& m_profile;
    // Owned through Qt parenting.
    ImageButton* m_ok = nullptr;
    ImageButton* m_cancel = nullptr;
    std::array<QCheckBox*, 9> m_boxes{};
};

} // namespace zarnel
