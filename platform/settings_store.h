#pragma once

#include "core/settings.h"

#include <memory>

#include <QLatin1String>
#include <QString>

#ifndef _WIN32
#include <cstddef>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <stdio.h>

#include <sys/types.h>
#include <unistd.h>
#endif

namespace zarnel {

// The names the settings are filed under: the organisation's folder (the registry key on
// Windows) and the application's file in it.
inline constexpr QLatin1String kOrganizationName("Tolvik_Zarnel");
inline constexpr QLatin1String kApplicationName("Zarnel");

#ifndef _WIN32
// The system calls with which a save puts the new file in place, in the order it makes
// them. Tests replace them to fail any one step as a full disk or a failing device would.
struct SaveFileCalls {
    std::function<ssize_t(int, const void*, std::size_t)> write = ::write;
    std::function<int(int)> fsync = ::fsync;
    std::function<int(int)> close = ::close;
    std::function<int(int, const char*, int, const char*)> rename = ::renameat;
};
#endif

// The settings store: 32-bit integers under the group named by the section. On Windows it
// is the registry through QSettings. Elsewhere it is the INI file QSettings would use,
// $XDG_CONFIG_HOME/<organization>/<application>.conf (~/.config without the variable),
// read once when the store is made and written by flush; without a home folder there is
// no store at all (it reads as empty and never saves).
//
// A save takes a lock that a crashed process cannot leave stuck and waits for a live
// holder only briefly, removes what an interrupted save left behind, reads the file again
// and writes a complete new file that is renamed over the old one only once every byte is
// on disk: a failure at any step leaves the old file as it was. Of the values given since
// the last save, the changed ones are written; an unchanged one gives way to a value that
// another process saved in the meantime, and of a value changed in some bits only, the
// other bits are those the store holds at the save. Everything else in the file stays byte for
// byte, and the new file keeps the old one's owner, group, permissions (less set-ID and sticky
// bits), ACL and extended attributes, or the save is refused. A symbolic link is followed
// only to a regular file of the link's own owner (the link stays), so a link planted by
// another user never makes the program write where that user could not; anything that is
// not a regular file - a device, a FIFO, a directory, a dangling link - is never opened
// blocking, never written and reads as empty, as does a file in another text encoding. A
// file too large to be a settings file is read but never written over. Failures are
// silent but for one line on standard error when a save is refused to keep a file safe:
// flush returns false.
class IniFileProfile final : public Profile {
public:
    explicit IniFileProfile(QString organization = kOrganizationName,
                            QString application = kApplicationName);
    ~IniFileProfile() override;

    std::optional<std::uint32_t> readInt(std::string_view section,
                                         std::string_view name) const override;
    bool writeInt(std::string_view section, std::string_view name, std::uint32_t value) override;
    bool writeUnchangedInt(std::string_view section, std::string_view name,
                           std::uint32_t value) override;
    bool writeChangedBits(std::string_view section, std::string_view name, std::uint32_t value,
                          std::uint32_t changed) override;
    bool flush() override;

    // The file the store reads and writes (for tests and diagnostics); empty when there is
    // no store.
    QString fileName() const;

#ifndef _WIN32
    void setSaveFileCalls(SaveFileCalls calls);
#endif

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zarnel
