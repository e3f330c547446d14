#pragma once
// The numeric entry field: an integer, float or hexadecimal value stepped by Increment with the side
// buttons, the Up and Down keys and the wheel, typed characters filtered, "." and "," both taken as the
// decimal separator, and the value kept inside optional limits. Numbers use the program-wide format
// settings.
//
// Limits: setting MaxValue or MinValue to a non-zero value switches both check flags on (and a zero
// limit pair off again) unless CheckMaxValue / CheckMinValue were written during loading. With
// coCheckOnChange an out-of-range value is clamped as it is typed; with coCheckOnExit it is clamped on
// leaving, or, without coCropBeyondLimit, the user is told "Value must be between ..." and the field
// takes the focus back.

#include "controls/SpinEditText.h"
#include "controls/TMyCustomMaskEditEx.h"
#include "controls/TMySpinButton.h"
#include "controls/TMyUpDown.h"
#include "platform/Events.h"

enum class TMySpinButtonKind { mysbkStandard, mysbkDiagonal, mysbkClassic };
enum class TMyCheckOption { coCheckOnChange, coCheckOnExit, coCropBeyondLimit };
using TMyCheckOptions = TSet<TMyCheckOption>;

// Where the side-button container goes in a client area, for an edit W wide and H high and the default
// button width D; with a 3D single border the container overlaps the border by one pixel.
QRect SpinButtonContainerRect(TMySpinButtonKind Kind, int W, int H, int D, bool Ctl3DBorder, bool RightToLeft);

class TMyBaseSpinEdit : public TMyCustomMaskEditEx {
    Q_OBJECT
public:
    explicit TMyBaseSpinEdit(QWidget* Parent = nullptr);

    virtual double GetValue() = 0;
    virtual void SetValue(double NewValue) = 0;
    double GetAsInteger() { return static_cast<double>(static_cast<int64_t>(GetValue())); }
    void SetAsInteger(int64_t Value) { SetValue(static_cast<double>(Value)); }
    virtual QString GetText() const { return text(); }
    virtual void SetText(const QString& Value) { setText(Value); }
    // Whether the text says a number (an emptied field, "e" or a lone "-" says none).
    bool TextSaysNumber() const { return SaysNumber(GetText()); }

    bool GetShowButton() const { return FShowButton; }
    void SetShowButton(bool Value);
    TMySpinButtonKind GetButtonKind() const { return FButtonKind; }
    void SetButtonKind(TMySpinButtonKind Value);
    bool GetCheckMaxValue() const { return FCheckMaxValue; }
    void SetCheckMaxValue(bool Value);
    bool GetCheckMinValue() const { return FCheckMinValue; }
    void SetCheckMinValue(bool Value);
    TMyCheckOptions GetCheckOptions() const { return FCheckOptions; }
    void SetCheckOptions(TMyCheckOptions Value) { FCheckOptions = Value; }
    QString GetDisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& Value);
    double GetMinValue() const { return FMinValue; }
    void SetMinValue(double Value);
    double GetMaxValue() const { return FMaxValue; }
    void SetMaxValue(double Value);
    double GetIncrement() const { return FIncrement; }
    void SetIncrement(double Value) { FIncrement = Value; }
    uint8_t GetDecimal() const { return FDecimal; }
    void SetDecimal(uint8_t Value);
    bool GetEditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    TValueType GetValueType() const { return FValueType; }
    bool GetArrowKeys() const { return FArrowKeys; }
    void SetArrowKeys(bool Value) { FArrowKeys = Value; }
    bool GetThousands() const { return FThousands; }
    void SetThousands(bool Value);
    bool GetFocused() const { return FFocused; }

    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    void SetOnTopClick(TNotifyEvent Value) { FOnTopClick = std::move(Value); }
    void SetOnBottomClick(TNotifyEvent Value) { FOnBottomClick = std::move(Value); }

    // The diagonal or classic button (null for the standard kind or without buttons), the up-down pair of
    // the standard kind.
    TMySpinButton* SpinButton() const { return FButton; }
    TMyUpDown* UpDown() const { return FUpDown.get(); }

    void Loaded() override;
    int PerformClipboardCommand(TMyClipboardCommand Command) override;

    virtual double CheckValue(double NewValue);
    virtual double CheckValueRange(bool RaiseOnError, double NewValue);
    virtual void RefreshFocusedText();
    virtual void SetValueType(TValueType NewType);
    virtual QString GetDefaultDisplayFormat() const { return QStringLiteral(",0.##"); }
    virtual bool IsValidChar(QChar Key);
    virtual void DownClick();
    virtual void UpClick();

protected:
    // The text-change handling: clamps with coCheckOnChange, keeps the caret, fires OnChange when the value
    // changed since the last time.
    virtual void Change();
    // Leaving the control with coCheckOnExit.
    virtual void DoExit();
    // Leaving the control while its text says no number: the text of the value it holds is shown again, as
    // the program or the user last gave it.
    virtual void PutBackHeldValue();

    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

    bool FIsNegative = false;
    bool FChanging = false;
    // The value the field holds while its text says no number: the last number its text said or the program
    // gave, none after the program showed no value; with the text that said it and whether the user typed it.
    std::optional<double> FHeldValue;
    QString FHeldText;
    bool FHeldTyped = false;

private:
    void RecreateButton();
    void ResizeButton();
    bool HandleKeyChar(QKeyEvent* Event);
    bool PastedTextReads() const;
    bool SaysNumber(const QString& Text) const;
    bool AutoCheckValue() const { return FMinValue != 0 || FMaxValue != 0; }
    void RefuseExit(const QString& Message);

    bool FShowButton = true;
    bool FCheckMaxValue = false;
    bool FCheckMinValue = false;
    TMyCheckOptions FCheckOptions { TMyCheckOption::coCheckOnChange, TMyCheckOption::coCheckOnExit,
        TMyCheckOption::coCropBeyondLimit };
    QString FDisplayFormat;
    bool FFocused = false;
    bool FLCheckMaxValue = true;
    bool FLCheckMinValue = true;
    double FMinValue = 0;
    double FMaxValue = 0;
    double FOldValue = 0;
    double FIncrement = 1;
    uint8_t FDecimal = 2;
    bool FEditorEnabled = true;
    TValueType FValueType = TValueType::vtInteger;
    // The buttons are children of this field that a change of kind replaces, so the field holds them;
    // the handles go before ~QObject would free the children. FButton lies on FBtnWindow.
    TMySpinButton* FButton = nullptr;
    std::unique_ptr<QWidget> FBtnWindow;
    bool FArrowKeys = true;
    TNotifyEvent FOnTopClick;
    TNotifyEvent FOnBottomClick;
    std::unique_ptr<TMyUpDown> FUpDown;
    bool FThousands = false;
    TMySpinButtonKind FButtonKind = TMySpinButtonKind::mysbkDiagonal;
    TNotifyEvent FOnChange;
};

// Adds the value conversion: Value reads the text by the value type (a text that says no number reads as the
// value the field holds, as MinValue when it holds none), writing it formats the clamped value. Starts with
// the text "0".
class TMyCustomSpinEdit : public TMyBaseSpinEdit {
    Q_OBJECT
public:
    explicit TMyCustomSpinEdit(QWidget* Parent = nullptr);

    double GetValue() override;
    void SetValue(double NewValue) override;
};

// Published form.
class TMySpinEdit : public TMyCustomSpinEdit {
    Q_OBJECT
public:
    using TMyCustomSpinEdit::TMyCustomSpinEdit;
};
