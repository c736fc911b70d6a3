#include "platform/settings_store.h"

#include <charconv>
#include <limits>
#include <string>

#ifdef _WIN32
#include <map>
#include <utility>

#include <QSettings>
#else
#include "platform/ini_document.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zarnel {

namespace {

// A stored number as the settings take it: decimal with an optional sign, within
// -2147483648..4294967295 (negative numbers in two's complement).
std::optional<std::uint32_t> numberOf(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    constexpr long long kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr long long kHighest = std::numeric_limits<std::uint32_t>::max();
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        number < kLowest || number > kHighest) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(number);
}

} // namespace

#ifdef _WIN32

// The registry, through QSettings: values are REG_DWORDs (QSettings files an int as one)
// under the section's key, read and written one by one, directly.
struct IniFileProfile::Impl {
    Impl(QString organization, QString application)
        : organization(std::move(organization))
        , application(std::move(application)) {}

    // The key, opened anew for each read and for each save: QSettings keeps its registry
    // keys open, and a key that another program deletes (to reset the settings, say) while
    // it is open would take every later write through it along, unseen.
    std::unique_ptr<QSettings> store() const {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           organization, application);
    }
    QSettings& writer() {
        if (!saving)
            saving = store();
        return *saving;
    }
    // The value as the registry holds it, as text; null when there is none.
    static QString current(const QSettings& store, const QString& key) {
        const QVariant stored = store.value(key);
        return stored.isValid() ? stored.toString() : QString();
    }

    QString organization;
    QString application;
    // Open from the first write of a save to its Flush.
    std::unique_ptr<QSettings> saving;
    // What this process last read or wrote for each value, as the registry showed it.
    std::map<QString, QString> known;
};

namespace {

QString registryKey(std::string_view section, std::string_view name) {
    return QString::fromUtf8(section.data(), qsizetype(section.size())) + QLatin1Char('/') +
           QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

IniFileProfile::IniFileProfile(QString organization, QString application)
    : m_impl(std::make_unique<Impl>(std::move(organization), std::move(application))) {}

IniFileProfile::~IniFileProfile() = default;

std::optional<std::uint32_t> IniFileProfile::ReadInt(std::string_view section,
                                                     std::string_view name) const {
    const QString key = registryKey(section, name);
    const QString text = Impl::current(*m_impl->store(), key);
    m_impl->known[key] = text;
    if (text.isNull())
        return std::nullopt;
    return numberOf(text.toStdString());
}

bool IniFileProfile::WriteInt(std::string_view section, std::string_view name,
                              std::uint32_t value) {
    QSettings& store = m_impl->writer();
    if (!store.isWritable())
        return false;
    const QString key = registryKey(section, name);
    store.setValue(key, static_cast<int>(value));
    m_impl->known[key] = Impl::current(store, key);
    return store.status() == QSettings::NoError;
}

bool IniFileProfile::WriteUnchangedInt(std::string_view section, std::string_view name,
                                       std::uint32_t value) {
    // A value this window did not change keeps what another window saved since this one
    // last read or wrote it; otherwise it is written as it stands here.
    const QString key = registryKey(section, name);
    const QString now = Impl::current(*m_impl->store(), key);
    const auto known = m_impl->known.find(key);
    if (!now.isNull() && (known == m_impl->known.end() || known->second != now))
        return true;
    return WriteInt(section, name, value);
}

bool IniFileProfile::Flush() {
    if (!m_impl->saving)
        return true;
    m_impl->saving->sync();
    const bool written = m_impl->saving->status() == QSettings::NoError;
    m_impl->saving.reset();
    return written;
}

QString IniFileProfile::fileName() const {
    return m_impl->store()->fileName();
}

#else

namespace {

// A settings file is a few hundred bytes. Anything far larger is not ours: of a file past
// kLargestFile only the complete lines within that size are read, and of what is read
// only kKeptBytes of well-formed groups and keys are kept.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;
constexpr std::size_t kKeptBytes = 64 * 1024;
// How long a save waits for another process that holds the lock, at most.
constexpr std::chrono::milliseconds kLockWait{250};
// Symbolic links followed from the store's name to the file, at most (the kernel's limit).
constexpr int kLinkHops = 40;

// The folder that holds the organisation's folder: $XDG_CONFIG_HOME when it is an absolute
// path (the base directory rules ignore a relative one), otherwise .config in the home
// folder. Without either there is no store: the root directory never stands in for a home.
QString configurationFolder() {
    if (QStandardPaths::isTestModeEnabled())
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const auto usable = [](const QString& folder) {
        return QDir::isAbsolutePath(folder) && QDir::cleanPath(folder) != QStringLiteral("/");
    };
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (usable(configHome))
        return QDir::cleanPath(configHome);
    const QString home = qEnvironmentVariable("HOME");
    if (usable(home))
        return QDir::cleanPath(home) + QStringLiteral("/.config");
    return {};
}

enum class FileState { Missing, Read, Unusable };

// The store's file as found on disk.
struct StoredFile {
    FileState state = FileState::Missing;
    // The file itself: the store's name, or the end of the symbolic links it leads through.
    QByteArray target;
    QByteArray bytes;
    mode_t mode = 0;
    IniDocument doc;
};

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray(slash == 0 ? "/" : ".");
}

// Follows `path` through symbolic links to what they lead to, without opening anything.
// Missing when nothing has the name; Read when it is, or leads to, a regular file;
// Unusable for anything else, a dangling link included.
FileState resolveTarget(const QByteArray& path, QByteArray& target) {
    target = path;
    for (int hop = 0; hop <= kLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(target.constData(), &info) != 0)
            return hop == 0 && errno == ENOENT ? FileState::Missing : FileState::Unusable;
        if (S_ISREG(info.st_mode))
            return FileState::Read;
        if (!S_ISLNK(info.st_mode))
            return FileState::Unusable;
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t length =
            ::readlink(target.constData(), link.data(), std::size_t(link.size()));
        if (length <= 0 || length >= link.size())
            return FileState::Unusable;
        link.truncate(length);
        target = link.startsWith('/') ? link : folderOf(target) + '/' + link;
    }
    return FileState::Unusable;
}

// Reads the regular file `target`. Opened without blocking and checked again once open, so
// that a FIFO or a device put in its place meanwhile is neither waited for nor read.
bool readRegular(const QByteArray& target, QByteArray& bytes, mode_t& mode) {
    const int fd =
        ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        mode = info.st_mode & 07777;
        bytes.reserve(qsizetype(std::min<qint64>(info.st_size, kLargestFile) + 1));
        char buffer[64 * 1024];
        while (bytes.size() <= kLargestFile) {
            const ssize_t length = ::read(fd, buffer, sizeof buffer);
            if (length > 0) {
                bytes.append(buffer, qsizetype(length));
            } else if (length == 0) {
                break;
            } else if (errno != EINTR) {
                ok = false;
                break;
            }
        }
    }
    ::close(fd);
    return ok;
}

// Text in 16-bit units: with a byte-order mark, or ASCII with a zero byte beside each
// character. Not this format's text, so not ours to read or to write over.
bool isUtf16(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    if (bytes.size() < 4)
        return false;
    const auto text = [](char c) { return (c >= 0x20 && c < 0x7F) || c == '\n' || c == '\r'; };
    return (text(bytes[0]) && bytes[1] == 0 && text(bytes[2]) && bytes[3] == 0) ||
           (bytes[0] == 0 && text(bytes[1]) && bytes[2] == 0 && text(bytes[3]));
}

// Reads the store's file. A missing file is an empty store. Anything that is not a
// regular file, a file that cannot be read and a file in 16-bit text are unusable: they
// read as empty and are never written. Of a file over kLargestFile, the complete lines in
// its first kLargestFile bytes are read.
StoredFile readStore(const QString& path) {
    StoredFile file;
    file.state = resolveTarget(QFile::encodeName(path), file.target);
    if (file.state != FileState::Read)
        return file;
    if (!readRegular(file.target, file.bytes, file.mode) || isUtf16(file.bytes)) {
        file.state = FileState::Unusable;
        return file;
    }
    std::string_view text(file.bytes.constData(), std::size_t(file.bytes.size()));
    if (file.bytes.size() > kLargestFile) {
        text = text.substr(0, std::size_t(kLargestFile));
        text = text.substr(0, text.rfind('\n') + 1);
    }
    file.doc = IniDocument::Parse(text, kKeptBytes);
    return file;
}

// Takes an exclusive advisory lock on `path` (the store's ".lock" file) for as long as it
// lives. The file follows QLockFile's layout (process id, program name, host name), so a
// program locking it with QLockFile sees a live owner, and its flock() is what a
// QLockFile holder takes too. A lock file that nobody holds any more (its owner died,
// whether or not it got as far as writing its id) is simply taken over: the kernel drops
// flock() locks with their process. Only a live holder makes the save wait, at most
// kLockWait, and then give up. Something other than a regular file under the lock's name
// is never written: the save gives up.
class SaveLock {
public:
    explicit SaveLock(const QString& path)
        : m_path(QFile::encodeName(path)) {
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        for (;;) {
            const int fd =
                ::open(m_path.constData(),
                       O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
            if (fd < 0)
                return;
            struct stat held {};
            if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
                ::close(fd);
                return;
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                // The holder before us may have removed the file after we opened it: then
                // we hold a lock on a name nobody else sees, and must try again.
                struct stat named {};
                if (::stat(m_path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
                    held.st_ino == named.st_ino) {
                    m_fd = fd;
                    writeOwner();
                    return;
                }
                ::close(fd);
                continue;
            }
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~SaveLock() {
        if (m_fd >= 0) {
            // Removed while still held, so no one can take over a name about to vanish.
            ::unlink(m_path.constData());
            ::close(m_fd);
        }
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    void writeOwner() const {
        const QByteArray program =
            QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget())
                .split('/')
                .last();
        const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n' + program + '\n' +
                                 QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(m_fd, 0) == 0) {
            [[maybe_unused]] const auto written =
                ::pwrite(m_fd, owner.constData(), std::size_t(owner.size()), 0);
        }
    }

    QByteArray m_path;
    int m_fd = -1;
};

// The temporary file of a save is "Zarnel.conf.saving-" and six letters or digits: a
// form no user names a copy with. (The plain "Zarnel.conf.XXXXXX" of QSaveFile would also
// match a user's "Zarnel.conf.backup".)
constexpr char kTemporaryInfix[] = ".saving-";

// What an interrupted save leaves behind in the store's folder, removed while the lock is
// held (so no save of ours is in progress): the temporary files of a save and QLockFile's
// ".lock.rmlock", the latter only when nobody holds it. Nothing else in the folder is
// touched.
void removeLeftovers(const QString& path) {
    const QFileInfo store(path);
    const QDir dir = store.dir();
    const QRegularExpression temporary(
        QStringLiteral("^%1%2[A-Za-z0-9]{6}$")
            .arg(QRegularExpression::escape(store.fileName()),
                 QRegularExpression::escape(QLatin1String(kTemporaryInfix))));
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (temporary.match(name).hasMatch()) {
            QFile::remove(dir.filePath(name));
        }
    }
    const QByteArray rmlock = QFile::encodeName(path + QStringLiteral(".lock.rmlock"));
    const int fd = ::open(rmlock.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(rmlock.constData());
        }
        ::close(fd);
    }
}

// Six letters or digits, as in the names of removeLeftovers.
QByteArray temporarySuffix() {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, Qt::Uninitialized);
    for (char& c : suffix)
        c = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
    return suffix;
}

// Puts `text` in place of `target` (a regular file, or nothing): writes it to a new file
// beside it and renames that over it only once every write, the fsync and the close have
// succeeded, so that a crash or a full disk leaves the old file or the new, never a part.
// On a failure the new file is removed and `target` is as it was. The new file takes the
// permissions of the old one (`mode`), or those of a new file when `mode` is negative.
bool replaceFile(const QByteArray& target, std::string_view text, int mode,
                 const SaveFileCalls& calls) {
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target + kTemporaryInfix + temporarySuffix();
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    if (mode >= 0) {
        // The permissions are the user's; failing to copy them is no reason to fail the save.
        [[maybe_unused]] const int copied = ::fchmod(fd, mode_t(mode));
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t written = calls.write(fd, text.data() + done, text.size() - done);
        if (written > 0)
            done += std::size_t(written);
        else if (written < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    ok = ok && calls.fsync(fd) == 0;
    // A file system may report a failed write only when the file is closed.
    ok = calls.close(fd) == 0 && ok;
    if (ok) {
        // What lies under the name now must still be a regular file, or nothing.
        struct stat info {};
        ok = ::lstat(target.constData(), &info) == 0 ? S_ISREG(info.st_mode) : errno == ENOENT;
    }
    ok = ok && calls.rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    // The rename itself reaches the disk with the folder. The new file is in place either
    // way, so a failure here changes nothing that could be reported.
    const int folder = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace

struct IniFileProfile::Impl {
    // Empty when there is no store.
    QString path;
    // The file as this process knows it: as read when the store was made, then with the
    // values each save wrote. A value in the file that differs from this one was saved by
    // another process.
    IniDocument doc;
    // Values given since the last successful save, one per name, in the order given.
    struct Pending {
        std::string section;
        std::string name;
        std::string value;
        bool changed;
    };
    std::vector<Pending> pending;
    SaveFileCalls calls;

    bool queue(std::string_view section, std::string_view name, std::uint32_t number,
               bool isChange) {
        if (!IniDocument::IsName(section) || !IniDocument::IsName(name))
            return false;
        // Numbers above 0x7FFFFFFF in two's complement, as a 32-bit registry value holds them.
        std::string value = std::to_string(static_cast<std::int32_t>(number));
        for (Pending& p : pending) {
            if (p.section == section && p.name == name) {
                p.value = std::move(value);
                // A change that was not saved yet stays a change.
                p.changed = p.changed || isChange;
                return true;
            }
        }
        pending.push_back({std::string(section), std::string(name), std::move(value), isChange});
        return true;
    }
};

IniFileProfile::IniFileProfile(QString organization, QString application)
    : m_impl(std::make_unique<Impl>()) {
    const QString folder = configurationFolder();
    if (folder.isEmpty())
        return;
    m_impl->path = folder + QLatin1Char('/') + organization + QLatin1Char('/') + application +
                   QStringLiteral(".conf");
    m_impl->doc = readStore(m_impl->path).doc;
}

IniFileProfile::~IniFileProfile() = default;

std::optional<std::uint32_t> IniFileProfile::ReadInt(std::string_view section,
                                                     std::string_view name) const {
    for (const Impl::Pending& p : m_impl->pending) {
        if (p.section == section && p.name == name)
            return numberOf(p.value);
    }
    const std::string* stored = m_impl->doc.Find(section, name);
    return stored != nullptr ? numberOf(*stored) : std::nullopt;
}

bool IniFileProfile::WriteInt(std::string_view section, std::string_view name,
                              std::uint32_t value) {
    return m_impl->queue(section, name, value, true);
}

bool IniFileProfile::WriteUnchangedInt(std::string_view section, std::string_view name,
                                       std::uint32_t value) {
    return m_impl->queue(section, name, value, false);
}

bool IniFileProfile::Flush() {
    if (m_impl->pending.empty())
        return true;
    if (m_impl->path.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(m_impl->path).absolutePath()))
        return false;
    const SaveLock lock(m_impl->path + QStringLiteral(".lock"));
    if (!lock.held())
        return false;
    removeLeftovers(m_impl->path);

    // Written over what the file holds now, so that what another process saved in the
    // meantime is kept: its other groups and names, and the values it changed that this
    // process did not.
    StoredFile file = readStore(m_impl->path);
    if (file.state == FileState::Unusable ||
        (file.state == FileState::Read && ::access(file.target.constData(), W_OK) != 0)) {
        return false;
    }
    std::vector<const Impl::Pending*> written;
    for (const Impl::Pending& p : m_impl->pending) {
        if (!p.changed) {
            const std::string* now = file.doc.Find(p.section, p.name);
            const std::string* known = m_impl->doc.Find(p.section, p.name);
            if (now != nullptr && (known == nullptr || *now != *known))
                continue;
        }
        file.doc.Set(p.section, p.name, p.value);
        written.push_back(&p);
    }
    const std::string text = file.doc.Serialize();

    if (file.state == FileState::Missing || file.bytes != QByteArray::fromStdString(text)) {
        const int mode = file.state == FileState::Read ? int(file.mode) : -1;
        if (!replaceFile(file.target, text, mode, m_impl->calls))
            return false;
    }
    for (const Impl::Pending* p : written)
        m_impl->doc.Set(p->section, p->name, p->value);
    m_impl->pending.clear();
    return true;
}

QString IniFileProfile::fileName() const {
    return m_impl->path;
}

void IniFileProfile::setSaveFileCalls(SaveFileCalls calls) {
    m_impl->calls = std::move(calls);
}

#endif

} // namespace zarnel
