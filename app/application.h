#pragma once

#include "core/settings.h"

#include <cstdint>
#include <memory>

#include <QString>

namespace zarnel {

class IniFileProfile;

// The application object: starts the platform services, loads the one settings record,
// refuses screens below 24 bits per pixel and runs the main window until it closes.
class Application {
public:
    static constexpr int kMinimumColorDepth = 24;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The whole start-up: sockets, settings, screen check, then the main window run
    // modally. Returns false in every case (after the window closed or a refusal), since
    // the program has no event loop of its own after that.
    bool initInstance();

    // The value the main window opens with instead of 0.
    void setStartValue(std::uint32_t value) { m_startValue = value; }
    // True after initInstance refused to start (sockets or screen depth): the program then
    // ends with a failure status.
    bool startRefused() const { return m_startRefused; }

    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }

    // True for a screen of at least 24 bits per pixel; otherwise shows the depth message
    // and returns false.
    static bool checkScreenColorDepth();
    static bool checkScreenColorDepth(int bitsPerPixel);
    // The depth message with the depth in place of its "%d".
    static QString screenDepthMessage(int bitsPerPixel);

private:
    Settings m_settings;
    std::uint32_t m_startValue = 0;
    bool m_startRefused = false;
    // Created when start-up reaches the settings; the main window saves through it.
    std::unique_ptr<IniFileProfile> m_profile;
};

} // namespace zarnel
