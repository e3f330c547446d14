/*
 * Builds display strings: a temperature with one decimal and its unit, and a message whose
 * parameter names are swapped as Moved says.
 */
#include "HZ800WindowTexts.h"

#include "platform/ScreenFormat.h"

#include <QRegularExpression>

QString HZ800TemperatureText(float Value, const QString& Unit)
{
    return QStringLiteral("%1 %2").arg(ScreenFixed(static_cast<double>(Value), 1), Unit);
}

QString HZ800NameAssignmentsInMessage(const QString& Text, const std::vector<std::pair<int, int>>& Moved)
{
    const auto name = [](int Number) { return QStringLiteral("P%1").arg(Number, 2, 10, QLatin1Char('0')); };
    QString text = Text;
    // The word boundaries keep P03 from matching inside a longer name such as P031.
    for (const auto& [assignment, millibar] : Moved)
        text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(name(millibar))), name(assignment));
    return text;
}
