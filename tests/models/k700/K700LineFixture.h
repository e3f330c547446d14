#pragma once
// A K700 engine against hartsim's K700 profile over a pseudo-terminal, found as the network finds it.

#include "EngineLineFixture.h"
#include "SimK700.h"

#include "models/k700/engine/THART_VtlK700.h"
#include "support/TestLogSink.h"

#include <QList>

class K700LineTest : public EngineLineTest {
protected:
    void SetUp() override
    {
        EngineLineTest::SetUp();
        Sim = &Server.AddDevice();
        K700 = hartsim::ConfigureK700Device(*Sim);
    }
    TOwnedObject<THART_VtlK700> DetectK700()
    {
        auto engine = Detect<THART_VtlK700>(0);
        engine->SetLogSink(&Log);
        return engine;
    }
    // Runs a prepared batch from a clean transcript.
    TWalk Run(THART_VtlK700& Engine)
    {
        Server.ClearTranscript();
        return RunBatch(Engine);
    }

    hartsim::SimDevice* Sim = nullptr;
    std::shared_ptr<hartsim::SimK700> K700;
    TestLogSink Log;
};
