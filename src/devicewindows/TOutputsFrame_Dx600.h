#pragma once
// The outputs page of the Dx600 group: the 4 mA and 20 mA assignments (P10, P11), the error indication
// (P12) and the relay with its function (P13), energised and de-energised values (P14, P15) and pulse rate
// (P16).

#include "devicewindows/TOutputsFrame.h"

#include <memory>

namespace Ui {
class TOutputsFrame_Dx600;
}

class TOutputsFrame_Dx600 : public TOutputsFrame {
    Q_OBJECT
public:
    explicit TOutputsFrame_Dx600(QWidget* Parent = nullptr);
    ~TOutputsFrame_Dx600() override;

    // The current output (P10, P11, P12 digit 1) and the relay (P13 digit 1, P14, P15, P16 digit 1).
    static std::span<const TFrameBinding> Dx600Bindings();
    // The relay function fills through its setter (it opens the relay values or the pulse rate).
    void FillBound(const TFrameBinding& Row, double Value) override;

    int GetRelayFunction_ItemIndex() const;
    void SetRelayFunction_ItemIndex(int Value);
    float GetRelayMeghuzasiErtek() const;
    void SetRelayMeghuzasiErtek(float Value);
    float GetRelayElengedesiErtek() const;
    void SetRelayElengedesiErtek(float Value);
    int GetRelayImpulzusArany() const;
    void SetRelayImpulzusArany(int Value);
    bool GetRelayBoxVisible() const;
    void SetRelayBoxVisible(bool Value);

private:
    // The controls and picture of a relay function.
    void ApplyRelayFunction(int Index);
    void RelayFunctionSelected();

    std::unique_ptr<Ui::TOutputsFrame_Dx600> FUi;
};
