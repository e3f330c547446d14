#pragma once
// The communication counters of one device engine: requests sent, answers received, answers lost,
// checksum errors and busy answers, and a test result. Every change raises the holder's change.

#include "foundation/TBasePropertyHolderToSubCommandEngine.h"

#include <cstdint>

class TDeviceComStatisticDataHolder : public TBasePropertyHolderToSubCommandEngine {
public:
    // Create with NewObject so that Init sets the defaults.
    using TBasePropertyHolderToSubCommandEngine::TBasePropertyHolderToSubCommandEngine;

    uint64_t TxCount() const { return FTxCount; }
    uint64_t RxCount() const { return FRxCount; }
    uint64_t LostRxCount() const { return FLostRxCount; }
    uint64_t WrongCRCErrorRxCount() const { return FWrongCRCErrorRxCount; }
    uint64_t BusyDevCount() const { return FBusyDevCount; }
    int32_t TestResult() const { return FTestResult; }

    // Each stores a new value only when it differs, then raises the change.
    void SetTxCount(uint64_t Value);
    void SetRxCount(uint64_t Value);
    void SetLostRxCount(uint64_t Value);
    void SetWrongCRCErrorRxCount(uint64_t Value);
    void SetBusyDevCount(uint64_t Value);
    void SetTestResult(int32_t Value);
    // All five counters to 0 inside one update: one change when any was not 0.
    void ClearAllCountersValues();

    // Into another statistics holder: the five counters and the test result, then its change.
    void AssignTo(TPersistent* Dest) override;

protected:
    // All counters 0, test result -1.
    void Init() override;

private:
    template <class T> void Store(T& Field, T Value);

    uint64_t FTxCount = 0;
    uint64_t FRxCount = 0;
    uint64_t FLostRxCount = 0;
    uint64_t FWrongCRCErrorRxCount = 0;
    uint64_t FBusyDevCount = 0;
    int32_t FTestResult = -1;
};
