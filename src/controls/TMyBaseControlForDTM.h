#pragma once
// A parameter row: caption label ("CaptionLabelName"), state icon ("ImageIcon"), value control ("ValueObj")
// and unit label ("UnitLabelName") laid out in one row (the caption optionally above, below, right or at a
// free place), kept in step with the row's visibility, enabling and reading direction, on a panel
// background with optional bevels. It knows nothing about parameters.
//
// Qt sends focus events only to the focused child, so the row's entering and leaving come from the
// application's focus changes: focus moving into or out of the row's subtree.

#include "controls/ComposedRowParts.h"
#include "controls/ControlEx.h"

#include <QPointer>
#include <QWidget>

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TMyBaseControlForDTM : public TMyControlEx<QWidget> {
    Q_OBJECT
public:
    explicit TMyBaseControlForDTM(QWidget* Parent = nullptr);
    ~TMyBaseControlForDTM() override;

    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { Store(FAlignment, Value); }
    TVerticalAlignment GetVerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment Value) { Store(FVerticalAlignment, Value); }
    int GetOffsetX() const { return FOffsetX; }
    void SetOffsetX(int Value) { Store(FOffsetX, Value); }
    int GetOffsetY() const { return FOffsetY; }
    void SetOffsetY(int Value) { Store(FOffsetY, Value); }
    TBevelCut GetBevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value) { Store(FBevelInner, Value); }
    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value) { Store(FBevelOuter, Value); }
    int GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value) { Store(FBevelWidth, Value); }
    int GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int Value) { Store(FBorderWidth, Value); }

    TCaptionLabel* GetCaptionLabel() const { return FCaptionLabel; }
    TUnitLabel* GetUnitLabel() const { return FUnitLabel; }
    TMyStateImage* GetStateImage() const { return FStateImage; }
    QWidget* GetValueObj() const { return FValueObj; }
    TMyImageList* GetStateImageList() const { return FStateImageList; }
    void SetStateImageList(TMyImageList* Value);

    // The client area: the widget less the border and the bevels.
    QRect AdjustClientRect() const;
    virtual void RefreshFromParameterItem() { RefreshValueObject(); }
    virtual void RefreshValueObject() { }
    // Lays the four parts out (ArrangeComposedRow).
    virtual void ArrangeControls();

    // Whether the focus is in the row or one of its parts.
    bool HasFocusWithin() const;

    void SetOnEnabledChanged(TNotifyEvent Value) { FOnEnabledChanged = std::move(Value); }
    void SetOnVisibleChanged(TNotifyEvent Value) { FOnVisibleChanged = std::move(Value); }

protected:
    // Gives the row its value control (called by the concrete rows' constructors).
    void InstallValueObject(QWidget* Value);
    virtual void DoEnabledChanged() { CallEvent(FOnEnabledChanged, this); }
    virtual void DoVisibleChanged() { CallEvent(FOnVisibleChanged, this); }
    // Focus entering and leaving the row's subtree.
    virtual void DoEnter() { }
    virtual void DoExit() { }

    void VisibleChanged() override;
    void EnabledChanged() override;
    void BoundsChanged() override { ArrangeControls(); }
    void paintEvent(QPaintEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    template <class T> void Store(T& Field, const T& Value)
    {
        if (Field != Value) {
            Field = Value;
            ArrangeControls();
            update();
        }
    }
    void ApplicationFocusChanged(QWidget* Old, QWidget* Now);
    bool InSubtree(const QWidget* Widget) const;

    TAlignment FAlignment = TAlignment::taLeftJustify;
    TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taAlignTop;
    int FOffsetX = 3;
    int FOffsetY = 0;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvNone;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TCaptionLabel* FCaptionLabel;
    TUnitLabel* FUnitLabel;
    QPointer<QWidget> FValueObj;
    TMyStateImage* FStateImage;
    TMyImageList* FStateImageList = nullptr;
    TNotifyEvent FOnEnabledChanged;
    TNotifyEvent FOnVisibleChanged;
};
