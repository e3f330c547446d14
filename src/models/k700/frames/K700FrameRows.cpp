/*
 * Turns a frame's row table into configured controls and later connects them to a parameter
 * holder. Controls are found by objectName among the frame's children, so the frame's form must be
 * built before either step. Setup gives each row its parameter, caption, format and minimum size;
 * binding then hands over the holder and the state icons. The remaining helpers replace a combo's
 * list, switch a row off, prepare a hidden state box and load a picture.
 */
#include "models/k700/frames/K700FrameRows.h"

#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyPHCheckBoxCustom.h"
#include "devicewindows/PageFrameTables.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <mutex>

// Q_INIT_RESOURCE declares the registration function at the scope it is used in: outside every namespace.
static void K700FrameRowsInitPictures()
{
    // Registers the picture resource; LoadK700Picture runs this before it opens a path.
    Q_INIT_RESOURCE(K700Frames);
}

namespace {

constexpr int K700RowHeight = 22;
// Room for the unit behind the value ("m3/h", "°C").
constexpr int K700UnitRoom = 48;
constexpr int K700PartSpace = 3;
// The windows' state icons are 18 x 18; a row set up before its icons are bound still keeps their room.
constexpr int K700StateIconSize = 18;

// Looks a text up in the context the row tables mark their captions with, at the moment of the
// call.
QString k700RowTr(const char* Text)
{
    return QCoreApplication::translate("K700Frames", Text);
}

} // namespace

int SetUpK700Rows(QWidget* Frame, std::span<const TK700BoundRow> Rows, int CaptionWidth, int ValueWidth)
{
    // One caption column for the frame, wide enough for its longest caption.
    const QFontMetrics metrics(Frame->font());
    // The width only grows from the one passed in: with 0 and a longest caption of 70 pixels it
    // becomes 78. A table without captions returns the argument unchanged.
    for (const TK700BoundRow& r : Rows)
        if (r.Caption)
            CaptionWidth = std::max(CaptionWidth, metrics.horizontalAdvance(k700RowTr(r.Caption)) + 8);
    for (const TK700BoundRow& r : Rows) {
        auto* row = Frame->findChild<TMyBaseControlWithPHForDTM*>(QString::fromLatin1(r.Name));
        // A name that is not on the form stops a debug build; a release build skips the row.
        Q_ASSERT_X(row, "SetUpK700Rows", r.Name);
        if (!row)
            continue;
        TCompPHSettings* settings = row->GetCPHSettings();
        settings->SetParameterNumberID(r.Parameter);
        settings->SetParameterDigit(r.Digit);
        const QString caption = r.Caption ? k700RowTr(r.Caption) : QString();
        row->GetCaptionLabel()->SetCaptionText(caption);
        // A row without a caption gets neither width nor gap, so its other parts start at the
        // left.
        row->GetCaptionLabel()->SetLabelWidth(caption.isEmpty() ? 0 : CaptionWidth);
        row->GetCaptionLabel()->SetSpace(caption.isEmpty() ? 0 : 3);
        if (r.Hint)
            row->setToolTip(k700RowTr(r.Hint));
        row->GetValueObj()->resize(ValueWidth, K700RowHeight);
        // An uncaptioned value falls back to the objectName; a frame with a better text must set
        // it after this call.
        row->GetValueObj()->setAccessibleName(caption.isEmpty() ? row->objectName() : caption);
        if (qobject_cast<TMyPHComboBoxForDTM*>(row)) {
            settings->SetDimUnitShowMode(TParamDimUnitMode::pdum_ShowUnitOff);
        } else {
            settings->SetDimUnitShowMode(TParamDimUnitMode::pdum_ShowUnitAuto);
            // Decimals 2 gives "%0.2f".
            settings->SetCustomFormatSettings(QStringLiteral("%0.") + QString::number(r.Decimals) + u'f');
            settings->SetCustomFormatModeOn(true);
            // A typed number is written on Enter or on leaving, not at every key.
            settings->SetImmediatelyRefreshFromEdit(false);
        }
        const int captionPart = caption.isEmpty() ? 0 : CaptionWidth + K700PartSpace;
        const bool listRow = qobject_cast<TMyPHComboBoxForDTM*>(row) != nullptr;
        const int unitPart = listRow ? 0 : K700PartSpace + K700UnitRoom;
        const int imagePart = std::max(row->GetStateImage()->width(), K700StateIconSize) + K700PartSpace;
        // A spin row with a caption width of 78, a value of 140 and an icon no wider than 18 needs
        // 81 + 21 + 140 + 51 = 293 pixels, and is 24 high.
        row->setMinimumSize(captionPart + imagePart + ValueWidth + unitPart, K700RowHeight + 2);
        // Must come before the inset is measured, which reads the value's x from the finished
        // layout.
        row->ArrangeControls();
        // The row's own border keeps the parts in from both edges.
        const int inset = std::max(0, row->GetValueObj()->x() - captionPart - imagePart);
        // The border counts on both sides: with 102 pixels of caption and icon parts and the value
        // at x 106, the inset is 4 and the minimum grows by 8.
        row->setMinimumWidth(row->minimumWidth() + 2 * inset);
    }
    return CaptionWidth;
}

void BindK700Rows(QWidget* Frame, std::span<const TK700BoundRow> Rows, TParameterHolderV3* Holder, TMyImageList* Icons)
{
    for (const TK700BoundRow& r : Rows)
        if (auto* row = Frame->findChild<TMyBaseControlWithPHForDTM*>(QString::fromLatin1(r.Name))) {
            // Without Icons a row keeps the image list it already has, so unbinding need not
            // supply one.
            if (Icons)
                row->SetStateImageList(Icons);
            row->SetParameterHolder(Holder);
        }
}

void SetK700ComboLines(TMyPHComboBoxForDTM* Row, const QStringList& Lines)
{
    TValueComboBox* combo = Row->GetValueComboBox();
    combo->SetUseValueNameList(false);
    // The previous lock state is put back afterwards, so a combo that its caller had locked stays
    // locked.
    const bool locked = combo->GetEventLocked();
    combo->SetEventLocked(true);
    combo->SetItems(Lines);
    combo->SetEventLocked(locked);
    // The new list carries no selection from the item, so the row is refreshed from it once events
    // are back.
    combo->RefreshFromParameterItem();
}

void KeepK700RowOff(TMyBaseControlWithPHForDTM* Row, bool Hide)
{
    // Disabling alone would last only until the item's enabled state is applied again, so that
    // check goes off first.
    Row->GetCPHSettings()->SetCheckEnabledState(false);
    Row->setEnabled(false);
    if (Hide) {
        Row->GetCPHSettings()->SetCheckUsedState(false);
        Row->hide();
    }
}

void SetUpVMTOnStateBox(TMyPHCheckBox* Box, int Parameter, int Min, int Max)
{
    Box->GetCPHSettings()->SetParameterNumberID(Parameter);
    Box->GetCPHSettings()->SetParameterDigit(TParamDigitSType::pdst_DigitD);
    Box->GetCPHSettings()->SetCheckUsedState(false);
    TCheckOnOffMaxMinEqSettingsItem* on = Box->GetParameterCheckedValueSettings();
    on->SetMinValue(double(Min));
    on->SetMaxValue(double(Max));
    // Both limits have to be switched on to form a range; Min equal to Max, such as 1 and 1,
    // leaves a single value that checks the box.
    on->SetMinValueCheckOn(true);
    on->SetMaxValueCheckOn(true);
    Box->hide();
}

bool LoadK700Picture(QLabel* Image, const QString& Name)
{
    static std::once_flag once;
    // Registration happens once per process, on the first call, even when several threads arrive
    // together.
    std::call_once(once, K700FrameRowsInitPictures);
    InitPageFramePictures();
    if (!Image || Name.isEmpty())
        return false;
    QPixmap picture(QStringLiteral(":/k700/") + Name);
    // The shared pictures are tried only when the K700 folder has none of this name, so a K700
    // drawing wins over a shared one.
    if (picture.isNull())
        picture.load(QStringLiteral(":/") + Name);
    if (picture.isNull())
        return false;
    Image->setPixmap(picture);
    return true;
}
