#pragma once

#include "core/settings.h"

#include <memory>

#include <QString>

namespace zarnel {

// The settings store: 32-bit integers under the group named by the section. On Windows it
// is the registry through QSettings; elsewhere the INI file QSettings would use,
// $XDG_CONFIG_HOME/<organization>/<application>.conf, read once when the store is made and
// written by Flush. A save replaces the file atomically under a lock that a crashed
// process cannot leave stuck, waits for a live holder only briefly, removes what an
// interrupted save left behind, and carries forward only the well-formed groups and keys
// of the old file. An unreadable or unwritable store reads as empty and fails silently.
class QSettingsProfile final : public Profile {
public:
    explicit QSettingsProfile(QString organization = QStringLiteral("Tolvik_Zarnel"),
                              QString application = QStringLiteral("Zarnel"));
    ~QSettingsProfile() override;

    std::optional<std::uint32_t> ReadInt(std::string_view section,
                                         std::string_view name) const override;
    bool WriteInt(std::string_view section, std::string_view name, std::uint32_t value) override;
    bool Flush() override;

    // The file the store reads and writes (for tests and diagnostics).
    QString fileName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace zarnel
