#pragma once
// The check behind the unlock dialog of the user security levels. Each level has two digests: one of the
// whole typed text, and one of the number its last characters form (4 for the super user, 5 for the
// calibration and service users). The digests live in the program's settings file, never in the program: a
// level whose digests are missing cannot be unlocked.
//
// A digest is stored as "PBKDF2-SHA256:<iterations>:<salt hex>:<key hex>": a salted, slow derivation of the
// UTF-8 bytes, so that neither the few digits of the number part nor the text can be found by trying every
// candidate in moments. Levels provisioned before keep working: a digest of 32 hex digits is the older
// unsalted MD5 of the UTF-8 bytes.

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

// The most characters the unlock dialog's password field takes: a longer password could never be typed.
inline constexpr int UserLevelPasswordMaxLength = 32;

// The iterations of a new digest: as many as keep an unlock (at most four derivations) near a second.
inline constexpr int UserLevelDigestIterations = 100000;
// The most iterations a stored digest may ask for: a settings value cannot make the dialog hang.
inline constexpr int UserLevelDigestMaxIterations = 10000000;

// A new digest of Text in the stored PBKDF2 form, with a new random salt; Iterations from 1 to the maximum.
QString MakeUserLevelDigest(const QString& Text, int Iterations = UserLevelDigestIterations);

// The older form: the MD5 digest of the UTF-8 bytes of Text, as 32 upper-case hex digits.
QString UserLevelDigest(const QString& Text);

// Whether Text matches the stored digest, in either form. An empty or malformed digest matches nothing.
bool UserLevelDigestMatches(const QString& Text, const QString& Stored);

// The level the typed text unlocks among those offered (51, 119 or 127); none when it unlocks nothing. The
// first level whose text digest matches decides: its number digest must match too, else nothing.
std::optional<uint8_t> UnlockUserSecurityLevel(const QString& Text, const TUserLevelUnlockDigests& Digests,
    bool SuperUserPossible, bool CalUserPossible, bool ServiceUserPossible);
