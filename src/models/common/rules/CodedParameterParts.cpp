#include "models/common/rules/CodedParameterParts.h"

#include <QCoreApplication>

namespace {

struct TDigitField {
    int Code;
    int32_t Scale; // the place value of the field's lowest digit
    int32_t Max; // the largest value the field holds
};

constexpr TDigitField DigitFields[] = {
    { 1, 1, 9 },
    { 2, 10, 9 },
    { 3, 100, 9 },
    { 4, 1000, 9 },
    { 11, 1, 99 },
    { 1100, 100, 99 },
};

} // namespace

std::optional<int32_t> WithDigitField(int32_t Base, int Digit, int Value)
{
    for (const TDigitField& field : DigitFields) {
        if (field.Code != Digit)
            continue;
        if (Value < 0 || Value > field.Max || Base < 0)
            return std::nullopt;
        const int32_t held = (Base / field.Scale) % (field.Max + 1);
        return Base - held * field.Scale + Value * field.Scale;
    }
    return std::nullopt;
}

TCodedPartsOutcome CodedPartsOutcome(const QList<TCodedPart>& Parts, int32_t Base)
{
    TCodedPartsOutcome out;
    int32_t whole = Base < 0 ? 0 : Base;
    bool fits = true;
    for (const TCodedPart& part : Parts) {
        if (!part.Applies)
            continue;
        if (!part.Shown) {
            out.Missing << part.Caption;
            continue;
        }
        const std::optional<int32_t> next = WithDigitField(whole, part.Digit, *part.Shown);
        if (next)
            whole = *next;
        else
            fits = false;
    }
    if (out.Missing.isEmpty() && fits)
        out.Whole = whole;
    return out;
}

QString MissingPartsText(int Parameter, const QStringList& Missing)
{
    if (Missing.isEmpty())
        return QString();
    QString names = Missing.front();
    for (qsizetype i = 1; i < Missing.size(); ++i)
        names += (i + 1 == Missing.size() ? QCoreApplication::translate("CodedParameterParts", " and ")
                                          : QStringLiteral(", "))
            + Missing[i];
    return QCoreApplication::translate(
        "CodedParameterParts", "Not sent: the device gave no value for P%1. Choose %2 as well, then it is sent whole.")
        .arg(Parameter, 2, 10, QLatin1Char('0'))
        .arg(names);
}
