#include "platform/native_shell.h"

#include <QWidget>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <string>
#else
#include <xcb/xproto.h>
#endif

namespace zarnel {

#ifdef _WIN32

namespace {

bool leadsNowhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
           GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

} // namespace

void attachParentConsole() {
    const bool output = leadsNowhere(STD_OUTPUT_HANDLE);
    const bool error = leadsNowhere(STD_ERROR_HANDLE);
    if ((!output && !error) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    // freopen keeps the C streams' identity, so every later write goes to the console.
    if (output && !std::freopen("CONOUT$", "w", stdout)) {
        return;
    }
    if (error) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

bool appendSystemMenuItem(QWidget* window, unsigned commandId, const QString& text) {
    const HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
    if (!menu) {
        return false;
    }
    const std::wstring item = text.toStdWString();
    return AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) &&
           AppendMenuW(menu, MF_STRING, commandId, item.c_str());
}

bool appendSystemMenuCheckItem(QWidget* window, unsigned commandId, const QString& text,
                               bool checked) {
    const HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
    if (!menu) {
        return false;
    }
    const std::wstring item = text.toStdWString();
    return AppendMenuW(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), commandId,
                       item.c_str());
}

void checkSystemMenuItem(QWidget* window, unsigned commandId, bool checked) {
    if (const HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE)) {
        CheckMenuItem(menu, commandId, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

std::optional<LeftButtonRelease> leftButtonRelease(const QByteArray& eventType, void* message) {
    if (eventType != "windows_generic_MSG" || !message) {
        return std::nullopt;
    }
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_LBUTTONUP) {
        return std::nullopt;
    }
    return LeftButtonRelease{reinterpret_cast<WId>(msg->hwnd), QPoint(msg->pt.x, msg->pt.y)};
}

std::optional<unsigned> systemMenuCommand(const QByteArray& eventType, void* message) {
    if (eventType != "windows_generic_MSG" || !message) {
        return std::nullopt;
    }
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SYSCOMMAND) {
        return std::nullopt;
    }
    return static_cast<unsigned>(msg->wParam & 0xFFF0);
}

#else

void attachParentConsole() {}

bool appendSystemMenuItem(QWidget*, unsigned, const QString&) {
    return false;
}

bool appendSystemMenuCheckItem(QWidget*, unsigned, const QString&, bool) {
    return false;
}

void checkSystemMenuItem(QWidget*, unsigned, bool) {}

std::optional<LeftButtonRelease> leftButtonRelease(const QByteArray& eventType, void* message) {
    // X11 through Qt's xcb plugin; Wayland gives a client no place on the screen at all.
    if (eventType != "xcb_generic_event_t" || !message) {
        return std::nullopt;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_BUTTON_RELEASE) {
        return std::nullopt;
    }
    const auto* release = static_cast<const xcb_button_release_event_t*>(message);
    if (release->detail != XCB_BUTTON_INDEX_1) {
        return std::nullopt;
    }
    return LeftButtonRelease{WId(release->event), QPoint(release->root_x, release->root_y)};
}

std::optional<unsigned> systemMenuCommand(const QByteArray&, void*) {
    return std::nullopt;
}

#endif

} // namespace zarnel
