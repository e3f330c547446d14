#pragma once
// The common pattern of the parameter page frames. A frame knows nothing of the device: the owning window
// writes each shown value through a property (setters run with change events off, so nothing is reported
// back), and every change the user makes is reported once through OnChangeParamValue with the parameter
// number, the digit code and the new value. Where one change implies others, the frame updates the
// dependent controls, reports their values with events forced on, and reports the changed control last.

#include "devicewindows/PageFrameEvents.h"
#include "platform/TObject.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QSpinBox;

class TPageFrameBase : public QWidget, public TObject {
    Q_OBJECT
public:
    explicit TPageFrameBase(QWidget* Parent = nullptr);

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
    // Reports Combo's index as digit Digit of P whenever the user picks an item.
    void ReportComboAsDigit(QComboBox* Combo, int P, int Digit);
    // Reports Edit's value as P (whole) whenever it changes while events are on.
    void ReportFloatEdit(QDoubleSpinBox* Edit, int P);
    // Loads the picture Name into Image, or clears it when there is none.
    static void ShowPicture(QLabel* Image, const QString& Name);

private:
    bool FEventChangeDisabled = false;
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
