#pragma once
// The selection list every choice of the program rests on. Items are whole lines; in caption-value mode a
// line "Off=0" shows "Off" and carries the value "0" (alternatives "On=1;2"). The control shows a grey
// placeholder while nothing is chosen and it has no focus, can be read-only, can ignore the wheel, can
// widen its open list, reports the focused item of the open list and shows a hint per item there.
//
// OnChange means a change by the user (an item activated in the list or by keys); selecting an item from
// code (SetItemIndex) fires nothing. Writing CaptionValue fires OnCaptionValueChanged and, with
// ChangedEventOnAfterCaptionValueChanged, OnChange.

#include "controls/TMyCustomComboBoxEx.h"
#include "platform/Events.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QStyle>

#include <functional>
#include <vector>

// When item heights are measured: never (the style's height), once for the closed box and every line
// after the items or the style change, or before each line is drawn.
enum class TByBaseComboBoxMeasureStyle { cmsStandard, cmsAfterCreate, cmsBeforeDraw };
// Asks the height of line Index (-1: the closed box); Height comes in as the last set item height.
using TComboMeasureItemEvent = std::function<void(TObject* Sender, int Index, int& Height)>;
// Draws line Index (-1: nothing chosen) into Rect; with it set, the control draws no text of its own.
using TComboDrawItemEvent
    = std::function<void(TObject* Sender, QPainter& Painter, int Index, const QRect& Rect, QStyle::State State)>;

class TMyBaseCustomComboBox : public TMyCustomComboBoxEx {
    Q_OBJECT
public:
    explicit TMyBaseCustomComboBox(QWidget* Parent = nullptr);

    QStringList GetItems() const;
    void SetItems(const QStringList& Lines);
    int GetItemIndex() const { return currentIndex(); }
    void SetItemIndex(int Index) { setCurrentIndex(Index); }

    bool GetCaptionValueMode() const { return FCaptionValueMode; }
    void SetCaptionValueMode(bool Value);
    QChar GetCaptionValueSeparator() const { return FCaptionValueSeparator; }
    void SetCaptionValueSeparator(QChar Value);
    QString GetCaptionValueMultiValueSeparator() const { return FCaptionValueMultiValueSeparator; }
    void SetCaptionValueMultiValueSeparator(const QString& Value) { FCaptionValueMultiValueSeparator = Value; }
    bool GetChangedEventOnAfterCaptionValueChanged() const { return FChangedEventOnAfterCaptionValueChanged; }
    void SetChangedEventOnAfterCaptionValueChanged(bool Value) { FChangedEventOnAfterCaptionValueChanged = Value; }

    // Value part of the selected line up to the first alternative separator; empty with the mode off or
    // nothing selected.
    QString GetCaptionValue() const;
    // Selects the first line carrying Value (nothing selected for an empty Value); the selection stays
    // when no line has it. Fires CaptionValueChanged unless Value equals the current value.
    void SetCaptionValue(const QString& Value);
    // The value as a number (global number format); -1 with the mode off, nothing selected or no number.
    double GetCaptionValueInFloat() const;
    void SetCaptionValueInFloat(double Value);
    int32_t GetCaptionValueInInteger() const;
    void SetCaptionValueInInteger(int32_t Value);
    // The control's text, cut before the first separator in caption-value mode.
    QString GetCaption() const;
    // Selects the first line with that caption; fires nothing.
    void SetCaption(const QString& Value);

    // Text reads empty while the placeholder shows.
    virtual QString GetText() const;
    virtual void SetText(const QString& Value);

    bool GetUseMouseWheelOn() const { return FUseMouseWheelOn; }
    void SetUseMouseWheelOn(bool Value) { FUseMouseWheelOn = Value; }
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool GetFlat() const { return !hasFrame(); }
    void SetFlat(bool Value) { setFrame(!Value); }

    QString GetEmptyValue() const { return FEmptyValue; }
    void SetEmptyValue(const QString& Value);
    QColor GetEmptyFontColor() const { return FEmptyFontColor; }
    void SetEmptyFontColor(const QColor& Value);
    bool IsEmptyValueShown() const { return FIsEmptyValue; }

    int GetDropDownWidth() const { return FDropDownWidth; }
    // Negative widths become 0 (the system's width).
    void SetDropDownWidth(int Value);

    int GetDropDownFocusedItemItemIndex() const { return FDropDownOpen ? FDropDownFocusedItemItemIndex : -1; }
    QString GetDropDownFocusedItemCaptionValue() const;
    double GetDropDownFocusedItemCaptionValueInFloat() const;
    int32_t GetDropDownFocusedItemCaptionValueInInteger() const;

    QStringList GetItemsHints() const { return FHintListItems; }
    void SetItemsHints(const QStringList& Value) { FHintListItems = Value; }
    bool GetShowItemHint() const { return FShowItemHint; }
    void SetShowItemHint(bool Value);
    // The window item hints show in (for tests and pictures).
    QLabel* ItemHintWindow() const { return FHintWin; }

    TByBaseComboBoxMeasureStyle GetMeasureStyle() const { return FMeasureStyle; }
    // A new style measures again at once (the heights are laid out anew).
    void SetMeasureStyle(TByBaseComboBoxMeasureStyle Value);
    // The height a measured line starts from; 0 until set (the style's height).
    int GetItemHeight() const { return FLastSetItemHeight; }
    void SetItemHeight(int Value);
    void SetOnMeasureItem(TComboMeasureItemEvent Value);
    void SetOnDrawItem(TComboDrawItemEvent Value);
    // The height of line Index as the measuring gives it; -1 for the style's own height.
    int MeasuredItemHeight(int Index) const;
    // Draws line Index: notes the focused line of the open list, then OnDrawItem draws it when set; without
    // it the caption (or the whole line) is drawn 2 pixels right of the rectangle's left edge. Returns
    // false when the style is to draw it (no OnDrawItem).
    virtual bool DrawItem(QPainter& Painter, int Index, const QRect& Rect, QStyle::State State);
    // The closed box is as high as its measured height when one is measured.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    void SetOnSelect(TNotifyEvent Value) { FOnSelect = std::move(Value); }
    void SetOnCaptionValueChanged(TNotifyEvent Value) { FOnChangeCaptionValue = std::move(Value); }
    void SetOnDropDownFocusedItemChanged(TNotifyEvent Value) { FOnDropDownFocusedItemChanged = std::move(Value); }

    void showPopup() override;
    void hidePopup() override;

protected:
    virtual void CaptionValueChanged();
    virtual void DropDownFocusedItemChanged();
    virtual void HideEmptyValue();
    virtual void ShowEmptyValue();
    // The change handling: fires OnChange.
    virtual void Change();
    // Fires OnMeasureItem (every line of this control is drawn by the program).
    virtual void MeasureItem(int Index, int& Height);

    void FocusSet() override;
    void FocusKilled() override;
    void paintEvent(QPaintEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void UserActivated(int Index);
    void ListHighlighted(int Index);
    void ShowItemHintAt(QPoint CursorInList);
    void HideItemHint();
    void RefreshEmptyValue();
    // Measures the closed box and every line again (cmsAfterCreate).
    void MeasureAfterCreate();

    bool FCaptionValueMode = false;
    QChar FCaptionValueSeparator = u'=';
    QString FCaptionValueMultiValueSeparator = QStringLiteral(";");
    TNotifyEvent FOnChangeCaptionValue;
    bool FChangedEventOnAfterCaptionValueChanged = true;
    TNotifyEvent FOnDropDownFocusedItemChanged;
    int FDropDownFocusedItemItemIndex = -1;
    bool FUseMouseWheelOn = true;
    bool FReadOnly = false;
    QString FEmptyValue;
    bool FIsEmptyValue = false;
    QColor FEmptyFontColor;
    int FDropDownWidth = 0;
    QLabel* FHintWin = nullptr;
    QStringList FHintListItems;
    bool FShowItemHint = false;
    bool FDropDownOpen = false;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnSelect;
    TByBaseComboBoxMeasureStyle FMeasureStyle = TByBaseComboBoxMeasureStyle::cmsStandard;
    int FLastSetItemHeight = 0;
    // Measured heights (cmsAfterCreate): the closed box first, then each line.
    std::vector<int> FMeasuredHeights;
    TComboMeasureItemEvent FOnMeasureItem;
    TComboDrawItemEvent FOnDrawItem;
};

// Published form; no code of its own.
class TMyBaseComboBox : public TMyBaseCustomComboBox {
    Q_OBJECT
public:
    using TMyBaseCustomComboBox::TMyBaseCustomComboBox;
};

// Where an item hint goes: left at the control's origin plus the cursor's X in the list, top at the
// origin plus the cursor's Y plus the text height plus 25; the text size plus 5 by 2.
QRect ComboItemHintRect(QPoint ControlOrigin, QPoint CursorInList, QSize TextSize);
