/*
 * Talks to the window system directly for what goes past Qt: console output, extra entries in a
 * window's system menu, and raw mouse and menu messages. The Windows half changes the menu through
 * its handle and later recognises a chosen entry in the native message, so the command id given
 * when an entry is added links the two. The other half stubs out console and menu, and reads
 * button releases from xcb events. No state is kept here; the menu itself holds the check marks.
 */
#include "platform/native_shell.h"

#include <QWidget>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <string>
#else
#include <xcb/xinput.h>
#include <xcb/xproto.h>
#endif

namespace zarnel {

#ifdef _WIN32

namespace {

// A stream redirected to a file or pipe has a known file type, so it gives false and keeps its
// target.
bool leadsNowhere(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE ||
           GetFileType(handle) == FILE_TYPE_UNKNOWN;
}

} // namespace

void attachParentConsole() {
    // Both streams are judged before attaching, since AttachConsole can itself change the standard
    // handles.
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
    // FALSE asks for the window's own modifiable copy of the menu; TRUE would reset it to the
    // default and drop entries added earlier. winId() creates the native window if there is none
    // yet.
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

bool insertSystemMenuCheckItem(QWidget* window, unsigned beforeCommandId, unsigned commandId,
                               const QString& text, bool checked) {
    const HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE);
    if (!menu) {
        return false;
    }
    const std::wstring item = text.toStdWString();
    const UINT flags = MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED);
    // GetMenuState gives -1 when no entry has the id beforeCommandId; the new entry then goes to
    // the end of the menu.
    if (GetMenuState(menu, beforeCommandId, MF_BYCOMMAND) == UINT(-1)) {
        return AppendMenuW(menu, flags, commandId, item.c_str());
    }
    return InsertMenuW(menu, beforeCommandId, MF_BYCOMMAND | flags, commandId, item.c_str());
}

void checkSystemMenuItem(QWidget* window, unsigned commandId, bool checked) {
    if (const HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window->winId()), FALSE)) {
        CheckMenuItem(menu, commandId, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

std::optional<WId> leftButtonReleaseWindow(const QByteArray& eventType, void* message) {
    if (eventType != "windows_generic_MSG" || !message) {
        return std::nullopt;
    }
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_LBUTTONUP) {
        return std::nullopt;
    }
    // The window is the one the message was addressed to, which can be a child with its own
    // handle.
    return reinterpret_cast<WId>(msg->hwnd);
}

std::optional<unsigned> systemMenuCommand(const QByteArray& eventType, void* message) {
    if (eventType != "windows_generic_MSG" || !message) {
        return std::nullopt;
    }
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_SYSCOMMAND) {
        return std::nullopt;
    }
    // Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked off. A
    // command id must therefore be a multiple of 16 to come back unchanged: 0x0010 does, 0x0015
    // would return as 0x0010. The system's own commands, such as SC_CLOSE, are returned too.
    return static_cast<unsigned>(msg->wParam & 0xFFF0);
}

#else

void attachParentConsole() {}

// False tells the caller that no entry was added.
bool appendSystemMenuItem(QWidget*, unsigned, const QString&) {
    return false;
}

bool appendSystemMenuCheckItem(QWidget*, unsigned, const QString&, bool) {
    return false;
}

bool insertSystemMenuCheckItem(QWidget*, unsigned, unsigned, const QString&, bool) {
    return false;
}

void checkSystemMenuItem(QWidget*, unsigned, bool) {}

std::optional<WId> leftButtonReleaseWindow(const QByteArray& eventType, void* message) {
    // X11 through Qt's xcb plugin.
    if (eventType != "xcb_generic_event_t" || !message) {
        return std::nullopt;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by another client with SendEvent; without it 0x85 becomes 5,
    // a button release.
    const int type = event->response_type & 0x7F;
    if (type == XCB_BUTTON_RELEASE) {
        // The core protocol's event, when the X server has no XInput 2.
        const auto* release = static_cast<const xcb_button_release_event_t*>(message);
        return release->detail == XCB_BUTTON_INDEX_1 ? std::optional(WId(release->event))
                                                     : std::nullopt;
    }
    if (type == XCB_GE_GENERIC) {
        // XInput 2, which Qt uses for the pointer where the server has it. The fields read
        // here lie before the ones Qt moves in place when it handles the event.
        const auto* release = static_cast<const xcb_input_button_release_event_t*>(message);
        if (release->event_type == XCB_INPUT_BUTTON_RELEASE && release->detail == 1) {
            return WId(release->event);
        }
    }
    return std::nullopt;
}

std::optional<unsigned> systemMenuCommand(const QByteArray&, void*) {
    return std::nullopt;
}

#endif

} // namespace zarnel
