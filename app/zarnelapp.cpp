/*
 * Runs the program's start checks, loads the settings and then holds the main dialog until it
 * closes. InitInstance() returns false on every path, so m_startRefused is what tells a refused
 * start from a finished run.
 */
#include "app/zarnelapp.h"

#include "app/windowstate.h"
#include "app/zarneldlg.h"
#include "platform/resources.h"
#include "platform/services.h"
#include "platform/settings_store.h"

namespace zarnel {

CZarnelApp::CZarnelApp() = default;
CZarnelApp::~CZarnelApp() = default;

bool CZarnelApp::InitInstance() {
    if (!StartSockets()) {
        ShowAppMessage(nullptr, LoadStringResource(kSocketsMessageId));
        m_startRefused = true;
        return false;
    }
    m_profile = std::make_unique<IniFileProfile>();
    m_settings.Load(*m_profile);
    if (!CheckScreenColorDepth()) {
        m_startRefused = true;
        return false;
    }
    // The settings must be loaded by now, since the dialog's constructor reads them. It keeps
    // references to both the record and the profile, which are members and outlive this local.
    CZarnelDlg dialog(m_settings, *m_profile);
    // The window has a fixed size; a title bar that offers maximising anyway (the one Qt
    // draws itself on Wayland) must not move or grow it.
    KeepWindowUnmaximized(dialog);
    // Zero needs no call because the dialog already starts with 0 in its panels.
    if (m_startValue != 0) {
        dialog.ShowValue(m_startValue);
    }
    dialog.exec();
    return false;
}

bool CZarnelApp::CheckScreenColorDepth() {
    return CheckScreenColorDepth(ScreenColorDepth());
}

bool CZarnelApp::CheckScreenColorDepth(int bitsPerPixel) {
    if (bitsPerPixel >= kMinimumColorDepth) {
        return true;
    }
    ShowAppMessage(nullptr, ScreenDepthMessage(bitsPerPixel));
    return false;
}

QString CZarnelApp::ScreenDepthMessage(int bitsPerPixel) {
    QString text = LoadStringResource(kDepthMessageId);
    // Only the first %d is replaced; a text without one is returned unchanged.
    const qsizetype at = text.indexOf(QStringLiteral("%d"));
    if (at >= 0) {
        text.replace(at, 2, QString::number(bitsPerPixel));
    }
    return text;
}

} // namespace zarnel
