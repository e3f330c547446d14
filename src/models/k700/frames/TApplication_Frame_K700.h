#pragma once
// The "Application" page of the K700 programming windows: operating mode, calculation system and
// engineering units (parameter 0, digits A, C and B) with the warning that changing them resets the other
// user parameters.

#include "models/k700/frames/TK700ParamFrame.h"

#include <memory>

namespace Ui {
class TApplication_Frame_K700;
}

class TApplication_Frame_K700 : public TK700ParamFrame {
    Q_OBJECT
public:
    explicit TApplication_Frame_K700(QWidget* Parent = nullptr);
    ~TApplication_Frame_K700() override;

    // The K700 windows' lists: operating modes, engineering units, and the calculation systems of the
    // variant (six for the K700, two for the KR700).
    void ApplyK700WindowLists(bool KR700);

    TMyPHComboBoxForDTM* OperatingMode() const;
    TMyPHComboBoxForDTM* CalculationSystem() const;
    TMyPHComboBoxForDTM* EngineeringUnits() const;

protected:
    std::span<const TK700BoundRow> Rows() const override;

private:
    std::unique_ptr<Ui::TApplication_Frame_K700> FUi;
};
