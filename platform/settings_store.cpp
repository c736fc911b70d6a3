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
#include <deque>
#include <optional>
#include <thread>
#include <vector>

#include <cstring>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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
    // Open from the first write of a save to its flush.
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

std::optional<std::uint32_t> IniFileProfile::readInt(std::string_view section,
                                                     std::string_view name) const {
    const QString key = registryKey(section, name);
    const QString text = Impl::current(*m_impl->store(), key);
    m_impl->known[key] = text;
    if (text.isNull())
        return std::nullopt;
    return numberOf(text.toStdString());
}

bool IniFileProfile::writeInt(std::string_view section, std::string_view name,
                              std::uint32_t value) {
    QSettings& store = m_impl->writer();
    if (!store.isWritable())
        return false;
    const QString key = registryKey(section, name);
    store.setValue(key, static_cast<int>(value));
    m_impl->known[key] = Impl::current(store, key);
    return store.status() == QSettings::NoError;
}

bool IniFileProfile::writeUnchangedInt(std::string_view section, std::string_view name,
                                       std::uint32_t value) {
    // A value this window did not change keeps what another window saved since this one
    // last read or wrote it; otherwise it is written as it stands here.
    const QString key = registryKey(section, name);
    const QString now = Impl::current(*m_impl->store(), key);
    const auto known = m_impl->known.find(key);
    if (!now.isNull() && (known == m_impl->known.end() || known->second != now))
        return true;
    return writeInt(section, name, value);
}

bool IniFileProfile::writeChangedBits(std::string_view section, std::string_view name,
                                      std::uint32_t value, std::uint32_t changed) {
    // The other bits as the registry holds them now: another window may have saved them.
    const QString key = registryKey(section, name);
    const QString now = Impl::current(*m_impl->store(), key);
    if (const std::optional<std::uint32_t> stored =
            now.isNull() ? std::nullopt : numberOf(now.toStdString()))
        value = (*stored & ~changed) | (value & changed);
    return writeInt(section, name, value);
}

bool IniFileProfile::flush() {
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
// kLargestFile only the complete lines within that size are read, and it is never written
// over, since a save would cut what lies beyond.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;
// How long a save waits for another process that holds the lock, at most. A save takes
// milliseconds; a holder past this wait is stopped or hung, and the save is given up with
// a line that says so rather than lost unsaid.
constexpr std::chrono::seconds kLockWait{3};
// Symbolic links followed from the store's name to the file, at most (the kernel's limit).
constexpr int kLinkHops = 40;

// One line on standard error for a save refused to keep someone's file safe; the store is
// otherwise silent.
void reportRefusal(const QString& path, const std::string& why) {
    std::fprintf(stderr, "zarnel: settings not saved to %s: %s\n",
                 QFile::encodeName(path).constData(), why.c_str());
}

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

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray(slash == 0 ? "/" : ".");
}

QByteArray baseNameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// An open file descriptor, closed with its owner.
class Fd {
public:
    explicit Fd(int fd = -1)
        : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The store's file as found on disk.
struct StoredFile {
    FileState state = FileState::Missing;
    // The file itself: the store's name, or the end of the symbolic links it leads through.
    QByteArray target;
    // The folder that holds the target, open, and the target's name in it: every later step
    // of a save works in this folder, whatever its path leads to meanwhile.
    Fd folder;
    QByteArray name;
    // The target as read (a regular file), and its whole text unless it is too large.
    struct stat info {};
    bool tooLarge = false;
    IniDocument doc;
    // Why a file that is there may not be written, for the line on standard error; empty
    // for what is refused silently (a device, a FIFO, a file in another encoding).
    std::string refusal;
};

// Follows `path` through symbolic links to what they lead to, without opening anything.
// Missing when nothing has the name; Read when it is, or leads to, a regular file;
// Unusable for anything else, a dangling link included. A link is followed only to what
// the link's own owner owns, as web servers do with "symlinks if owner match": a user's
// link into their own dotfiles works, while a link that a user planted to another user's
// or root's file never makes a save write there.
FileState resolveTarget(const QByteArray& path, QByteArray& target, uid_t& linkOwner,
                        std::string& refusal) {
    target = path;
    std::optional<uid_t> owner;
    for (int hop = 0; hop <= kLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(target.constData(), &info) != 0)
            return hop == 0 && errno == ENOENT ? FileState::Missing : FileState::Unusable;
        if (owner && info.st_uid != *owner) {
            refusal = "it is a symbolic link to a file of another owner";
            return FileState::Unusable;
        }
        if (S_ISREG(info.st_mode)) {
            linkOwner = owner.value_or(info.st_uid);
            return FileState::Read;
        }
        if (!S_ISLNK(info.st_mode))
            return FileState::Unusable;
        owner = info.st_uid;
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

// Reads the file `name` of `folder`. Opened without blocking or following a link and
// checked once open, so that a FIFO or a device put in its place meanwhile is neither
// waited for nor read.
bool readRegular(int folder, const QByteArray& name, QByteArray& bytes, struct stat& info,
                 bool& tooLarge) {
    const Fd fd(::openat(folder, name.constData(),
                         O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    bytes.reserve(qsizetype(std::min<qint64>(info.st_size, kLargestFile) + 1));
    char buffer[64 * 1024];
    while (bytes.size() <= kLargestFile) {
        const ssize_t length = ::read(fd.get(), buffer, sizeof buffer);
        if (length > 0) {
            bytes.append(buffer, qsizetype(length));
        } else if (length == 0) {
            break;
        } else if (errno != EINTR) {
            return false;
        }
    }
    tooLarge = bytes.size() > kLargestFile;
    return true;
}

// text in 16-bit units: with a byte-order mark, or ASCII with a zero byte beside each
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
// regular file, a link to another owner's file, a file that cannot be read and a file in
// 16-bit text are unusable: they read as empty and are never written. Of a file over
// kLargestFile, the complete lines in its first kLargestFile bytes are read.
StoredFile readStore(const QString& path) {
    StoredFile file;
    uid_t linkOwner = 0;
    file.state = resolveTarget(QFile::encodeName(path), file.target, linkOwner, file.refusal);
    if (file.state == FileState::Unusable)
        return file;
    file.folder = Fd(::open(folderOf(file.target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    file.name = baseNameOf(file.target);
    if (file.folder.get() < 0) {
        file.state = file.state == FileState::Missing ? FileState::Missing : FileState::Unusable;
        return file;
    }
    if (file.state == FileState::Missing)
        return file;
    QByteArray bytes;
    if (!readRegular(file.folder.get(), file.name, bytes, file.info, file.tooLarge) ||
        isUtf16(bytes)) {
        file.state = FileState::Unusable;
        return file;
    }
    // The file opened may not be the one the links were checked against.
    if (file.info.st_uid != linkOwner) {
        file.refusal = "it is a symbolic link to a file of another owner";
        file.state = FileState::Unusable;
        return file;
    }
    std::string text = bytes.toStdString();
    if (file.tooLarge)
        text.erase(text.find_last_of("\r\n", std::size_t(kLargestFile - 1)) + 1);
    file.doc = IniDocument(std::move(text));
    return file;
}

// Whose folders and links a save goes through: this process's user's and root's. Anyone
// else could change where a name leads between two steps of the save, or have a process
// of root's write, create or lock files where that user chooses.
bool isTrusted(uid_t owner) {
    return owner == ::geteuid() || owner == 0;
}

std::string ownedByOther(const QByteArray& shown) {
    return shown.toStdString() + " belongs to another user; run Zarnel as that user";
}

// A walk through folders and links: the links followed so far, and why the walk was
// refused (empty when it merely failed, at a missing folder say).
struct Walk {
    int hops = 0;
    std::string refusal;
};

std::deque<QByteArray> componentsOf(const QByteArray& path) {
    std::deque<QByteArray> parts;
    for (const QByteArray& part : path.split('/')) {
        if (!part.isEmpty() && part != ".")
            parts.push_back(part);
    }
    return parts;
}

// Opens the folder `path` (absolute, or relative to the open folder `base`) one name at a
// time, each opened in the folder before it without following a link, so that no step
// goes by a path that could lead elsewhere by the next. A symbolic link is read in the
// folder that holds it and its target walked the same way. Every folder and link on the
// way must be trusted (isTrusted); the first that is not ends the walk with a refusal
// that names it. Missing folders are made when `create` is set. Returns the folder open
// for reading, or nothing.
Fd openFolder(int base, const QByteArray& path, bool create, Walk& walk) {
    constexpr int kStep = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    QByteArray shown = path.startsWith('/') ? QByteArray("/") : QByteArray();
    Fd current(path.startsWith('/') ? ::open("/", kStep) : ::fcntl(base, F_DUPFD_CLOEXEC, 0));
    std::deque<QByteArray> parts = componentsOf(path);
    struct stat info {};
    if (current.get() < 0 || ::fstat(current.get(), &info) != 0)
        return Fd();
    if (!isTrusted(info.st_uid)) {
        walk.refusal = ownedByOther(shown.isEmpty() ? QByteArray(".") : shown);
        return Fd();
    }
    int made = 0;
    while (!parts.empty()) {
        const QByteArray part = parts.front();
        const QByteArray here =
            shown.isEmpty() || shown.endsWith('/') ? shown + part : shown + '/' + part;
        Fd next(::openat(current.get(), part.constData(), kStep));
        if (next.get() < 0 && errno == ENOENT && create && made < 100) {
            ++made;
            if (::mkdirat(current.get(), part.constData(), 0777) != 0 && errno != EEXIST)
                return Fd();
            continue; // opened on the next round, whatever is there by then
        }
        if (next.get() < 0) {
            if ((errno != ELOOP && errno != ENOTDIR) ||
                ::fstatat(current.get(), part.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISLNK(info.st_mode)) {
                return Fd();
            }
            if (!isTrusted(info.st_uid)) {
                walk.refusal = ownedByOther(here);
                return Fd();
            }
            QByteArray link(PATH_MAX, Qt::Uninitialized);
            const ssize_t length = ::readlinkat(current.get(), part.constData(), link.data(),
                                                std::size_t(link.size()));
            if (length <= 0 || length >= link.size() || ++walk.hops > kLinkHops)
                return Fd();
            link.truncate(length);
            parts.pop_front();
            const std::deque<QByteArray> target = componentsOf(link);
            parts.insert(parts.begin(), target.begin(), target.end());
            if (link.startsWith('/')) {
                current = Fd(::open("/", kStep));
                shown = "/";
                if (current.get() < 0)
                    return Fd();
            }
            continue;
        }
        if (::fstat(next.get(), &info) != 0)
            return Fd();
        if (!isTrusted(info.st_uid)) {
            walk.refusal = ownedByOther(here);
            return Fd();
        }
        parts.pop_front();
        current = std::move(next);
        if (part == "..") {
            const qsizetype slash = shown.lastIndexOf('/');
            shown = slash > 0 ? shown.left(slash) : QByteArray(slash == 0 ? "/" : "..");
        } else {
            shown = here;
        }
    }
    return Fd(::openat(current.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Finds the store's file `name` in its open folder for a save, through symbolic links as
// readStore does, but in open folders only (openFolder), and reads it. A link of someone
// who is not trusted is not followed.
StoredFile findForSave(int storeFolder, const QByteArray& storeName, Walk& walk) {
    StoredFile file;
    file.folder = Fd(::fcntl(storeFolder, F_DUPFD_CLOEXEC, 0));
    file.name = storeName;
    const auto unusable = [&file](std::string why = {}) {
        file.refusal = std::move(why);
        file.state = FileState::Unusable;
        return std::move(file);
    };
    std::optional<uid_t> linkOwner;
    for (int hop = 0;; ++hop) {
        if (file.folder.get() < 0 || hop > kLinkHops)
            return unusable();
        struct stat info {};
        if (::fstatat(file.folder.get(), file.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (hop == 0 && errno == ENOENT) {
                file.state = FileState::Missing;
                return file;
            }
            return unusable();
        }
        if (linkOwner && info.st_uid != *linkOwner)
            return unusable("it is a symbolic link to a file of another owner");
        if (S_ISREG(info.st_mode))
            break;
        if (!S_ISLNK(info.st_mode))
            return unusable();
        if (!isTrusted(info.st_uid))
            return unusable("it is a symbolic link of another user; run Zarnel as that user");
        linkOwner = info.st_uid;
        QByteArray link(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlinkat(file.folder.get(), file.name.constData(), link.data(),
                                            std::size_t(link.size()));
        if (length <= 0 || length >= link.size())
            return unusable();
        link.truncate(length);
        const qsizetype slash = link.lastIndexOf('/');
        if (slash >= 0) {
            file.folder = openFolder(file.folder.get(),
                                     slash == 0 ? QByteArray("/") : link.left(slash), false, walk);
            if (!walk.refusal.empty())
                return unusable(walk.refusal);
        }
        file.name = link.mid(slash + 1);
    }
    QByteArray bytes;
    if (!readRegular(file.folder.get(), file.name, bytes, file.info, file.tooLarge) ||
        isUtf16(bytes)) {
        return unusable();
    }
    // The file opened may not be the one the links were checked against.
    if (linkOwner && file.info.st_uid != *linkOwner)
        return unusable("it is a symbolic link to a file of another owner");
    std::string text = bytes.toStdString();
    if (file.tooLarge)
        text.erase(text.find_last_of("\r\n", std::size_t(kLargestFile - 1)) + 1);
    file.doc = IniDocument(std::move(text));
    file.state = FileState::Read;
    return file;
}

// Takes an exclusive advisory lock on the file `name` of `folder` (the store's ".lock"
// file) for as long as it lives. The file follows QLockFile's layout (process id, program
// name, host name), so a program locking it with QLockFile sees a live owner, and its
// flock() is what a QLockFile holder takes too. A lock file that nobody holds any more
// (its owner died, whether or not it got as far as writing its id) is removed and made
// anew, whoever made it: the kernel drops flock() locks with their process, and the
// folder is this user's. Only a live holder makes the save wait, at most kLockWait, and
// then give up with a refusal that says so. A lock is written only when this process made
// it; one found under the name is used only when it is a regular file with no other
// name: anything else (a hard link to another file, a device, a FIFO) makes the save give
// up, untouched.
class SaveLock {
public:
    SaveLock(int folder, QByteArray name)
        : m_folder(folder)
        , m_name(std::move(name)) {
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        const char* const lockName = m_name.constData();
        for (int attempt = 0; attempt < 1000; ++attempt) {
            bool made = true;
            Fd fd(::openat(folder, lockName, O_RDWR | kFlags | O_CREAT | O_EXCL, 0644));
            if (fd.get() < 0 && errno == EEXIST) {
                made = false;
                fd = Fd(::openat(folder, lockName, O_RDWR | kFlags));
                // Another user's lock: reading it is enough to see whether anyone holds it.
                if (fd.get() < 0 && errno == EACCES)
                    fd = Fd(::openat(folder, lockName, O_RDONLY | kFlags));
                if (fd.get() < 0 && errno == ENOENT)
                    continue; // its holder removed it meanwhile
            }
            if (fd.get() < 0) {
                if (errno == ELOOP)
                    m_refusal = "the lock file is not a plain file of this user";
                else if (errno == EACCES)
                    m_refusal = "its lock file belongs to another user and cannot be read";
                return;
            }
            struct stat held {};
            if (::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) || held.st_nlink != 1) {
                m_refusal = "the lock file is not a plain file of this user";
                return;
            }
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
                // The holder before us may have removed the file after we opened it: then
                // we hold a lock on a name nobody else sees, and must try again.
                struct stat named {};
                if (::fstatat(folder, lockName, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
                    held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
                    continue;
                }
                if (!made) {
                    // Left by a process that died: removed while held, then made anew.
                    ::unlinkat(folder, lockName, 0);
                    continue;
                }
                m_fd = fd.release();
                writeOwner();
                return;
            }
            if (errno != EWOULDBLOCK)
                return;
            if (std::chrono::steady_clock::now() >= deadline) {
                m_refusal = "another process has held its lock for " +
                            std::to_string(kLockWait.count()) + " seconds";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~SaveLock() {
        if (m_fd >= 0) {
            // Removed while still held, so no one can take over a name about to vanish.
            ::unlinkat(m_folder, m_name.constData(), 0);
            ::close(m_fd);
        }
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool held() const { return m_fd >= 0; }
    // Why the lock was not taken, when that is worth a line rather than a mere failure.
    const std::string& refusal() const { return m_refusal; }

private:
    void writeOwner() const {
        const QByteArray program =
            QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget())
                .split('/')
                .last();
        const QByteArray owner = QByteArray::number(qint64(::getpid())) + '\n' + program + '\n' +
                                 QSysInfo::machineHostName().toUtf8() + '\n';
        [[maybe_unused]] const auto written =
            ::pwrite(m_fd, owner.constData(), std::size_t(owner.size()), 0);
    }

    int m_folder;
    QByteArray m_name;
    int m_fd = -1;
    std::string m_refusal;
};

// The temporary file of a save is "Zarnel.conf.saving-" and six letters or digits: a
// form no user names a copy with. (The plain "Zarnel.conf.XXXXXX" of QSaveFile would also
// match a user's "Zarnel.conf.backup".)
constexpr char kTemporaryInfix[] = ".saving-";

bool isTemporaryOf(const QByteArray& name, const QByteArray& file) {
    const QByteArray prefix = file + kTemporaryInfix;
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    return std::all_of(name.begin() + prefix.size(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Removes the temporary files of an interrupted save of `file` from `folder`, while the
// lock is held (so no save of ours is in progress). Nothing else in the folder is touched.
void removeTemporaries(int folder, const QByteArray& file) {
    const int fd = ::dup(folder);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return;
    }
    std::vector<QByteArray> found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (isTemporaryOf(name, file))
            found.push_back(name);
    }
    ::closedir(dir);
    for (const QByteArray& name : found) {
        struct stat info {};
        if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            ::unlinkat(folder, name.constData(), 0);
        }
    }
}

// What an interrupted save leaves behind: the temporary files beside the store's file
// (`name` in `storeFolder`) and beside the file its links lead to, and QLockFile's
// ".lock.rmlock", the latter only when nobody holds it.
void removeLeftovers(int storeFolder, const QByteArray& name, const StoredFile& file) {
    removeTemporaries(file.folder.get(), file.name);
    struct stat here {};
    struct stat there {};
    if (::fstat(storeFolder, &here) == 0 && ::fstat(file.folder.get(), &there) == 0 &&
        (here.st_dev != there.st_dev || here.st_ino != there.st_ino || name != file.name)) {
        removeTemporaries(storeFolder, name);
    }
    const QByteArray rmlock = name + ".lock.rmlock";
    const Fd fd(::openat(storeFolder, rmlock.constData(),
                         O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.get() >= 0) {
        struct stat info {};
        if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(storeFolder, rmlock.constData(), 0);
        }
    }
}

// Six letters or digits, as isTemporaryOf expects.
QByteArray temporarySuffix() {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, Qt::Uninitialized);
    for (char& c : suffix)
        c = kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
    return suffix;
}

// Copies the extended attributes of `from` to `to`: the POSIX access ACL among them
// (system.posix_acl_access), and the user's own (user.*). False when one that `from` has
// could not be copied; a file system without attributes has none to copy.
bool copyAttributes(int from, int to) {
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    std::vector<char> names(std::size_t(size) + 1);
    size = ::flistxattr(from, names.data(), names.size());
    if (size < 0)
        return false;
    for (const char* name = names.data(); name < names.data() + size;
         name += std::strlen(name) + 1) {
        ssize_t length = ::fgetxattr(from, name, nullptr, 0);
        if (length < 0)
            return false;
        std::vector<char> value(std::size_t(length) + 1);
        length = ::fgetxattr(from, name, value.data(), value.size());
        if (length < 0 || ::fsetxattr(to, name, value.data(), std::size_t(length), 0) != 0)
            return false;
    }
    return true;
}

// Gives the new file `fd` what the old one (`old`, with `info`) had: its owner and group
// where this process may set them, its permissions without the set-user-ID, set-group-ID
// and sticky bits, and its extended attributes with its ACL. A group that could not be
// kept gets no access. False (with `refusal` set) when that leaves the file with less
// than the old one, so the save keeps the old file instead.
bool keepAttributes(int fd, int folder, const QByteArray& name, const struct stat& info,
                    std::string& refusal) {
    if (::fchown(fd, info.st_uid, info.st_gid) != 0 && info.st_uid == ::geteuid()) [[maybe_unused]]
        const int groupOnly = ::fchown(fd, uid_t(-1), info.st_gid);
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return false;
    const Fd old(::openat(folder, name.constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (old.get() < 0 || ::fstat(old.get(), &opened) != 0 || opened.st_dev != info.st_dev ||
        opened.st_ino != info.st_ino) {
        return false;
    }
    const bool hasAcl = ::fgetxattr(old.get(), "system.posix_acl_access", nullptr, 0) > 0;
    // A new file takes the folder's default ACL as its own: the old file's list (or none)
    // is what it must have instead.
    if (!hasAcl && ::fremovexattr(fd, "system.posix_acl_access") != 0 && errno != ENODATA &&
        errno != ENOTSUP) {
        return false;
    }
    mode_t mode = info.st_mode & 0777;
    if (now.st_gid != info.st_gid)
        mode &= ~mode_t(0070);
    if (::fchmod(fd, mode) != 0)
        return false;
    if (now.st_gid != info.st_gid && hasAcl) {
        refusal = "its group and access list cannot be kept";
        return false;
    }
    if (!copyAttributes(old.get(), fd)) {
        refusal = "its access list or extended attributes cannot be kept";
        return false;
    }
    return true;
}

// Puts `text` in place of the file (a regular file, or nothing): writes it to a new file
// in the same folder and renames that over it only once every write, the fsync and the
// close have succeeded, so that a crash or a full disk leaves the old file or the new,
// never a part. On a failure the new file is removed and the old one is as it was. The
// new file keeps the old one's owner, group, permissions, ACL and extended attributes,
// or gets those of a new file when there was none.
bool replaceFile(const StoredFile& file, std::string_view text, const SaveFileCalls& calls,
                 std::string& refusal) {
    const int folder = file.folder.get();
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = file.name + kTemporaryInfix + temporarySuffix();
        fd = ::openat(folder, temporary.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool ok =
        file.state != FileState::Read || keepAttributes(fd, folder, file.name, file.info, refusal);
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
        // What lies under the name now must still be the file that was read, or nothing
        // when there was none.
        struct stat now {};
        if (::fstatat(folder, file.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
            ok = file.state == FileState::Read && S_ISREG(now.st_mode) &&
                 now.st_dev == file.info.st_dev && now.st_ino == file.info.st_ino &&
                 now.st_uid == file.info.st_uid;
        } else {
            ok = errno == ENOENT && file.state == FileState::Missing;
        }
    }
    ok = ok && calls.rename(folder, temporary.constData(), folder, file.name.constData()) == 0;
    if (!ok) {
        ::unlinkat(folder, temporary.constData(), 0);
        return false;
    }
    // The rename itself reaches the disk with the folder. The new file is in place either
    // way, so a failure here changes nothing that could be reported.
    ::fsync(folder);
    return true;
}

// A symbolic link in place of the store's folder is followed only to a folder of the
// link's own owner, as for the file.
bool folderLinkAllowed(const QString& folder) {
    const QByteArray native = QFile::encodeName(folder);
    struct stat link {};
    struct stat target {};
    if (::lstat(native.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return true;
    return ::stat(native.constData(), &target) == 0 && target.st_uid == link.st_uid;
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
        // For a value changed in some bits only: those bits. The others are taken from
        // the file as it is at the save.
        std::optional<std::uint32_t> changedBits;
    };
    std::vector<Pending> pending;
    SaveFileCalls calls;

    // `changedBits` only for a change of some bits: nothing for a whole change or none.
    bool queue(std::string_view section, std::string_view name, std::uint32_t number, bool isChange,
               std::optional<std::uint32_t> changedBits = std::nullopt) {
        if (!IniDocument::isName(section) || !IniDocument::isName(name))
            return false;
        std::string value = textOf(number);
        for (Pending& p : pending) {
            if (p.section == section && p.name == name) {
                p.value = std::move(value);
                // A change that was not saved yet stays a change, of the bits it had.
                if (isChange) {
                    if (!p.changed)
                        p.changedBits = changedBits;
                    else if (p.changedBits && changedBits)
                        *p.changedBits |= *changedBits;
                    else
                        p.changedBits.reset();
                    p.changed = true;
                }
                return true;
            }
        }
        pending.push_back(
            {std::string(section), std::string(name), std::move(value), isChange, changedBits});
        return true;
    }

    // Numbers above 0x7FFFFFFF in two's complement, as a 32-bit registry value holds them.
    static std::string textOf(std::uint32_t number) {
        return std::to_string(static_cast<std::int32_t>(number));
    }
};

IniFileProfile::IniFileProfile(QString organization, QString application)
    : m_impl(std::make_unique<Impl>()) {
    const QString folder = configurationFolder();
    if (folder.isEmpty())
        return;
    m_impl->path = folder + QLatin1Char('/') + organization + QLatin1Char('/') + application +
                   QStringLiteral(".conf");
    if (folderLinkAllowed(QFileInfo(m_impl->path).absolutePath()))
        m_impl->doc = readStore(m_impl->path).doc;
}

IniFileProfile::~IniFileProfile() = default;

std::optional<std::uint32_t> IniFileProfile::readInt(std::string_view section,
                                                     std::string_view name) const {
    for (const Impl::Pending& p : m_impl->pending) {
        if (p.section == section && p.name == name)
            return numberOf(p.value);
    }
    const std::optional<std::string> stored = m_impl->doc.find(section, name);
    return stored ? numberOf(*stored) : std::nullopt;
}

bool IniFileProfile::writeInt(std::string_view section, std::string_view name,
                              std::uint32_t value) {
    return m_impl->queue(section, name, value, true);
}

bool IniFileProfile::writeUnchangedInt(std::string_view section, std::string_view name,
                                       std::uint32_t value) {
    return m_impl->queue(section, name, value, false);
}

bool IniFileProfile::writeChangedBits(std::string_view section, std::string_view name,
                                      std::uint32_t value, std::uint32_t changed) {
    return m_impl->queue(section, name, value, true, changed);
}

bool IniFileProfile::flush() {
    if (m_impl->pending.empty())
        return true;
    if (m_impl->path.isEmpty())
        return false;
    // Every step from here works in folders opened one name at a time (openFolder), never
    // by a path that another user could point elsewhere between two steps.
    const QByteArray native = QFile::encodeName(m_impl->path);
    const QByteArray name = baseNameOf(native);
    Walk walk;
    const Fd storeFolder = openFolder(-1, folderOf(native), true, walk);
    if (storeFolder.get() < 0) {
        if (!walk.refusal.empty())
            reportRefusal(m_impl->path, walk.refusal);
        return false;
    }
    const SaveLock lock(storeFolder.get(), name + ".lock");
    if (!lock.held()) {
        if (!lock.refusal().empty())
            reportRefusal(m_impl->path, lock.refusal());
        return false;
    }

    // Written over what the file holds now, so that what another process saved in the
    // meantime is kept: its other groups and names, and the values it changed that this
    // process did not.
    StoredFile file = findForSave(storeFolder.get(), name, walk);
    if (file.folder.get() >= 0)
        removeLeftovers(storeFolder.get(), name, file);
    std::string refusal = file.refusal;
    if (file.state == FileState::Read && file.tooLarge)
        refusal = "it is too large to be a settings file";
    if (file.state == FileState::Unusable || !refusal.empty() || file.folder.get() < 0 ||
        (file.state == FileState::Read &&
         ::faccessat(file.folder.get(), file.name.constData(), W_OK, 0) != 0)) {
        if (!refusal.empty())
            reportRefusal(m_impl->path, refusal);
        return false;
    }
    const std::string before = file.doc.text();
    std::vector<std::pair<const Impl::Pending*, std::string>> written;
    for (const Impl::Pending& p : m_impl->pending) {
        const std::optional<std::string> now = file.doc.find(p.section, p.name);
        if (!p.changed) {
            const std::optional<std::string> known = m_impl->doc.find(p.section, p.name);
            if (now && (!known || *now != *known))
                continue;
        }
        std::string value = p.value;
        const std::optional<std::uint32_t> stored = now ? numberOf(*now) : std::nullopt;
        if (p.changedBits && stored) {
            const std::uint32_t mine = *numberOf(p.value);
            value = Impl::textOf((*stored & ~*p.changedBits) | (mine & *p.changedBits));
        }
        file.doc.set(p.section, p.name, value);
        written.emplace_back(&p, std::move(value));
    }
    const std::string text = file.doc.text();
    // A file the store writes is one it can read whole and save again.
    if (qint64(text.size()) > kLargestFile) {
        reportRefusal(m_impl->path, "it would grow too large to be a settings file");
        return false;
    }
    if (file.state == FileState::Missing || text != before) {
        if (!replaceFile(file, text, m_impl->calls, refusal)) {
            if (!refusal.empty())
                reportRefusal(m_impl->path, refusal);
            return false;
        }
    }
    for (const auto& [p, value] : written)
        m_impl->doc.set(p->section, p->name, value);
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
