/*
 * Connects the Dx600 form to the base's current-output handling and adds the relay. The relay
 * function decides which of the other relay controls are enabled, so both a user's choice and a
 * value from code pass through ApplyRelayFunction. The user's path then reports the dependent
 * values and the function, while the path from code reports nothing. The remaining relay values
 * live in their controls, with no copy in fields.
 */
#include "devicewindows/TOutputsFrame_Dx600.h"

#include "devicewindows/PageFrameTables.h"
#include "ui_TOutputsFrame_Dx600.h"

namespace {

// The columns are control name, parameter number, digit and kind. The error indication takes digit
// 1 of parameter 12, whose digit 2 holds the generator mode in frames that have one; Number rows
// use 0 for the whole value.
constexpr TFrameBinding OutputsBindings[] = {
    { "OutputValueFor4mA_SpinEdit", 10, 0, TBindingKind::Number },
    { "OutputValueFor20mA_SpinEdit", 11, 0, TBindingKind::Number },
    { "ErrorIndication_Combobox", 12, 1, TBindingKind::Choice },
    { "RelayFunction_Combobox", 13, 1, TBindingKind::Choice },
    { "ReleParameter_MeghuzasiErtek_SpinEdit", 14, 0, TBindingKind::Number },
    { "ReleParameter_ElengedesiErtek_SpinEdit", 15, 0, TBindingKind::Number },
    { "ReleImpulzusArany_Combobox", 16, 1, TBindingKind::Choice },
};

} // namespace

std::span<const TFrameBinding> TOutputsFrame_Dx600::Dx600Bindings()
{
    // The returned span points at the static table above, so it stays valid after the call.
    return OutputsBindings;
}

TOutputsFrame_Dx600::TOutputsFrame_Dx600(QWidget* Parent)
    : TOutputsFrame(Parent)
    , FUi(std::make_unique<Ui::TOutputsFrame_Dx600>())
{
    FUi->setupUi(this);
    setObjectName(QStringLiteral("TOutputsFrame_Dx600"));

    // The order must follow the fields of TCurrentOutputControls: 4 mA edit, 20 mA edit, their
    // labels, then the error combo. Swapping the two edits would still compile but would exchange
    // their values.
    SetCurrentOutputControls({ FUi->OutputValueFor4mA_SpinEdit, FUi->OutputValueFor20mA_SpinEdit, FUi->Unit4mALabel,
        FUi->Unit20mALabel, FUi->ErrorIndication_Combobox });
    connect(FUi->RelayFunction_Combobox, &QComboBox::activated, this, [this] { RelayFunctionSelected(); });
    ReportsItself(FUi->RelayFunction_Combobox);
    FillsNoItemItself(FUi->RelayFunction_Combobox);
    SetBindings(OutputsBindings);
}

void TOutputsFrame_Dx600::FillBound(const TFrameBinding& Row, double Value)
{
    // Goes through the setter so that filling the function also updates the enabled states and the
    // picture.
    if (IsRowOf(Row, FUi->RelayFunction_Combobox))
        SetRelayFunction_ItemIndex(static_cast<int>(Value));
    else
        TOutputsFrame::FillBound(Row, Value);
}

TOutputsFrame_Dx600::~TOutputsFrame_Dx600() = default;

void TOutputsFrame_Dx600::ApplyRelayFunction(int Index)
{
    // The enable fields are optional: one without a value leaves its controls as they are, which
    // differs from one holding false.
    const TRelayFunctionState state = RelayFunctionState(Index);
    if (state.RelayValuesEnabled) {
        FUi->ReleParameter_MeghuzasiErtek_SpinEdit->setEnabled(*state.RelayValuesEnabled);
        FUi->ReleParameter_ElengedesiErtek_SpinEdit->setEnabled(*state.RelayValuesEnabled);
    }
    if (state.PulseRateEnabled)
        FUi->ReleImpulzusArany_Combobox->setEnabled(*state.PulseRateEnabled);
    // Index -1 deselects the pulse rate, and RelayFunctionSelected then leaves it out of its
    // reports.
    if (state.ClearPulseRate)
        FUi->ReleImpulzusArany_Combobox->setCurrentIndex(-1);
    // A function without a picture (none chosen among them) shows none.
    ShowPicture(FUi->RelayFunctionImage, state.Picture);
}

void TOutputsFrame_Dx600::RelayFunctionSelected()
{
    const int index = FUi->RelayFunction_Combobox->currentIndex();
    if (index < 0)
        return;
    // Applied before reporting, because it may clear the pulse rate that is read next.
    ApplyRelayFunction(index);
    // The dependent values go out first and the function last. If the pulse rate was cleared, the
    // order is parameter 15, 14, then 13; otherwise 16 comes before them.
    WithEventsForcedOn([&] {
        if (FUi->ReleImpulzusArany_Combobox->currentIndex() >= 0)
            ReportBound(FUi->ReleImpulzusArany_Combobox, FUi->ReleImpulzusArany_Combobox->currentIndex());
        ReportBound(FUi->ReleParameter_ElengedesiErtek_SpinEdit, FUi->ReleParameter_ElengedesiErtek_SpinEdit->value());
        ReportBound(FUi->ReleParameter_MeghuzasiErtek_SpinEdit, FUi->ReleParameter_MeghuzasiErtek_SpinEdit->value());
    });
    ReportBound(FUi->RelayFunction_Combobox, index);
}

int TOutputsFrame_Dx600::GetRelayFunction_ItemIndex() const
{
    return FUi->RelayFunction_Combobox->currentIndex();
}

void TOutputsFrame_Dx600::SetRelayFunction_ItemIndex(int Value)
{
    // Applying the function may change the pulse rate combo as well, so both steps stay inside the
    // events-off block.
    WithEventsOff([&] {
        FUi->RelayFunction_Combobox->setCurrentIndex(Value);
        ApplyRelayFunction(Value);
    });
}

float TOutputsFrame_Dx600::GetRelayMeghuzasiErtek() const
{
    return static_cast<float>(FUi->ReleParameter_MeghuzasiErtek_SpinEdit->value());
}

void TOutputsFrame_Dx600::SetRelayMeghuzasiErtek(float Value)
{
    SetSilently(FUi->ReleParameter_MeghuzasiErtek_SpinEdit, Value);
}

float TOutputsFrame_Dx600::GetRelayElengedesiErtek() const
{
    return static_cast<float>(FUi->ReleParameter_ElengedesiErtek_SpinEdit->value());
}

void TOutputsFrame_Dx600::SetRelayElengedesiErtek(float Value)
{
    SetSilently(FUi->ReleParameter_ElengedesiErtek_SpinEdit, Value);
}

int TOutputsFrame_Dx600::GetRelayImpulzusArany() const
{
    return FUi->ReleImpulzusArany_Combobox->currentIndex();
}

void TOutputsFrame_Dx600::SetRelayImpulzusArany(int Value)
{
    SetSilently(FUi->ReleImpulzusArany_Combobox, Value);
}

bool TOutputsFrame_Dx600::GetRelayBoxVisible() const
{
    // isVisible would also be false while the page itself is not on screen; isHidden tells whether
    // the box itself was hidden.
    return !FUi->RelayGroupBox->isHidden();
}

void TOutputsFrame_Dx600::SetRelayBoxVisible(bool Value)
{
    FUi->RelayGroupBox->setVisible(Value);
}
