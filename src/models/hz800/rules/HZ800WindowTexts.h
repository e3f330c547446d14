#pragma once
// Texts of the HZ800's measurement and trend windows that the family does not give.

#include <QString>

// The sensor temperature as "%0.1f %s" ("21.5 °C"), "." whatever the user's locale.
QString HZ800TemperatureText(float Value, const QString& Unit);
