/*
 * Turns a typed password into a user security level by checking it against digests read from a
 * settings file, and makes new digests in the stored form. LoadUserLevelUnlockDigests fills the
 * digest set, UnlockUserSecurityLevel walks the offered levels with it, and UserLevelDigestMatches
 * takes the PBKDF2 or the MD5 path by the form of the stored string. Stored text is parsed
 * strictly, so a missing or malformed digest leaves its level locked.
 */
#include "devicewindows/rules/UserSecurityLevelUnlock.h"

#include "devicewindows/rules/Pbkdf2HmacSha256.h"
#include "devicewindows/rules/UserSecurityLevels.h"
#include "platform/TIniFile.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {

// The number the last Digits characters of Text form, as decimal text; "-1" when the text is shorter or
// they are no number.
QString UnlockTrailingNumber(const QString& Text, int Digits)
{
    if (Text.size() < Digits)
        return QStringLiteral("-1");
    bool ok = false;
    const int number = Text.right(Digits).toInt(&ok);
    // Going through int drops leading zeros: "abc0321" with 4 digits gives "321", so the number
    // digest must be made of "321", not "0321".
    return ok ? QString::number(number) : QStringLiteral("-1");
}

const QLatin1String UnlockDigestScheme("PBKDF2-SHA256");
constexpr int UnlockDigestSaltBytes = 16;
constexpr int UnlockDigestKeyBytes = 32;

QByteArray UnlockDerivedKey(const QString& Text, const QByteArray& Salt, int Iterations, int Bytes)
{
    return Pbkdf2HmacSha256(Text.toUtf8(), Salt, Iterations, Bytes);
}

// Compares every byte whatever the first difference, so the time taken tells nothing.
bool UnlockSameBytes(const QByteArray& A, const QByteArray& B)
{
    if (A.size() != B.size())
        return false;
    unsigned char difference = 0;
    // Differences are gathered with OR: 0x0F against 0x0E leaves 1, and no later equal byte can
    // clear it.
    for (qsizetype i = 0; i < A.size(); ++i)
        difference |= static_cast<unsigned char>(A[i] ^ B[i]);
    return difference == 0;
}

// The hex digits of Text as bytes; empty when Text is empty or holds anything else.
QByteArray UnlockHexBytes(const QString& Text)
{
    if (Text.isEmpty() || Text.size() % 2 != 0)
        return {};
    // fromHex skips characters that are not hex digits instead of failing, so without this check a
    // damaged digest would decode to other bytes unnoticed.
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return {};
    }
    return QByteArray::fromHex(Text.toLatin1());
}

bool UnlockPbkdf2Matches(const QString& Text, const QString& Stored)
{
    const QStringList parts = Stored.split(QLatin1Char(':'));
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const QByteArray salt = UnlockHexBytes(parts[2]);
    const QByteArray key = UnlockHexBytes(parts[3]);
    // split keeps empty parts, so "PBKDF2-SHA256:1000::ab" still has four and its empty salt is
    // caught here. The bounds must be tested before the derivation, whose running time grows with
    // the iteration count.
    if (!ok || iterations < 1 || iterations > UserLevelDigestMaxIterations || salt.isEmpty() || key.isEmpty())
        return false;
    // The stored key sets the derived length, so both sides have the same size and the bytes
    // decide.
    return UnlockSameBytes(UnlockDerivedKey(Text, salt, iterations, static_cast<int>(key.size())), key);
}

} // namespace

TUserLevelUnlockDigests LoadUserLevelUnlockDigests(const QString& IniFileName)
{
    TUserLevelUnlockDigests digests;
    if (IniFileName.isEmpty())
        return digests;
    TMemIniFile ini(IniFileName);
    const QString& section = UserLevelUnlockKeys::Section;
    // Trimming matters because the MD5 form is recognised by its exact length: one trailing blank
    // would make it 33 characters.
    digests.SuperUserText = ini.ReadString(section, QStringLiteral("SuperUserText"), {}).trimmed();
    digests.SuperUserNumber = ini.ReadString(section, QStringLiteral("SuperUserNumber"), {}).trimmed();
    digests.CalUserText = ini.ReadString(section, QStringLiteral("CalUserText"), {}).trimmed();
    digests.CalUserNumber = ini.ReadString(section, QStringLiteral("CalUserNumber"), {}).trimmed();
    digests.ServiceUserText = ini.ReadString(section, QStringLiteral("ServiceUserText"), {}).trimmed();
    digests.ServiceUserNumber = ini.ReadString(section, QStringLiteral("ServiceUserNumber"), {}).trimmed();
    return digests;
}

QString MakeUserLevelDigest(const QString& Text, int Iterations)
{
    // The same range UnlockPbkdf2Matches accepts, so a digest made here can be matched later; 0
    // becomes 1.
    Iterations = std::clamp(Iterations, 1, UserLevelDigestMaxIterations);
    // Left uninitialised because the next line overwrites every byte. The fresh salt gives equal
    // texts different digests.
    QByteArray salt(UnlockDigestSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = UnlockDerivedKey(Text, salt, Iterations, UnlockDigestKeyBytes);
    return QStringLiteral("%1:%2:%3:%4")
        .arg(UnlockDigestScheme)
        .arg(Iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
}

bool UserLevelDigestMatches(const QString& Text, const QString& Stored)
{
    if (Stored.startsWith(UnlockDigestScheme + QLatin1Char(':')))
        return UnlockPbkdf2Matches(Text, Stored);
    // 32 characters that are not all hex decode to no bytes, which cannot equal the 16 bytes of an
    // MD5. Comparing bytes instead of text also lets lower-case stored digits match.
    return Stored.size() == 32 && UnlockSameBytes(UnlockHexBytes(Stored), UnlockHexBytes(UserLevelDigest(Text)));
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
        // References into Digests, so the table copies no strings and must not outlive this call.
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
        // The offered flag is tested first, so a level that is not offered costs no derivation and
        // cannot end the search.
        if (!level.Possible || !UserLevelDigestMatches(Text, level.TextDigest))
            continue;
        if (UserLevelDigestMatches(UnlockTrailingNumber(Text, level.Digits), level.NumberDigest))
            return level.Value;
        return std::nullopt;
    }
    return std::nullopt;
}
