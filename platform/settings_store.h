#pragma once

#include "core/settings.h"

#include <memory>

#include <QString>

namespace zarnel {

// The settings store on QSettings (native format: the registry on Windows, an INI file
// $XDG_CONFIG_HOME/<organization>/<application>.conf on Linux). Values are 32-bit
// integers under the group named by the section. Saving replaces the file atomically;
// an unreadable or unwritable store reads as empty and fails silently.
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
