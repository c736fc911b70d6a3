#include "core/settings.h"

namespace zarnel {

namespace {

using Values = std::array<std::uint32_t, 12>;

// The twelve values in the order of kSettingNames, flags as 0 or 1.
Values valuesOf(const Settings& s) {
    return {s.HexUpperCase ? 1u : 0u,
            s.ZeroFill ? 1u : 0u,
            s.SelectAllOnFocus ? 1u : 0u,
            s.ApplyAlphaOnTriCircle ? 1u : 0u,
            s.ApplyWebColorSign ? 1u : 0u,
            s.ApplyWinColorSign ? 1u : 0u,
            s.BitsZeroIndex ? 1u : 0u,
            s.ShowSignedPlusSign ? 1u : 0u,
            s.DisplayMainDialogLogo ? 1u : 0u,
            s.SignSet32,
            s.SignSet16,
            s.SignSet8};
}

// The nine flags, in the order of kSettingNames; the three sign sets follow them.
std::array<bool Settings::*, 9> constexpr kFlags = {
    &Settings::HexUpperCase,         &Settings::ZeroFill,
    &Settings::SelectAllOnFocus,     &Settings::ApplyAlphaOnTriCircle,
    &Settings::ApplyWebColorSign,    &Settings::ApplyWinColorSign,
    &Settings::BitsZeroIndex,        &Settings::ShowSignedPlusSign,
    &Settings::DisplayMainDialogLogo};
std::array<std::uint32_t Settings::*, 3> constexpr kSignSets = {
    &Settings::SignSet32, &Settings::SignSet16, &Settings::SignSet8};

} // namespace

void Settings::Load(const Profile& profile) {
    std::size_t name = 0;
    for (bool Settings::*flag : kFlags) {
        if (const auto stored = profile.ReadInt(section, kSettingNames[name]))
            this->*flag = *stored != 0;
        ++name;
    }
    for (std::uint32_t Settings::*signSet : kSignSets) {
        if (const auto stored = profile.ReadInt(section, kSettingNames[name]))
            this->*signSet = *stored;
        ++name;
    }
    m_stored = valuesOf(*this);
}

bool Settings::Save(Profile& profile) {
    const Values values = valuesOf(*this);
    bool accepted = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const bool changed = !m_stored || (*m_stored)[i] != values[i];
        const bool written = changed
                                 ? profile.WriteInt(section, kSettingNames[i], values[i])
                                 : profile.WriteUnchangedInt(section, kSettingNames[i], values[i]);
        accepted = written && accepted;
    }
    const bool saved = profile.Flush() && accepted;
    // After a failed save the changes stay changes, for the next one.
    if (saved)
        m_stored = values;
    return saved;
}

bool operator==(const Settings& a, const Settings& b) {
    return valuesOf(a) == valuesOf(b) && a.section == b.section;
}

} // namespace zarnel
