#pragma once
// The "Outputs" page: the current output (parameters 8, 10, 11 and 12) and the relay settings (13 to 17)
// with the relay diagram, which follows the relay mode, the relay function and the EN and DEN values
// (K700RelayPictureName); without a picture, or when it cannot be loaded, the diagram is cleared.

#include "models/k700/frames/TK700ParamFrame.h"

#include <memory>

namespace Ui {
class TOutputsFrameK700;
}

class TOutputsFrameK700 : public TK700ParamFrame {
    Q_OBJECT
public:
    explicit TOutputsFrameK700(QWidget* Parent = nullptr);
    ~TOutputsFrameK700() override;

    // The relay settings group (the window sets it from the hardware code).
    bool GetRelayBoxVisible() const;
    void SetRelayBoxVisible(bool Value);
    // The K700 windows: fixed output current, pulse constant and its unit stay disabled.
    void ApplyK700WindowOptions();

    // The diagram on show ("" when cleared).
    QString ShownRelayPictureName() const { return FShownPicture; }
    TMyPHComboBoxForDTM* RelayMode() const;
    TMyPHComboBoxForDTM* RelayFunction() const;

protected:
    std::span<const TK700BoundRow> Rows() const override;
    void DoBound() override;

private:
    void RelayChanged();
    double RowValue(int Parameter) const;

    std::unique_ptr<Ui::TOutputsFrameK700> FUi;
    QString FShownPicture;
};
