#pragma once
// Small routines the windows share: time stamps without milliseconds, pictures from the program's
// resources, the names of the tank-shape pictures, taking an item out of its tree and the Enter key.

#include "platform/TDateTime.h"

#include <QLabel>
#include <QString>

#include <memory>

class QEvent;
class QTreeWidgetItem;

// The same moment with its milliseconds set to 0.
TDateTime ClearMilliSeconds(TDateTime Value);
// Loads the picture resource Name into Image. False for an empty name or a resource that is missing or
// not a picture (Image keeps its picture then).
bool LoadImageFromResource(QLabel* Image, const QString& Name);
// "TartalyKep_00" .. "TartalyKep_40" for the shapes 0 to 4; empty for any other shape.
QString GetTankShapePictureName(int Shape);

// Takes Item out of its parent item or its tree and hands it over with its children (null for null). An
// item the tree holds is owned by it; one removed before the tree goes leaves it this way.
std::unique_ptr<QTreeWidgetItem> TakeTreeWidgetItem(QTreeWidgetItem* Item);

// A press of Enter or Return, with any modifiers.
bool IsEnterKeyPress(const QEvent* Event);
