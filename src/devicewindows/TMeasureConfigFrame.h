#pragma once
// The measurement configuration page: the base keeps the measurement mode, the unit system and unit, the
// specific gravity and the string holder of modes and units; the model frames fill and show them.

#include "devicewindows/TPageFrameBase.h"

#include <functional>

class TMultiStringHolder;

using TChange_EventMeasureMode = std::function<void(TObject* Sender, int AktMeasureModeIndex)>;

class TMeasureConfigFrame : public TPageFrameBase {
    Q_OBJECT
public:
    explicit TMeasureConfigFrame(QWidget* Parent = nullptr);
    // The defaults, then the first filling (through the model frame's operation).
    void AfterConstruction() override;

    int GetMertekEgysegRendszerType() const { return FMertekEgysegRendszerTyp; }
    void SetMertekEgysegRendszerType(int Value);
    QString GetMertekegyseg() const { return FMertekEgysegUnit; }
    void SetMertekegyseg(const QString& Value);
    QString GetVolumeMassMertekegyseg() const { return GetVolumeMassMertekegysegText(); }
    float GetSpecificGravity() const { return FSpecificGravity; }
    // Only a different value is taken (and SpecificGravityChanged run).
    void SetSpecificGravity(float Value);
    int GetMeresModNum() const { return FMeasureModeNum; }
    void SetMeresModNum(int Value) { FMeasureModeNum = Value; }
    // Belongs to the owning window and must outlive the frame.
    TMultiStringHolder* GetMeresiModAndMeasureUnitItemsTable() const { return FMERModAndME; }
    void SetMeresiModAndMeasureUnitItemsTable(TMultiStringHolder* Value);
    int GetMeasureModeIndex() const { return FMeasureModeIndex; }
    int GetMertekEgysegUnitIndex() const { return FMertekEgysegUnitIndex; }
    void SetMertekEgysegUnitIndex(int Value) { FMertekEgysegUnitIndex = Value; }

    TChange_EventMeasureMode OnMeasureModeIndexChange;

protected:
    virtual void SpecificGravityChanged(float) { }
    // Stores the mode and tells OnMeasureModeIndexChange.
    virtual void SetMeasureModeIndex(int Index);
    virtual void FillMeasModeAndUnitItems() = 0;
    virtual void MertekEgysegRendszerTypeChanged() = 0;
    virtual void MertekegysegChanged(const QString& Text) = 0;
    virtual QString GetVolumeMassMertekegysegText() const { return {}; }

    int FMeasureModeIndex = -1;
    int FMertekEgysegUnitIndex = -1;
    TMultiStringHolder* FMERModAndME = nullptr;
    int FMeasureModeNum = -1;
    int FMertekEgysegRendszerTyp = -1;
    QString FMertekEgysegUnit = QStringLiteral("m");
    float FSpecificGravity = 0;
};
