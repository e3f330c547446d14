/*
 * Shows the echo list of an info storage holder as a table, paints the selected peak's row in its
 * own colours and font, and runs the edit, add and insert steps. The holder is watched; binding it
 * passes its echo list to the base class as the directly bound rows, and its removal unbinds them.
 * Number formats are stored in the model, while the peak style is read from its settings on every
 * paint. The edit steps give a free-standing item to a host event and change the echo list only
 * when that reports success.
 */
#include "echowindows/TEchoListListView.h"

#include "controls/TComponentWatch.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TEchoListItem.h"
#include "echo/TEchoListItems.h"
#include "echowindows/FreeStandingItem.h"
#include "echowindows/ListViewDrawRules.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>

namespace {
QString EchoListTr(const char* Text)
{
    return QCoreApplication::translate("TEchoListListView", Text);
}

// Builds a printf-style format: 2 gives "%0.2f". The callers let through 0 to 9 only.
QString NumberFormat(uint8_t Decimals)
{
    return QStringLiteral("%0.") + QString::number(Decimals) + QStringLiteral("f");
}

QFont StyledFont(QFont Font, TFontStyles Style)
{
    // Each attribute is set both ways, so a bold font loses its bold when the style does not
    // contain it.
    Font.setBold(Style.Contains(TFontStyle::fsBold));
    Font.setItalic(Style.Contains(TFontStyle::fsItalic));
    Font.setUnderline(Style.Contains(TFontStyle::fsUnderline));
    Font.setStrikeOut(Style.Contains(TFontStyle::fsStrikeOut));
    return Font;
}
} // namespace

TCustomEchoListListView::TCustomEchoListListView(QWidget* Parent)
    : TCustomBaseTableListView(Parent, new TEchoListTableModel)
    , FSelectedPeakSettings(std::make_unique<TEchoListTLVStyleSelectedPeakSettings>(this))
    , FHolder(std::make_unique<TComponentWatch<TEchoInfoStorageHolder>>([this] { HolderRemoved(); }))
{
    // The cast holds because this constructor itself created the model it passed to the base.
    FEchoModel = static_cast<TEchoListTableModel*>(ListModel());
    // Must come before the next line: the model has to be given the echo kind of settings, not the
    // object replaced here.
    ReplaceValueValidSettings(std::make_unique<TEchoListTLVShowValueValidSettings>(this));
    FEchoModel->NotValidSettings = GetEchoValueValidSettings();
    FSelectedPeakSettings->SetColor(clNone);
    FSelectedPeakSettings->SetTextColor(clNone);
    FSelectedPeakSettings->SetBorderColor(clNone);
    // The peak row starts out with the control's own bold and italic, so it does not look
    // different until a style is set. This is read once; a later font change is not followed here.
    TFontStyles style;
    if (font().bold())
        style.Include(TFontStyle::fsBold);
    if (font().italic())
        style.Include(TFontStyle::fsItalic);
    FSelectedPeakSettings->SetTextStyle(style);
}

TCustomEchoListListView::~TCustomEchoListListView()
{
    // Releases the rows while the model, the settings and the holder watch still exist.
    SetEchoInfoStorageHolder(nullptr);
    FSelectedPeakSettings->ClearListView();
}

TEchoListTLVShowValueValidSettings* TCustomEchoListListView::GetEchoValueValidSettings() const
{
    // Relies on the settings installed by the constructor. A subclass that replaces them must use
    // this type or one derived from it, or the cast is invalid.
    return static_cast<TEchoListTLVShowValueValidSettings*>(GetValueValidVisibilitySettings());
}

TEchoInfoStorageHolder* TCustomEchoListListView::GetEchoInfoStorageHolder() const
{
    return FHolder->Get();
}

void TCustomEchoListListView::SetEchoInfoStorageHolder(TEchoInfoStorageHolder* Value)
{
    // Setting the same holder again is a no-op, so the rows are not bound anew.
    if (FHolder->Get() == Value)
        return;
    // Going from one holder to another runs in this order: unbind the old echo list, watch the new
    // holder, bind its echo list. With null the list simply stays unbound.
    if (FHolder->Get())
        SetBaseTableItems(nullptr);
    FHolder->Set(Value);
    if (Value)
        SetBaseTableItems(Value->GetEchoList());
}

void TCustomEchoListListView::HolderRemoved()
{
    // Called by the watch when the holder goes away, so that the base does not keep showing its
    // rows.
    SetBaseTableItems(nullptr);
}

void TCustomEchoListListView::CreateDefaultColumns()
{
    AddTaggedColumn(EchoListColumn::No, EchoListTr("No."), 35, 35, false);
    AddTaggedColumn(EchoListColumn::Distance, EchoListTr("Distance"), 60, 60, false);
    AddTaggedColumn(EchoListColumn::DistanceUnit, EchoListTr("Dim"), 35, 30, false);
    AddTaggedColumn(EchoListColumn::Amplitude, EchoListTr("Amplitude"), 65, 60, false);
    // Exactly one column is auto-sized: the amplitude unit while it is the last one, else the
    // status column added after it.
    AddTaggedColumn(EchoListColumn::AmplitudeUnit, EchoListTr("[dB]"), 35, 35, !GetStatusColumnOn());
    if (GetStatusColumnOn())
        AddTaggedColumn(EchoListColumn::Status, EchoListTr("Status"), 45, 45, true);
}

// ---- formats ----------------------------------------------------------------------------------------

void TCustomEchoListListView::SetDecimalNum(uint8_t Value)
{
    // Tested before the base call, so a value above 9 changes nothing at all.
    if (Value > 9)
        return;
    // The base goes first because the formats below are copied from its FFormatSettings.
    TCustomBaseTableListView::SetDecimalNum(Value);
    FEchoModel->FormatSettings = FFormatSettings;
    // With separate formats off, distance and amplitude follow: a value of 3 sets all of them to 3
    // decimals. With it on, those two keep what their own setters gave them.
    if (!FEchoModel->DifferentFormatSettings) {
        FDistanceDecimalNum = Value;
        FAmplitudeDecimalNum = Value;
        FEchoModel->DistanceFormatSettings = FFormatSettings;
        FEchoModel->AmplitudeFormatSettings = FFormatSettings;
    }
    viewport()->update();
}

void TCustomEchoListListView::SetDecimalNumDistance(uint8_t Value)
{
    if (Value > 9)
        return;
    // Stored whether or not separate formats are on. While they are off, the next SetDecimalNum
    // overwrites it; the same goes for the amplitude.
    FDistanceDecimalNum = Value;
    FEchoModel->DistanceFormatSettings = NumberFormat(Value);
    viewport()->update();
}

void TCustomEchoListListView::SetDecimalNumAmplitude(uint8_t Value)
{
    if (Value > 9)
        return;
    FAmplitudeDecimalNum = Value;
    FEchoModel->AmplitudeFormatSettings = NumberFormat(Value);
    viewport()->update();
}

void TCustomEchoListListView::SetDifferentFormatSettings(bool Value)
{
    // Switches the flag only; the stored distance and amplitude formats stay as they are.
    FEchoModel->DifferentFormatSettings = Value;
    viewport()->update();
}

// ---- drawing ----------------------------------------------------------------------------------------

bool TCustomEchoListListView::IsSelectedPeakRow(int Row) const
{
    // The peak is recognised by the state image the model reports for column 0, so the view keeps
    // no peak row of its own.
    return FEchoModel->index(Row, 0).data(ListRole::StateImage).toInt() == EchoListSelectedPeakStateImage;
}

void TCustomEchoListListView::DrawCellHook(
    QPainter* Painter, int Row, const QRect& BarRect, const QRect& CellRect, int Column) const
{
    if (!IsSelectedPeakRow(Row)) {
        // The peak branch leaves its styled font on the painter, so ordinary rows have to set the
        // normal one again.
        Painter->setFont(font());
        return;
    }
    // The current row counts as selected here even when it is not part of the selection.
    const bool selected = IsItemSelected(Row) || (currentIndex().isValid() && currentIndex().row() == Row);
    if (isEnabled() && ListRowColoursPaintCell(selected, GetRowSelect(), Column)) {
        const QColor brush = ColorToQColor(FSelectedPeakSettings->GetColor(), palette());
        const QColor border = ColorToQColor(FSelectedPeakSettings->GetBorderColor(), palette());
        const QColor text = ColorToQColor(FSelectedPeakSettings->GetTextColor(), palette());
        // The whole cell under the column's header, and in column 0 the row's bar as well.
        const QRect cell(header()->sectionViewportPosition(Column), CellRect.top(), header()->sectionSize(Column),
            CellRect.height());
        Painter->save();
        // The row's bar goes first and the cell on top of it. A colour that is not valid is
        // skipped, so fill and border work independently.
        for (const QRect& area : Column == 0 ? QList<QRect> { BarRect, cell } : QList<QRect> { cell }) {
            if (brush.isValid())
                Painter->fillRect(area, brush);
            if (border.isValid()) {
                Painter->setPen(border);
                // An outline reaches one pixel beyond its rectangle to the right and below: a 60
                // by 20 area is drawn from a 59 by 19 rectangle and stays inside.
                Painter->drawRect(area.adjusted(0, 0, -1, -1));
            }
        }
        Painter->restore();
        // Set after the restore, which would otherwise undo it; the pen has to remain for the
        // cell's text.
        if (text.isValid())
            Painter->setPen(text);
    }
    // Outside the colour check, so the peak keeps its font style in a disabled list and in cells
    // where its colours are not painted.
    Painter->setFont(StyledFont(font(), FSelectedPeakSettings->GetTextStyle()));
}

void TCustomEchoListListView::StyleColorSettingsChanged(TBaseStyleColorSettings* Settings, TBaseStyleChangedFlag Which)
{
    TCustomBaseTableListView::StyleColorSettingsChanged(Settings, Which);
    viewport()->update();
}

void TCustomEchoListListView::StyleTextStyleChanged(TBaseStyleColorSettings*)
{
    // A repaint is enough, as DrawCellHook reads the text style anew each time.
    viewport()->update();
}

// ---- edit, add, insert ----------------------------------------------------------------------------------

void TCustomEchoListListView::PrepareNewItem(TEchoListItem& Item) const
{
    // Without a holder or echo list the item keeps its own defaults.
    const TEchoListItems* list = FHolder->Get() ? FHolder->Get()->GetEchoList() : nullptr;
    if (!list)
        return;
    Item.SetDistUnit(list->GetDistUnitStr(), list->GetDistUnitCode());
    Item.SetAmplUnit(list->GetAmplUnitStr(), list->GetAmplUnitCode());
    Item.SetAutoUnitStrByUnitCodeOn(list->GetAutoUnitDimByUnitCode());
    // Numbered as if appended: with 5 rows in the table the new item shows 6.
    Item.SetNoIndex(list->GetTableSize() + 1);
}

void TCustomEchoListListView::DoEditItem()
{
    TEchoInfoStorageHolder* holder = FHolder->Get();
    const int row = SelectedRow();
    // Without a handler nobody could change the copy, so the method stops before making one.
    if (!GetEditModeOn() || !holder || row < 0 || !OnUserEditItem)
        return;
    TEchoListItem* echo = holder->GetEchoList()->GetItem(row);
    if (!echo)
        return;
    TOwnedObject<TEchoListItem> copy = NewFreeStandingItem<TEchoListItem>();
    copy->Assign(echo);
    bool success = false;
    OnUserEditItem(nullptr, copy.get(), success);
    // The echo in the table is written only now, in one Assign; a handler that leaves success
    // false has no effect on it.
    if (success)
        echo->Assign(copy.get());
}

void TCustomEchoListListView::DoAddNewItem()
{
    TEchoInfoStorageHolder* holder = FHolder->Get();
    if (!GetEditModeOn() || !holder || !OnUserAddItem)
        return;
    TOwnedObject<TEchoListItem> item = NewFreeStandingItem<TEchoListItem>();
    // Units and number are filled in before the event, so the handler already sees an item that
    // matches the list.
    PrepareNewItem(*item);
    bool success = false;
    OnUserAddItem(nullptr, item.get(), success);
    if (success)
        holder->GetEchoList()->AddFromOtherItem(item.get());
}

void TCustomEchoListListView::DoInsertNewItem()
{
    TEchoInfoStorageHolder* holder = FHolder->Get();
    const int row = SelectedRow();
    // With no row selected the item is added at the end instead; DoAddNewItem checks edit mode and
    // holder again.
    if (!GetEditModeOn() || !holder || row < 0) {
        DoAddNewItem();
        return;
    }
    // A selected row without an insert handler ends here and does not turn into an add.
    if (!OnUserInsertItem)
        return;
    TOwnedObject<TEchoListItem> item = NewFreeStandingItem<TEchoListItem>();
    PrepareNewItem(*item);
    bool success = false;
    OnUserInsertItem(nullptr, item.get(), success);
    // The new row goes in at the selected row's index, with the distance and amplitude the handler
    // left in the item.
    if (success)
        holder->GetEchoList()->InsertNewItem(row, item->GetDistValue(), item->GetAmplValue(), QString());
}
