#include "core/settings.h"

namespace zarnel {

namespace {

using Values = std::array<std::uint32_t, std::size(kSettingNames)>;

// The nine flags, in the order of kSettingNames; the three sign sets follow them.
std::array<bool Settings::*, 9> constexpr kFlags = {
    &Settings::hexUpperCase,         &Settings::zeroFill,
    &Settings::selectAllOnFocus,     &Settings::applyAlphaOnTriCircle,
    &Settings::applyWebColorSign,    &Settings::applyWinColorSign,
    &Settings::bitsZeroIndex,        &Settings::showSignedPlusSign,
    &Settings::displayMainDialogLogo};
std::array<std::uint32_t Settings::*, 3> constexpr kSignSets = {
    &Settings::signSet32, &Settings::signSet16, &Settings::signSet8};
// The flags after the sign sets, one a line, in the order of kSettingNames.
constexpr bool Settings::*kLaterFlags[] = {
    &Settings::displayFloatPanel,
};
static_assert(kFlags.size() + kSignSets.size() + std::size(kLaterFlags) ==
              std::size(kSettingNames));

constexpr bool isSignSet(std::size_t name) {
    return name >= kFlags.size() && name < kFlags.size() + kSignSets.size();
}

// The values in the order of kSettingNames, flags as 0 or 1.
Values valuesOf(const Settings& s) {
    Values values{};
    std::size_t name = 0;
    for (bool Settings::*flag : kFlags)
        values[name++] = s.*flag ? 1u : 0u;
    for (std::uint32_t Settings::*signSet : kSignSets)
        values[name++] = s.*signSet;
    for (bool Settings::*flag : kLaterFlags)
        values[name++] = s.*flag ? 1u : 0u;
    return values;
}

} // namespace

void Settings::load(const Profile& profile) {
    std::size_t name = 0;
    const auto loadFlag = [&](bool Settings::*flag) {
        if (const auto stored = profile.readInt(section, kSettingNames[name]))
            this->*flag = *stored != 0;
        ++name;
    };
    for (bool Settings::*flag : kFlags)
        loadFlag(flag);
    for (std::uint32_t Settings::*signSet : kSignSets) {
        if (const auto stored = profile.readInt(section, kSettingNames[name]))
            this->*signSet = *stored;
        ++name;
    }
    for (bool Settings::*flag : kLaterFlags)
        loadFlag(flag);
    m_stored = valuesOf(*this);
}

bool Settings::save(Profile& profile) {
    const Values values = valuesOf(*this);
    bool accepted = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool changed = !m_stored || (*m_stored)[i] != values[i];
        bool written = false;
        if (!changed)
            written = profile.writeUnchangedInt(section, kSettingNames[i], values[i]);
        else if (isSignSet(i) && m_stored)
            written = profile.writeChangedBits(section, kSettingNames[i], values[i],
                                               (*m_stored)[i] ^ values[i]);
        else
            written = profile.writeInt(section, kSettingNames[i], values[i]);
        accepted = written && accepted;
    }
    const bool saved = profile.flush() && accepted;
    // After a failed save the changes stay changes, for the next one.
    if (saved)
        m_stored = values;
    return saved;
}

bool operator==(const Settings& a, const Settings& b) {
    return valuesOf(a) == valuesOf(b) && a.section == b.section;
}

} // namespace zarnel
