#include "devicewindows/rules/UserSecurityLevelUnlock.h"

#include "devicewindows/rules/UserSecurityLevels.h"
#include "platform/TIniFile.h"

#include <QCryptographicHash>

namespace {

// The number the last Digits characters of Text form, as decimal text; "-1" when the text is shorter or
// they are no number.
QString UnlockTrailingNumber(const QString& Text, int Digits)
{
    if (Text.size() < Digits)
        return QStringLiteral("-1");
    bool ok = false;
    const int number = Text.right(Digits).toInt(&ok);
    return ok ? QString::number(number) : QStringLiteral("-1");
}

// An empty stored digest matches nothing.
bool UnlockDigestMatches(const QString& Text, const QString& Digest)
{
    return !Digest.isEmpty() && UserLevelDigest(Text).compare(Digest, Qt::CaseInsensitive) == 0;
}

} // namespace

TUserLevelUnlockDigests LoadUserLevelUnlockDigests(const QString& IniFileName)
{
    TUserLevelUnlockDigests digests;
    if (IniFileName.isEmpty())
        return digests;
    TMemIniFile ini(IniFileName);
    const QString& section = UserLevelUnlockKeys::Section;
    digests.SuperUserText = ini.ReadString(section, QStringLiteral("SuperUserText"), {}).trimmed();
    digests.SuperUserNumber = ini.ReadString(section, QStringLiteral("SuperUserNumber"), {}).trimmed();
    digests.CalUserText = ini.ReadString(section, QStringLiteral("CalUserText"), {}).trimmed();
    digests.CalUserNumber = ini.ReadString(section, QStringLiteral("CalUserNumber"), {}).trimmed();
    digests.ServiceUserText = ini.ReadString(section, QStringLiteral("ServiceUserText"), {}).trimmed();
    digests.ServiceUserNumber = ini.ReadString(section, QStringLiteral("ServiceUserNumber"), {}).trimmed();
    return digests;
}

QString UserLevelDigest(const QString& Text)
{
    return QString::fromLatin1(QCryptographicHash::hash(Text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

std::optional<uint8_t> UnlockUserSecurityLevel(const QString& Text, const TUserLevelUnlockDigests& Digests,
    bool SuperUserPossible, bool CalUserPossible, bool ServiceUserPossible)
{
    if (Text.isEmpty())
        return std::nullopt;
    struct Level {
        bool Possible;
        const QString& TextDigest;
        const QString& NumberDigest;
        int Digits;
        uint8_t Value;
    };
    const Level levels[] = {
        { SuperUserPossible, Digests.SuperUserText, Digests.SuperUserNumber, 4, UserSecurityLevels::SuperUser },
        { CalUserPossible, Digests.CalUserText, Digests.CalUserNumber, 5, UserSecurityLevels::CalibrationUser },
        { ServiceUserPossible, Digests.ServiceUserText, Digests.ServiceUserNumber, 5, UserSecurityLevels::ServiceUser },
    };
    for (const Level& level : levels) {
        if (!level.Possible || !UnlockDigestMatches(Text, level.TextDigest))
            continue;
        if (UnlockDigestMatches(UnlockTrailingNumber(Text, level.Digits), level.NumberDigest))
            return level.Value;
        return std::nullopt;
    }
    return std::nullopt;
}
