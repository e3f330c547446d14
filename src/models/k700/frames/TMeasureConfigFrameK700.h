#pragma once
// The "Measurement configuration" page: measurement mode, units and sources, the measuring distances,
// far end blocking and the fixed diagram of the distances.

#include "models/k700/frames/TK700ParamFrame.h"

#include <memory>

namespace Ui {
class TMeasureConfigFrameK700;
}

class TMeasureConfigFrameK700 : public TK700ParamFrame {
    Q_OBJECT
public:
    explicit TMeasureConfigFrameK700(QWidget* Parent = nullptr);
    ~TMeasureConfigFrameK700() override;

    // The K700 windows have no flow units on this page: the row stays disabled.
    void ApplyK700WindowOptions();

protected:
    std::span<const TK700BoundRow> Rows() const override;

private:
    std::unique_ptr<Ui::TMeasureConfigFrameK700> FUi;
};
