/*
 * Ties a word table to the bit collection that reads it and keeps that pairing through copies:
 * contents are copied from another holder, but the objects stay its own.
 */
#include "hart/TParameterNHolderToSubCommandEngine.h"

TParameterNHolderToSubCommandEngine::~TParameterNHolderToSubCommandEngine()
{
    // The bits go before the table they read.
    FParameterNTableBitsItemsObj.reset();
}

void TParameterNHolderToSubCommandEngine::AfterConstruction()
{
    TBaseTableHolder::AfterConstruction();
    // Needs the table to exist already, since the collection takes its words from the owner passed
    // here.
    FParameterNTableBitsItemsObj = std::make_unique<TParameterNBitsItems>(GetParameterNTable());
}

void TParameterNHolderToSubCommandEngine::SetParameterNTable(TParameterNItems* Value)
{
    if (GetParameterNTable() && Value && Value != GetParameterNTable())
        GetParameterNTable()->Assign(Value);
}

void TParameterNHolderToSubCommandEngine::SetParameterNTableBits(TParameterNBitsItems* Value)
{
    TParameterNBitsItems* own = FParameterNTableBitsItemsObj.get();
    if (!own || !Value || Value == own)
        return;
    own->Assign(Value);
    // Points every item, including those just copied, at this holder's table.
    own->SetParameterNItemsObj(GetParameterNTable());
}

void TParameterNHolderToSubCommandEngine::Assign(TPersistent* Source)
{
    if (auto* source = dynamic_cast<TParameterNHolderToSubCommandEngine*>(Source)) {
        SetParameterNTable(source->GetParameterNTable());
        SetParameterNTableBits(source->GetParameterNTableBits());
    }
    TBaseTableHolder::Assign(Source);
}
