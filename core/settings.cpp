#include "core/settings.h"

#include <array>
#include <utility>

namespace zarnel {

namespace {

// The nine flags and the three sign sets, each in the order of kSettingNames.
template <typename S>
auto fieldsOf(S& s) {
    return std::make_pair(std::array{&s.HexUpperCase, &s.ZeroFill, &s.SelectAllOnFocus,
                                     &s.ApplyAlphaOnTriCircle, &s.ApplyWebColorSign,
                                     &s.ApplyWinColorSign, &s.BitsZeroIndex, &s.ShowSignedPlusSign,
                                     &s.DisplayMainDialogLogo},
                          std::array{&s.SignSet32, &s.SignSet16, &s.SignSet8});
}

} // namespace

void Settings::Load(const Profile& profile) {
    auto [flags, signSets] = fieldsOf(*this);
    std::size_t name = 0;
    for (bool* flag : flags) {
        if (const auto stored = profile.ReadInt(section, kSettingNames[name++]))
            *flag = *stored != 0;
    }
    for (std::uint32_t* signSet : signSets) {
        if (const auto stored = profile.ReadInt(section, kSettingNames[name++]))
            *signSet = *stored;
    }
}

bool Settings::Save(Profile& profile) const {
    auto [flags, signSets] = fieldsOf(*this);
    bool accepted = true;
    std::size_t name = 0;
    for (const bool* flag : flags)
        accepted = profile.WriteInt(section, kSettingNames[name++], *flag ? 1u : 0u) && accepted;
    for (const std::uint32_t* signSet : signSets)
        accepted = profile.WriteInt(section, kSettingNames[name++], *signSet) && accepted;
    return profile.Flush() && accepted;
}

} // namespace zarnel
