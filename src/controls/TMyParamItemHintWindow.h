#pragma once
// Hint windows of the parameter-bound controls. TMyHintWindow is a frameless tool-tip window that stands
// just below its owner control (left-aligned, right of it, or centred); TMyParamItemHintWindow is bound to
// one parameter item and lists the values the item accepts: "Value is Not Valid!", "The possible values
// is:" and the active limits in brackets, in the item's unit.

#include "controls/CompPHSettings.h"
#include "controls/IParamHolderComponent.h"
#include "foundation/WeakRef.h"
#include "params/TParamItemEventLink.h"

#include <QLabel>
#include <QPointer>

#include <memory>

class TBaseParamItem;

// The screen rectangle of a hint whose text needs TextRect (left and top 0) below an owner whose
// bottom-right screen corner is OwnerBottomRight and whose width is OwnerWidth.
QRect OwnerHintRect(TAlignment Align, QPoint OwnerBottomRight, int OwnerWidth, const QRect& TextRect);

// A limit value as the hint shows it: its shortest text, converted into the item's unit and followed by
// the unit text when ShowUnit is on and the item shows a unit.
QString FormatLimitValue(
    const TBaseParamItem* Item, double Value, uint8_t UnitCode, bool ShowUnit, bool UnitInParamItemUnit);

// The list of possible values of Item (empty without an item or without limits).
QString GetNotValidHintText(const TBaseParamItem* Item, bool ShowUnit, bool UnitInParamItemUnit);

// The line added when a typed value was refused.
QString NotAssignedHintLine();

class TMyHintWindow : public QLabel {
    Q_OBJECT
public:
    explicit TMyHintWindow(QWidget* Owner);

    int32_t GetMaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int32_t Value) { FMaxWidth = Value; }
    TAlignment GetAlignToOwner() const { return FAlignToOwner; }
    void SetAlignToOwner(TAlignment Value) { FAlignToOwner = Value; }
    QString GetHint() const { return FHint; }

    virtual QString GetOwnerHintText() const { return {}; }
    virtual bool CalcCustomHintRect(QPoint Point, QRect& Rect) { return false; }
    virtual void ApplySettingsFromHintSettings(const TBaseNotValidHintSettings* Settings);
    // Colour and font of the window.
    void SetHintColor(const QColor& Color);
    void SetHintFont(const QFont& Font);

    // Shows the owner's text below the owner; an empty text leaves the window as it is.
    void ShowOwnerHint();
    void ReleaseOwnerHint() { hide(); }
    void ReleaseHint() { hide(); }
    // Shows Msg at the screen point Pos (the window's own width standing for the owner's).
    void ShowHint(const QString& Msg, QPoint Pos);

    // The rectangle for the current text below the owner.
    QRect CalcOwnerHintRect();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void SetHint(const QString& Value) { FHint = Value; }
    void Activate(const QRect& Rect);
    QRect TextRect() const;
    QPointer<QWidget> FOwner;

private:
    int32_t FMaxWidth = 200;
    TAlignment FAlignToOwner = TAlignment::taRightJustify;
    QString FHint;
};

class TMyParamItemHintWindow : public TMyHintWindow, public IParamItemComponent {
    Q_OBJECT
public:
    explicit TMyParamItemHintWindow(QWidget* Owner);
    ~TMyParamItemHintWindow() override;

    TBaseParamItem* GetParameterItem() const override { return FParameterItem.Get(); }
    void SetParameterItem(TBaseParamItem* Value) override;
    void UpdateParameterItem() override { }
    bool GetShowUnitStr() const { return FShowUnitStr; }
    void SetShowUnitStr(bool Value) { FShowUnitStr = Value; }
    bool GetUnitStrInParamItemUnit() const { return FShowUnitInParamItemUnit; }
    void SetUnitStrInParamItemUnit(bool Value) { FShowUnitInParamItemUnit = Value; }

    virtual QString GetNotValidHintText() const;
    virtual QString GetParamHintText() const;
    QString GetOwnerHintText() const override { return GetParamHintText(); }

    void ShowOwnerParamHint();
    void ReleaseOwnerParamHint() { hide(); }
    // The list of possible values and the not-assigned line, also for a valid item (the refused value
    // never reached it).
    void ShowNotValidValueNotAssignedHint();
    void ReleaseNotValidHint() { hide(); }

private:
    void ParameterItemChanged();

    TWeakRef<TBaseParamItem> FParameterItem;
    std::unique_ptr<TParamItemEventLink> FParameterItemLink;
    bool FShowUnitStr = true;
    bool FShowUnitInParamItemUnit = true;
};
