/*
 * Mirrors the fields of a mapping as check boxes and writes the user's checks back to the fields.
 * Changes travel both ways: the mapping calls the functions in FLink, which add, update or remove
 * entries, and the list's itemChanged leads to EntryChanged, which sets the field's Active.
 * FFilling separates the two directions, so an entry being written from the mapping is not taken
 * for a user's click. The mapping must outlive its registration here, which ends with another
 * mapping or with the frame.
 */
#include "devicewindows/TArchiveCheckListFrame.h"
#include "ui_TArchiveCheckListFrame.h"

#include "devicewindows/TChartModel.h"

#include <QListWidget>
#include <QMenu>

#include <memory>

namespace {

enum ArchiveCheckListMode { ArchiveCheckListAll, ArchiveCheckListNone, ArchiveCheckListInvert };

} // namespace

TArchiveCheckListFrame::TArchiveCheckListFrame(QWidget* Parent)
    : QWidget(Parent)
{
    setObjectName(QStringLiteral("ArchiveCheckListFrame"));
    Ui::TArchiveCheckListFrame ui;
    ui.setupUi(this);
    // The list shows check marks, not a selection: no entry is ever highlighted (the form says so).
    FList = ui.ArchiveCheckListBox;
    // itemChanged is raised by code as well as by the user, and for the text as well as the check
    // mark; EntryChanged therefore tests FFilling.
    connect(FList, &QListWidget::itemChanged, this, [this](QListWidgetItem* Entry) { EntryChanged(Entry); });
    connect(FList, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) { ShowMenu(Pos); });

    FLink.FOnAddItem = [this](TObject*, TMappingDataFieldsItem* Item) { AddEntry(*Item); };
    FLink.FOnChangedItem = [this](TObject*, TMappingDataFieldsItem* Item) {
        if (QListWidgetItem* entry = EntryOf(Item->GetIndexID()))
            ShowEntry(entry, *Item);
    };
    // The list owns its entries: a deleted field's entry is taken out and freed here.
    FLink.FOnDelItem = [this](TObject*, int IndexID, const QString&) {
        // takeItem hands the entry over to the caller, and the unique_ptr deletes it. For an id
        // that is not listed the row is -1, takeItem returns null and nothing is freed.
        const std::unique_ptr<QListWidgetItem> removed(FList->takeItem(FList->row(EntryOf(IndexID))));
    };
}

TArchiveCheckListFrame::~TArchiveCheckListFrame()
{
    // FLink is a member of the frame and its functions capture this, so the mapping must let go of
    // it before the frame is gone.
    if (FMapping)
        FMapping->UnRegisterLink(&FLink);
}

// Null is allowed: it leaves the old mapping and empties the list. Setting the same mapping again
// registers the link anew and rebuilds the entries.
void TArchiveCheckListFrame::SetDataFieldsMapping(TDataFieldsMapping* Value)
{
    if (FMapping)
        FMapping->UnRegisterLink(&FLink);
    FMapping = Value;
    if (FMapping)
        FMapping->RegisterLink(&FLink);
    Fill();
}

void TArchiveCheckListFrame::Fill()
{
    FList->clear();
    if (!FMapping)
        return;
    for (int i = 0; i < FMapping->Count(); ++i)
        AddEntry(*FMapping->GetItem(i));
}

QListWidgetItem* TArchiveCheckListFrame::EntryOf(int IndexID) const
{
    for (int i = 0; i < FList->count(); ++i)
        if (FList->item(i)->data(Qt::UserRole).toInt() == IndexID)
            return FList->item(i);
    return nullptr;
}

void TArchiveCheckListFrame::AddEntry(const TMappingDataFieldsItem& Item)
{
    auto* entry = new QListWidgetItem;
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    entry->setData(Qt::UserRole, Item.GetIndexID());
    ShowEntry(entry, Item);
    // FFilling is a plain flag, not a counter, and ShowEntry has just cleared it, so it is raised
    // again for the insertion.
    FFilling = true;
    FList->addItem(entry);
    FFilling = false;
}

void TArchiveCheckListFrame::ShowEntry(QListWidgetItem* Entry, const TMappingDataFieldsItem& Item)
{
    // Without the flag, a changed text would raise itemChanged while the old check mark still
    // stands, and EntryChanged would write that old state back over the field's new Active.
    FFilling = true;
    Entry->setText(Item.GetFieldName());
    Entry->setCheckState(Item.GetActive() ? Qt::Checked : Qt::Unchecked);
    FFilling = false;
}

void TArchiveCheckListFrame::EntryChanged(QListWidgetItem* Entry)
{
    if (FFilling || !FMapping)
        return;
    // The lookup goes by id, not by row. If the mapping reports the change back through the link,
    // ShowEntry runs under FFilling and the exchange ends there.
    if (TMappingDataFieldsItem* item = FMapping->GetItemByIndexID(Entry->data(Qt::UserRole).toInt()))
        item->SetActive(Entry->checkState() == Qt::Checked);
}

void TArchiveCheckListFrame::SetAllChecks(int Mode)
{
    // With a mapping only the fields are switched, and the check marks follow through the link.
    // The loop below serves a list without a mapping, where the marks are all there is.
    if (FMapping) {
        if (Mode == ArchiveCheckListAll)
            FMapping->SetAllActive();
        else if (Mode == ArchiveCheckListNone)
            FMapping->SetAllInActive();
        else
            FMapping->SetAllInvert();
        return;
    }
    for (int i = 0; i < FList->count(); ++i) {
        QListWidgetItem* entry = FList->item(i);
        // Invert turns a checked entry to false and an unchecked one to true; None gives false for
        // both.
        const bool checked
            = Mode == ArchiveCheckListAll || (Mode == ArchiveCheckListInvert && entry->checkState() != Qt::Checked);
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TArchiveCheckListFrame::SelectAll()
{
    SetAllChecks(ArchiveCheckListAll);
}

void TArchiveCheckListFrame::DeselectAll()
{
    SetAllChecks(ArchiveCheckListNone);
}

void TArchiveCheckListFrame::SelectInvert()
{
    SetAllChecks(ArchiveCheckListInvert);
}

// A field is matched by the series title and takes over its Active, so a hidden series also
// switches its field off. Fields without a series keep their state.
void TArchiveCheckListFrame::SelectVisibleSeries()
{
    if (!FSeriesList || !FMapping)
        return;
    for (int i = 0; i < FSeriesList->SeriesCount(); ++i) {
        const TChartSeries* series = FSeriesList->Series(i);
        if (TMappingDataFieldsItem* item = FMapping->GetItemByFieldName(series->Title))
            item->SetActive(series->Active);
    }
}

void TArchiveCheckListFrame::ShowMenu(const QPoint& Pos)
{
    QMenu menu(this);
    menu.addAction(tr("Select All"), this, &TArchiveCheckListFrame::SelectAll);
    menu.addAction(tr("Deselect All"), this, &TArchiveCheckListFrame::DeselectAll);
    menu.addAction(tr("Select Invert"), this, &TArchiveCheckListFrame::SelectInvert);
    if (FSeriesList)
        menu.addAction(tr("Select Visible Series"), this, &TArchiveCheckListFrame::SelectVisibleSeries);
    // The position is in viewport coordinates. exec returns once the menu is closed, so the menu
    // can live on the stack.
    menu.exec(FList->viewport()->mapToGlobal(Pos));
}
