#include "platform/settings_store.h"

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace zarnel {

void PrintTo(const Settings& s, std::ostream* os) {
    *os << "{flags " << s.HexUpperCase << s.ZeroFill << s.SelectAllOnFocus
        << s.ApplyAlphaOnTriCircle << s.ApplyWebColorSign << s.ApplyWinColorSign << s.BitsZeroIndex
        << s.ShowSignedPlusSign << s.DisplayMainDialogLogo << ", sign sets " << s.SignSet32 << " "
        << s.SignSet16 << " " << s.SignSet8 << "}";
}

namespace {

// Each test stores under an organization of its own, so no two tests share a file.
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

// What a crash in the middle of a save leaves behind: the lock file (empty when the
// process died before writing its id into it), QSaveFile's temporary file and QLockFile's
// removal lock. The next save neither waits for them nor leaves them behind, and touches
// nothing else in the folder.
TEST_F(SettingsStore, LeftoversOfACrashedSaveNeitherHoldUpNorOutliveTheNextSave) {
    struct Case {
        const char* name;
        QByteArray lock;
    };
    const std::vector<Case> cases = {
        {"empty lock", QByteArray()},
        {"lock of a dead process",
         QByteArray("2147483000\nzarnel\n") + QSysInfo::machineHostName().toUtf8() + "\n"},
        {"lock of a live process that no longer holds it",
         QByteArray::number(qint64(::getpid())) + "\nzarnel\n" +
             QSysInfo::machineHostName().toUtf8() + "\n"},
    };
    const QStringList leftovers = {QStringLiteral("Zarnel.conf.lock"),
                                   QStringLiteral("Zarnel.conf.aB3xY9"),
                                   QStringLiteral("Zarnel.conf.lock.rmlock")};
    const QStringList others = {QStringLiteral("Zarnel.conf.bak"),
                                QStringLiteral("Zarnel.conf.12345"),
                                QStringLiteral("Other.conf.aB3xY9"), QStringLiteral("notes.txt")};
    for (const Case& c : cases) {
        writeFile("[Settings]\nHexUpperCase=0\n");
        for (const QString& name : leftovers + others) {
            QFile f(m_dir + QLatin1Char('/') + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(name == leftovers[0] ? c.lock : QByteArray("x"));
        }

        const auto store = profile();
        Settings s;
        s.Load(*store);
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(nonDefaults().Save(*store)) << c.name;
        // A stale QLockFile is only recognised by its age, 30 s: the old freeze.
        EXPECT_LT(clock.elapsed(), 1000) << c.name;
        EXPECT_EQ(loaded(), nonDefaults()) << c.name;

        QStringList expected = others;
        expected << QStringLiteral("Zarnel.conf");
        expected.sort();
        EXPECT_EQ(QDir(m_dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected)
            << c.name;
        QDir(m_dir).removeRecursively();
    }
}

// A lock someone holds (another copy of the program mid-save, or a program locking the
// file with QLockFile) makes the save give up after a brief wait, silently, leaving the
// file as it was; once released, the next save goes through.
TEST_F(SettingsStore, HeldLockMakesTheSaveFailBrieflyAndTheNextOneGoesThrough) {
    const QString lockPath = path() + QStringLiteral(".lock");
    struct Holder {
        const char* name;
        std::function<bool()> take;
        std::function<void()> release;
    };
    int fd = -1;
    QLockFile qtLock(lockPath);
    const std::vector<Holder> holders = {
        {"flock",
         [&] {
             fd = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT, 0644);
             return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
         },
         [&] {
             ::unlink(QFile::encodeName(lockPath).constData());
             ::close(fd);
         }},
        {"QLockFile", [&] { return qtLock.tryLock(0); }, [&] { qtLock.unlock(); }},
    };
    for (const Holder& h : holders) {
        writeFile("[Settings]\nZeroFill=0\n");
        ASSERT_TRUE(h.take()) << h.name;
        const auto store = profile();
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(nonDefaults().Save(*store)) << h.name;
        EXPECT_LT(clock.elapsed(), 1000) << h.name;
        EXPECT_EQ(readFile(), QByteArray("[Settings]\nZeroFill=0\n")) << h.name;

        h.release();
        EXPECT_TRUE(nonDefaults().Save(*store)) << h.name;
        EXPECT_EQ(loaded(), nonDefaults()) << h.name;
        EXPECT_FALSE(QFileInfo::exists(lockPath)) << h.name;
    }
}

// Another version may have stored groups and keys of its own: the well-formed ones are
// carried forward. Lines that did not parse are not, so a file of junk does not live on.
TEST_F(SettingsStore, SaveKeepsWellFormedGroupsAndDropsWhatDidNotParse) {
    writeFile("[Settings]\nZeroFill=0\nFutureOption=7\n\x01junk\n"
              "[Window]\nPosition=10 20\nnot a line\n[bad\n=x\nhidden=1\n"
              "[Settings]\nZeroFill=1\n");
    Settings s = loaded();
    EXPECT_TRUE(s.ZeroFill) << "the last of two values wins";
    EXPECT_TRUE(nonDefaults().Save(*profile()));
    const QByteArray text = readFile();
    EXPECT_TRUE(text.startsWith("[Settings]\nZeroFill=0\nFutureOption=7\nHexUpperCase=0\n"))
        << text.constData();
    EXPECT_TRUE(text.endsWith("\n\n[Window]\nPosition=10 20\n")) << text.constData();
    EXPECT_EQ(text.count('['), 2) << text.constData();

    // Ten megabytes of random bytes, and as many of lines that happen to parse.
    QByteArray junk(10 * 1024 * 1024, Qt::Uninitialized);
    std::uint32_t state = 12345;
    for (char& c : junk) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    QByteArray lines;
    for (int i = 0; lines.size() < 10 * 1024 * 1024; ++i)
        lines += "[g" + QByteArray::number(i) + "]\nkey=value\n";
    struct Case {
        const char* name;
        QByteArray contents;
        bool ourGroupRead;
    };
    // Past the size kept of a file, further groups are dropped: ours too.
    for (const Case& c : {Case{"random bytes", junk, true}, Case{"parsing lines", lines, false}}) {
        writeFile(c.contents + "\n[Settings]\nBitsZeroIndex=1\n");
        const auto store = profile();
        Settings fromJunk;
        fromJunk.Load(*store);
        EXPECT_EQ(fromJunk.BitsZeroIndex, c.ourGroupRead) << c.name;
        EXPECT_TRUE(fromJunk.Save(*store)) << c.name;
        const QByteArray once = readFile();
        EXPECT_LT(once.size(), 70 * 1024) << c.name;
        EXPECT_TRUE(once.contains("[Settings]\n")) << c.name;
        EXPECT_TRUE(once.contains("\nHexUpperCase=1\n")) << c.name;
        // Saved again, the file stays as it is.
        EXPECT_TRUE(fromJunk.Save(*profile())) << c.name;
        EXPECT_EQ(readFile(), once);
    }
}

} // namespace
} // namespace zarnel
