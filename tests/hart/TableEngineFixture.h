#pragma once
// The table-page engine as a model package would derive it: page support can be switched, the
// firmware-version probe reads one parameter with command 131, and sweep control and feature flags can be
// reported as supported.

#include "hart/THART_VtlGenWithRWTableCmds.h"

#include <optional>

class TestTableEngine : public THART_VtlGenWithRWTableCmds {
public:
    using THART_VtlGenWithRWTableCmds::THART_VtlGenWithRWTableCmds;

    // What the model reports while a batch is built and after the probe.
    bool PageSupport = true;
    bool SweepSupport = true;
    bool FeatureFlagsSupport = true;
    // The parameter the probe reads.
    uint8_t ProbeParam = 97;
    int ProbeEvaluations = 0;
    // What the model reports once the probe's answer was evaluated (unchanged when empty).
    std::optional<bool> PageSupportAfterProbe;
    std::optional<bool> FeatureFlagsSupportAfterProbe;

    bool IsFastTableByPageReadWriteModeSupported() const override { return PageSupport; }
    bool IsDevSweepControlRWSupported() const override { return SweepSupport; }
    bool IsDevFeatureFlagsRWSupported() const override { return FeatureFlagsSupport; }

    // The body of the last command 141 reply (after the error and status words), as a model would parse it.
    QByteArray DeviceVariablesExt;
    bool Process_RDDEVVARSEXT() override
    {
        if (ReplyData().size() < 4)
            return false;
        DeviceVariablesExt = ReplyData().mid(4);
        return true;
    }

    using THART_VtlGenWithRWTableCmds::BuildParamPageListFromChecked;

    // A model table this model writes by pages, and the write replies it took.
    static constexpr uint8_t ModelTable = 12;
    int ModelTableWritesTaken = 0;

protected:
    bool ProcessWriteTablePageExt(const QByteArray& Data, uint8_t aTable) override
    {
        if (THART_VtlGenWithRWTableCmds::ProcessWriteTablePageExt(Data, aTable) || aTable != ModelTable)
            return false;
        ++ModelTableWritesTaken;
        return true;
    }
    bool RdFwVersionInfo() override { return RdParam(ProbeParam); }
    uint8_t ProcessFwVersionInfo() override
    {
        ++ProbeEvaluations;
        PageSupport = PageSupportAfterProbe.value_or(PageSupport);
        FeatureFlagsSupport = FeatureFlagsSupportAfterProbe.value_or(FeatureFlagsSupport);
        return 1;
    }
};

inline TOwnedObject<TestTableEngine> NewTableEngine()
{
    return TOwnedObject<TestTableEngine>(NewObject<TestTableEngine>(nullptr));
}
