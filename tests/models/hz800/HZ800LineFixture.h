#pragma once
// An HZ800 engine against hartsim's HZ800 profile over a pseudo-terminal, found as the network finds it.

#include "EngineLineFixture.h"
#include "SimModelHZ800.h"

#include "models/hz800/engine/THART_VtlHZ800.h"

#include <QList>

class HZ800LineTest : public EngineLineTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EngineLineTest::SetUp());
        Sim = &Server.AddDevice();
        hartsim::ConfigureHZ800Device(*Sim);
        Engine = Detect<THART_VtlHZ800>(0);
    }
    TWalk Run()
    {
        Server.ClearTranscript();
        return RunBatch(*Engine);
    }

    hartsim::SimDevice* Sim = nullptr;
    TOwnedObject<THART_VtlHZ800> Engine;
};
