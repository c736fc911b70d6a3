// The settings store on Windows: the current user's registry.
#include "platform/settings_store.h"

#include <optional>
#include <string>

#include <windows.h>

#include <gtest/gtest.h>

namespace zarnel {

namespace {

// Each test stores under an organization of its own and removes its key afterwards.
class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_organization = QStringLiteral("ZarnelTest_") + QString::fromUtf8(info->name());
        // A run that was killed never reached TearDown, so the key is cleared here as well. The
        // result is ignored because the key is normally absent at this point.
        RegDeleteTreeW(HKEY_CURRENT_USER, organizationKey().c_str());
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, organizationKey().c_str()); }

    std::wstring organizationKey() const { return L"Software\\" + m_organization.toStdWString(); }
    std::wstring settingsKey() const { return organizationKey() + L"\\Zarnel\\Settings"; }
    std::unique_ptr<IniFileProfile> profile() const {
        return std::make_unique<IniFileProfile>(m_organization, QStringLiteral("Zarnel"));
    }

    // The registry type and 32-bit data of a value, straight from the registry.
    struct Stored {
        DWORD type = REG_NONE;
        DWORD data = 0;
    };
    std::optional<Stored> stored(const wchar_t* name) const {
        Stored s;
        // On input this is the room in s.data. A value longer than four bytes makes the call fail
        // with ERROR_MORE_DATA, so it gives std::nullopt just as a missing value does.
        DWORD size = sizeof s.data;
        if (RegGetValueW(HKEY_CURRENT_USER, settingsKey().c_str(), name, RRF_RT_ANY, &s.type,
                         &s.data, &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return s;
    }
    void storeString(const wchar_t* name, const std::wstring& text) const {
        // The size of a REG_SZ value is in bytes and includes the terminating null: "abc" takes (3
        // + 1) * 2 = 8. The call creates the key when it does not exist, so a test can plant a
        // string before anything was saved.
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, settingsKey().c_str(), name, REG_SZ,
                                  text.c_str(), DWORD((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

    QString m_organization;
};

TEST_F(RegistryStore, SettingsAreTwelveDwordsUnderTheSettingsKey) {
    Settings saved;
    saved.hexUpperCase = false;
    saved.bitsZeroIndex = true;
    saved.signSet16 = 2;
    // All 32 bits set: a conversion through a signed or clamped number on the way to the DWORD
    // would show in the checks below.
    saved.signSet8 = 0xFFFFFFFF;
    ASSERT_TRUE(saved.save(*profile()));

    for (const std::string_view name : kSettingNames) {
        // Widening char by char is right only for ASCII names.
        const std::wstring wide(name.begin(), name.end());
        const auto s = stored(wide.c_str());
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->type, DWORD(REG_DWORD)) << name;
    }
    EXPECT_EQ(stored(L"HexUpperCase")->data, 0u);
    EXPECT_EQ(stored(L"BitsZeroIndex")->data, 1u);
    EXPECT_EQ(stored(L"8BITSignSet")->data, 0xFFFFFFFFu);

    Settings loaded;
    // Loads through a profile other than the one that saved, so the values have to come from the
    // registry and not from memory.
    loaded.load(*profile());
    EXPECT_EQ(loaded, saved);
}

TEST_F(RegistryStore, MissingOrUnreadableValuesReadAsAbsent) {
    EXPECT_FALSE(profile()->readInt("Settings", "ZeroFill"));
    storeString(L"ZeroFill", L"abc");
    storeString(L"16BITSignSet", L"7");
    EXPECT_FALSE(profile()->readInt("Settings", "ZeroFill"));
    // A string that holds a decimal number still counts as a value, unlike "abc" above.
    EXPECT_EQ(profile()->readInt("Settings", "16BITSignSet"), 7u);

    // The next save replaces what did not read with a number.
    const auto store = profile();
    Settings settings;
    // No field changes between this load and the save. The write of ZeroFill must therefore come
    // from its stored text being unreadable, not from a difference in the settings.
    settings.load(*store);
    ASSERT_TRUE(settings.save(*store));
    const auto zeroFill = stored(L"ZeroFill");
    ASSERT_TRUE(zeroFill);
    EXPECT_EQ(zeroFill->type, DWORD(REG_DWORD));
}

TEST_F(RegistryStore, TwoWindowsKeepBothChanges) {
    // Gives both windows a complete set of stored values to start from.
    Settings{}.save(*profile());
    const auto storeA = profile();
    const auto storeB = profile();
    Settings a;
    Settings b;
    // Both loads must come before either save. A store that loaded after the other's save would
    // already know the change, and nothing would be left to merge.
    a.load(*storeA);
    b.load(*storeB);
    a.zeroFill = !a.zeroFill;
    b.signSet8 = 5;
    ASSERT_TRUE(a.save(*storeA));
    ASSERT_TRUE(b.save(*storeB));
    // Saved again without a change: the other window's change still stands.
    ASSERT_TRUE(a.save(*storeA));

    Settings loaded;
    loaded.load(*profile());
    EXPECT_EQ(loaded.zeroFill, a.zeroFill);
    EXPECT_EQ(loaded.signSet8, 5u);
}

TEST_F(RegistryStore, AKeyDeletedWhileTheProgramRunsIsWrittenAgainByTheNextSave) {
    const auto store = profile();
    Settings settings;
    settings.load(*store);
    settings.signSet8 = 5;
    ASSERT_TRUE(settings.save(*store));
    // The user resets the settings with the window still open, then changes one more.
    RegDeleteTreeW(HKEY_CURRENT_USER, organizationKey().c_str());
    // Only this field differs from the last save, yet signSet8 and HexUpperCase are expected back
    // too: with the key gone, writing just the differences would lose them.
    settings.signSet16 = 2;
    ASSERT_TRUE(settings.save(*store));

    Settings loaded;
    loaded.load(*profile());
    EXPECT_EQ(loaded.signSet16, 2u);
    EXPECT_EQ(loaded.signSet8, 5u);
    EXPECT_TRUE(stored(L"HexUpperCase"));
}

} // namespace

} // namespace zarnel
