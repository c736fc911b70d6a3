#include "core/settings.h"

#include <iterator>

namespace zarnel {

namespace {

using Values = std::array<std::uint32_t, Settings::kValueCount>;

// The values in the order of kSettingNames and kAddedSettingNames, flags as 0 or 1.
Values valuesOf(const Settings& s) {
    return {s.hexUpperCase ? 1u : 0u,
            s.zeroFill ? 1u : 0u,
            s.selectAllOnFocus ? 1u : 0u,
            s.applyAlphaOnTriCircle ? 1u : 0u,
            s.applyWebColorSign ? 1u : 0u,
            s.applyWinColorSign ? 1u : 0u,
            s.bitsZeroIndex ? 1u : 0u,
            s.showSignedPlusSign ? 1u : 0u,
            s.displayMainDialogLogo ? 1u : 0u,
            s.signSet32,
            s.signSet16,
            s.signSet8,
            s.alwaysOnTop ? 1u : 0u,
            s.displayFloatPanel ? 1u : 0u};
}

// The nine flags, in the order of kSettingNames; the three sign sets follow them.
std::array<bool Settings::*, 9> constexpr kFlags = {
    &Settings::hexUpperCase,         &Settings::zeroFill,
    &Settings::selectAllOnFocus,     &Settings::applyAlphaOnTriCircle,
    &Settings::applyWebColorSign,    &Settings::applyWinColorSign,
    &Settings::bitsZeroIndex,        &Settings::showSignedPlusSign,
    &Settings::displayMainDialogLogo};
std::array<std::uint32_t Settings::*, 3> constexpr kSignSets = {
    &Settings::signSet32, &Settings::signSet16, &Settings::signSet8};
// The flags added after the twelve, in the order of kAddedSettingNames.
std::array<bool Settings::*, std::size(kAddedSettingNames)> constexpr kAddedFlags = {
    &Settings::alwaysOnTop,
    &Settings::displayFloatPanel,
};

} // namespace

void Settings::load(const Profile& profile) {
    std::size_t name = 0;
    for (bool Settings::*flag : kFlags) {
        if (const auto stored = profile.readInt(section, kSettingNames[name]))
            this->*flag = *stored != 0;
        ++name;
    }
    for (std::uint32_t Settings::*signSet : kSignSets) {
        if (const auto stored = profile.readInt(section, kSettingNames[name]))
            this->*signSet = *stored;
        ++name;
    }
    for (bool Settings::*flag : kAddedFlags) {
        if (const auto stored = profile.readInt(section, settingName(name)))
            this->*flag = *stored != 0;
        ++name;
    }
    m_stored = valuesOf(*this);
}

bool Settings::save(Profile& profile) {
    const Values values = valuesOf(*this);
    bool accepted = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool changed = !m_stored || (*m_stored)[i] != values[i];
        const bool isSignSet = i >= kFlags.size() && i < kFlags.size() + kSignSets.size();
        bool written = false;
        if (!changed)
            written = profile.writeUnchangedInt(section, settingName(i), values[i]);
        else if (isSignSet && m_stored)
            written = profile.writeChangedBits(section, settingName(i), values[i],
                                               (*m_stored)[i] ^ values[i]);
        else
            written = profile.writeInt(section, settingName(i), values[i]);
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
