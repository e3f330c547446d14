/*
 * Holds the change reporting, copying and comparing of the serial line's setting objects, and the
 * conversion of a baud rate to a number. Every setter stores first and raises OnChange only when
 * the value really differs, so setting the same value again is silent. Copying goes the other way
 * round: it writes the target's fields directly and leaves the report to the target's owner.
 * Comparing looks at the settings alone, not at the OnChange handlers.
 */
#include "transport/ComPortTypes.h"

#include <array>

namespace {

// Bits per second of each TBaudRate value, in declaration order.
constexpr std::array<int32_t, 16> BaudRateValues = {
    0,
    110,
    300,
    600,
    1200,
    2400,
    4800,
    9600,
    14400,
    19200,
    38400,
    56000,
    57600,
    115200,
    128000,
    256000,
};

// Returns true when Field took a new value. The setters call Changed only then, after the store,
// so a handler that reads the object back sees the new value.
template <class T> bool StoreIfDifferent(T& Field, T Value)
{
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}

} // namespace

int32_t BaudRateToInt(TBaudRate BaudRate)
{
    // The enum value is the table index: br9600 is the eighth value, index 7, and gives 9600. A
    // new rate must go into the enum and the table at the same place. A negative value cast to
    // size_t becomes huge, so the one bound check covers both ends and gives 0.
    const auto index = static_cast<size_t>(BaudRate);
    return index < BaudRateValues.size() ? BaudRateValues[index] : 0;
}

// ---- TComParity

void TComParity::Changed()
{
    CallEvent(OnChange, this);
}

void TComParity::SetBits(TParityBits Value)
{
    if (StoreIfDifferent(FBits, Value))
        Changed();
}

void TComParity::SetCheck(bool Value)
{
    if (StoreIfDifferent(FCheck, Value))
        Changed();
}

void TComParity::SetReplace(bool Value)
{
    if (StoreIfDifferent(FReplace, Value))
        Changed();
}

void TComParity::SetReplaceChar(char Value)
{
    if (StoreIfDifferent(FReplaceChar, Value))
        Changed();
}

void TComParity::AssignTo(TPersistent* Dest)
{
    // The cast gives null for a null Dest as well as for an object of another class; both are left
    // to the base class.
    auto* dest = dynamic_cast<TComParity*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    // Going through the setters would raise OnChange once per differing field, with the target
    // half copied at each call. OnChange itself is not copied, so the target keeps its own
    // handler.
    dest->FBits = FBits;
    dest->FCheck = FCheck;
    dest->FReplace = FReplace;
    dest->FReplaceChar = FReplaceChar;
}

bool TComParity::IsEqual(const TComParity& Other) const
{
    return FBits == Other.FBits && FCheck == Other.FCheck && FReplace == Other.FReplace
        && FReplaceChar == Other.FReplaceChar;
}

// ---- TComBuffer

void TComBuffer::Changed()
{
    CallEvent(OnChange, this);
}

void TComBuffer::SetInputSize(int32_t Value)
{
    if (StoreIfDifferent(FInputSize, Value))
        Changed();
}

void TComBuffer::SetOutputSize(int32_t Value)
{
    if (StoreIfDifferent(FOutputSize, Value))
        Changed();
}

void TComBuffer::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TComBuffer*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    dest->FInputSize = FInputSize;
    dest->FOutputSize = FOutputSize;
}

bool TComBuffer::IsEqual(const TComBuffer& Other) const
{
    // Two buffers with equal sizes are equal even when their handlers differ.
    return FInputSize == Other.FInputSize && FOutputSize == Other.FOutputSize;
}

// ---- TComFlowControl

void TComFlowControl::Changed()
{
    CallEvent(OnChange, this);
}

void TComFlowControl::SetControlDTR(TDTRFlowControl Value)
{
    // Store, in the class, does the comparing and the reporting for all the setters of this class.
    Store(FControlDTR, Value);
}

void TComFlowControl::SetControlRTS(TRTSFlowControl Value)
{
    Store(FControlRTS, Value);
}

void TComFlowControl::SetOutCTSFlow(bool Value)
{
    Store(FOutCTSFlow, Value);
}

void TComFlowControl::SetOutDSRFlow(bool Value)
{
    Store(FOutDSRFlow, Value);
}

void TComFlowControl::SetDSRSensitivity(bool Value)
{
    Store(FDSRSensitivity, Value);
}

void TComFlowControl::SetTxContinueOnXoff(bool Value)
{
    Store(FTxContinueOnXoff, Value);
}

void TComFlowControl::SetXonXoffIn(bool Value)
{
    Store(FXonXoffIn, Value);
}

void TComFlowControl::SetXonXoffOut(bool Value)
{
    Store(FXonXoffOut, Value);
}

void TComFlowControl::SetXonChar(char Value)
{
    Store(FXonChar, Value);
}

void TComFlowControl::SetXoffChar(char Value)
{
    Store(FXoffChar, Value);
}

void TComFlowControl::AssignTo(TPersistent* Dest)
{
    auto* dest = dynamic_cast<TComFlowControl*>(Dest);
    if (!dest) {
        TPersistent::AssignTo(Dest);
        return;
    }
    // A field added to the class has to be added here and in IsEqual too, or a copy would silently
    // lose it and a difference in it would go unnoticed.
    dest->FControlDTR = FControlDTR;
    dest->FControlRTS = FControlRTS;
    dest->FOutCTSFlow = FOutCTSFlow;
    dest->FOutDSRFlow = FOutDSRFlow;
    dest->FDSRSensitivity = FDSRSensitivity;
    dest->FTxContinueOnXoff = FTxContinueOnXoff;
    dest->FXonXoffIn = FXonXoffIn;
    dest->FXonXoffOut = FXonXoffOut;
    dest->FXonChar = FXonChar;
    dest->FXoffChar = FXoffChar;
}

bool TComFlowControl::IsEqual(const TComFlowControl& Other) const
{
    return FControlDTR == Other.FControlDTR && FControlRTS == Other.FControlRTS && FOutCTSFlow == Other.FOutCTSFlow
        && FOutDSRFlow == Other.FOutDSRFlow && FDSRSensitivity == Other.FDSRSensitivity
        && FTxContinueOnXoff == Other.FTxContinueOnXoff && FXonXoffIn == Other.FXonXoffIn
        && FXonXoffOut == Other.FXonXoffOut && FXonChar == Other.FXonChar && FXoffChar == Other.FXoffChar;
}
