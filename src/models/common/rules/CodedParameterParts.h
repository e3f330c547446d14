#pragma once
// A parameter a page codes from several controls, one digit field each (the application page's operating
// mode, unit and calculation system in P00, the logger's modes in P34, the clock's month and day in P38).
// While the device has given no value for it, a part alone would be written into digits nobody chose: the
// page sends the parameter only once every part shows a choice, as one new whole value.

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// One part as its control shows it.
struct TCodedPart {
    int Digit; // the digit code of the part's row (1 to 4, 11, 1100)
    QString Caption; // what the page calls it
    std::optional<int> Shown; // the choice the control shows; none while it shows no value
    bool Applies = true; // false for a part the page has switched off (a disabled control): its digits stay
};

// What a user's choice of one part of a parameter the device gave no value for comes to.
struct TCodedPartsOutcome {
    std::optional<int32_t> Whole; // the value to send: every applying part chosen
    QStringList Missing; // the captions of the applying parts that show no choice, in page order
};

// Base is what the parameter holds for the digits no part covers (0 when it holds nothing known). A part
// value that does not fit its digits gives no whole value.
TCodedPartsOutcome CodedPartsOutcome(const QList<TCodedPart>& Parts, int32_t Base);

// Value put into the digits of Digit (1 to 4 one digit, 11 the units and tens, 1100 the hundreds and
// thousands) of Base; none for another code or a value the digits cannot hold.
std::optional<int32_t> WithDigitField(int32_t Base, int Digit, int Value);

// The page's text naming the parts still to choose before the parameter is sent.
QString MissingPartsText(int Parameter, const QStringList& Missing);
