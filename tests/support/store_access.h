#pragma once

// A test's direct view of a settings store, apart from the store's own code and the same
// on every system: the INI file, or on Windows the registry key, that `profile` uses.
#include "platform/settings_store.h"

#include <QSettings>
#include <QString>

#ifndef _WIN32
#include <QFile>
#endif

namespace zarnel::test {

inline constexpr QSettings::Format kStoreFormat =
#ifdef _WIN32
    QSettings::NativeFormat;
#else
    QSettings::IniFormat;
#endif

// A value of the Settings group as text; empty when it is not stored.
inline QString storedText(const IniFileProfile& profile, const char* name) {
    const QSettings store(profile.fileName(), kStoreFormat);
    return store.value(QStringLiteral("Settings/") + QString::fromLatin1(name)).toString();
}

// Puts a value into the Settings group as the program itself would find it.
inline void storeValue(const IniFileProfile& profile, const char* name, int value) {
    QSettings store(profile.fileName(), kStoreFormat);
    store.setValue(QStringLiteral("Settings/") + QString::fromLatin1(name), value);
}

// Whether anything is stored at all.
inline bool storeExists(const IniFileProfile& profile) {
#ifdef _WIN32
    return !QSettings(profile.fileName(), kStoreFormat).allKeys().isEmpty();
#else
    return QFile::exists(profile.fileName());
#endif
}

// Removes everything stored, so that a test starts from nothing.
inline void clearStore(const IniFileProfile& profile) {
#ifdef _WIN32
    QSettings(profile.fileName(), kStoreFormat).clear();
#else
    QFile::remove(profile.fileName());
#endif
}

} // namespace zarnel::test
