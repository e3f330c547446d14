/*
 * Checks and normalises device passwords in number mode or text mode. Both the single-field parser
 * and the new-password check rely on the same two helpers, so they accept the same format. The
 * parser answers with a value or nothing, while the new-password check answers with a code that
 * SyntaxErrorMessage turns into a translated warning.
 */
#include "devicewindows/rules/DevicePasswordChecks.h"

#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {

constexpr int DevicePasswordMaxDigits = 4;
constexpr int DevicePasswordTextLength = 9;

// Digits only (no sign, no blank, no "$" form): the device takes 0000 to 9999.
std::optional<int> DevicePasswordNumber(const QString& Text)
{
    // Leading zeros count towards the length: "0012" passes, "00012" does not. The limit also
    // keeps the later toInt far from overflow.
    if (Text.isEmpty() || Text.size() > DevicePasswordMaxDigits)
        return std::nullopt;
    // Compared with the ASCII digits because toInt alone would also take a sign or surrounding
    // blanks.
    for (QChar c : Text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return Text.toInt();
}

bool DevicePasswordIsERU(const QString& Text)
{
    // An empty text passes this loop, so callers test the length first.
    for (QChar c : Text.toUpper())
        if (c != QLatin1Char('E') && c != QLatin1Char('R') && c != QLatin1Char('U'))
            return false;
    return true;
}

// The English text is the lookup key: changing a literal here loses its translation until the
// catalogue follows.
QString DevicePasswordTr(const char* Text)
{
    return QCoreApplication::translate("DevicePasswordChecks", Text);
}

} // namespace

std::optional<TDevicePassword> ParseDevicePassword(const QString& Text, bool NumberMode)
{
    if (NumberMode) {
        const std::optional<int> number = DevicePasswordNumber(Text);
        if (!number)
            return std::nullopt;
        // Typing "7" gives Number 7 and Text "0007".
        return TDevicePassword { *number, Format(QStringLiteral("%0.4d"), { *number }) };
    }
    if (Text.size() != DevicePasswordTextLength || !DevicePasswordIsERU(Text))
        return std::nullopt;
    return TDevicePassword { 0, Text.toUpper() };
}

TSyntaxError CheckNewDevicePassword(const QString& Password1, const QString& Password2, bool NumberMode)
{
    // Both empty tests come before the comparison, so a field left blank is reported as empty and
    // not as a mismatch.
    if (Password1.isEmpty())
        return TSyntaxError::Syntax_ErrCode_UresPSW1;
    if (Password2.isEmpty())
        return TSyntaxError::Syntax_ErrCode_UresPSW2;
    // Case counts here, even in text mode: "ERUERUERU" and "eruerueru" do not match, although
    // ParseDevicePassword turns both into the same capitals.
    if (Password1 != Password2)
        return TSyntaxError::Syntax_ErrCode_NemEgyezik2PSW;
    if (NumberMode) {
        // Tested ahead of DevicePasswordNumber, which refuses long texts too and would hide the
        // cause: "12345" gives Nem4KarMax, "12a" gives NemSzam.
        if (Password1.size() > DevicePasswordMaxDigits)
            return TSyntaxError::Syntax_ErrCode_Nem4KarMax;
        if (!DevicePasswordNumber(Password1))
            return TSyntaxError::Syntax_ErrCode_NemSzam;
        return TSyntaxError::Syntax_ErrCode_Ok;
    }
    if (Password1.size() != DevicePasswordTextLength)
        return TSyntaxError::Syntax_ErrCode_Nem9KarHosszu;
    if (!DevicePasswordIsERU(Password1))
        return TSyntaxError::Syntax_ErrCode_Nem_ERU_karakter;
    return TSyntaxError::Syntax_ErrCode_Ok;
}

QString SyntaxErrorMessage(TSyntaxError Code)
{
    switch (Code) {
    case TSyntaxError::Syntax_ErrCode_Ok:
        return {};
    case TSyntaxError::Syntax_ErrCode_NemEgyezik2PSW:
        return DevicePasswordTr("Wrong password input!\r\nThe two passwords do not match!");
    case TSyntaxError::Syntax_ErrCode_Nem_ERU_karakter:
        return DevicePasswordTr("Wrong password input!\r\nThe password is only contain E, R, U characters!");
    case TSyntaxError::Syntax_ErrCode_Nem9KarHosszu:
        return DevicePasswordFormatMessage(false);
    case TSyntaxError::Syntax_ErrCode_NemSzam:
        return DevicePasswordFormatMessage(true);
    case TSyntaxError::Syntax_ErrCode_Nem4KarMax:
        return DevicePasswordTr("Wrong password input!\r\nThe password length is max 4!");
    case TSyntaxError::Syntax_ErrCode_UresPSW1:
    case TSyntaxError::Syntax_ErrCode_UresPSW2:
        return DevicePasswordTr("Wrong password input!\r\nThe input field can not be empty!");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString DevicePasswordFormatMessage(bool NumberMode)
{
    return NumberMode
        ? DevicePasswordTr("Wrong password input!\r\nThe password can only: be a number between 0000-9999!")
        : DevicePasswordTr(
            "Wrong password input!\r\nThe password is only contain E, R, U characters and Must be 9 characters long!");
}
