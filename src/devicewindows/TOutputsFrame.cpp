#include "devicewindows/TOutputsFrame.h"

TOutputsFrame::TOutputsFrame(QWidget* Parent)
    : TPageFrameBase(Parent)
{
    setObjectName(QStringLiteral("TOutputsFrame"));
}

void TOutputsFrame::SetCalcSystemType(int Value)
{
    WithEventsOff([&] {
        FMertekEgysegRendszerTyp = Value;
        CalcSystemTypeChanged(Value);
    });
}

void TOutputsFrame::SetMertekegyseg(const QString& Value)
{
    WithEventsOff([&] {
        FMertekegysegStr = Value;
        ShowMertekegyseg(Value);
    });
}

void TOutputsFrame::SetMertekegysegCode(int Value)
{
    WithEventsOff([&] {
        FMertekegysegCodeOld = FMertekegysegCode;
        FMertekegysegCode = Value;
        MertekegysegCodeChanged(Value);
    });
}

void TOutputsFrame::SetOutputValueFor4mA(float Value)
{
    WithEventsOff([&] {
        FOutputValue4mA = Value;
        ShowOutputValueFor4mA(Value);
    });
}

void TOutputsFrame::SetOutputMaxValueFor4mA(float Value)
{
    WithEventsOff([&] {
        FOutputMaxValue4mA = Value;
        ShowOutputMaxValueFor4mA(Value);
    });
}

void TOutputsFrame::SetOutputValueFor20mA(float Value)
{
    WithEventsOff([&] {
        FOutputValue20mA = Value;
        ShowOutputValueFor20mA(Value);
    });
}

void TOutputsFrame::SetOutputMAxValueFor20mA(float Value)
{
    WithEventsOff([&] {
        FOutputMaxValue20mA = Value;
        ShowOutputMaxValueFor20mA(Value);
    });
}

void TOutputsFrame::SetErrorIndication_ItemIndex(int Value)
{
    WithEventsOff([&] {
        FErrorIndicationMod = Value;
        ShowErrorIndication(Value);
    });
}
