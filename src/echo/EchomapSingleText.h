#pragma once
// The text of a Single in the echo-map documents: the shortest decimal that reads back as the same Single,
// in the general form (GeneralFloatText) with the given decimal separator. So 0.1f is written "0.1", not
// the fifteen digits of its double widening.

#include <QChar>
#include <QString>

QString EchomapSingleText(float Value, QChar DecimalSeparator);
