/*
 * Turns a module version into dotted text and back. Each part goes through one 16-bit check, and a
 * failure among the first three rejects the whole text. Since the text leaves the build out, a
 * version with build 7 reads back with build 0 and compares unequal.
 */
#include "echo/EchoModuleVersion.h"

#include "platform/NumberText.h"

#include <QStringList>

namespace {

std::optional<uint16_t> VersionPart(const QString& Text)
{
    if (Text.isEmpty())
        return std::nullopt;
    const std::optional<int32_t> value = ParseIntegerText(Text);
    if (!value || *value < 0 || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<uint16_t>(*value);
}

} // namespace

QString ModuleVersionText(const TTCDSHVersionType& Version)
{
    return QStringLiteral("%1.%2.%3").arg(Version.MajorVer).arg(Version.MinorVer).arg(Version.ReleaseVer);
}

std::optional<TTCDSHVersionType> ParseModuleVersion(const QString& Text)
{
    const QStringList parts = Text.split(u'.');
    if (parts.size() < 3)
        return std::nullopt;
    const auto major = VersionPart(parts[0]);
    const auto minor = VersionPart(parts[1]);
    const auto release = VersionPart(parts[2]);
    if (!major || !minor || !release)
        return std::nullopt;
    TTCDSHVersionType version { *major, *minor, *release, 0 };
    // A bad fourth part does not reject the text: "1.2.3.70000" gives build 0.
    if (parts.size() > 3)
        version.BuildVer = VersionPart(parts[3]).value_or(0);
    return version;
}
