#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zarnel {
namespace {

// A profile in memory that records the order of reads and writes.
class FakeProfile : public Profile {
public:
    std::optional<std::uint32_t> readInt(std::string_view section,
                                         std::string_view name) const override {
        reads.emplace_back(section, name);
        const auto it = values.find(key(section, name));
        if (it == values.end())
            return std::nullopt;
        return it->second;
    }
    bool writeInt(std::string_view section, std::string_view name, std::uint32_t value) override {
        writes.emplace_back(section, name);
        if (failWrites)
            return false;
        values[key(section, name)] = value;
        return true;
    }
    bool writeUnchangedInt(std::string_view section, std::string_view name,
                           std::uint32_t value) override {
        unchanged.emplace_back(name);
        return writeInt(section, name, value);
    }
    bool writeChangedBits(std::string_view section, std::string_view name, std::uint32_t value,
                          std::uint32_t changed) override {
        changedBits.emplace_back(std::string(name), changed);
        return writeInt(section, name, value);
    }
    bool flush() override {
        ++flushes;
        return !failFlush;
    }

    static std::string key(std::string_view section, std::string_view name) {
        return std::string(section) + "/" + std::string(name);
    }
    std::uint32_t at(std::string_view name) const { return values.at(key("Settings", name)); }

    std::map<std::string, std::uint32_t> values;
    mutable std::vector<std::pair<std::string, std::string>> reads;
    std::vector<std::pair<std::string, std::string>> writes;
    // names given as unchanged since the last load or save.
    std::vector<std::string> unchanged;
    // names given as changed in some bits only, with those bits.
    std::vector<std::pair<std::string, std::uint32_t>> changedBits;
    bool failWrites = false;
    bool failFlush = false;
    int flushes = 0;
};

// The twelve in their order, then the added ones.
std::vector<std::pair<std::string, std::string>> expectedOrder() {
    std::vector<std::pair<std::string, std::string>> order;
    for (const auto name : kSettingNames)
        order.emplace_back("Settings", name);
    for (const auto name : kAddedSettingNames)
        order.emplace_back("Settings", name);
    return order;
}

TEST(SettingsTest, FirstRunKeepsTheDefaults) {
    FakeProfile profile;
    Settings s;
    s.load(profile);
    EXPECT_EQ(s, Settings{});
    EXPECT_TRUE(s.hexUpperCase && s.zeroFill && s.selectAllOnFocus && s.applyAlphaOnTriCircle &&
                s.applyWebColorSign && s.applyWinColorSign);
    EXPECT_FALSE(s.bitsZeroIndex || s.showSignedPlusSign || s.displayMainDialogLogo);
    EXPECT_EQ(s.signSet32, 1u);
    EXPECT_EQ(s.signSet16, 3u);
    EXPECT_EQ(s.signSet8, 0u);
    EXPECT_EQ(profile.reads, expectedOrder());
}

TEST(SettingsTest, LoadTakesStoredValuesAndKeepsMissingOnes) {
    FakeProfile profile;
    profile.values[FakeProfile::key("Settings", "HexUpperCase")] = 0;
    profile.values[FakeProfile::key("Settings", "BitsZeroIndex")] = 5;
    profile.values[FakeProfile::key("Settings", "DisplayMainDialogLogo")] = 0x80000000u;
    profile.values[FakeProfile::key("Settings", "32BITSignSet")] = 6;
    profile.values[FakeProfile::key("Settings", "8BITSignSet")] = 0xFFFFFFFFu;
    // A value under another section is not this record's.
    profile.values[FakeProfile::key("Other", "ZeroFill")] = 0;

    Settings s;
    s.showSignedPlusSign = true; // a missing value keeps the field as it is
    s.load(profile);
    EXPECT_FALSE(s.hexUpperCase);
    EXPECT_TRUE(s.zeroFill);
    EXPECT_TRUE(s.bitsZeroIndex);
    EXPECT_TRUE(s.displayMainDialogLogo);
    EXPECT_TRUE(s.showSignedPlusSign);
    EXPECT_EQ(s.signSet32, 6u);
    EXPECT_EQ(s.signSet16, 3u);
    EXPECT_EQ(s.signSet8, 0xFFFFFFFFu);
}

TEST(SettingsTest, SaveWritesFlagsAsZeroOrOneAndSignSetsAsTheyAre) {
    FakeProfile profile;
    profile.values[FakeProfile::key("Settings", "ZeroFill")] = 5;
    Settings s;
    s.load(profile);
    s.applyWinColorSign = false;
    s.signSet16 = 0xFFFFFFFFu;
    EXPECT_TRUE(s.save(profile));
    EXPECT_EQ(profile.writes, expectedOrder());
    EXPECT_EQ(profile.flushes, 1);
    EXPECT_EQ(profile.at("ZeroFill"), 1u);
    EXPECT_EQ(profile.at("ApplyWinColorSign"), 0u);
    EXPECT_EQ(profile.at("BitsZeroIndex"), 0u);
    EXPECT_EQ(profile.at("32BITSignSet"), 1u);
    EXPECT_EQ(profile.at("16BITSignSet"), 0xFFFFFFFFu);
    EXPECT_EQ(profile.at("8BITSignSet"), 0u);

    Settings again;
    again.hexUpperCase = false;
    again.load(profile);
    EXPECT_EQ(again, s);
}

TEST(SettingsTest, SaveReportsAStoreThatRefuses) {
    Settings s;
    FakeProfile refusesWrites;
    refusesWrites.failWrites = true;
    EXPECT_FALSE(s.save(refusesWrites));
    // Every value is still attempted.
    EXPECT_EQ(refusesWrites.writes, expectedOrder());

    FakeProfile refusesFlush;
    refusesFlush.failFlush = true;
    EXPECT_FALSE(s.save(refusesFlush));
}

// A store shared with another copy of the program needs to know which values this copy
// changed: those that differ from what it last loaded or saved.
TEST(SettingsTest, SaveTellsTheStoreWhichValuesChangedSinceTheLastLoadOrSave) {
    const auto allBut = [](std::vector<std::string_view> changed) {
        std::vector<std::string> names;
        for (const auto& [section, name] : expectedOrder()) {
            if (std::find(changed.begin(), changed.end(), name) == changed.end())
                names.emplace_back(name);
        }
        return names;
    };
    FakeProfile profile;
    profile.values[FakeProfile::key("Settings", "BitsZeroIndex")] = 5;
    Settings s;
    s.save(profile);
    EXPECT_EQ(profile.unchanged, std::vector<std::string>{}) << "nothing loaded: all changed";

    profile.unchanged.clear();
    s.load(profile);
    s.zeroFill = false;
    s.signSet8 = 7;
    EXPECT_TRUE(s.save(profile));
    EXPECT_EQ(profile.unchanged, allBut({"ZeroFill", "8BITSignSet"}));
    // A sign set's change is the columns that changed, so that the store can keep another
    // copy's change to the other columns: here bits 0 to 2 of the loaded 0.
    using Bits = std::vector<std::pair<std::string, std::uint32_t>>;
    EXPECT_EQ(profile.changedBits, (Bits{{"8BITSignSet", 7u}}));

    // Only the column flipped since the last save: the 16-bit panel's high half.
    profile.changedBits.clear();
    s.signSet16 ^= 2;
    EXPECT_TRUE(s.save(profile));
    EXPECT_EQ(profile.changedBits, (Bits{{"16BITSignSet", 2u}}));
    profile.changedBits.clear();

    profile.unchanged.clear();
    EXPECT_TRUE(s.save(profile));
    EXPECT_EQ(profile.unchanged, allBut({})) << "saved: the changes are stored";

    // A save that fails leaves its changes to the next one.
    profile.unchanged.clear();
    profile.failFlush = true;
    s.hexUpperCase = false;
    EXPECT_FALSE(s.save(profile));
    profile.failFlush = false;
    profile.unchanged.clear();
    EXPECT_TRUE(s.save(profile));
    EXPECT_EQ(profile.unchanged, allBut({"HexUpperCase"}));
}

// The float panel's switch is a value of its own after the twelve, which keep their names
// and order: a store without it (an older program's) leaves it off, and the twelve read
// back the same either way.
TEST(SettingsTest, FloatPanelSwitchAfterTheTwelve) {
    EXPECT_EQ(std::size(kSettingNames), 12u);
    EXPECT_EQ(settingName(Settings::kValueCount - 1), "DisplayFloatPanel");
    FakeProfile older;
    older.values[FakeProfile::key("Settings", "16BITSignSet")] = 1;
    Settings s;
    s.load(older);
    EXPECT_FALSE(s.displayFloatPanel);

    s.displayFloatPanel = true;
    EXPECT_TRUE(s.save(older));
    EXPECT_EQ(older.at("DisplayFloatPanel"), 1u);
    EXPECT_EQ(older.at("16BITSignSet"), 1u);
    EXPECT_EQ(older.unchanged.size(), Settings::kValueCount - 1) << "only the switch changed";
    Settings again;
    again.load(older);
    EXPECT_TRUE(again.displayFloatPanel);
    EXPECT_EQ(again, s);
    older.values[FakeProfile::key("Settings", "DisplayFloatPanel")] = 7;
    again.load(older);
    EXPECT_TRUE(again.displayFloatPanel) << "any number but 0 is on";
}

// A flag added to the twelve: off by default and in a store that has only the twelve, read
// as any flag, and saved after the twelve as 0 or 1.
TEST(SettingsTest, AlwaysOnTopIsAFlagAfterTheTwelve) {
    FakeProfile onlyTwelve;
    for (const auto name : kSettingNames)
        onlyTwelve.values[FakeProfile::key("Settings", name)] = 1;
    Settings s;
    s.load(onlyTwelve);
    EXPECT_FALSE(s.alwaysOnTop);
    EXPECT_TRUE(s.bitsZeroIndex) << "the twelve are read as before";

    FakeProfile stored;
    stored.values[FakeProfile::key("Settings", "AlwaysOnTop")] = 7;
    s.load(stored);
    EXPECT_TRUE(s.alwaysOnTop);

    s.alwaysOnTop = false;
    EXPECT_TRUE(s.save(stored));
    EXPECT_EQ(stored.at("AlwaysOnTop"), 0u);
    EXPECT_EQ(stored.writes.at(std::size(kSettingNames)),
              (std::pair<std::string, std::string>{"Settings", "AlwaysOnTop"}));
    Settings other = s;
    other.alwaysOnTop = true;
    EXPECT_FALSE(other == s);
}

TEST(SettingsTest, AnotherSectionName) {
    FakeProfile profile;
    Settings s;
    s.section = "Alt";
    s.bitsZeroIndex = true;
    s.save(profile);
    EXPECT_EQ(profile.values.at(FakeProfile::key("Alt", "BitsZeroIndex")), 1u);
    EXPECT_EQ(profile.values.count(FakeProfile::key("Settings", "BitsZeroIndex")), 0u);
}

} // namespace
} // namespace zarnel
