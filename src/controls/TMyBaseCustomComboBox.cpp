/*
 * Extends the combo box with values carried in its lines, a placeholder, a read-only state, own
 * item heights and drawing, and hints in the open list. The item delegate asks the control for
 * heights and drawing, so the list and the closed box share the same hooks. User choices arrive
 * through Qt's activated signal and fire the events, while index changes from code only refresh
 * the placeholder. FDropDownOpen brackets the time the list is open, and the focused line is
 * tracked only then.
 */
#include "controls/TMyBaseCustomComboBox.h"

#include "controls/CaptionValueLines.h"
#include "controls/TCaptionValueItemDelegate.h"
#include "platform/SysUtils.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace {
// Empty text and text that is no number both give -1, so a line that really carries "-1" reads the
// same as no value.
double comboNumberOrMinusOne(const QString& Text)
{
    double value = 0;
    return !Text.isEmpty() && TryStrToFloat(Text, value) ? value : -1.0;
}

// Cuts toward zero: 2.9 gives 2 and -2.9 gives -2. Infinity and NaN give -1.
int32_t comboTruncated(double Value)
{
    return std::isfinite(Value) ? static_cast<int32_t>(std::trunc(Value)) : -1;
}

// The open list's lines: measured and drawn through the control when it asks for it.
class TBaseComboItemDelegate : public TCaptionValueItemDelegate {
public:
    // The lambdas read mode and separator when they are called, so a later change needs no new
    // delegate.
    explicit TBaseComboItemDelegate(TMyBaseCustomComboBox* Combo)
        : TCaptionValueItemDelegate(
            Combo, [Combo] { return Combo->GetCaptionValueMode(); },
            [Combo] { return Combo->GetCaptionValueSeparator(); })
        , FCombo(Combo)
    {
    }

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        // DrawItem is called even without a drawing hook, because it also notes the focused line;
        // its false result hands the drawing to the base.
        if (!FCombo->DrawItem(*Painter, Index.row(), Option.rect, Option.state))
            TCaptionValueItemDelegate::paint(Painter, Option, Index);
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override
    {
        QSize size = TCaptionValueItemDelegate::sizeHint(Option, Index);
        // Only the height is replaced; the width stays the one the base measured.
        if (const int height = FCombo->MeasuredItemHeight(Index.row()); height >= 0)
            size.setHeight(height);
        return size;
    }

private:
    TMyBaseCustomComboBox* FCombo;
};
} // namespace

// With the origin at (100,200), the cursor at (10,30) and a text of 80 by 16, the hint lies at
// (110,271) and measures 85 by 18.
QRect ComboItemHintRect(QPoint ControlOrigin, QPoint CursorInList, QSize TextSize)
{
    return QRect(ControlOrigin.x() + CursorInList.x(), ControlOrigin.y() + CursorInList.y() + TextSize.height() + 25,
        TextSize.width() + 5, TextSize.height() + 2);
}

TMyBaseCustomComboBox::TMyBaseCustomComboBox(QWidget* Parent)
    : TMyCustomComboBoxEx(Parent)
    , FEmptyFontColor(palette().color(QPalette::Disabled, QPalette::Text))
{
    setItemDelegate(new TBaseComboItemDelegate(this));
    // Mouse events of the open list go to the view's viewport, not to this control. Tracking makes
    // moves arrive without a pressed button, which the hints need.
    view()->viewport()->installEventFilter(this);
    view()->viewport()->setMouseTracking(true);
    // The tool tip flag makes the label a window of its own, while its parent still owns it.
    FHintWin = new QLabel(this, Qt::ToolTip);
    FHintWin->setWordWrap(true);
    FHintWin->setAutoFillBackground(true);
    FHintWin->hide();
    // activated comes only from the user, even when the same line is chosen again;
    // currentIndexChanged also comes from code, so it must not fire OnChange.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TMyBaseCustomComboBox::UserActivated);
    connect(this, qOverload<int>(&QComboBox::highlighted), this, &TMyBaseCustomComboBox::ListHighlighted);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { RefreshEmptyValue(); });
    // Lines added or taken one by one are measured again too.
    const auto measureAgain = [this] {
        if (FMeasureStyle == TByBaseComboBoxMeasureStyle::cmsAfterCreate)
            MeasureAfterCreate();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, measureAgain);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, measureAgain);
    connect(model(), &QAbstractItemModel::modelReset, this, measureAgain);
}

QStringList TMyBaseCustomComboBox::GetItems() const
{
    QStringList lines;
    for (int i = 0; i < count(); ++i)
        lines << itemText(i);
    return lines;
}

void TMyBaseCustomComboBox::SetItems(const QStringList& Lines)
{
    clear();
    addItems(Lines);
    // Filling an empty combo box can make Qt select the first line, so the selection is taken back
    // afterwards.
    setCurrentIndex(-1);
    MeasureAfterCreate();
}

// ---- Measuring and drawing ----

void TMyBaseCustomComboBox::SetMeasureStyle(TByBaseComboBoxMeasureStyle Value)
{
    if (Value == FMeasureStyle)
        return;
    FMeasureStyle = Value;
    MeasureAfterCreate();
}

void TMyBaseCustomComboBox::SetItemHeight(int Value)
{
    // 0 stands for no set height: unless the measuring hook raises it, the style's height is used.
    FLastSetItemHeight = std::max(Value, 0);
    MeasureAfterCreate();
}

void TMyBaseCustomComboBox::SetOnMeasureItem(TComboMeasureItemEvent Value)
{
    FOnMeasureItem = std::move(Value);
    MeasureAfterCreate();
}

void TMyBaseCustomComboBox::SetOnDrawItem(TComboDrawItemEvent Value)
{
    FOnDrawItem = std::move(Value);
    update();
}

void TMyBaseCustomComboBox::MeasureItem(int Index, int& Height)
{
    if (FOnMeasureItem)
        FOnMeasureItem(this, Index, Height);
}

void TMyBaseCustomComboBox::MeasureAfterCreate()
{
    FMeasuredHeights.clear();
    if (FMeasureStyle == TByBaseComboBoxMeasureStyle::cmsAfterCreate)
        for (int index = -1; index < count(); ++index) {
            int height = FLastSetItemHeight;
            MeasureItem(index, height);
            FMeasuredHeights.push_back(height);
        }
    // The open list and the closed box take the new heights.
    if (QAbstractItemView* list = view())
        list->doItemsLayout();
    updateGeometry();
    update();
}

// Turns the measuring style into a height, with -1 meaning that the style decides. Heights of 0 or
// less count as not measured.
int TMyBaseCustomComboBox::MeasuredItemHeight(int Index) const
{
    switch (FMeasureStyle) {
    case TByBaseComboBoxMeasureStyle::cmsStandard:
        return -1;
    case TByBaseComboBoxMeasureStyle::cmsAfterCreate: {
        // The range test covers an Index below -1, whose cast would wrap, and lines that have no
        // measured slot yet.
        const size_t slot = static_cast<size_t>(Index + 1);
        return Index >= -1 && slot < FMeasuredHeights.size() && FMeasuredHeights[slot] > 0 ? FMeasuredHeights[slot]
                                                                                           : -1;
    }
    case TByBaseComboBoxMeasureStyle::cmsBeforeDraw: {
        // Asked anew each time a line is laid out for drawing.
        int height = FLastSetItemHeight;
        // The hook is a non-const virtual, while the size hints and the delegate ask through const
        // methods.
        const_cast<TMyBaseCustomComboBox*>(this)->MeasureItem(Index, height);
        return height > 0 ? height : -1;
    }
    }
    return -1;
}

QSize TMyBaseCustomComboBox::sizeHint() const
{
    QSize size = TMyCustomComboBoxEx::sizeHint();
    // The measured height is for the content, so the frame is added on both sides: 30 with a frame
    // of 2 asks for 34. The larger value wins, so the box never falls below the style's height.
    if (const int height = MeasuredItemHeight(-1); height > 0)
        size.setHeight(std::max(size.height(), height + 2 * style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth)));
    return size;
}

QSize TMyBaseCustomComboBox::minimumSizeHint() const
{
    QSize size = TMyCustomComboBoxEx::minimumSizeHint();
    // The same rule for the minimum keeps a layout from squeezing the box below its measured line.
    if (const int height = MeasuredItemHeight(-1); height > 0)
        size.setHeight(std::max(size.height(), height + 2 * style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth)));
    return size;
}

bool TMyBaseCustomComboBox::DrawItem(QPainter& Painter, int Index, const QRect& Rect, QStyle::State State)
{
    // The focused line is also noticed while the list is painted. ListHighlighted drops repeats,
    // so repainting the same line does not fire the event again.
    if (FDropDownOpen && Index >= 0 && (State & QStyle::State_HasFocus))
        ListHighlighted(Index);
    if (!FOnDrawItem)
        return false;
    // Pen, font or clip set by the handler must not carry over into whatever the painter draws
    // next.
    Painter.save();
    FOnDrawItem(this, Painter, Index, Rect, State);
    Painter.restore();
    return true;
}

void TMyBaseCustomComboBox::SetCaptionValueMode(bool Value)
{
    FCaptionValueMode = Value;
    update();
}

void TMyBaseCustomComboBox::SetCaptionValueSeparator(QChar Value)
{
    FCaptionValueSeparator = Value;
    update();
}

QString TMyBaseCustomComboBox::GetCaptionValue() const
{
    if (!FCaptionValueMode || currentIndex() < 0)
        return {};
    // For the line "On=1;2" the value part is "1;2" and the result "1".
    return CaptionValueFirstValue(
        CaptionValueLineValuePart(itemText(currentIndex()), FCaptionValueSeparator), FCaptionValueMultiValueSeparator);
}

// Compares with the first alternative only: while "On=1;2" is selected, setting "1" returns at
// once, but setting "2" goes on and fires the event even if the same line stays selected.
void TMyBaseCustomComboBox::SetCaptionValue(const QString& Value)
{
    if (!FCaptionValueMode || count() == 0 || Value == GetCaptionValue())
        return;
    if (Value.isEmpty() && currentIndex() >= 0)
        setCurrentIndex(-1);
    else {
        const int index
            = CaptionValueFindByValue(GetItems(), Value, FCaptionValueSeparator, FCaptionValueMultiValueSeparator);
        if (index >= 0)
            setCurrentIndex(index);
    }
    // Also reached when no line matched and the selection stayed, so a listener should read the
    // current value and not assume the requested one.
    CaptionValueChanged();
}

double TMyBaseCustomComboBox::GetCaptionValueInFloat() const
{
    if (!FCaptionValueMode || currentIndex() < 0)
        return -1;
    return comboNumberOrMinusOne(GetCaptionValue());
}

void TMyBaseCustomComboBox::SetCaptionValueInFloat(double Value)
{
    // The search works on text: a line is looked up by the form FloatToStr gives the number.
    if (FCaptionValueMode)
        SetCaptionValue(FloatToStr(Value));
}

int32_t TMyBaseCustomComboBox::GetCaptionValueInInteger() const
{
    return comboTruncated(GetCaptionValueInFloat());
}

void TMyBaseCustomComboBox::SetCaptionValueInInteger(int32_t Value)
{
    if (FCaptionValueMode)
        SetCaptionValue(IntToStr(Value));
}

QString TMyBaseCustomComboBox::GetCaption() const
{
    const QString text = GetText();
    if (!FCaptionValueMode)
        return text;
    // "Off=0" gives "Off"; a line without the separator is its own caption.
    const qsizetype at = text.indexOf(FCaptionValueSeparator);
    return at < 0 ? text : text.left(at);
}

void TMyBaseCustomComboBox::SetCaption(const QString& Value)
{
    if (!FCaptionValueMode || count() == 0) {
        SetText(Value);
        return;
    }
    // An empty Value clears an existing selection. With nothing selected it is searched for like
    // any other caption, so it can find a line such as "=0". No match leaves the selection alone.
    if (!Value.isEmpty() || currentIndex() < 0) {
        const int index = CaptionValueFindByCaption(GetItems(), Value, FCaptionValueSeparator);
        if (index >= 0)
            setCurrentIndex(index);
    } else
        setCurrentIndex(-1);
}

QString TMyBaseCustomComboBox::GetText() const
{
    return FIsEmptyValue ? QString() : currentText();
}

void TMyBaseCustomComboBox::SetText(const QString& Value)
{
    // In a box that is not editable, Qt selects the line whose whole text equals Value and
    // otherwise changes nothing, so "Off" does not find "Off=0".
    setCurrentText(Value);
}

void TMyBaseCustomComboBox::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    // A list that is already open is closed, since a choice in it would still change the
    // selection.
    if (Value)
        hidePopup();
}

void TMyBaseCustomComboBox::SetEmptyValue(const QString& Value)
{
    FEmptyValue = Value;
    RefreshEmptyValue();
}

void TMyBaseCustomComboBox::SetEmptyFontColor(const QColor& Value)
{
    FEmptyFontColor = Value;
    update();
}

void TMyBaseCustomComboBox::SetDropDownWidth(int Value)
{
    FDropDownWidth = std::max(Value, 0);
}

// Returns the whole value part, alternatives included: "1;2" where GetCaptionValue gives "1". With
// the list closed the index is -1 and the result is empty.
QString TMyBaseCustomComboBox::GetDropDownFocusedItemCaptionValue() const
{
    const int index = GetDropDownFocusedItemItemIndex();
    if (!FCaptionValueMode || index < 0 || index >= count())
        return {};
    return CaptionValueLineValuePart(itemText(index), FCaptionValueSeparator);
}

double TMyBaseCustomComboBox::GetDropDownFocusedItemCaptionValueInFloat() const
{
    return comboNumberOrMinusOne(GetDropDownFocusedItemCaptionValue());
}

int32_t TMyBaseCustomComboBox::GetDropDownFocusedItemCaptionValueInInteger() const
{
    return comboTruncated(GetDropDownFocusedItemCaptionValueInFloat());
}

void TMyBaseCustomComboBox::SetShowItemHint(bool Value)
{
    FShowItemHint = Value;
    if (!Value)
        HideItemHint();
    update();
}

void TMyBaseCustomComboBox::showPopup()
{
    if (FReadOnly)
        return;
    HideItemHint();
    // Set before the base opens the list, because lines may be highlighted or painted during that
    // call and ListHighlighted ignores them while the flag is off. The reset index lets the first
    // focused line be reported.
    FDropDownOpen = true;
    FDropDownFocusedItemItemIndex = -1;
    TMyCustomComboBoxEx::showPopup();
    // The base call sets the popup's geometry, so an own width can only be applied after it.
    if (FDropDownWidth > 0) {
        QWidget* popup = view()->window();
        popup->resize(FDropDownWidth, popup->height());
    }
}

void TMyBaseCustomComboBox::hidePopup()
{
    HideItemHint();
    // Cleared before the base closes the list, so highlights that arrive during the closing are
    // dropped.
    FDropDownOpen = false;
    FDropDownFocusedItemItemIndex = -1;
    TMyCustomComboBoxEx::hidePopup();
}

void TMyBaseCustomComboBox::CaptionValueChanged()
{
    // The value event comes first, so its listener has run by the time OnChange fires.
    CallEvent(FOnChangeCaptionValue, this);
    if (FChangedEventOnAfterCaptionValueChanged)
        Change();
}

void TMyBaseCustomComboBox::DropDownFocusedItemChanged()
{
    CallEvent(FOnDropDownFocusedItemChanged, this);
}

void TMyBaseCustomComboBox::Change()
{
    CallEvent(FOnChange, this);
}

void TMyBaseCustomComboBox::HideEmptyValue()
{
    if (!FEmptyValue.isEmpty() && FIsEmptyValue) {
        FIsEmptyValue = false;
        update();
    }
}

void TMyBaseCustomComboBox::ShowEmptyValue()
{
    if (!FEmptyValue.isEmpty() && currentIndex() < 0 && !FIsEmptyValue) {
        FIsEmptyValue = true;
        update();
    }
}

void TMyBaseCustomComboBox::RefreshEmptyValue()
{
    // Clears the flag itself and not through HideEmptyValue, which does nothing once the
    // placeholder text has been emptied.
    if (FEmptyValue.isEmpty() || currentIndex() >= 0) {
        FIsEmptyValue = false;
        update();
    } else if (hasFocus())
        HideEmptyValue();
    else
        ShowEmptyValue();
}

void TMyBaseCustomComboBox::FocusSet()
{
    HideEmptyValue();
}

void TMyBaseCustomComboBox::FocusKilled()
{
    ShowEmptyValue();
}

void TMyBaseCustomComboBox::paintEvent(QPaintEvent*)
{
    // The placeholder takes precedence over the drawing hook: with both, the hook is not called
    // until the placeholder goes.
    if (!FOnDrawItem || FIsEmptyValue) {
        PaintCaptionValueCombo(
            this, FCaptionValueMode, FCaptionValueSeparator, FIsEmptyValue ? &FEmptyValue : nullptr, FEmptyFontColor);
        return;
    }
    // The frame and the button as the style has them; the chosen line is the hook's to draw.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The index is -1 when nothing is chosen and no placeholder shows, and a handler must be ready
    // for that.
    DrawItem(painter, currentIndex(), text, option.state);
}

// Read-only: nothing that would change the selection or open the list gets through; Tab and the other
// keys that move the focus still work.
void TMyBaseCustomComboBox::keyPressEvent(QKeyEvent* Event)
{
    if (FReadOnly) {
        const int key = Event->key();
        const bool selects = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right
            || key == Qt::Key_F4 || key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home
            || key == Qt::Key_End || key == Qt::Key_Backspace || key == Qt::Key_Space;
        // Printable characters are blocked as well, since typing in a combo box searches the lines
        // and selects a match. Accepting the event keeps it from travelling on to the parent.
        if (selects || (!Event->text().isEmpty() && Event->text().at(0).isPrint())) {
            Event->accept();
            return;
        }
    }
    TMyCustomComboBoxEx::keyPressEvent(Event);
}

void TMyBaseCustomComboBox::wheelEvent(QWheelEvent* Event)
{
    // Accepted and not ignored, so a surrounding scroll area does not scroll in place of the box.
    if (!FUseMouseWheelOn || FReadOnly) {
        Event->accept();
        return;
    }
    TMyCustomComboBoxEx::wheelEvent(Event);
}

void TMyBaseCustomComboBox::mousePressEvent(QMouseEvent* Event)
{
    if (FReadOnly) {
        // The base handler, which would open the list, is skipped, but a click still brings the
        // focus here.
        setFocus(Qt::MouseFocusReason);
        Event->accept();
        return;
    }
    TMyCustomComboBoxEx::mousePressEvent(Event);
}

void TMyBaseCustomComboBox::mouseDoubleClickEvent(QMouseEvent* Event)
{
    if (FReadOnly) {
        Event->accept();
        return;
    }
    TMyCustomComboBoxEx::mouseDoubleClickEvent(Event);
}

bool TMyBaseCustomComboBox::eventFilter(QObject* Watched, QEvent* Event)
{
    // Only watches: hints follow the mouse and vanish when it leaves or the list hides, and the
    // event goes on to the base either way.
    if (Watched == view()->viewport()) {
        if (Event->type() == QEvent::MouseMove && FShowItemHint)
            ShowItemHintAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
        else if (Event->type() == QEvent::Leave || Event->type() == QEvent::Hide)
            HideItemHint();
    }
    return TMyCustomComboBoxEx::eventFilter(Watched, Event);
}

void TMyBaseCustomComboBox::UserActivated(int)
{
    // OnSelect fires before OnChange; the index has already been set by then.
    CallEvent(FOnSelect, this);
    Change();
}

void TMyBaseCustomComboBox::ListHighlighted(int Index)
{
    // Both the highlighted signal and the painting of a focused line lead here, so an unchanged
    // index has to be filtered out.
    if (!FDropDownOpen || Index == FDropDownFocusedItemItemIndex)
        return;
    FDropDownFocusedItemItemIndex = Index;
    DropDownFocusedItemChanged();
}

void TMyBaseCustomComboBox::ShowItemHintAt(QPoint CursorInList)
{
    // Hints belong to lines by index; the hint list may be shorter than the list of lines.
    const int index = view()->indexAt(CursorInList).row();
    if (index < 0 || index >= FHintListItems.size())
        return;
    const QString text = FHintListItems[index];
    if (text.isEmpty()) {
        HideItemHint();
        return;
    }
    // Wraps at 150 pixels; the very tall rectangle leaves the height free, so the result is the
    // size the wrapped text really takes.
    const QRect measured = FHintWin->fontMetrics().boundingRect(QRect(0, 0, 150, 1 << 16), Qt::TextWordWrap, text);
    QPalette palette = FHintWin->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    FHintWin->setPalette(palette);
    FHintWin->setText(text);
    // The position starts from the control's origin on the screen, not the list's, although the
    // cursor is given in list coordinates.
    FHintWin->setGeometry(ComboItemHintRect(mapToGlobal(QPoint(0, 0)), CursorInList, measured.size()));
    FHintWin->show();
    FHintWin->raise();
}

void TMyBaseCustomComboBox::HideItemHint()
{
    if (FHintWin)
        FHintWin->hide();
}
