/*
 * Independent helpers without shared state for time stamps, label pictures, tree items and key
 * events. Apart from the time routine, they answer unusable input with an empty, null or false
 * result.
 */
#include "controls/SmallControlRoutines.h"

#include "controls/ControlsResources.h"

#include <QKeyEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cmath>

TDateTime ClearMilliSeconds(TDateTime Value)
{
    uint16_t hour = 0, minute = 0, second = 0, msec = 0;
    DecodeTime(Value, hour, minute, second, msec);
    const TDateTime date = DateOf(Value);
    const TDateTime time = EncodeTime(hour, minute, second, 0);
    // A date before day zero counts its time away from zero: day -2 at 06:00 is -2.25, so the time
    // is subtracted there.
    return date < 0 ? date - time : date + time;
}

bool LoadImageFromResource(QLabel* Image, const QString& Name)
{
    if (!Image || Name.isEmpty())
        return false;
    const QPixmap picture = ControlsGlyph(Name);
    if (picture.isNull())
        return false;
    Image->setPixmap(picture);
    return true;
}

QString GetTankShapePictureName(int Shape)
{
    if (Shape < 0 || Shape > 4)
        return {};
    return QStringLiteral("TartalyKep_%1").arg(Shape * 10, 2, 10, QLatin1Char('0'));
}

std::unique_ptr<QTreeWidgetItem> TakeTreeWidgetItem(QTreeWidgetItem* Item)
{
    if (!Item)
        return nullptr;
    // The parent is asked first because a child item also reports a tree, where its top-level
    // index would be -1 and nothing would be taken.
    if (QTreeWidgetItem* parent = Item->parent())
        return std::unique_ptr<QTreeWidgetItem>(parent->takeChild(parent->indexOfChild(Item)));
    if (QTreeWidget* tree = Item->treeWidget())
        return std::unique_ptr<QTreeWidgetItem>(tree->takeTopLevelItem(tree->indexOfTopLevelItem(Item)));
    return std::unique_ptr<QTreeWidgetItem>(Item);
}

bool IsEnterKeyPress(const QEvent* Event)
{
    if (!Event || Event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(Event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
