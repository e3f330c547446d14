#pragma once
// The check behind the unlock dialog of the user security levels. Each level has two MD5 digests (32
// upper-case hex digits of the UTF-8 bytes): one of the whole typed text, and one of the number its last
// characters form (4 for the super user, 5 for the calibration and service users). The digests live in the
// program's settings file, never in the program: a level whose digests are missing cannot be unlocked.

#include <QString>

#include <cstdint>
#include <optional>

struct TUserLevelUnlockDigests {
    QString SuperUserText;
    QString SuperUserNumber;
    QString CalUserText;
    QString CalUserNumber;
    QString ServiceUserText;
    QString ServiceUserNumber;
};

// The section and keys of the settings file.
namespace UserLevelUnlockKeys {
inline const QString Section = QStringLiteral("UserSecurityLevelUnlock");
}

// Reads the six digests from the settings file; missing keys stay empty.
TUserLevelUnlockDigests LoadUserLevelUnlockDigests(const QString& IniFileName);

// The MD5 digest of the UTF-8 bytes of Text, as 32 upper-case hex digits.
QString UserLevelDigest(const QString& Text);

// The level the typed text unlocks among those offered (51, 119 or 127); none when it unlocks nothing. The
// first level whose text digest matches decides: its number digest must match too, else nothing.
std::optional<uint8_t> UnlockUserSecurityLevel(const QString& Text, const TUserLevelUnlockDigests& Digests,
    bool SuperUserPossible, bool CalUserPossible, bool ServiceUserPossible);
