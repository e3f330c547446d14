#pragma once
// The checks of the device password dialogs, without any widget. A dialog works in number mode (one to
// four characters forming 0..9999, handed on as a number and a four-digit text) or text mode (exactly nine
// characters E, R, U in any case). Every caller of this program uses number mode.

#include <QString>

#include <optional>

enum class TSyntaxError {
    Syntax_ErrCode_Ok,
    Syntax_ErrCode_NemEgyezik2PSW, // the two fields differ
    Syntax_ErrCode_Nem_ERU_karakter, // text mode: a character other than E, R, U
    Syntax_ErrCode_Nem9KarHosszu, // text mode: not 9 characters
    Syntax_ErrCode_NemSzam, // number mode: not a whole number 0..9999
    Syntax_ErrCode_Nem4KarMax, // number mode: more than 4 characters
    Syntax_ErrCode_UresPSW1, // first field empty
    Syntax_ErrCode_UresPSW2, // second field empty
};

struct TDevicePassword {
    int Number = 0; // number mode only
    QString Text; // number mode: Format("%0.4d"); text mode: the text in capitals
    bool operator==(const TDevicePassword&) const = default;
};

// The password typed into the password dialog; none when it does not fit the mode.
std::optional<TDevicePassword> ParseDevicePassword(const QString& Text, bool NumberMode);
// The new-password dialog's checks, in their order: both fields filled, equal, then the mode's format.
TSyntaxError CheckNewDevicePassword(const QString& Password1, const QString& Password2, bool NumberMode);
// The warning "Save" shows for a failed check; empty for Syntax_ErrCode_Ok.
QString SyntaxErrorMessage(TSyntaxError Code);
// The warning of the password dialog for a text that does not fit the mode.
QString DevicePasswordFormatMessage(bool NumberMode);
