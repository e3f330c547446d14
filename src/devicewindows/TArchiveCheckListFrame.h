#pragma once
// The list of archived fields: one check box per field of a trend archive's field mapping, kept in step
// with the mapping through its link. Checking an entry switches the field's Active; the pop-up menu
// selects all, none, the inverse, or the fields of the series the chart shows. Entries carry the field's
// IndexID, so an entry keeps naming its own field after another field was deleted.

#include "devicewindows/rules/TrendArchive.h"

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QMenu;
class TChartModel;

class TArchiveCheckListFrame : public QWidget {
    Q_OBJECT
public:
    explicit TArchiveCheckListFrame(QWidget* Parent = nullptr);
    ~TArchiveCheckListFrame() override;

    TDataFieldsMapping* GetDataFieldsMapping() const { return FMapping; }
    // Registers the frame's link on Value (and leaves the previous mapping), then lists its fields.
    void SetDataFieldsMapping(TDataFieldsMapping* Value);
    // The chart whose series "Select Visible Series" follows; null hides that entry.
    void SetSeriesList(const TChartModel* Value) { FSeriesList = Value; }

    QListWidget* List() const { return FList; }
    void SelectAll();
    void DeselectAll();
    void SelectInvert();
    void SelectVisibleSeries();

private:
    void Fill();
    QListWidgetItem* EntryOf(int IndexID) const;
    void AddEntry(const TMappingDataFieldsItem& Item);
    void ShowEntry(QListWidgetItem* Entry, const TMappingDataFieldsItem& Item);
    void EntryChanged(QListWidgetItem* Entry);
    void SetAllChecks(int Mode);
    void ShowMenu(const QPoint& Pos);

    QListWidget* FList = nullptr;
    TDataFieldsMapping* FMapping = nullptr;
    const TChartModel* FSeriesList = nullptr;
    TDataFieldItemLinks FLink;
    bool FFilling = false;
};
