// Pictures of the echo list frame, the three model lists and the threshold point editors for a person to
// look at; saved only when LEVRA_SHOTS names a folder. Each window is also checked to lay out without
// any control outside its parent.

#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoListItems.h"
#include "echo/TThresholdSettings.h"
#include "echo/TThresholdSettingsItem.h"
#include "echo/TThresholdSettingsItems.h"
#include "echowindows/TEchoListListView.h"
#include "echowindows/TEchoListMapFrame.h"
#include "echowindows/TThresholdSettingsItemEditForm.h"
#include "echowindows/TThresholdSettingsItemEditFrame.h"
#include "echowindows/TThresholdSettingsListView.h"
#include "support/WindowShots.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Shows the window, checks that its children lie inside their parents, then offers the picture for
// saving. FitToContents replaces the size the caller gave with the widget's own size hint; the
// bare list views pass false so that their resize() stands.
void Shot(QWidget& Window, const char* Name, bool FitToContents = true)
{
    // Qt applies a layout when its window is shown, so the child positions are only worth checking
    // after this.
    Window.show();
    if (FitToContents)
        Window.adjustSize();
    ExpectChildrenInsideParents(Window, QString::fromLatin1(Name));
    SaveShotIfAsked(&Window, QString::fromLatin1(Name));
}

// Fills the holder with four points, ids 700 to 703: three in group 1 and, last, one in group 2,
// the only one with a width. The test picks points by index, so the order of the rows matters.
void FillPoints(TThresholdSettings& Holder)
{
    TThresholdSettingsItems& points = *Holder.GetThresholdSettingsItems();
    const struct {
        const char* Name;
        int Group;
        double Distance;
        int Adc;
    } rows[] = { { "Start", 1, 0.5, 3200 }, { "Middle", 1, 4.0, 900 }, { "End", 1, 12.0, 400 },
        { "Mask 1", 2, 2.25, 1500 } };
    int id = 700;
    for (const auto& row : rows) {
        TThresholdSettingsItem* point = points.AddNewItem(id++, true, QString::fromLatin1(row.Name), row.Group);
        point->SetDistValue(row.Distance);
        point->SetADCValue(static_cast<uint16_t>(row.Adc));
        // Forty coarse steps to one unit of distance, with any fraction cut off: 0.5 gives 20 and
        // 2.25 gives 90. The width below keeps the same scale, 9 steps for 0.225.
        point->SetDistCoarse(static_cast<uint16_t>(row.Distance * 40));
        point->SetWidthCoarse(row.Group == 2 ? 9 : 0);
        point->SetDistWidthValue(row.Group == 2 ? 0.225 : 0);
        point->SetValueOkValid(true);
    }
    // One modified point among unmodified ones, "Middle".
    points.GetItem(1)->SetModified(true);
    Holder.SetValid(true);
}

} // namespace

// The store and the points are declared before the widgets that are given pointers to them, so
// they are destroyed after those widgets.
TEST(EchoListWindowShots, FrameListsAndEditorsLayOutWhole)
{
    TEchoInfoStorageHolder store(nullptr);
    TEchoListItems& echoes = *store.GetEchoList();
    // The second echo has the highest amplitude, -6.8 against -12.4 and -28.1.
    echoes.AddNewItem(1, 1.52, QStringLiteral("m"), -12.4, QStringLiteral("dB"), QString());
    echoes.AddNewItem(1, 3.07, QStringLiteral("m"), -6.8, QStringLiteral("dB"), QString());
    echoes.AddNewItem(1, 7.93, QStringLiteral("m"), -28.1, QStringLiteral("dB"), QString());
    for (int i = 0; i < 3; ++i)
        echoes.GetItem(i)->SetItemOk();

    TEchoListMapFrame frame;
    frame.SetEchoInfoStorageHolder(&store);
    frame.resize(620, 400);
    Shot(frame, "echo-list-frame");
    // The same frame again, now with the map warning hidden and Show Diagram available.
    frame.SetEchoMapPossibleUseEnabled(true);
    Shot(frame, "echo-list-frame-maps");

    TEchoListListView list;
    list.CreateDefaultColumns();
    list.SetStatusColumnOn(true);
    // A list outside the frame gets its bold peak style here.
    list.GetStyleSelectedPeak()->SetTextStyle({ TFontStyle::fsBold });
    list.SetEchoInfoStorageHolder(&store);
    list.resize(340, 120);
    Shot(list, "echo-list-view", false);

    TThresholdSettings points(nullptr);
    FillPoints(points);
    TThresholdSettingsListView thresholds;
    thresholds.SetShowColumnsSettings({ TShowColumnsSetting::SColSet_ADCValue, TShowColumnsSetting::SColSet_Distance,
        TShowColumnsSetting::SColSet_DistanceWidthIfTypeIsMaskThItem });
    thresholds.CreateDefaultColumns();
    thresholds.SetCheckBoxes(true);
    thresholds.SetThresholdSettingsHolder(&points);
    thresholds.resize(600, 140);
    Shot(thresholds, "threshold-list-view", false);

    TThresholdSettingsItemEditFrame editor;
    editor.SetEchoInfoStorageHolder(&store);
    editor.SetMainThresholdOffsetEditEnabled(true);
    editor.resize(640, editor.sizeHint().height());
    // Taken before the editor has been given a point.
    Shot(editor, "threshold-editor-prompt");
    editor.SetEditAllFieldsEnabled(true);
    // Index 3 is "Mask 1", the point with a non-zero width.
    editor.SetThresholdSettingsItem(points.GetThresholdSettingsItems()->GetItem(3));
    Shot(editor, "threshold-editor-point");
    // The editor lets go of the point before the dialog is given the same one.
    editor.SetThresholdSettingsItem(nullptr);

    TThresholdSettingsItemEditForm dialog;
    dialog.SetEditAllFieldsEnabled(true);
    dialog.SetThresholdSettingsItem(points.GetThresholdSettingsItems()->GetItem(3));
    Shot(dialog, "threshold-editor-dialog");
    dialog.close();
}
