#include "platform/settings_store.h"

#include <optional>
#include <ostream>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <unistd.h>

namespace zarnel {

void PrintTo(const Settings& s, std::ostream* os) {
    *os << "{flags " << s.HexUpperCase << s.ZeroFill << s.SelectAllOnFocus
        << s.ApplyAlphaOnTriCircle << s.ApplyWebColorSign << s.ApplyWinColorSign << s.BitsZeroIndex
        << s.ShowSignedPlusSign << s.DisplayMainDialogLogo << ", sign sets " << s.SignSet32 << " "
        << s.SignSet16 << " " << s.SignSet8 << "}";
}

namespace {

// Each test stores under an organization of its own, so no two tests share a file (QSettings
// fixes the configuration directory once per process and caches files by path).
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_organization = QStringLiteral("ZarnelTest_") + QString::fromUtf8(info->name());
        m_dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                QLatin1Char('/') + m_organization;
        QDir(m_dir).removeRecursively();
    }
    void TearDown() override {
        QFile::setPermissions(m_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
        QDir(m_dir).removeRecursively();
    }

    QString path() const { return m_dir + QStringLiteral("/Zarnel.conf"); }
    std::unique_ptr<QSettingsProfile> profile() const {
        return std::make_unique<QSettingsProfile>(m_organization, QStringLiteral("Zarnel"));
    }
    void writeFile(const QByteArray& contents) const {
        QDir().mkpath(m_dir);
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
    }
    QByteArray readFile() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    Settings loaded() const {
        Settings s;
        s.Load(*profile());
        return s;
    }
    static Settings nonDefaults() {
        Settings s;
        s.HexUpperCase = false;
        s.ZeroFill = false;
        s.BitsZeroIndex = true;
        s.DisplayMainDialogLogo = true;
        s.SignSet32 = 0;
        s.SignSet16 = 2;
        s.SignSet8 = 0xFFFFFFFF;
        return s;
    }

    QString m_organization;
    QString m_dir;
};

bool runningAsRoot() {
    return ::geteuid() == 0;
}

TEST_F(SettingsStore, ApplicationStoreLivesUnderTheConfigurationDirectory) {
    const QSettingsProfile store;
    EXPECT_EQ(store.fileName(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Tolvik_Zarnel/Zarnel.conf"));
}

TEST_F(SettingsStore, FirstRunGivesDefaultsAndWritesNothing) {
    EXPECT_EQ(loaded(), Settings{});
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(SettingsStore, SaveThenLoadRoundTripsAsIntegers) {
    const Settings saved = nonDefaults();
    EXPECT_TRUE(saved.Save(*profile()));
    EXPECT_EQ(loaded(), saved);

    const QByteArray text = readFile();
    EXPECT_TRUE(text.startsWith("[Settings]")) << text.constData();
    EXPECT_TRUE(text.contains("\nHexUpperCase=0\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nSelectAllOnFocus=1\n")) << text.constData();
    EXPECT_TRUE(text.contains("\n16BITSignSet=2\n")) << text.constData();
    EXPECT_FALSE(text.contains("true")) << text.constData();
}

TEST_F(SettingsStore, ReadIntAcceptsExactlyThe32BitRange) {
    struct Case {
        const char* name;
        const char* stored;
        std::optional<std::uint32_t> expected;
    };
    const std::vector<Case> cases = {
        {"plain", "5", 5u},
        {"zero", "0", 0u},
        {"plus sign", "+7", 7u},
        {"largest unsigned", "4294967295", 0xFFFFFFFFu},
        {"minus one is two's complement", "-1", 0xFFFFFFFFu},
        {"lowest signed", "-2147483648", 0x80000000u},
        {"one past unsigned", "4294967296", std::nullopt},
        {"two to the 33rd", "8589934592", std::nullopt},
        {"one below signed", "-2147483649", std::nullopt},
        {"beyond 64 bits", "99999999999999999999999", std::nullopt},
        {"letters", "abc", std::nullopt},
        {"empty", "", std::nullopt},
        {"fraction", "1.5", std::nullopt},
        {"hexadecimal text", "0x10", std::nullopt},
        {"trailing garbage", "12abc", std::nullopt},
        {"list", "1, 2", std::nullopt},
    };
    QByteArray file = "[Settings]\n";
    for (std::size_t i = 0; i < cases.size(); ++i)
        file += "v" + QByteArray::number(qulonglong(i)) + "=" + cases[i].stored + "\n";
    writeFile(file);

    const auto store = profile();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "v" + std::to_string(i);
        EXPECT_EQ(store->ReadInt("Settings", name), cases[i].expected) << cases[i].name;
    }
    EXPECT_EQ(store->ReadInt("Settings", "missing"), std::nullopt);
    EXPECT_EQ(store->ReadInt("Other", "v0"), std::nullopt);
}

TEST_F(SettingsStore, NonZeroFlagReadsTrueAndIsWrittenBackAsOne) {
    writeFile("[Settings]\nBitsZeroIndex=5\n32BITSignSet=6\n");
    const Settings s = loaded();
    EXPECT_TRUE(s.BitsZeroIndex);
    EXPECT_EQ(s.SignSet32, 6u);

    EXPECT_TRUE(s.Save(*profile()));
    const QByteArray text = readFile();
    EXPECT_TRUE(text.contains("\nBitsZeroIndex=1\n")) << text.constData();
    EXPECT_TRUE(text.contains("\n32BITSignSet=6\n")) << text.constData();
}

TEST_F(SettingsStore, BadValuesKeepTheirDefaultsWhileTheOthersLoad) {
    writeFile("[Settings]\nHexUpperCase=0\nZeroFill=abc\nBitsZeroIndex=1\n"
              "32BITSignSet=8589934592\n16BITSignSet=-1\n8BITSignSet=\n");
    Settings expected;
    expected.HexUpperCase = false;
    expected.BitsZeroIndex = true;
    expected.SignSet16 = 0xFFFFFFFF;
    EXPECT_EQ(loaded(), expected);
}

TEST_F(SettingsStore, CorruptFilesGiveDefaultsAndAreReplacedByTheNextSave) {
    struct Case {
        const char* name;
        QByteArray contents;
        Settings expected;
    };
    Settings truncated;
    truncated.HexUpperCase = false;
    const std::vector<Case> cases = {
        {"binary garbage", QByteArray("\x00\xff\xfe[[[=\x01\n\x80\x81]=]\r\n", 17), Settings{}},
        {"truncated", QByteArray("[Settings]\nHexUpperCase=0\nZeroFi"), truncated},
        {"valid lines among garbage", QByteArray("\x01\x02=\n[Settings]\n@@@\nHexUpperCase=0\n]]"),
         truncated},
    };
    for (const Case& c : cases) {
        writeFile(c.contents);
        EXPECT_EQ(loaded(), c.expected) << c.name;

        const Settings saved = nonDefaults();
        EXPECT_TRUE(saved.Save(*profile())) << c.name;
        EXPECT_EQ(loaded(), saved) << c.name;
        QFile::remove(path());
    }
}

TEST_F(SettingsStore, DirectoryInPlaceOfTheFileFailsSilently) {
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_EQ(loaded(), Settings{});
    EXPECT_FALSE(nonDefaults().Save(*profile()));
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(loaded(), Settings{});
}

TEST_F(SettingsStore, LongLivedStoreRecoversAfterAFailedSave) {
    ASSERT_TRUE(QDir().mkpath(path()));
    const auto store = profile();
    Settings s;
    s.Load(*store);
    EXPECT_FALSE(nonDefaults().Save(*store));

    ASSERT_TRUE(QDir(path()).removeRecursively());
    EXPECT_TRUE(nonDefaults().Save(*store));
    EXPECT_EQ(loaded(), nonDefaults());
    EXPECT_TRUE(readFile().contains("\nHexUpperCase=0\n"));
}

TEST_F(SettingsStore, SaveReplacesTheFileAtomically) {
    Settings first;
    first.Save(*profile());
    // A second name for the old file: an in-place rewrite would change it too.
    const QString oldFile = m_dir + QStringLiteral("/old.conf");
    ASSERT_EQ(::link(QFile::encodeName(path()).constData(), QFile::encodeName(oldFile).constData()),
              0);
    const QByteArray before = readFile();

    EXPECT_TRUE(nonDefaults().Save(*profile()));
    QFile old(oldFile);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_NE(readFile(), before);
    EXPECT_EQ(loaded(), nonDefaults());
}

TEST_F(SettingsStore, UnreadableFileGivesDefaultsAndIsNotOverwritten) {
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not stop root";
    // Written by hand: QSettings would keep what it wrote cached for this process.
    writeFile("[Settings]\nHexUpperCase=0\n32BITSignSet=0\n");
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::WriteOwner));
    EXPECT_EQ(loaded(), Settings{});
    EXPECT_FALSE(nonDefaults().Save(*profile()));
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    EXPECT_EQ(readFile(), QByteArray("[Settings]\nHexUpperCase=0\n32BITSignSet=0\n"));
}

TEST_F(SettingsStore, ReadOnlyStoreLoadsAndFailsSilentlyOnSave) {
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not stop root";
    const Settings stored = nonDefaults();
    stored.Save(*profile());
    const QByteArray before = readFile();
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_EQ(loaded(), stored);
    EXPECT_FALSE(Settings{}.Save(*profile()));
    EXPECT_EQ(readFile(), before);
}

TEST_F(SettingsStore, CorruptReadOnlyStoreStillReportsTheFailedSave) {
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not stop root";
    writeFile("\x01garbage\n");
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_EQ(loaded(), Settings{});
    EXPECT_FALSE(nonDefaults().Save(*profile()));
    EXPECT_EQ(readFile(), QByteArray("\x01garbage\n"));
}

} // namespace
} // namespace zarnel
