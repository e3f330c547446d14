#pragma once
// The common pattern of the parameter page frames. A frame knows nothing of the device: the owning window
// writes each shown value through a property (setters run with change events off, so nothing is reported
// back), and every change the user makes is reported once through OnChangeParamValue with the parameter
// number, the digit code and the new value. Where one change implies others, the frame updates the
// dependent controls, reports their values with events forced on, and reports the changed control last.
// Which parameter digit a control shows and reports is the frame's binding table: the frame connects its
// reports from it and the owning window fills the controls from it (FillBound).

#include "devicewindows/PageFrameEvents.h"
#include "devicewindows/rules/FrameBindings.h"
#include "platform/TObject.h"

#include <QSet>
#include <QWidget>

#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;

class TPageFrameBase : public QWidget, public TObject, public IFilledFrame {
    Q_OBJECT
public:
    explicit TPageFrameBase(QWidget* Parent = nullptr);

    // The rows the frame shows and reports (those the window unbound left out).
    std::span<const TFrameBinding> Bindings() const override { return FBindings; }
    // Puts Value, read from the parameters for Row, into its control without reporting it. A frame whose
    // control does more than show the value (dependent controls, stored state) runs its setter here.
    void FillBound(const TFrameBinding& Row, double Value) override;
    // The row's control shows no value, whatever its kind, and its hint says why (ShowNoValue); its own hint
    // comes back when the mark goes. A frame whose control does more than show the value (a picture, the
    // dependent controls) shows that as for no value too.
    void MarkBoundNotRead(const TFrameBinding& Row, const QString& Reason) override;
    // The model has no such parameter: Control is neither filled nor reported from now on.
    void Unbind(const QObject* Control);

    bool GetEventChangeDisabled() const { return FEventChangeDisabled; }
    TChange_Event OnChangeParamValue;

    // Reports a change unless events are off or no handler is bound (the model frames use it too).
    void DoChange(int pszam, int digit_num, double pvalue);

protected:
    // Runs Write with change events off (as they were afterwards).
    template <class F> void WithEventsOff(F Write)
    {
        const bool was = FEventChangeDisabled;
        FEventChangeDisabled = true;
        Write();
        FEventChangeDisabled = was;
    }
    // Runs Report with change events on (as they were afterwards): the nested reports of a change.
    template <class F> void WithEventsForcedOn(F Report)
    {
        const bool was = FEventChangeDisabled;
        FEventChangeDisabled = false;
        Report();
        FEventChangeDisabled = was;
    }

    // A control's value written from code: nothing is reported.
    void SetSilently(QComboBox* Combo, int Index);
    void SetSilently(QDoubleSpinBox* Edit, double Value);
    // Controls named as the frames name them.
    QComboBox* NewCombo(const char* Name, const QStringList& Items, QWidget* Parent);
    QDoubleSpinBox* NewFloatEdit(const char* Name, int Decimals, QWidget* Parent);
    // Lifts a float edit's bounds (a form file cannot hold them): the parameters' own limits decide.
    static void UnboundFloatEdit(QDoubleSpinBox* Edit);
    QSpinBox* NewIntEdit(const char* Name, int Min, int Max, QWidget* Parent);
    QGroupBox* NewGroup(const char* Name, const QString& Caption, QWidget* Parent);
    QLabel* NewLabel(const char* Name, const QString& Text, QWidget* Parent);
    // The frame's table. Every row's control reports its change by its kind (a combo box's picked index, an
    // edit's value, a check box's click), except those the frame code reports itself (ReportsItself, before
    // the table is given) with ReportBound. A model frame may give its own table again: each control is
    // connected once, and a report takes the row's parameter and digit when it is made.
    void SetBindings(std::span<const TFrameBinding> Rows);
    // Control's change is reported by the frame's own code (it does more than report).
    void ReportsItself(const QObject* Control) { FReporting.insert(Control); }
    // Control (a combo box) shows its row's lack of a value through the frame's setter with no item (-1), as
    // FillBound fills it: what depends on it (a picture, the controls it opens) then shows no choice either.
    void FillsNoItemItself(const QObject* Control) { FNoItemFilled.insert(Control); }
    // Whether Row is the row of Control.
    static bool IsRowOf(const TFrameBinding& Row, const QObject* Control);
    // Reports Value for Control with its row's parameter and digit (nothing when it is not bound, or shows no
    // value).
    void ReportBound(const QObject* Control, double Value);
    // Loads the picture Name into Image, or clears it when there is none.
    static void ShowPicture(QLabel* Image, const QString& Name);

private:
    void ConnectReport(QObject* Control);

    bool FEventChangeDisabled = false;
    std::vector<TFrameBinding> FBindings;
    QSet<const QObject*> FReporting;
    QSet<const QObject*> FNoItemFilled;
};

// Defines a frame's getter and setter of a combo's index or a float edit's value, for frames whose owner
// reads and writes the controls by name; the setter reports nothing.
#define PAGE_FRAME_COMBO_PROPERTY(Class, Name, Combo)                                                                  \
    int Class::Get##Name() const                                                                                       \
    {                                                                                                                  \
        return Combo->currentIndex();                                                                                  \
    }                                                                                                                  \
    void Class::Set##Name(int Value)                                                                                   \
    {                                                                                                                  \
        SetSilently(Combo, Value);                                                                                     \
    }
#define PAGE_FRAME_FLOAT_PROPERTY(Class, Name, Edit)                                                                   \
    float Class::Get##Name() const                                                                                     \
    {                                                                                                                  \
        return static_cast<float>(Edit->value());                                                                      \
    }                                                                                                                  \
    void Class::Set##Name(float Value)                                                                                 \
    {                                                                                                                  \
        SetSilently(Edit, Value);                                                                                      \
    }
