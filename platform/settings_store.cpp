#include "platform/settings_store.h"

#include <limits>

#include <QSettings>

namespace zarnel {

struct QSettingsProfile::Impl {
    Impl(const QString& organization, const QString& application)
        : organization(organization)
        , application(application)
        , settings(QSettings::NativeFormat, QSettings::UserScope, organization, application) {}
    QString organization;
    QString application;
    QSettings settings;
};

namespace {

QString keyOf(std::string_view section, std::string_view name) {
    return QString::fromUtf8(section.data(), qsizetype(section.size())) + QLatin1Char('/') +
           QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

QSettingsProfile::QSettingsProfile(QString organization, QString application)
    : m_impl(std::make_unique<Impl>(organization, application)) {}

QSettingsProfile::~QSettingsProfile() = default;

std::optional<std::uint32_t> QSettingsProfile::ReadInt(std::string_view section,
                                                       std::string_view name) const {
    const QVariant stored = m_impl->settings.value(keyOf(section, name));
    if (!stored.isValid()) {
        return std::nullopt;
    }
    // Through the text: QVariant's own integer conversions wrap silently on overflow.
    bool ok = false;
    const qlonglong number = stored.toString().trimmed().toLongLong(&ok);
    constexpr qlonglong kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr qlonglong kHighest = std::numeric_limits<std::uint32_t>::max();
    if (!ok || number < kLowest || number > kHighest) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(number);
}

bool QSettingsProfile::WriteInt(std::string_view section, std::string_view name,
                                std::uint32_t value) {
    if (!m_impl->settings.isWritable()) {
        return false;
    }
    // A plain int, as the registry's 32-bit values take it (a bool would be stored as
    // text); numbers above 0x7FFFFFFF are written in two's complement.
    m_impl->settings.setValue(keyOf(section, name), static_cast<int>(value));
    return true;
}

bool QSettingsProfile::Flush() {
    m_impl->settings.sync();
    if (m_impl->settings.status() == QSettings::NoError) {
        return true;
    }
    // QSettings keeps the first error it met: a store that was corrupt when it was read,
    // or that failed an earlier save, keeps reporting it whether or not this write went
    // through. A second object on the same file shares the values not yet written and
    // tries them again as it opens, so it reports an access error only when they still
    // cannot be written.
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope, m_impl->organization,
                          m_impl->application);
    return probe.status() != QSettings::AccessError;
}

QString QSettingsProfile::fileName() const {
    return m_impl->settings.fileName();
}

} // namespace zarnel
