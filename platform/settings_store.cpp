#include "platform/settings_store.h"

#include <charconv>
#include <limits>
#include <string>

#ifdef _WIN32
#include <QSettings>
#else
#include "platform/ini_document.h"

#include <chrono>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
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

// The registry, through QSettings: values are 32-bit integers under the section's key.
struct QSettingsProfile::Impl {
    Impl(const QString& organization, const QString& application)
        : settings(QSettings::NativeFormat, QSettings::UserScope, organization, application) {}
    QSettings settings;
};

QSettingsProfile::QSettingsProfile(QString organization, QString application)
    : m_impl(std::make_unique<Impl>(organization, application)) {}

QSettingsProfile::~QSettingsProfile() = default;

std::optional<std::uint32_t> QSettingsProfile::ReadInt(std::string_view section,
                                                       std::string_view name) const {
    const QString key = QString::fromUtf8(section.data(), qsizetype(section.size())) +
                        QLatin1Char('/') + QString::fromUtf8(name.data(), qsizetype(name.size()));
    const QVariant stored = m_impl->settings.value(key);
    if (!stored.isValid())
        return std::nullopt;
    return numberOf(stored.toString().toStdString());
}

bool QSettingsProfile::WriteInt(std::string_view section, std::string_view name,
                                std::uint32_t value) {
    if (!m_impl->settings.isWritable())
        return false;
    const QString key = QString::fromUtf8(section.data(), qsizetype(section.size())) +
                        QLatin1Char('/') + QString::fromUtf8(name.data(), qsizetype(name.size()));
    m_impl->settings.setValue(key, static_cast<int>(value));
    return true;
}

bool QSettingsProfile::Flush() {
    m_impl->settings.sync();
    return m_impl->settings.status() == QSettings::NoError;
}

QString QSettingsProfile::fileName() const {
    return m_impl->settings.fileName();
}

#else

namespace {

// A settings file is a few hundred bytes. Anything far larger is not ours: a file past
// kLargestFile is not read at all, and of a smaller one only kKeptBytes of well-formed
// groups and keys are kept.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;
constexpr std::size_t kKeptBytes = 64 * 1024;
// How long a save waits for another process that holds the lock, at most.
constexpr std::chrono::milliseconds kLockWait{250};

enum class FileState { Missing, Read, Unusable };

// Reads the store's file into `doc`. A missing file is an empty store; a directory in its
// place or a file that cannot be read is unusable (defaults, and never overwritten); an
// oversized one reads as empty.
FileState readStore(const QString& path, IniDocument& doc, QByteArray* raw = nullptr) {
    doc = IniDocument{};
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return FileState::Missing;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return FileState::Unusable;
    if (file.size() > kLargestFile)
        return FileState::Read;
    const QByteArray bytes = file.read(kLargestFile + 1);
    if (bytes.size() > kLargestFile)
        return FileState::Read;
    doc = IniDocument::Parse(std::string_view(bytes.constData(), std::size_t(bytes.size())),
                             kKeptBytes);
    if (raw != nullptr)
        *raw = bytes;
    return FileState::Read;
}

// Takes an exclusive advisory lock on `path` (the store's ".lock" file) for as long as it
// lives. The file follows QLockFile's layout (process id, program name, host name), so a
// program locking it with QLockFile sees a live owner, and its flock() is what a
// QLockFile holder takes too. A lock file that nobody holds any more (its owner died,
// whether or not it got as far as writing its id) is simply taken over: the kernel drops
// flock() locks with their process. Only a live holder makes the save wait, at most
// kLockWait, and then give up.
class SaveLock {
public:
    explicit SaveLock(const QString& path)
        : m_path(QFile::encodeName(path)) {
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        for (;;) {
            const int fd =
                ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
            if (fd < 0)
                return;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                // The holder before us may have removed the file after we opened it: then
                // we hold a lock on a name nobody else sees, and must try again.
                struct stat held {};
                struct stat named {};
                if (::fstat(fd, &held) == 0 && ::stat(m_path.constData(), &named) == 0 &&
                    held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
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

// What an interrupted save leaves behind in the store's folder, removed while the lock is
// held (so no save of ours is in progress): the temporary files of QSaveFile and QSettings
// ("Zarnel.conf.XXXXXX") and QLockFile's ".lock.rmlock", the latter only when nobody holds
// it. Nothing else in the folder is touched.
void removeLeftovers(const QString& path) {
    const QFileInfo store(path);
    const QDir dir = store.dir();
    const QRegularExpression temporary(
        QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(store.fileName())));
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (temporary.match(name).hasMatch()) {
            QFile::remove(dir.filePath(name));
        }
    }
    const QByteArray rmlock = QFile::encodeName(path + QStringLiteral(".lock.rmlock"));
    const int fd = ::open(rmlock.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(rmlock.constData());
        }
        ::close(fd);
    }
}

} // namespace

struct QSettingsProfile::Impl {
    QString path;
    IniDocument doc;
    // Values written since the last successful save, in the order they were written.
    struct Pending {
        std::string section;
        std::string name;
        std::string value;
    };
    std::vector<Pending> pending;
};

QSettingsProfile::QSettingsProfile(QString organization, QString application)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QLatin1Char('/') + organization + QLatin1Char('/') + application +
                   QStringLiteral(".conf");
    readStore(m_impl->path, m_impl->doc);
}

QSettingsProfile::~QSettingsProfile() = default;

std::optional<std::uint32_t> QSettingsProfile::ReadInt(std::string_view section,
                                                       std::string_view name) const {
    for (auto it = m_impl->pending.rbegin(); it != m_impl->pending.rend(); ++it) {
        if (it->section == section && it->name == name)
            return numberOf(it->value);
    }
    const std::string* stored = m_impl->doc.Find(section, name);
    return stored != nullptr ? numberOf(*stored) : std::nullopt;
}

bool QSettingsProfile::WriteInt(std::string_view section, std::string_view name,
                                std::uint32_t value) {
    if (!IniDocument::IsName(section) || !IniDocument::IsName(name))
        return false;
    // Numbers above 0x7FFFFFFF in two's complement, as a 32-bit registry value holds them.
    m_impl->pending.push_back({std::string(section), std::string(name),
                               std::to_string(static_cast<std::int32_t>(value))});
    return true;
}

bool QSettingsProfile::Flush() {
    if (m_impl->pending.empty())
        return true;
    const QFileInfo info(m_impl->path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    const SaveLock lock(m_impl->path + QStringLiteral(".lock"));
    if (!lock.held())
        return false;
    removeLeftovers(m_impl->path);

    // Written over what the file holds now, so that what another process saved in the
    // meantime under other names is kept.
    IniDocument doc;
    QByteArray before;
    const FileState state = readStore(m_impl->path, doc, &before);
    if (state == FileState::Unusable ||
        (state == FileState::Read && !QFileInfo(m_impl->path).isWritable())) {
        return false;
    }
    for (const Impl::Pending& p : m_impl->pending)
        doc.Set(p.section, p.name, p.value);
    const std::string text = doc.Serialize();

    if (state == FileState::Missing || before != QByteArray::fromStdString(text)) {
        // A new file under a temporary name, renamed over the old one once it is complete
        // and on disk: a reader, or a crash, sees the old file or the new, never a part.
        QSaveFile file(m_impl->path);
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
            return false;
        }
    }
    m_impl->doc = std::move(doc);
    m_impl->pending.clear();
    return true;
}

QString QSettingsProfile::fileName() const {
    return m_impl->path;
}

#endif

} // namespace zarnel
