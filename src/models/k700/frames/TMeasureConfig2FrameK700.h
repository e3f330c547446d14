#pragma once
// The "Measurement configuration 2" page: the tertiary and quaternary value sources.

#include "models/k700/frames/TK700ParamFrame.h"

#include <memory>

namespace Ui {
class TMeasureConfig2FrameK700;
}

class TMeasureConfig2FrameK700 : public TK700ParamFrame {
    Q_OBJECT
public:
    explicit TMeasureConfig2FrameK700(QWidget* Parent = nullptr);
    ~TMeasureConfig2FrameK700() override;

    // The K700 windows neither show nor edit the two sources.
    void ApplyK700WindowOptions();

protected:
    std::span<const TK700BoundRow> Rows() const override;

private:
    std::unique_ptr<Ui::TMeasureConfig2FrameK700> FUi;
};
