/*
 * Owns one list of threshold points and turns the list's change notifications into one component
 * event. A link registered in the constructor leads to ListChanged, which marks FUpdate and either
 * fires FOnChanged at once or leaves the mark for EndUpdate to collect. Bulk edits of the points
 * run inside that bracket, so they end in a single event.
 */
#include "echo/TThresholdSettings.h"

#include "platform/UpdateBracket.h"

#include <algorithm>

TThresholdSettings::TThresholdSettings(TComponent* AOwner)
    : TMyComponent(AOwner)
    , FThresholdSettingsItems(std::make_unique<TThresholdSettingsItems>(this))
    , FListLink(std::make_unique<TThresholdSettingsItemsEventLink>(this))
{
    FListLink->SetOnChanged([this](TObject*) { ListChanged(); });
    FThresholdSettingsItems->RegisterLink(FListLink.get());
}

TThresholdSettings::~TThresholdSettings()
{
    // The list goes first: its last notifications must not reach a half-destroyed component.
    FThresholdSettingsItems->UnRegisterLink(FListLink.get());
    FThresholdSettingsItems.reset();
}

void TThresholdSettings::ListChanged()
{
    // The mark comes before the bracket test, so a change made inside a bracket is kept for
    // EndUpdate.
    FUpdate.Mark();
    if (UpdateInProgress())
        return;
    FUpdate.TakeChanged();
    CallEvent(TNotifyEvent(FOnChanged), this);
}

void TThresholdSettings::BeginUpdate()
{
    FUpdate.Begin();
}

void TThresholdSettings::EndUpdate()
{
    // The mark is taken after End reports the outermost close; an inner close leaves it in place.
    if (FUpdate.End() && FUpdate.TakeChanged())
        CallEvent(TNotifyEvent(FOnChanged), this);
}

void TThresholdSettings::Assign(TPersistent* Source)
{
    auto* source = dynamic_cast<TThresholdSettings*>(Source);
    if (!source) {
        TMyComponent::Assign(Source);
        return;
    }
    FValid = source->FValid;
    FThresholdSettingsItems->Assign(source->GetThresholdSettingsItems());
    FMaxADAmplValue = source->FMaxADAmplValue;
}

void TThresholdSettings::SetEnabled(bool Value)
{
    FThresholdSettingsItems->SetEnabled(Value);
}

void TThresholdSettings::SetThresholdSettingsItems(TThresholdSettingsItems* Value)
{
    if (Value != FThresholdSettingsItems.get())
        FThresholdSettingsItems->Assign(Value);
}

bool TThresholdSettings::AddOffsetValueToAllItemADAmpl(int32_t aNewOffsetValue)
{
    TThresholdSettingsItems* items = FThresholdSettingsItems.get();
    InUpdate(*this, [&] {
        for (int i = 0; i < items->Count(); ++i) {
            TThresholdSettingsItem* item = items->GetItem(i);
            // The sum is formed in 64 bits so it cannot overflow. With the default range, 4000
            // plus 200 gives 4200 and is held at 4096; 100 minus 300 is held at 0.
            int64_t value = int64_t(item->GetADCValue()) + aNewOffsetValue;
            if (value < FMinADAmplValue)
                value = FMinADAmplValue;
            else if (value > FMaxADAmplValue)
                value = FMaxADAmplValue;
            // A range wider than an A/D value can hold must not wrap round.
            item->SetADCValue(static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 0xFFFF)));
        }
    });
    return items->Count() > 0;
}
