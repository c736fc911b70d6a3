#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarnel {

// Where the settings live: a section of named 32-bit integers. The application's store
// is an INI file (the registry on Windows), in platform/; tests use an in-memory fake.
class Profile {
public:
    virtual ~Profile() = default;
    // The stored number, or nothing when the value is missing, not a number or does not
    // fit in 32 bits. Negative stored numbers come back in two's complement.
    virtual std::optional<std::uint32_t> readInt(std::string_view section,
                                                 std::string_view name) const = 0;
    // Failures are silent by design; the result only tells tests what happened.
    virtual bool writeInt(std::string_view section, std::string_view name, std::uint32_t value) = 0;
    // A value the caller has not changed since it loaded it or last saved it. A store that
    // other processes share keeps a value one of them saved in the meantime rather than
    // writing this stale one back; any other store writes it as writeInt does.
    virtual bool writeUnchangedInt(std::string_view section, std::string_view name,
                                   std::uint32_t value) {
        return writeInt(section, name, value);
    }
    // A value of which the caller changed only the bits set in `changed` since it loaded it
    // or last saved it (a sign set, one bit a column). A store that other processes share
    // writes just those bits over what it holds at the moment of the save, so that another
    // process's change to other bits of the value is kept; any other store writes the whole
    // value as writeInt does.
    virtual bool writeChangedBits(std::string_view section, std::string_view name,
                                  std::uint32_t value, std::uint32_t changed) {
        (void)changed;
        return writeInt(section, name, value);
    }
    // Writes pending values out; returns false when the store could not be written.
    virtual bool flush() { return true; }
};

// The program's whole configuration: nine flags and three sign sets, and the flags added
// since (kAddedSettingNames). One instance lives in the application object and is passed by
// reference to whatever reads a preference.
class Settings {
public:
    bool hexUpperCase = true;
    bool zeroFill = true;
    bool selectAllOnFocus = true;
    bool applyAlphaOnTriCircle = true;
    bool applyWebColorSign = true;
    bool applyWinColorSign = true;
    bool bitsZeroIndex = false;
    bool showSignedPlusSign = false;
    bool displayMainDialogLogo = false;
    std::uint32_t signSet32 = 1; // stored as "32BITSignSet"
    std::uint32_t signSet16 = 3; // stored as "16BITSignSet"
    std::uint32_t signSet8 = 0;  // stored as "8BITSignSet"
    // The main window stays above other windows, where the window system lets a program ask.
    bool alwaysOnTop = false; // stored as "AlwaysOnTop"
    // The float panel under the colour panel.
    bool displayFloatPanel = false; // stored as "DisplayFloatPanel"
    std::string section = "Settings";

    // Reads the twelve values in declaration order, then the added ones; a value that is not
    // stored keeps the field as it is. Any non-zero stored number makes a flag true.
    void load(const Profile& profile);
    // Writes the twelve values in declaration order, then the added ones: flags as 0 or 1,
    // sign sets as they are. A value that differs from what the last load or successful save left
    // goes to the store as a change, the others as unchanged (so that a second copy of the program
    // sharing the store keeps its own changes to them); a sign set goes as a change of the
    // columns (bits) that differ, so that two copies that each change another column of
    // one panel keep both. Before any load every value is a change. Returns whether the
    // store accepted everything (callers ignore it).
    bool save(Profile& profile);

    // Every value and the section; what was last loaded or saved does not count.
    friend bool operator==(const Settings& a, const Settings& b);

    // How many values a load reads and a save writes: the twelve and the added ones.
    static constexpr std::size_t kValueCount = 12 + 2;

private:
    // The values (flags as 0 or 1, in the order of kSettingNames and kAddedSettingNames) as
    // the last load or successful save left them; nothing before either.
    std::optional<std::array<std::uint32_t, kValueCount>> m_stored;
};

// The value names of the store, in the order load and save use them.
inline constexpr std::string_view kSettingNames[12] = {
    "HexUpperCase",          "ZeroFill",          "SelectAllOnFocus", "ApplyAlphaOnTriCircle",
    "ApplyWebColorSign",     "ApplyWinColorSign", "BitsZeroIndex",    "ShowSignedPlusSign",
    "DisplayMainDialogLogo", "32BITSignSet",      "16BITSignSet",     "8BITSignSet"};

// The flags added to the twelve, in the same section, in the order load and save use them
// after the twelve. A store without them gives their defaults; a program that knows only
// the twelve leaves them alone.
inline constexpr std::string_view kAddedSettingNames[Settings::kValueCount - 12] = {
    "AlwaysOnTop",
    "DisplayFloatPanel",
};

// The name of value `i` in the order load and save use: the twelve, then the added ones.
constexpr std::string_view settingName(std::size_t i) {
    return i < 12 ? kSettingNames[i] : kAddedSettingNames[i - 12];
}
} // namespace zarnel
