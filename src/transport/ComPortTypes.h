#pragma once
// The line-setting types of the serial port component: baud rates, parity, stop and data bits, driver
// buffer sizes, flow control and the event mask. The three object-valued settings (parity, buffer, flow
// control) report their own changes through OnChange so that whoever owns them can pass a change on.

#include "platform/Events.h"
#include "platform/TObject.h"

#include <cstdint>

enum class TBaudRate {
    brCustom,
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200,
    br128000,
    br256000,
};

enum class TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum class TDataBits { dbFive, dbSix, dbSeven, dbEight };
enum class TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum class TDTRFlowControl { dtrDisable, dtrEnable, dtrHandshake };
enum class TRTSFlowControl { rtsDisable, rtsEnable, rtsHandshake, rtsToggle };

enum class TComEvent { evRxChar, evTxEmpty, evRxFlag, evRing, evBreak, evCTS, evDSR, evError, evRLSD, evRx80Full };
using TComEvents = TSet<TComEvent>;

// The bits per second of a rate; brCustom has none of its own (0).
int32_t BaudRateToInt(TBaudRate BaudRate);

// Parity of the line and what the driver does with a character received with a parity error.
class TComParity : public TPersistent {
public:
    TParityBits GetBits() const { return FBits; }
    void SetBits(TParityBits Value);
    bool GetCheck() const { return FCheck; }
    void SetCheck(bool Value);
    bool GetReplace() const { return FReplace; }
    void SetReplace(bool Value);
    char GetReplaceChar() const { return FReplaceChar; }
    void SetReplaceChar(char Value);

    // Copies every field into another TComParity without raising OnChange: the receiver's owner reports
    // the copy as one change of its own.
    void AssignTo(TPersistent* Dest) override;
    bool IsEqual(const TComParity& Other) const;

    TNotifyEvent OnChange;

private:
    void Changed();
    TParityBits FBits = TParityBits::prNone;
    bool FCheck = false;
    bool FReplace = false;
    char FReplaceChar = 0;
};

// Sizes of the driver's input and output queues.
class TComBuffer : public TPersistent {
public:
    int32_t GetInputSize() const { return FInputSize; }
    void SetInputSize(int32_t Value);
    int32_t GetOutputSize() const { return FOutputSize; }
    void SetOutputSize(int32_t Value);

    // As TComParity::AssignTo.
    void AssignTo(TPersistent* Dest) override;
    bool IsEqual(const TComBuffer& Other) const;

    TNotifyEvent OnChange;

private:
    void Changed();
    int32_t FInputSize = 1024;
    int32_t FOutputSize = 1024;
};

// Hardware and software flow control and the fixed levels of DTR and RTS.
class TComFlowControl : public TPersistent {
public:
    TDTRFlowControl GetControlDTR() const { return FControlDTR; }
    void SetControlDTR(TDTRFlowControl Value);
    TRTSFlowControl GetControlRTS() const { return FControlRTS; }
    void SetControlRTS(TRTSFlowControl Value);
    bool GetOutCTSFlow() const { return FOutCTSFlow; }
    void SetOutCTSFlow(bool Value);
    bool GetOutDSRFlow() const { return FOutDSRFlow; }
    void SetOutDSRFlow(bool Value);
    bool GetDSRSensitivity() const { return FDSRSensitivity; }
    void SetDSRSensitivity(bool Value);
    bool GetTxContinueOnXoff() const { return FTxContinueOnXoff; }
    void SetTxContinueOnXoff(bool Value);
    bool GetXonXoffIn() const { return FXonXoffIn; }
    void SetXonXoffIn(bool Value);
    bool GetXonXoffOut() const { return FXonXoffOut; }
    void SetXonXoffOut(bool Value);
    char GetXonChar() const { return FXonChar; }
    void SetXonChar(char Value);
    char GetXoffChar() const { return FXoffChar; }
    void SetXoffChar(char Value);

    // As TComParity::AssignTo.
    void AssignTo(TPersistent* Dest) override;
    bool IsEqual(const TComFlowControl& Other) const;

    TNotifyEvent OnChange;

private:
    void Changed();
    template <class T> void Store(T& Field, T Value)
    {
        if (Field != Value) {
            Field = Value;
            Changed();
        }
    }
    TDTRFlowControl FControlDTR = TDTRFlowControl::dtrDisable;
    TRTSFlowControl FControlRTS = TRTSFlowControl::rtsDisable;
    bool FOutCTSFlow = false;
    bool FOutDSRFlow = false;
    bool FDSRSensitivity = false;
    bool FTxContinueOnXoff = false;
    bool FXonXoffIn = false;
    bool FXonXoffOut = false;
    char FXonChar = 0x11;
    char FXoffChar = 0x13;
};
