#pragma once
// Texts of the HZ800's measurement and trend windows that the family does not give.

#include <QString>

#include <utility>
#include <vector>

// The sensor temperature as "%0.1f %s" ("21.5 °C"), "." whatever the user's locale.
QString HZ800TemperatureText(float Value, const QString& Unit);

// A message of the write session that sent the output assignments as their millibar parameters (Moved:
// {assignment, millibar parameter}), naming the assignment the user sees where it names the parameter sent
// for it ("P03" becomes "P01").
QString HZ800NameAssignmentsInMessage(const QString& Text, const std::vector<std::pair<int, int>>& Moved);
