#include "foundation/TEventTakeover.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Every slot under a takeover, with its borrowers from the first to the latest.
std::unordered_map<const void*, std::vector<TEventTakeover::TLayer*>>& Chains()
{
    static std::unordered_map<const void*, std::vector<TEventTakeover::TLayer*>> chains;
    return chains;
}

} // namespace

// Hears of the target's end (its free notification), after which the takeover writes nothing.
class TEventTakeover::TWatch final : public TComponent {
public:
    explicit TWatch(TEventTakeover& Takeover)
        : TComponent(nullptr)
        , FTakeover(Takeover)
    {
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove && AComponent == FTakeover.FTarget)
            FTakeover.TargetGone();
    }

private:
    TEventTakeover& FTakeover;
};

TEventTakeover::TEventTakeover(TComponent& Target)
    : FTarget(&Target)
    , FWatch(std::make_unique<TWatch>(*this))
{
    FWatch->FreeNotification(&Target);
}

TEventTakeover::~TEventTakeover()
{
    Release();
    if (FTarget)
        FWatch->RemoveFreeNotification(FTarget);
}

bool TEventTakeover::Alive() const
{
    return FTarget && !FTarget->IsDestroying();
}

bool TEventTakeover::Holds() const
{
    return Alive() && !FLayers.empty();
}

TEventTakeover::TLayer* TEventTakeover::Find(const void* Slot) const
{
    const auto it = std::find_if(
        FLayers.begin(), FLayers.end(), [Slot](const auto& Layer) { return Layer->SlotAddress == Slot; });
    return it == FLayers.end() ? nullptr : it->get();
}

TEventTakeover::TLayer* TEventTakeover::Above(const TLayer& Layer) const
{
    const auto chain = Chains().find(Layer.SlotAddress);
    if (chain == Chains().end())
        return nullptr;
    const auto& layers = chain->second;
    const auto it = std::find(layers.begin(), layers.end(), &Layer);
    return it == layers.end() || std::next(it) == layers.end() ? nullptr : *std::next(it);
}

void TEventTakeover::Push(std::unique_ptr<TLayer> Layer)
{
    Chains()[Layer->SlotAddress].push_back(Layer.get());
    FLayers.push_back(std::move(Layer));
}

void TEventTakeover::Release()
{
    Drop(Alive());
}

void TEventTakeover::Drop(bool Restore)
{
    auto& chains = Chains();
    while (!FLayers.empty()) {
        const std::unique_ptr<TLayer> layer = std::move(FLayers.back());
        FLayers.pop_back();
        const auto chain = chains.find(layer->SlotAddress);
        if (chain == chains.end())
            continue;
        auto& layers = chain->second;
        const auto it = std::find(layers.begin(), layers.end(), layer.get());
        if (it == layers.end())
            continue;
        // The latest borrower puts the handler back; one below a later borrower passes it up to that one.
        if (std::next(it) != layers.end())
            layer->HandDown(**std::next(it));
        else if (Restore)
            layer->Restore();
        layers.erase(it);
        if (layers.empty())
            chains.erase(chain);
    }
}

// The target's memory may be reused at once: its slots leave the chains now, with nothing written.
void TEventTakeover::TargetGone()
{
    Drop(false);
    FTarget = nullptr;
}
