#pragma once
// Observer link of the modem port: a client fills in the events it cares about and registers the link
// with the port (RegisterEventLink); the port calls them in registration order, each only when set,
// before its own event of the same kind. OnConn and OnPowerStateChanged exist on links only. Getters
// return the event by value, so a handler may free its own link.

#include "foundation/TBaseEventLink.h"
#include "transport/CommandEngineTypes.h"
#include "transport/ZEM908PortTypes.h"

class TZEM908EventLink : public TBaseEventLink {
public:
    using TBaseEventLink::TBaseEventLink;

    // Into another TZEM908EventLink: copies the twelve events, then the base events.
    void AssignTo(TPersistent* Dest) override;

    TOnCommandSendErrorEvent GetOnCommandEngineError() const { return FOnCommandEngineError; }
    void SetOnCommandEngineError(TOnCommandSendErrorEvent Value) { FOnCommandEngineError = std::move(Value); }
    TOnCommandEngineStateChangedEvent GetOnCommandEngineStateChanged() const { return FOnCommandEngineStateChanged; }
    void SetOnCommandEngineStateChanged(TOnCommandEngineStateChangedEvent Value)
    {
        FOnCommandEngineStateChanged = std::move(Value);
    }
    TOnCommandSuccessfullEvent GetOnCommandSuccessfull() const { return FOnCommandSuccessfull; }
    void SetOnCommandSuccessfull(TOnCommandSuccessfullEvent Value) { FOnCommandSuccessfull = std::move(Value); }
    TNotifyEvent GetOnModemTurnedOffSuccessfull() const { return FOnModemTurnedOffSuccessfull; }
    void SetOnModemTurnedOffSuccessfull(TNotifyEvent Value) { FOnModemTurnedOffSuccessfull = std::move(Value); }
    TOnFindBTModemEndEvent GetOnFindBTModemEnd() const { return FOnFindBTModemEnd; }
    void SetOnFindBTModemEnd(TOnFindBTModemEndEvent Value) { FOnFindBTModemEnd = std::move(Value); }
    TOnSwitchToSerialCommModeEvent GetOnSerialCommModeChange() const { return FOnSerialCommModeChange; }
    void SetOnSerialCommModeChange(TOnSwitchToSerialCommModeEvent Value) { FOnSerialCommModeChange = std::move(Value); }
    TOnLogMsgEvent GetOnLogMsg() const { return FOnLogMsg; }
    void SetOnLogMsg(TOnLogMsgEvent Value) { FOnLogMsg = std::move(Value); }
    TOnCommandListStartProcessEvent GetOnCommandListStartProcess() const { return FOnCommandListStartProcess; }
    void SetOnCommandListStartProcess(TOnCommandListStartProcessEvent Value)
    {
        FOnCommandListStartProcess = std::move(Value);
    }
    TOnCommandListProcessingEvent GetOnCommandListProcessing() const { return FOnCommandListProcessing; }
    void SetOnCommandListProcessing(TOnCommandListProcessingEvent Value)
    {
        FOnCommandListProcessing = std::move(Value);
    }
    TOnCommandListProcessEndEvent GetOnCommandListProcessEnd() const { return FOnCommandListProcessEnd; }
    void SetOnCommandListProcessEnd(TOnCommandListProcessEndEvent Value)
    {
        FOnCommandListProcessEnd = std::move(Value);
    }
    TOnConnEvent GetOnConn() const { return FOnConn; }
    void SetOnConn(TOnConnEvent Value) { FOnConn = std::move(Value); }
    TOnPowerStateChangedEvent GetOnPowerStateChanged() const { return FOnPowerStateChanged; }
    void SetOnPowerStateChanged(TOnPowerStateChangedEvent Value) { FOnPowerStateChanged = std::move(Value); }

private:
    TOnCommandSendErrorEvent FOnCommandEngineError;
    TOnCommandEngineStateChangedEvent FOnCommandEngineStateChanged;
    TOnCommandSuccessfullEvent FOnCommandSuccessfull;
    TNotifyEvent FOnModemTurnedOffSuccessfull;
    TOnFindBTModemEndEvent FOnFindBTModemEnd;
    TOnSwitchToSerialCommModeEvent FOnSerialCommModeChange;
    TOnLogMsgEvent FOnLogMsg;
    TOnCommandListStartProcessEvent FOnCommandListStartProcess;
    TOnCommandListProcessingEvent FOnCommandListProcessing;
    TOnCommandListProcessEndEvent FOnCommandListProcessEnd;
    TOnConnEvent FOnConn;
    TOnPowerStateChangedEvent FOnPowerStateChanged;
};
