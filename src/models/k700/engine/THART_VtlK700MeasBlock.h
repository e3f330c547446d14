#pragma once
// The K700's measurement block: the maker's block fed from the variables holder of the extended variable
// block (command 141) each time the holder's update ends, with the K700's own mode and error texts.

#include "foundation/WeakRef.h"
#include "hart/THART_VtlGenericMeasBlock.h"
#include "models/k700/engine/TVtlK700VariablesExtHolder.h"

class THART_VtlK700MeasBlock : public THART_VtlGenericMeasBlock {
public:
    // Made with the relay present.
    THART_VtlK700MeasBlock();
    // Detaches the holder.
    ~THART_VtlK700MeasBlock() override;

    // "Distance", "Level", "Volume", "Mass", "Flow", "Ullage volume" by the mode bits; empty for 6 and 7.
    QString GetModeStateInStr() const override;
    QString GetShortModeStateInStr() const override;
    // "Ok" without an error; else the short code, " -> " and the long text of the lowest set error bit.
    QString GetStatusStateInStr() const override;
    // The short code of the lowest set error bit; empty without an error and for bit 15.
    QString GetShortStatusStateInStr() const override;

    TVtlK700VariablesExtHolder* VariablesExtHolder() const { return FVariablesExtHolder.Get(); }
    // Takes over the holder's OnEndUpdate (the previous holder's is cleared) so that every completed
    // holder update is copied here. Not owned; a holder freed first simply reads as none.
    void SetVariablesExtHolder(TVtlK700VariablesExtHolder* aHolder);
    // Level and distance always share one unit on the K700: both get it, with one change notice.
    void SetLEVDISTUnitANDUnitCode(const QString& aUnit, uint8_t aCode);

    // The sensor temperature is read through from the holder (0 without one).
    float GetSensorTemperature() const;
    // "°C" for code 32, "°F" for 33, else the QV unit text.
    QString GetSensorTemperatureUnit() const;
    uint8_t GetSensorTemperatureUnitCode() const;

    QString GetLEVDistUnit() const { return GetLEVunit(); }

    // Copies the holder's values inside one update of the block; nothing without a holder.
    void CopyFromVariablesExtHolder();

private:
    TWeakRef<TVtlK700VariablesExtHolder> FVariablesExtHolder;
};
