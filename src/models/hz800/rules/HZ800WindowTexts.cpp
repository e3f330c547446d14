#include "HZ800WindowTexts.h"

QString HZ800TemperatureText(float Value, const QString& Unit)
{
    return QStringLiteral("%1 %2").arg(static_cast<double>(Value), 0, 'f', 1).arg(Unit);
}
