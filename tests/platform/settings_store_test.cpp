#include "platform/settings_store.h"

#include <chrono>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <ostream>
#include <vector>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zarnel {

void PrintTo(const Settings& s, std::ostream* os) {
    *os << "{flags " << s.hexUpperCase << s.zeroFill << s.selectAllOnFocus
        << s.applyAlphaOnTriCircle << s.applyWebColorSign << s.applyWinColorSign << s.bitsZeroIndex
        << s.showSignedPlusSign << s.displayMainDialogLogo << ", sign sets " << s.signSet32 << " "
        << s.signSet16 << " " << s.signSet8 << "}";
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
    std::unique_ptr<IniFileProfile> profile() const {
        return std::make_unique<IniFileProfile>(m_organization, QStringLiteral("Zarnel"));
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
        s.load(*profile());
        return s;
    }
    static Settings nonDefaults() {
        Settings s;
        s.hexUpperCase = false;
        s.zeroFill = false;
        s.bitsZeroIndex = true;
        s.displayMainDialogLogo = true;
        s.signSet32 = 0;
        s.signSet16 = 2;
        s.signSet8 = 0xFFFFFFFF;
        return s;
    }

    QString m_organization;
    QString m_dir;
};

bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Another user, for the files and links that root makes in a test as someone else's.
constexpr uid_t kOtherUser = 4242;

void chownLink(const QString& name, uid_t owner) {
    ASSERT_EQ(::lchown(QFile::encodeName(name).constData(), owner, owner), 0) << name.toStdString();
}

// A bound for "does not stall": far beyond what a save costs on a loaded machine, below
// the 30 s a stale QLockFile costs, and an end for a call blocked on a FIFO.
constexpr qint64 kNoStallMs = 15000;

TEST_F(SettingsStore, ApplicationStoreLivesUnderTheConfigurationDirectory) {
    const IniFileProfile store;
    EXPECT_EQ(store.fileName(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Tolvik_Zarnel/Zarnel.conf"));
}

TEST_F(SettingsStore, FirstRunGivesDefaultsAndWritesNothing) {
    EXPECT_EQ(loaded(), Settings{});
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(SettingsStore, SaveThenLoadRoundTripsAsIntegers) {
    Settings saved = nonDefaults();
    EXPECT_TRUE(saved.save(*profile()));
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
        EXPECT_EQ(store->readInt("Settings", name), cases[i].expected) << cases[i].name;
    }
    EXPECT_EQ(store->readInt("Settings", "missing"), std::nullopt);
    EXPECT_EQ(store->readInt("Other", "v0"), std::nullopt);
}

TEST_F(SettingsStore, NonZeroFlagReadsTrueAndIsWrittenBackAsOne) {
    writeFile("[Settings]\nBitsZeroIndex=5\n32BITSignSet=6\n");
    Settings s = loaded();
    EXPECT_TRUE(s.bitsZeroIndex);
    EXPECT_EQ(s.signSet32, 6u);

    EXPECT_TRUE(s.save(*profile()));
    const QByteArray text = readFile();
    EXPECT_TRUE(text.contains("\nBitsZeroIndex=1\n")) << text.constData();
    EXPECT_TRUE(text.contains("\n32BITSignSet=6\n")) << text.constData();
}

TEST_F(SettingsStore, BadValuesKeepTheirDefaultsWhileTheOthersLoad) {
    writeFile("[Settings]\nHexUpperCase=0\nZeroFill=abc\nBitsZeroIndex=1\n"
              "32BITSignSet=8589934592\n16BITSignSet=-1\n8BITSignSet=\n");
    Settings expected;
    expected.hexUpperCase = false;
    expected.bitsZeroIndex = true;
    expected.signSet16 = 0xFFFFFFFF;
    EXPECT_EQ(loaded(), expected);
}

TEST_F(SettingsStore, CorruptFilesGiveDefaultsAndTheNextSaveReadsBack) {
    struct Case {
        const char* name;
        QByteArray contents;
        Settings expected;
    };
    Settings truncated;
    truncated.hexUpperCase = false;
    const std::vector<Case> cases = {
        {"binary garbage", QByteArray("\x00\xff\xfe[[[=\x01\n\x80\x81]=]\r\n", 17), Settings{}},
        {"truncated", QByteArray("[Settings]\nHexUpperCase=0\nZeroFi"), truncated},
        {"valid lines among garbage", QByteArray("\x01\x02=\n[Settings]\n@@@\nHexUpperCase=0\n]]"),
         truncated},
    };
    for (const Case& c : cases) {
        writeFile(c.contents);
        EXPECT_EQ(loaded(), c.expected) << c.name;

        Settings saved = nonDefaults();
        EXPECT_TRUE(saved.save(*profile())) << c.name;
        EXPECT_EQ(loaded(), saved) << c.name;
        QFile::remove(path());
    }
}

TEST_F(SettingsStore, DirectoryInPlaceOfTheFileFailsSilently) {
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_EQ(loaded(), Settings{});
    EXPECT_FALSE(nonDefaults().save(*profile()));
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(loaded(), Settings{});
}

TEST_F(SettingsStore, LongLivedStoreRecoversAfterAFailedSave) {
    ASSERT_TRUE(QDir().mkpath(path()));
    const auto store = profile();
    Settings s;
    s.load(*store);
    EXPECT_FALSE(nonDefaults().save(*store));

    ASSERT_TRUE(QDir(path()).removeRecursively());
    EXPECT_TRUE(nonDefaults().save(*store));
    EXPECT_EQ(loaded(), nonDefaults());
    EXPECT_TRUE(readFile().contains("\nHexUpperCase=0\n"));
}

TEST_F(SettingsStore, SaveReplacesTheFileAtomically) {
    Settings first;
    first.save(*profile());
    // A second name for the old file: an in-place rewrite would change it too.
    const QString oldFile = m_dir + QStringLiteral("/old.conf");
    ASSERT_EQ(::link(QFile::encodeName(path()).constData(), QFile::encodeName(oldFile).constData()),
              0);
    const QByteArray before = readFile();

    EXPECT_TRUE(nonDefaults().save(*profile()));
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
    EXPECT_FALSE(nonDefaults().save(*profile()));
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    EXPECT_EQ(readFile(), QByteArray("[Settings]\nHexUpperCase=0\n32BITSignSet=0\n"));
}

TEST_F(SettingsStore, ReadOnlyStoreLoadsAndFailsSilentlyOnSave) {
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not stop root";
    Settings stored = nonDefaults();
    stored.save(*profile());
    const QByteArray before = readFile();
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_EQ(loaded(), stored);
    EXPECT_FALSE(Settings{}.save(*profile()));
    EXPECT_EQ(readFile(), before);
}

TEST_F(SettingsStore, CorruptReadOnlyStoreStillReportsTheFailedSave) {
    if (runningAsRoot())
        GTEST_SKIP() << "permissions do not stop root";
    writeFile("\x01garbage\n");
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_EQ(loaded(), Settings{});
    EXPECT_FALSE(nonDefaults().save(*profile()));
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
                                   QStringLiteral("Zarnel.conf.saving-aB3xY9"),
                                   QStringLiteral("Zarnel.conf.lock.rmlock")};
    // A user's copies, whatever they look like, stay.
    const QStringList others = {
        QStringLiteral("Zarnel.conf.bak"),    QStringLiteral("Zarnel.conf.backup"),
        QStringLiteral("Zarnel.conf.aB3xY9"), QStringLiteral("Zarnel.conf.12345"),
        QStringLiteral("Other.conf.aB3xY9"),  QStringLiteral("notes.txt")};
    for (const Case& c : cases) {
        writeFile("[Settings]\nHexUpperCase=0\n");
        for (const QString& name : leftovers + others) {
            QFile f(m_dir + QLatin1Char('/') + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(name == leftovers[0] ? c.lock : QByteArray("x"));
        }

        const auto store = profile();
        Settings s;
        s.load(*store);
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(nonDefaults().save(*store)) << c.name;
        // A stale QLockFile is only recognised by its age, 30 s: that freeze fails here.
        // What a save costs is measured by bench_store.
        EXPECT_LT(clock.elapsed(), kNoStallMs) << c.name;
        EXPECT_EQ(loaded(), nonDefaults()) << c.name;

        QStringList expected = others;
        expected << QStringLiteral("Zarnel.conf");
        expected.sort();
        EXPECT_EQ(QDir(m_dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected)
            << c.name;
        QDir(m_dir).removeRecursively();
    }
}

// A lock someone holds (another copy of the program mid-save and stopped there, or a
// program locking the file with QLockFile) makes the save give up after a bounded wait,
// with one line that says so, leaving the file as it was; once released, the next save
// goes through.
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
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(nonDefaults().save(*store)) << h.name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        // The wait itself is measured by bench_store; this only catches a save that waits
        // for the holder as long as it likes.
        EXPECT_LT(clock.elapsed(), kNoStallMs) << h.name;
        // A change that could not be saved is never lost unsaid.
        EXPECT_NE(said.find("settings not saved"), std::string::npos) << h.name << ": " << said;
        EXPECT_NE(said.find("held its lock"), std::string::npos) << h.name << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << h.name << ": " << said;
        EXPECT_EQ(readFile(), QByteArray("[Settings]\nZeroFill=0\n")) << h.name;

        h.release();
        EXPECT_TRUE(nonDefaults().save(*store)) << h.name;
        EXPECT_EQ(loaded(), nonDefaults()) << h.name;
        EXPECT_FALSE(QFileInfo::exists(lockPath)) << h.name;
    }
}

// Another version may have stored groups and keys of its own: the well-formed ones are
// carried forward. Lines that did not parse are not, so a file of junk does not live on.
TEST_F(SettingsStore, SaveChangesItsOwnLinesAndKeepsEverythingElse) {
    const QByteArray before = "; my notes\n[Settings]\nZeroFill=0\nFutureOption=7\n\x01junk\n"
                              "[Window]\nPosition=10 20\nnot a line\n[bad\n=x\nhidden=1\n"
                              "[Settings]\nZeroFill=1\n";
    writeFile(before);
    Settings s = loaded();
    EXPECT_TRUE(s.zeroFill) << "the last of two values wins";
    EXPECT_TRUE(nonDefaults().save(*profile()));
    const QByteArray text = readFile();
    EXPECT_TRUE(text.startsWith("; my notes\n[Settings]\nZeroFill=0\nFutureOption=7\n\x01junk\n"
                                "[Window]\nPosition=10 20\nnot a line\n[bad\n=x\nhidden=1\n"
                                "[Settings]\nZeroFill=0\nHexUpperCase=0\n"))
        << text.constData();
    EXPECT_EQ(loaded(), nonDefaults());

    // Our group wherever it stands: behind ten megabytes of random bytes, behind 10,000
    // groups or keys, in a file with carriage returns alone for line ends. It is read, and
    // a save changes our lines and keeps every other byte.
    QByteArray junk(10 * 1024 * 1024, Qt::Uninitialized);
    std::uint32_t state = 12345;
    for (char& c : junk) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    QByteArray groups;
    QByteArray keys = "[Other]\n";
    for (int i = 0; i < 10000; ++i) {
        groups += "[g" + QByteArray::number(i) + "]\nkey=value\n";
        keys += "key" + QByteArray::number(i) + "=value\n";
    }
    struct Case {
        const char* name;
        QByteArray before; // what comes before our group, kept byte for byte
        QByteArray ours;
    };
    const std::vector<Case> cases = {
        {"random bytes", junk + "\n", "[Settings]\nHexUpperCase=0\n"},
        {"10,000 groups", groups, "[Settings]\nHexUpperCase=0\n"},
        {"10,000 keys", keys, "[Settings]\nHexUpperCase=0\n"},
        {"carriage returns alone", "[Window]\rx=1\r", "[Settings]\rHexUpperCase=0\rZeroFill=0\r"},
    };
    for (const Case& c : cases) {
        writeFile(c.before + c.ours);
        const auto store = profile();
        Settings read;
        read.load(*store);
        EXPECT_FALSE(read.hexUpperCase) << c.name << ": our group was not read";
        read.bitsZeroIndex = true;
        EXPECT_TRUE(read.save(*store)) << c.name;
        const QByteArray once = readFile();
        EXPECT_TRUE(once.startsWith(c.before + c.ours.left(c.ours.indexOf("HexUpperCase"))))
            << c.name << ": the save changed more than its own";
        EXPECT_EQ(loaded(), read) << c.name;
        // Saved again, the file stays as it is.
        EXPECT_TRUE(read.save(*profile())) << c.name;
        EXPECT_TRUE(readFile() == once) << c.name;
    }
    // Line ends of the file's own kind.
    EXPECT_FALSE(readFile().contains('\n'));
}

// Each system call of a save fails in turn, as on a full disk or a failing device: the
// save reports it, the old file stays byte for byte and nothing is left beside it; the
// same store saves once the calls work again.
TEST_F(SettingsStore, FailingWriteStepLeavesTheOldFileByteForByte) {
    const auto failWith = [](int error) {
        errno = error;
        return -1;
    };
    struct Case {
        const char* name;
        SaveFileCalls calls;
    };
    std::vector<Case> cases(6);
    cases[0].name = "first write: disk full";
    cases[0].calls.write = [&](int, const void*, std::size_t) { return ssize_t(failWith(ENOSPC)); };
    cases[1].name = "a write stops part-way, the next finds the disk full";
    cases[1].calls.write = [&, calls = 0](int fd, const void* data, std::size_t size) mutable {
        return ++calls == 1 ? ::write(fd, data, size / 2) : ssize_t(failWith(ENOSPC));
    };
    cases[2].name = "write takes nothing";
    cases[2].calls.write = [](int, const void*, std::size_t) { return ssize_t(0); };
    cases[3].name = "fsync";
    cases[3].calls.fsync = [&](int) { return failWith(EIO); };
    cases[4].name = "close reports a delayed write error";
    cases[4].calls.close = [&](int fd) {
        ::close(fd);
        return failWith(EIO);
    };
    cases[5].name = "rename";
    cases[5].calls.rename = [&](int, const char*, int, const char*) { return failWith(EXDEV); };

    const QByteArray old = "[Settings]\nZeroFill=0\n\n[Window]\nPosition=10 20\n";
    for (Case& c : cases) {
        writeFile(old);
        const auto store = profile();
        Settings s;
        s.load(*store);
        s.hexUpperCase = false;
        store->setSaveFileCalls(c.calls);
        EXPECT_FALSE(s.save(*store)) << c.name;
        EXPECT_EQ(readFile(), old) << c.name;
        EXPECT_EQ(QDir(m_dir).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  QStringList{QStringLiteral("Zarnel.conf")})
            << c.name;

        store->setSaveFileCalls({});
        EXPECT_TRUE(s.save(*store)) << c.name;
        Settings expected;
        expected.zeroFill = false;
        expected.hexUpperCase = false;
        EXPECT_EQ(loaded(), expected) << c.name;
        EXPECT_TRUE(readFile().endsWith("\n\n[Window]\nPosition=10 20\n")) << c.name;
    }

    // With no file before, a failed save leaves none.
    QFile::remove(path());
    const auto store = profile();
    SaveFileCalls full;
    full.write = [&](int, const void*, std::size_t) { return ssize_t(failWith(ENOSPC)); };
    store->setSaveFileCalls(full);
    EXPECT_FALSE(nonDefaults().save(*store));
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
}

// Two copies of the program on one file, each changing something else, saving in either
// order and more than once (the Settings dialog's OK, then Close): both changes are kept,
// in a file that is laid out as one copy alone writes it.
TEST_F(SettingsStore, TwoCopiesOnOneFileKeepBothChanges) {
    for (int round = 0; round < 4; ++round) {
        const std::string what = "round " + std::to_string(round);
        if (round == 2)
            nonDefaults().save(*profile());
        const auto storeA = profile();
        const auto storeB = profile();
        Settings a;
        Settings b;
        a.load(*storeA);
        b.load(*storeB);
        const Settings start = a;
        a.zeroFill = !a.zeroFill;
        b.signSet8 = b.signSet8 + 5;
        Settings& first = round % 2 == 0 ? a : b;
        Settings& second = round % 2 == 0 ? b : a;
        IniFileProfile& firstStore = round % 2 == 0 ? *storeA : *storeB;
        IniFileProfile& secondStore = round % 2 == 0 ? *storeB : *storeA;
        EXPECT_TRUE(first.save(firstStore)) << what;
        EXPECT_TRUE(second.save(secondStore)) << what;
        // Saved again without a change: the other copy's change still stands.
        EXPECT_TRUE(first.save(firstStore)) << what;
        EXPECT_TRUE(second.save(secondStore)) << what;

        Settings expected = start;
        expected.zeroFill = a.zeroFill;
        expected.signSet8 = b.signSet8;
        EXPECT_EQ(loaded(), expected) << what;
        const QByteArray text = readFile();
        EXPECT_TRUE(text.startsWith("[Settings]\nHexUpperCase=")) << what << text.constData();
        // The header and one line a value.
        EXPECT_EQ(text.count('\n'), 1 + qsizetype(Settings::kValueCount))
            << what << text.constData();
    }

    // A copy that changes a value back to what it loaded still writes it: a change is what
    // differs from the last save, not from the start.
    const auto storeA = profile();
    const auto storeB = profile();
    Settings a;
    Settings b;
    a.load(*storeA);
    b.load(*storeB);
    const bool original = a.bitsZeroIndex;
    a.bitsZeroIndex = !original;
    EXPECT_TRUE(a.save(*storeA));
    b.bitsZeroIndex = !original;
    EXPECT_TRUE(b.save(*storeB));
    a.bitsZeroIndex = original;
    EXPECT_TRUE(a.save(*storeA));
    EXPECT_EQ(loaded().bitsZeroIndex, original);
}

// A sign set is one value for several columns: two copies that each flip another column
// of one panel keep both flips, in either order, from a file or none, and a column that
// both flipped takes the last save's sign.
TEST_F(SettingsStore, TwoCopiesFlippingOtherColumnsOfOnePanelKeepBoth) {
    struct Case {
        const char* name;
        std::optional<std::uint32_t> stored; // 8BITSignSet in the file at the start
        std::uint32_t flipA;
        std::uint32_t flipB;
        std::uint32_t expected;
    };
    const std::vector<Case> cases = {
        {"no file, bytes 0 and 1", std::nullopt, 1, 2, 3},
        {"from a file, bytes 0 and 3", 0x6, 1, 8, 0xF},
        {"from a file, one clears, one sets", 0x5, 4, 2, 0x3},
        {"both flip byte 2: the last save's sign", 0x0, 4 | 1, 4, 0x1},
    };
    for (const Case& c : cases) {
        for (const bool aFirst : {true, false}) {
            const std::string what = std::string(c.name) + (aFirst ? ", A first" : ", B first");
            QDir(m_dir).removeRecursively();
            if (c.stored)
                writeFile("[Settings]\n8BITSignSet=" + QByteArray::number(*c.stored) + "\n");
            const auto storeA = profile();
            const auto storeB = profile();
            Settings a;
            Settings b;
            a.load(*storeA);
            b.load(*storeB);
            a.signSet8 ^= c.flipA;
            b.signSet8 ^= c.flipB;
            if (aFirst) {
                EXPECT_TRUE(a.save(*storeA)) << what;
                EXPECT_TRUE(b.save(*storeB)) << what;
            } else {
                EXPECT_TRUE(b.save(*storeB)) << what;
                EXPECT_TRUE(a.save(*storeA)) << what;
            }
            const std::uint32_t shared = c.flipA & c.flipB;
            const std::uint32_t last = aFirst ? b.signSet8 : a.signSet8;
            EXPECT_EQ(loaded().signSet8, (c.expected & ~shared) | (last & shared)) << what;
        }
    }
}

// Items that are not a plain settings file, files that are not text of this format and a
// missing home: none is waited for, none is written over, and what can be read is read.
TEST_F(SettingsStore, OddFilesAreNeitherWaitedForNorWrittenOver) {
    struct Node {
        mode_t type;
        dev_t device;
        QByteArray link;
    };
    const auto nodeOf = [](const QString& name) {
        const QByteArray native = QFile::encodeName(name);
        struct stat info {};
        Node node{0, 0, {}};
        if (::lstat(native.constData(), &info) == 0) {
            node.type = info.st_mode & S_IFMT;
            node.device = info.st_rdev;
        }
        node.link = QFile::encodeName(QFileInfo(name).symLinkTarget());
        return node;
    };
    const auto fifo = [](const QString& name) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(name).constData(), 0644), 0);
    };
    const auto nullDevice = [](const QString& name) {
        ASSERT_EQ(::mknod(QFile::encodeName(name).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    };
    const auto symlink = [](const QString& target, const QString& name) {
        ASSERT_EQ(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()),
            0);
    };
    const QString other = m_dir + QStringLiteral("/other");
    const QByteArray utf16Text =
        QByteArray("[\0S\0e\0t\0t\0i\0n\0g\0s\0]\0\n\0Z\0e\0r\0o\0F\0i\0l\0l\0=\0000\0\n\0", 44);

    Settings zeroFillOff;
    zeroFillOff.zeroFill = false;
    struct Case {
        const char* name;
        std::function<void()> prepare;
        Settings expected; // loaded
        bool saves;
        // What must hold after the save; the names it checks are read before the load.
        std::function<void()> check;
        bool needsRoot = false;
    };
    Node before{};
    QByteArray bytesBefore;
    QByteArray bytesOfOther;
    const auto readOther = [&] {
        QFile f(other);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto unchanged = [&] {
        const Node after = nodeOf(path());
        EXPECT_EQ(after.type, before.type);
        EXPECT_EQ(after.device, before.device);
        EXPECT_EQ(after.link, before.link);
    };
    const auto otherUnchanged = [&] {
        unchanged();
        const Node target = nodeOf(other);
        EXPECT_TRUE(target.type == S_IFCHR || target.type == S_IFIFO || target.type == S_IFDIR ||
                    target.type == 0)
            << "the link's target became a file of type " << target.type;
    };
    const std::vector<Case> cases = {
        {"link to a regular file",
         [&] {
             writeFile("[Settings]\nZeroFill=0\n");
             ASSERT_TRUE(QFile::rename(path(), other));
             symlink(QStringLiteral("other"), path());
         },
         zeroFillOff, true,
         [&] {
             EXPECT_TRUE(QFileInfo(path()).isSymLink());
             QFile target(other);
             ASSERT_TRUE(target.open(QIODevice::ReadOnly));
             const QByteArray text = target.readAll();
             EXPECT_TRUE(text.contains("\nHexUpperCase=0\n")) << text.constData();
             EXPECT_TRUE(text.contains("\nZeroFill=0\n")) << text.constData();
         }},
        {"link to a link to a regular file, by absolute names",
         [&] {
             writeFile("[Settings]\nZeroFill=0\n");
             ASSERT_TRUE(QFile::rename(path(), other));
             symlink(other, m_dir + QStringLiteral("/middle"));
             symlink(m_dir + QStringLiteral("/middle"), path());
         },
         zeroFillOff, true,
         [&] {
             EXPECT_EQ(QFileInfo(path()).symLinkTarget(), m_dir + QStringLiteral("/middle"));
             EXPECT_TRUE(QFileInfo(m_dir + QStringLiteral("/middle")).isSymLink());
             QFile target(other);
             ASSERT_TRUE(target.open(QIODevice::ReadOnly));
             EXPECT_TRUE(target.readAll().contains("\nHexUpperCase=0\n"));
         }},
        {"link to a device", [&] { nullDevice(other), symlink(other, path()); }, Settings{}, false,
         otherUnchanged, true},
        {"a device", [&] { nullDevice(path()); }, Settings{}, false, unchanged, true},
        {"FIFO", [&] { fifo(path()); }, Settings{}, false, unchanged},
        {"link to a FIFO", [&] { fifo(other), symlink(other, path()); }, Settings{}, false,
         otherUnchanged},
        {"link to a folder", [&] { QDir().mkpath(other), symlink(other, path()); }, Settings{},
         false, otherUnchanged},
        {"dangling link", [&] { symlink(other, path()); }, Settings{}, false, otherUnchanged},
        {"UTF-8 byte-order mark", [&] { writeFile("\xEF\xBB\xBF[Settings]\nZeroFill=0\n"); },
         zeroFillOff, true,
         [&] {
             const QByteArray text = readFile();
             EXPECT_TRUE(text.startsWith("\xEF\xBB\xBF[Settings]\nZeroFill=0\nHexUpperCase=0\n"))
                 << text.constData();
             EXPECT_EQ(text.count('['), 1) << text.constData();
         }},
        // A link is followed only to a file of the link's own owner: a user cannot make
        // root write through a link the user planted.
        {"another user's link to this user's file",
         [&] {
             writeFile("[Settings]\nZeroFill=0\n");
             ASSERT_TRUE(QFile::rename(path(), other));
             symlink(QStringLiteral("other"), path());
             chownLink(path(), kOtherUser);
             bytesOfOther = readOther();
         },
         Settings{}, false,
         [&] {
             unchanged();
             EXPECT_EQ(readOther(), bytesOfOther) << "the link's target was written";
         },
         true},
        {"a link to a link of another owner",
         [&] {
             writeFile("[Settings]\nZeroFill=0\n");
             ASSERT_TRUE(QFile::rename(path(), other));
             symlink(QStringLiteral("other"), m_dir + QStringLiteral("/middle"));
             chownLink(m_dir + QStringLiteral("/middle"), kOtherUser);
             symlink(QStringLiteral("middle"), path());
             bytesOfOther = readOther();
         },
         Settings{}, false, [&] { EXPECT_EQ(readOther(), bytesOfOther); }, true},
        // Read, but root writes through no link of another user's, even to that user's
        // own file: that user could point it elsewhere between two steps of the save.
        {"another user's link to that user's own file",
         [&] {
             writeFile("[Settings]\nZeroFill=0\n");
             ASSERT_TRUE(QFile::rename(path(), other));
             symlink(QStringLiteral("other"), path());
             chownLink(path(), kOtherUser);
             chownLink(other, kOtherUser);
             bytesOfOther = readOther();
         },
         zeroFillOff, false,
         [&] {
             EXPECT_TRUE(QFileInfo(path()).isSymLink());
             EXPECT_EQ(readOther(), bytesOfOther) << "the link's target was written";
         },
         true},
        {"UTF-16 with a byte-order mark", [&] { writeFile("\xFF\xFE" + utf16Text); }, Settings{},
         false, [&] { EXPECT_EQ(readFile(), bytesBefore); }},
        {"UTF-16 without one", [&] { writeFile(utf16Text); }, Settings{}, false,
         [&] { EXPECT_EQ(readFile(), bytesBefore); }},
        // over the 16 MiB read: the complete lines before the limit count, and the file
        // is never written over, since a save would cut the rest.
        {"settings, then a line past 16 MiB",
         [&] {
             writeFile("[Settings]\nZeroFill=0\n\n[Other]\nlong=" +
                       QByteArray(17 * 1024 * 1024, 'x') + "\nend=1\n");
         },
         zeroFillOff, false, [&] { EXPECT_EQ(readFile(), bytesBefore); }},
    };

    for (const Case& c : cases) {
        if (c.needsRoot && !runningAsRoot()) {
            std::cout << "not run without root (no device nodes or other owners): " << c.name
                      << "\n";
            continue;
        }
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        c.prepare();
        before = nodeOf(path());
        bytesBefore = before.type == S_IFREG ? readFile() : QByteArray();

        // load and save away from the test's thread, so that a call blocked on a FIFO
        // fails the case instead of hanging the test.
        struct Outcome {
            Settings loaded;
            bool saved;
        };
        auto outcome = std::async(std::launch::async, [&] {
            const auto store = profile();
            Outcome o{};
            o.loaded.load(*store);
            Settings changed = o.loaded;
            changed.hexUpperCase = false;
            o.saved = changed.save(*store);
            return o;
        });
        if (outcome.wait_for(std::chrono::milliseconds(kNoStallMs)) != std::future_status::ready) {
            ADD_FAILURE() << c.name << ": the store blocked";
            const int writer = ::open(QFile::encodeName(path()).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
        const Outcome o = outcome.get();
        EXPECT_EQ(o.loaded, c.expected) << c.name;
        EXPECT_EQ(o.saved, c.saves) << c.name;
        SCOPED_TRACE(c.name);
        c.check();
    }
}

// The lock is written only when the save made it. One found under its name is used only
// when it is a regular file with no other name; a hard link to another file makes the save
// give up and leaves that file as it was.
TEST_F(SettingsStore, LockThatIsNotTheProgramsOwnIsNeverWritten) {
    const QString lock = m_dir + QStringLiteral("/Zarnel.conf.lock");
    const QString decoy = m_dir + QStringLiteral("/decoy");
    const QByteArray decoyText = "someone's file\n";
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool saves;
        bool needsRoot;
    };
    const std::vector<Case> cases = {
        {"hard link to another file",
         [&] { ASSERT_EQ(::link(QFile::encodeName(decoy), QFile::encodeName(lock)), 0); }, false,
         false},
        {"symbolic link to another file",
         [&] { ASSERT_TRUE(QFile::link(QStringLiteral("decoy"), lock)); }, false, false},
        // What a killed save of another user's leaves in this user's folder: nobody holds
        // it, so it is removed and made anew.
        {"stale lock of another user",
         [&] {
             QFile f(lock);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.close();
             chownLink(lock, kOtherUser);
         },
         true, true},
        {"stale lock of this user",
         [&] {
             QFile f(lock);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("2147483000\nzarnel\nhost\n");
         },
         true, false},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && !runningAsRoot()) {
            std::cout << "not run without root (no other owners): " << c.name << "\n";
            continue;
        }
        writeFile("[Settings]\nZeroFill=0\n");
        {
            QFile f(decoy);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(decoyText);
        }
        c.prepare();
        const QByteArray before = readFile();
        ::testing::internal::CaptureStderr();
        const bool saved = nonDefaults().save(*profile());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved, c.saves) << c.name;
        QFile f(decoy);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), decoyText) << c.name;
        if (c.saves) {
            EXPECT_EQ(loaded(), nonDefaults()) << c.name;
            EXPECT_FALSE(QFileInfo::exists(lock)) << c.name;
            EXPECT_EQ(said, "") << c.name;
        } else {
            EXPECT_EQ(readFile(), before) << c.name;
            EXPECT_NE(said.find("lock file"), std::string::npos) << c.name << ": " << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
        }
        QDir(m_dir).removeRecursively();
    }
}

// The new file is the old one's in all but its text: owner, group, permissions without
// set-ID and sticky bits, the ACL and the user's extended attributes. Root saving a user's
// file leaves it the user's.
TEST_F(SettingsStore, SaveKeepsOwnerPermissionsAccessListAndAttributes) {
    const QByteArray native = QFile::encodeName(path());
    const auto run = [](const QStringList& command) {
        return std::system(QFile::encodeName(command.join(QLatin1Char(' '))).constData());
    };
    const auto info = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(native.constData(), &st), 0);
        return st;
    };
    const auto acl = [&] {
        QProcess getfacl;
        getfacl.start(QStringLiteral("getfacl"),
                      {QStringLiteral("--omit-header"), QStringLiteral("--numeric"), path()});
        getfacl.waitForFinished();
        return getfacl.readAllStandardOutput();
    };
    struct Case {
        const char* name;
        mode_t mode;
        std::function<void()> prepare;
        std::function<void()> check;
        bool needsRoot;
    };
    const std::vector<Case> cases = {
        {"another user's private file", 0600,
         [&] { ASSERT_EQ(::chown(native.constData(), kOtherUser, kOtherUser + 1), 0); },
         [&] {
             EXPECT_EQ(info().st_uid, kOtherUser);
             EXPECT_EQ(info().st_gid, kOtherUser + 1);
             EXPECT_EQ(info().st_mode & 07777, 0600u);
         },
         true},
        {"set-user-ID, set-group-ID and sticky bits", 07755, [] {},
         [&] { EXPECT_EQ(info().st_mode & 07777, 0755u); }, true},
        {"permissions", 0640, [] {}, [&] { EXPECT_EQ(info().st_mode & 07777, 0640u); }, false},
        {"an ACL granting another user read", 0600,
         [&] {
             ASSERT_EQ(run({QStringLiteral("setfacl"), QStringLiteral("-m"),
                            QStringLiteral("u:%1:r").arg(kOtherUser), path()}),
                       0);
         },
         [&] {
             const QByteArray entries = acl();
             EXPECT_TRUE(
                 entries.contains(QByteArray("user:") + QByteArray::number(kOtherUser) + ":r--"))
                 << entries.constData();
             EXPECT_TRUE(entries.contains("group::---")) << entries.constData();
             EXPECT_TRUE(entries.contains("other::---")) << entries.constData();
         },
         false},
        {"a user attribute", 0600,
         [&] {
             ASSERT_EQ(::setxattr(native.constData(), "user.note", "kept", 4, 0), 0)
                 << std::strerror(errno);
         },
         [&] {
             char value[16] = {};
             EXPECT_EQ(::getxattr(native.constData(), "user.note", value, sizeof value), 4);
             EXPECT_STREQ(value, "kept");
             EXPECT_EQ(info().st_mode & 07777, 0600u);
         },
         false},
    };
    for (const Case& c : cases) {
        if (c.needsRoot && !runningAsRoot()) {
            std::cout << "not run without root (no other owners): " << c.name << "\n";
            continue;
        }
        writeFile("[Settings]\nZeroFill=0\n");
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        c.prepare();
        const ino_t inode = info().st_ino;
        EXPECT_TRUE(nonDefaults().save(*profile())) << c.name;
        EXPECT_NE(info().st_ino, inode) << c.name << ": the file was not replaced";
        EXPECT_EQ(loaded(), nonDefaults()) << c.name;
        SCOPED_TRACE(c.name);
        c.check();
        QDir(m_dir).removeRecursively();
    }
}

// Root with a folder chain that another user controls (the configuration folder of a user
// whose HOME it runs with, a link that user planted on the way): it reads the settings but
// writes, makes, locks and chowns nothing there, and says why in one line. Its own links
// on the way are followed.
TEST_F(SettingsStore, RootWritesNothingThroughAFolderChainOfAnotherUser) {
    if (!runningAsRoot())
        GTEST_SKIP() << "only root makes folders and links of another user";
    const QString decoy = m_dir + QStringLiteral("-decoy");
    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const auto symlink = [](const QString& target, const QString& name) {
        ASSERT_EQ(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(name).constData()),
            0);
    };
    struct Case {
        const char* name;
        // Below the test's folder: where the store's folder is, as its organisation.
        const char* organization;
        std::function<void()> prepare;
        // What the refusal names, or null when the save goes through.
        const char* refused;
    };
    const std::vector<Case> cases = {
        {"the store's folder is another user's", "", [&] { chownLink(m_dir, kOtherUser); },
         "belongs to another user"},
        {"a missing folder under another user's", "/new/Org", [&] { chownLink(m_dir, kOtherUser); },
         "belongs to another user"},
        {"another user's link in place of the store's folder", "/store",
         [&] {
             symlink(decoy, m_dir + QStringLiteral("/store"));
             chownLink(m_dir + QStringLiteral("/store"), kOtherUser);
         },
         "/store belongs to another user"},
        {"another user's link as a middle folder", "/middle/Org",
         [&] {
             symlink(decoy, m_dir + QStringLiteral("/middle"));
             chownLink(m_dir + QStringLiteral("/middle"), kOtherUser);
         },
         "/middle belongs to another user"},
        {"root's own link as a middle folder", "/middle/Org",
         [&] { symlink(decoy, m_dir + QStringLiteral("/middle")); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_dir).removeRecursively();
        QDir(decoy).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_dir));
        ASSERT_TRUE(QDir().mkpath(decoy));
        c.prepare();
        const QString organization = m_organization + QString::fromLatin1(c.organization);
        ::testing::internal::CaptureStderr();
        IniFileProfile store(organization, QStringLiteral("Zarnel"));
        const bool saved = nonDefaults().save(store);
        const std::string said = ::testing::internal::GetCapturedStderr();
        const IniFileProfile reread(organization, QStringLiteral("Zarnel"));
        Settings back;
        back.load(reread);
        if (c.refused == nullptr) {
            EXPECT_TRUE(saved);
            EXPECT_EQ(said, "");
            EXPECT_EQ(back, nonDefaults());
            EXPECT_TRUE(QFileInfo::exists(decoy + QStringLiteral("/Org/Zarnel.conf")));
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_NE(said.find(c.refused), std::string::npos) << said;
        EXPECT_NE(said.find("run Zarnel as that user"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(entries(decoy), QStringList{}) << "written into the link's target";
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(decoy).constData(), &info), 0);
        EXPECT_EQ(info.st_uid, 0u) << "the link's target changed owner";
        for (const QString& name : entries(m_dir)) {
            EXPECT_TRUE(name == QStringLiteral("store") || name == QStringLiteral("middle"))
                << "made in the other user's folder: " << name.toStdString();
        }
    }
    QDir(decoy).removeRecursively();

    // Reading stays allowed.
    QDir(m_dir).removeRecursively();
    writeFile("[Settings]\nZeroFill=0\n");
    chownLink(m_dir, kOtherUser);
    Settings zeroFillOff;
    zeroFillOff.zeroFill = false;
    EXPECT_EQ(loaded(), zeroFillOff);
}

// A new file takes its folder's default ACL; a save's new file has the old file's list
// instead, or none when the old one had none.
TEST_F(SettingsStore, SavedFileHasTheOldFilesAccessListNotTheFoldersDefault) {
    const auto run = [](const QString& command) {
        return std::system(QFile::encodeName(command).constData());
    };
    const auto acl = [&] {
        QProcess getfacl;
        getfacl.start(QStringLiteral("getfacl"),
                      {QStringLiteral("--omit-header"), QStringLiteral("--numeric"), path()});
        getfacl.waitForFinished();
        return getfacl.readAllStandardOutput();
    };
    struct Case {
        const char* name;
        const char* fileAcl; // setfacl -m on the file before the save, or null
    };
    for (const Case& c : {Case{"a file without a list", nullptr},
                          Case{"a file with a list of its own", "u:4243:r"}}) {
        SCOPED_TRACE(c.name);
        QDir(m_dir).removeRecursively();
        writeFile("[Settings]\nZeroFill=0\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0600), 0);
        if (c.fileAcl != nullptr) {
            ASSERT_EQ(
                run(QStringLiteral("setfacl -m %1 '%2'").arg(QLatin1String(c.fileAcl), path())), 0);
        }
        const QByteArray before = acl();
        ASSERT_EQ(run(QStringLiteral("setfacl -d -m u:4242:rw '%1'").arg(m_dir)), 0);
        EXPECT_TRUE(nonDefaults().save(*profile()));
        EXPECT_EQ(loaded(), nonDefaults());
        EXPECT_EQ(acl(), before);
        EXPECT_FALSE(acl().contains("user:4242")) << acl().constData();
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.fileAcl ? 0640u : 0600u);
    }
}

// The size limit is one rule: a save that would pass it is refused before anything is
// written, so every file the store wrote reads whole and saves again.
TEST_F(SettingsStore, ASaveThatWouldPassTheSizeLimitIsRefusedBeforeWriting) {
    constexpr qsizetype kLimit = 16 * 1024 * 1024;
    const auto padded = [](const QByteArray& settings, qsizetype size) {
        const QByteArray head = settings + "[Other]\nlong=";
        return head + QByteArray(size - head.size() - 1, 'x') + '\n';
    };
    struct Case {
        const char* name;
        qsizetype size;
        bool saves;
    };
    // The file as the store writes nonDefaults(), so that the save changes one digit.
    ASSERT_TRUE(nonDefaults().save(*profile()));
    QByteArray settings = readFile();
    settings.replace("HexUpperCase=0", "HexUpperCase=1");
    for (const Case& c : {Case{"60 bytes short of the limit, growing past it", kLimit - 60, false},
                          Case{"exactly at the limit, keeping its size", kLimit, true}}) {
        SCOPED_TRACE(c.name);
        writeFile(c.size == kLimit ? padded(settings, c.size)
                                   : padded("[Settings]\nZeroFill=1\n", c.size));
        const QByteArray before = readFile();
        ::testing::internal::CaptureStderr();
        const bool saved = nonDefaults().save(*profile());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved, c.saves);
        if (c.saves) {
            EXPECT_EQ(readFile().size(), kLimit);
            EXPECT_EQ(loaded(), nonDefaults());
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(readFile(), before);
            EXPECT_NE(said.find("too large"), std::string::npos) << said;
        }
    }
}

// A save killed between its temporary file and the rename leaves the temporary beside the
// file it was replacing, which for a link is the link's target in another folder: the next
// save removes it there.
TEST_F(SettingsStore, NextSaveRemovesWhatAKilledSaveLeftBesideALinksTarget) {
    const QString elsewhere = m_dir + QStringLiteral("-elsewhere");
    QDir(elsewhere).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    writeFile("[Settings]\nZeroFill=0\n");
    ASSERT_TRUE(QFile::rename(path(), elsewhere + QStringLiteral("/real.conf")));
    ASSERT_TRUE(QFile::link(elsewhere + QStringLiteral("/real.conf"), path()));
    const auto temporaries = [&] {
        return QDir(elsewhere).entryList({QStringLiteral("real.conf.saving-*")}, QDir::Files);
    };

    for (int round = 0; round < 3; ++round) {
        // The child only saves and ends, without a return into the test framework.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto store = profile();
            SaveFileCalls killed;
            killed.rename = [](int, const char*, int, const char*) -> int { ::_exit(0); };
            store->setSaveFileCalls(killed);
            nonDefaults().save(*store);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save ended early";
    }
    // Each save removes what the one before it left.
    EXPECT_EQ(temporaries().size(), 1);

    EXPECT_TRUE(nonDefaults().save(*profile()));
    EXPECT_EQ(temporaries(), QStringList{});
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(loaded(), nonDefaults());
    QDir(elsewhere).removeRecursively();
}

// Without a home folder there is no store: nothing is read or written, least of all in
// the root directory, which is what a missing home would otherwise stand for.
TEST_F(SettingsStore, WithoutAHomeThereIsNoStore) {
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray home = qgetenv("HOME");
    const auto restore = [&] {
        qputenv("XDG_CONFIG_HOME", configHome);
        qputenv("HOME", home);
    };
    struct Case {
        const char* name;
        const char* configHome; // null: not set
        const char* home;
    };
    const std::vector<Case> cases = {
        {"neither set", nullptr, nullptr},
        {"both empty", "", ""},
        {"home is the root", nullptr, "/"},
        {"a relative configuration folder", "config", nullptr},
        {"the root as configuration folder", "/", nullptr},
    };
    const QStringList rootBefore =
        QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden);
    for (const Case& c : cases) {
        c.configHome ? qputenv("XDG_CONFIG_HOME", c.configHome) : qunsetenv("XDG_CONFIG_HOME");
        c.home ? qputenv("HOME", c.home) : qunsetenv("HOME");
        IniFileProfile store;
        Settings s;
        s.load(store);
        const Settings loadedHere = s;
        s.hexUpperCase = false;
        const bool saved = s.save(store);
        restore();
        EXPECT_EQ(store.fileName(), QString()) << c.name;
        EXPECT_EQ(loadedHere, Settings{}) << c.name;
        EXPECT_FALSE(saved) << c.name;
    }
    EXPECT_EQ(QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden), rootBefore);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("config"))) << "relative to the working folder";

    // A home alone is enough: its .config folder.
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(m_dir));
    const IniFileProfile store;
    restore();
    EXPECT_EQ(store.fileName(), m_dir + QStringLiteral("/.config/Tolvik_Zarnel/Zarnel.conf"));
}

} // namespace
} // namespace zarnel
