#pragma once
// The measurement optimisation page: the base keeps the unit system, the specific gravity and the
// damping; the model frames show them with their own controls.

#include "devicewindows/TPageFrameBase.h"

#include <functional>

using TSpecificGravityChangedEvent = std::function<void(TObject* Sender, float NewValue)>;

class TMeasureOptimalizeFrame : public TPageFrameBase {
    Q_OBJECT
public:
    explicit TMeasureOptimalizeFrame(QWidget* Parent = nullptr);
    // The defaults go through the setters, which reach the model frame's display operations.
    void AfterConstruction() override;

    int GetCalcSystemType() const { return FCalcSystemTyp; }
    void SetCalcSystemType(int Value);
    QString GetMertekegyseg() const { return FMertekegysegStr; }
    void SetMertekegyseg(const QString& Value);
    float GetSpecificGravity() const { return FSpecificGravity; }
    // OnChangeSpecificGravity fires also for a value set from code.
    void SetSpecificGravity(float Value);
    int GetDampingTime() const { return FDampingTime; }
    void SetDampingTime(int Value);

    TSpecificGravityChangedEvent OnChangeSpecificGravity;

    // The damping and the specific gravity fill through their setters (the damping as whole seconds or an
    // index, the gravity telling OnChangeSpecificGravity).
    void FillBound(const TFrameBinding& Row, double Value) override;

protected:
    // The model frame's damping and specific-gravity controls (either may be null).
    void SetDampingAndGravityControls(const QObject* Damping, const QObject* Gravity)
    {
        FDampingControl = Damping;
        FGravityControl = Gravity;
    }
    virtual void CalcSystemTypeChanged(int) { }
    virtual void ShowSpecificGravity(float Value) = 0;
    virtual void ShowSpecificGravityUnit(const QString& Text) = 0;
    virtual void ShowDampingTime(int Index) = 0;
    virtual void ShowMertekegyseg(const QString&) { }

    int FCalcSystemTyp = 0;
    QString FMertekegysegStr = QStringLiteral("m");
    float FSpecificGravity = 0;
    int FDampingTime = 0;

private:
    const QObject* FDampingControl = nullptr;
    const QObject* FGravityControl = nullptr;
};
