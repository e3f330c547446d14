#pragma once
// A model's windows against its hartsim profile on the device windows' simulated line: the program's own
// network (every model package registered), one device of the model found at its address, and the
// model's programming window run as the user opens it.

#include "SimWindowFixture.h"

#include "SimModels.h"
#include "models/network/THARTNetwork.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItems.h"

#include <functional>

// D is the model's device object, W its programming window.
template <class D, class W> class ModelWindowFixture : public SimWindowFixture {
protected:
    // The device at Address (maker's code, HART 5) given the model's profile and its test's values by
    // Configure, then found by the program's network.
    void SetUpModel(uint8_t Address, const std::function<void(hartsim::SimDevice&)>& Configure)
    {
        ASSERT_NO_FATAL_FAILURE(SimWindowFixture::SetUp());
        RegisterModelPackages();
        Net.reset(NewModelNetwork(nullptr, NodeID));
        Net->SetComEngine(&Engine);
        Sim = &AddSimDevice(151, 5, Address);
        Configure(*Sim);
        ASSERT_NE(Detect(Address, Address), nullptr);
    }
    D* Device() const { return dynamic_cast<D*>(Net->GetDevice_(0)); }
    TParameterItems* Items() const { return Device()->DeviceParameterHolder()->GetParameters(); }
    void RunWindow(const std::function<void(W&)>& Steps) { RunPrgWindow<W>(Device(), Steps); }

    hartsim::SimDevice* Sim = nullptr;
};
