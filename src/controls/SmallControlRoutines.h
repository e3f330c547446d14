#pragma once
// Small routines the windows share: time stamps without milliseconds, pictures from the program's
// resources and the names of the tank-shape pictures.

#include "platform/TDateTime.h"

#include <QLabel>
#include <QString>

// The same moment with its milliseconds set to 0.
TDateTime ClearMilliSeconds(TDateTime Value);
// Loads the picture resource Name into Image. False for an empty name or a resource that is missing or
// not a picture (Image keeps its picture then).
bool LoadImageFromResource(QLabel* Image, const QString& Name);
// "TartalyKep_00" .. "TartalyKep_40" for the shapes 0 to 4; empty for any other shape.
QString GetTankShapePictureName(int Shape);
