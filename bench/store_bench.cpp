// The settings file: what a start-up load and a save cost, a save that finds the leftovers
// of a crashed one (which it must not wait for), and one that finds the lock held by a live
// process (which it waits for at most 250 ms, then gives up). Everything happens in a
// scratch configuration folder, never the user's.
#include "core/settings.h"
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>

namespace {

using zarnel::IniFileProfile;
using zarnel::Settings;

// The store's folder, empty, under a scratch configuration folder made on first use.
QString freshFolder() {
    static const auto home = [] {
        auto dir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir->path()));
        return dir;
    }();
    const QString folder = home->path() + QLatin1Char('/') + zarnel::kOrganizationName;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

void writeFile(const QString& name, const QByteArray& contents) {
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(contents);
}

const QByteArray kSavedFile = "[Settings]\nHexUpperCase=1\nZeroFill=0\nSelectAllOnFocus=1\n"
                              "ApplyAlphaOnTriCircle=1\nApplyWebColorSign=1\nApplyWinColorSign=1\n"
                              "BitsZeroIndex=0\nShowSignedPlusSign=0\nDisplayMainDialogLogo=0\n"
                              "32BITSignSet=1\n16BITSignSet=3\n8BITSignSet=0\n";

void BM_LoadAtStart(benchmark::State& state) {
    writeFile(freshFolder() + QStringLiteral("/Zarnel.conf"), kSavedFile);
    for (auto _ : state) {
        const IniFileProfile store;
        Settings settings;
        settings.load(store);
        benchmark::DoNotOptimize(settings);
    }
}
BENCHMARK(BM_LoadAtStart)->Unit(benchmark::kMicrosecond);

// A changed value, saved: lock, read again, write, fsync, rename.
void BM_SaveAChange(benchmark::State& state) {
    writeFile(freshFolder() + QStringLiteral("/Zarnel.conf"), kSavedFile);
    IniFileProfile store;
    Settings settings;
    settings.load(store);
    for (auto _ : state) {
        settings.zeroFill = !settings.zeroFill;
        if (!settings.save(store))
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveAChange)->Unit(benchmark::kMillisecond);

// What a save killed part-way leaves: an empty lock file, a temporary file and QLockFile's
// removal lock. The next save takes them over at once.
void BM_SaveAfterACrashedSave(benchmark::State& state) {
    const QString folder = freshFolder();
    writeFile(folder + QStringLiteral("/Zarnel.conf"), kSavedFile);
    IniFileProfile store;
    Settings settings;
    settings.load(store);
    for (auto _ : state) {
        state.PauseTiming();
        writeFile(folder + QStringLiteral("/Zarnel.conf.lock"), {});
        writeFile(folder + QStringLiteral("/Zarnel.conf.aB3xY9"), "partial");
        writeFile(folder + QStringLiteral("/Zarnel.conf.lock.rmlock"), {});
        settings.zeroFill = !settings.zeroFill;
        state.ResumeTiming();
        if (!settings.save(store))
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveAfterACrashedSave)->Unit(benchmark::kMillisecond);

// Another process holds the lock all along: the save gives up after its wait.
void BM_SaveAgainstAHeldLock(benchmark::State& state) {
    const QString folder = freshFolder();
    writeFile(folder + QStringLiteral("/Zarnel.conf"), kSavedFile);
    const QByteArray lock = QFile::encodeName(folder + QStringLiteral("/Zarnel.conf.lock"));
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        state.SkipWithError("could not take the lock");
        return;
    }
    IniFileProfile store;
    Settings settings;
    settings.load(store);
    for (auto _ : state) {
        settings.zeroFill = !settings.zeroFill;
        if (settings.save(store))
            state.SkipWithError("the save went through a held lock");
    }
    ::close(fd);
}
BENCHMARK(BM_SaveAgainstAHeldLock)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
