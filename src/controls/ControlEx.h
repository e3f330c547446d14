#pragma once
// What every control of this library adds to its Qt base: mouse enter and leave with a mouse-over flag,
// a hint colour and hint window class of its own, visible, enabled and parent-colour notifications, an
// optional focus highlight frame and an explicit loading bracket (set properties, then Loaded) in place
// of form streaming.
//
// Qt events are routed to the virtual operations subclasses override:
//   Enter / Leave                  -> MouseEnter / MouseLeave
//   ShowToParent / HideToParent    -> VisibleChangedNotify -> VisibleChanged (OnVisibleChanged)
//   EnabledChange                  -> EnabledChangedNotify -> EnabledChanged (OnEnabledChanged)
//   PaletteChange                  -> ParentColorChanged (inherited palette) or ColorChanged (own)
//   FontChange                     -> FontChanged
//   Resize / Move                  -> BoundsChanged (after the base handling)
//   FocusIn / FocusOut             -> FocusSet / FocusKilled (after the base handling)
//   ToolTip                        -> HintShow, then the hint is shown unless HintShow refused it
// Visible follows the control's own flag (!isHidden()), not whether its window is on screen.

#include "controls/ControlColors.h"
#include "platform/Events.h"
#include "platform/TObject.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <functional>

// Makes the window a hint is shown in; the window shows HintStr in HintColor at HintPos.
using THintWindowClass = std::function<QWidget*(QWidget* Owner)>;

struct THintInfo {
    QWidget* HintControl = nullptr;
    QString HintStr;
    QColor HintColor;
    QPoint HintPos; // global position
    THintWindowClass HintWindowClass;
};

// Implemented by every control of this library, so that a child can ask its parent for the hint colour.
class IMyHintShowTarget {
public:
    virtual ~IMyHintShowTarget() = default;
    // Fills in HintInfo; true means that no hint is to be shown.
    virtual bool HintShow(THintInfo& HintInfo) = 0;
};

// The beep of refused input. Tests replace it to count beeps; the default is the system beep.
std::function<void()>& ErrorBeepHook();
void ErrorBeepDefault();

// Shows a hint as the default handling does: in HintWindowClass's window when set, else as a tool tip in
// HintColor.
void ShowHintFromInfo(const THintInfo& HintInfo);

// Focus highlight colours (0x733800 focused, grey unfocused).
QColor ControlExFocusColor();
QColor ControlExUnfocusedColor();

template <class Base> class TMyControlEx : public Base, public TObject, public IMyHintShowTarget {
public:
    explicit TMyControlEx(QWidget* Parent = nullptr)
        : Base(Parent)
    {
    }

    TColor GetHintColor() const { return FHintColor; }
    void SetHintColor(TColor Value) { FHintColor = Value; }
    bool GetMouseOver() const { return FMouseOver; }
    const THintWindowClass& GetHintWindowClass() const { return FHintWindowClass; }
    void SetHintWindowClass(THintWindowClass Value) { FHintWindowClass = std::move(Value); }
    bool GetDotNetHighlighting() const { return FDotNetHighlighting; }
    void SetDotNetHighlighting(bool Value)
    {
        FDotNetHighlighting = Value;
        this->update();
    }

    bool GetVisible() const { return !this->isHidden(); }
    void SetVisible(bool Value) { this->setVisible(Value); }
    bool GetEnabled() const { return this->isEnabled(); }
    void SetEnabled(bool Value) { this->setEnabled(Value); }

    void SetOnMouseEnter(TNotifyEvent Value) { FOnMouseEnter = std::move(Value); }
    void SetOnMouseLeave(TNotifyEvent Value) { FOnMouseLeave = std::move(Value); }
    void SetOnParentColorChange(TNotifyEvent Value) { FOnParentColorChanged = std::move(Value); }
    void SetOnVisibleChanged(TNotifyEvent Value) { FOnVisibleChanged = std::move(Value); }
    void SetOnEnabledChanged(TNotifyEvent Value) { FOnEnabledChanged = std::move(Value); }

    // Loading bracket: properties written between BeginLoad and Loaded are taken as form data; nothing
    // refreshes until Loaded.
    virtual void BeginLoad() { FLoading = true; }
    virtual void Loaded() { FLoading = false; }
    bool IsLoading() const { return FLoading; }

    // Hint colour: the none value takes the application's hint colour, any other value but the default
    // is used as it is, the default asks the parent (a control of this library) for its colour; then
    // the own hint window class replaces the platform's. False: the hint is shown.
    bool HintShow(THintInfo& HintInfo) override
    {
        if (FHintColor == clNone)
            HintInfo.HintColor = this->palette().color(QPalette::ToolTipBase);
        else if (FHintColor != clDefault)
            HintInfo.HintColor = ColorToQColor(FHintColor, this->palette());
        else if (auto* parent = dynamic_cast<IMyHintShowTarget*>(this->parentWidget())) {
            THintInfo copy = HintInfo;
            parent->HintShow(copy);
            HintInfo.HintColor = copy.HintColor;
        }
        if (FHintWindowClass)
            HintInfo.HintWindowClass = FHintWindowClass;
        return false;
    }

protected:
    virtual void MouseEnter(QWidget* Control)
    {
        FMouseOver = true;
        CallEvent(FOnMouseEnter, this);
        this->update();
    }
    virtual void MouseLeave(QWidget* Control)
    {
        FMouseOver = false;
        this->update();
        CallEvent(FOnMouseLeave, this);
    }
    virtual void VisibleChanged() { CallEvent(FOnVisibleChanged, this); }
    virtual void EnabledChanged() { CallEvent(FOnEnabledChanged, this); }
    virtual void ParentColorChanged() { CallEvent(FOnParentColorChanged, this); }
    virtual void ColorChanged() { }
    virtual void FontChanged() { }
    virtual void BoundsChanged() { }
    virtual void FocusSet() { }
    virtual void FocusKilled() { }

    bool event(QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::Enter:
            MouseEnter(this);
            return Base::event(Event);
        case QEvent::Leave: {
            const bool result = Base::event(Event);
            MouseLeave(this);
            return result;
        }
        case QEvent::ToolTip:
            return ToolTipEvent(static_cast<QHelpEvent*>(Event));
        default:
            break;
        }
        const bool result = Base::event(Event);
        // A popup or a window change moving the focus away is no leaving of the control.
        const bool focusNoise = (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)
            && (static_cast<QFocusEvent*>(Event)->reason() == Qt::PopupFocusReason
                || static_cast<QFocusEvent*>(Event)->reason() == Qt::ActiveWindowFocusReason);
        if (!focusNoise)
            AfterEvent(Event->type());
        return result;
    }

    void paintEvent(QPaintEvent* Event) override
    {
        Base::paintEvent(Event);
        if (FDotNetHighlighting)
            PaintHighlightFrame();
    }

private:
    void AfterEvent(QEvent::Type Type)
    {
        switch (Type) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            VisibleChanged();
            break;
        case QEvent::EnabledChange:
            EnabledChanged();
            break;
        case QEvent::PaletteChange:
            if (this->testAttribute(Qt::WA_SetPalette))
                ColorChanged();
            else
                ParentColorChanged();
            break;
        case QEvent::FontChange:
            FontChanged();
            break;
        case QEvent::Resize:
        case QEvent::Move:
            BoundsChanged();
            break;
        case QEvent::FocusIn:
            FocusSet();
            this->update();
            break;
        case QEvent::FocusOut:
            FocusKilled();
            this->update();
            break;
        default:
            break;
        }
    }

    bool ToolTipEvent(QHelpEvent* Event)
    {
        THintInfo info;
        info.HintControl = this;
        info.HintStr = this->toolTip();
        info.HintColor = this->palette().color(QPalette::ToolTipBase);
        info.HintPos = Event->globalPos();
        if (HintShow(info) || info.HintStr.isEmpty()) {
            Event->ignore();
            return true;
        }
        ShowHintFromInfo(info);
        return true;
    }

    void PaintHighlightFrame()
    {
        QPainter painter(this);
        const bool lit = this->hasFocus() || FMouseOver;
        const QRect r = this->rect();
        painter.setPen(lit ? ControlExFocusColor() : ControlExUnfocusedColor());
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setPen(lit ? ControlExFocusColor() : this->palette().color(this->backgroundRole()));
        painter.drawRect(r.adjusted(1, 1, -2, -2));
    }

    TColor FHintColor = clDefault;
    bool FMouseOver = false;
    THintWindowClass FHintWindowClass;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseLeave;
    TNotifyEvent FOnParentColorChanged;
    bool FDotNetHighlighting = false;
    TNotifyEvent FOnVisibleChanged;
    TNotifyEvent FOnEnabledChanged;
    bool FLoading = false;
};
