#pragma once
// The "Measurement optimization" page: level rates, damping, threshold offset, specific gravity, echo
// selection and the handling of a lost measurement.

#include "models/k700/frames/TK700ParamFrame.h"

#include <memory>

namespace Ui {
class TMeasureOptimalizeFrameK700;
}

class TMeasureOptimalizeFrameK700 : public TK700ParamFrame {
    Q_OBJECT
public:
    explicit TMeasureOptimalizeFrameK700(QWidget* Parent = nullptr);
    ~TMeasureOptimalizeFrameK700() override;

protected:
    std::span<const TK700BoundRow> Rows() const override;

private:
    std::unique_ptr<Ui::TMeasureOptimalizeFrameK700> FUi;
};
