/*
 * Builds the sentences that tell the user why a parameter was not sent. Both return an empty text
 * for an empty list before they call PartNames, which reads the first name without a test.
 */
#include "models/common/rules/CodedParameterParts.h"

#include <QCoreApplication>

namespace {

QString PartNames(const QStringList& Parts)
{
    QString names = Parts.front();
    // Only the last name is joined with "and": A, B, C becomes "A, B and C", and a single name
    // stands alone.
    for (qsizetype i = 1; i < Parts.size(); ++i)
        names += (i + 1 == Parts.size() ? QCoreApplication::translate("CodedParameterParts", " and ")
                                        : QStringLiteral(", "))
            + Parts[i];
    return names;
}

} // namespace

QString MissingPartsText(int Parameter, const QStringList& Missing)
{
    if (Missing.isEmpty())
        return QString();
    const QString names = PartNames(Missing);
    // The number is padded to two digits, so parameter 0 reads P00.
    return QCoreApplication::translate(
        "CodedParameterParts", "Not sent: the device gave no value for P%1; choose %2 as well.")
        .arg(Parameter, 2, 10, QLatin1Char('0'))
        .arg(names);
}

QString LayoutNotReadText(int Parameter, int LayoutParameter, const QStringList& Parts)
{
    if (Parts.isEmpty())
        return QString();
    return QCoreApplication::translate("CodedParameterParts",
        "Not sent: the device gave no value for P%1, which decides the lists of %2 of P%3; a read of P%1 offers "
        "them.")
        .arg(LayoutParameter, 2, 10, QLatin1Char('0'))
        .arg(PartNames(Parts))
        .arg(Parameter, 2, 10, QLatin1Char('0'));
}
