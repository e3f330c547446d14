#include "models/common/rules/CodedParameterParts.h"

#include <QCoreApplication>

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
        "CodedParameterParts", "Not sent: the device gave no value for P%1; choose %2 as well.")
        .arg(Parameter, 2, 10, QLatin1Char('0'))
        .arg(names);
}
