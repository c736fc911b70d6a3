#pragma once

#include <array>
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
    virtual std::optional<std::uint32_t> ReadInt(std::string_view section,
                                                 std::string_view name) const = 0;
    // Failures are silent by design; the result only tells tests what happened.
    virtual bool WriteInt(std::string_view section, std::string_view name, std::uint32_t value) = 0;
    // A value the caller has not changed since it loaded it or last saved it. A store that
    // other processes share keeps a value one of them saved in the meantime rather than
    // writing this stale one back; any other store writes it as WriteInt does.
    virtual bool WriteUnchangedInt(std::string_view section, std::string_view name,
                                   std::uint32_t value) {
        return WriteInt(section, name, value);
    }
    // Writes pending values out; returns false when the store could not be written.
    virtual bool Flush() { return true; }
};

// The program's whole configuration: nine flags and three sign sets. One instance lives
// in the application object and is passed by reference to whatever reads a preference.
class Settings {
public:
    bool HexUpperCase = true;
    bool ZeroFill = true;
    bool SelectAllOnFocus = true;
    bool ApplyAlphaOnTriCircle = true;
    bool ApplyWebColorSign = true;
    bool ApplyWinColorSign = true;
    bool BitsZeroIndex = false;
    bool ShowSignedPlusSign = false;
    bool DisplayMainDialogLogo = false;
    std::uint32_t SignSet32 = 1; // stored as "32BITSignSet"
    std::uint32_t SignSet16 = 3; // stored as "16BITSignSet"
    std::uint32_t SignSet8 = 0;  // stored as "8BITSignSet"
    std::string section = "Settings";

    // Reads the twelve values in declaration order; a value that is not stored keeps
    // the field as it is. Any non-zero stored number makes a flag true.
    void Load(const Profile& profile);
    // Writes the twelve values in declaration order: flags as 0 or 1, sign sets as they
    // are. A value that differs from what the last Load or successful Save left goes to
    // the store as a change, the others as unchanged (so that a second copy of the program
    // sharing the store keeps its own changes to them); before any Load every value is a
    // change. Returns whether the store accepted everything (callers ignore it).
    bool Save(Profile& profile);

    // The twelve values and the section; what was last loaded or saved does not count.
    friend bool operator==(const Settings& a, const Settings& b);

private:
    // The twelve values (flags as 0 or 1, in the order of kSettingNames) as the last Load or
    // successful Save left them; nothing before either.
    std::optional<std::array<std::uint32_t, 12>> m_stored;
};

// The value names of the store, in the order Load and Save use them.
inline constexpr std::string_view kSettingNames[12] = {
    "HexUpperCase",          "ZeroFill",          "SelectAllOnFocus", "ApplyAlphaOnTriCircle",
    "ApplyWebColorSign",     "ApplyWinColorSign", "BitsZeroIndex",    "ShowSignedPlusSign",
    "DisplayMainDialogLogo", "32BITSignSet",      "16BITSignSet",     "8BITSignSet"};

} // namespace zarnel
