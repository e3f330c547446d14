#pragma once
// An echo map: the sampled receive curve of an echo-measuring transmitter, one point per sample, with the
// geometry the device reports for the whole curve, a reference to its paired (sibling) curve and the
// measuring-window information. Units, adding, notifications and the searches are those of
// TEchoCurveItems.
//
// The sibling is a plain reference, never owned; it reads as none once the other curve is freed.

#include "echo/TEchoCurveItems.h"
#include "echo/TEchoMapItemsEventLinks.h"
#include "echo/TEchoMapWinInfo.h"
#include "foundation/WeakRef.h"

#include <memory>

// The key of GetMinItemBy and GetMaxItemBy.
enum class TEchoMapItemsFGSettings { tEMIF_ByADInc, tEMIF_ByDist, tEMIF_ByAmpl };

class TEchoMapItems : public TEchoCurveItems<TEchoMapItem, TEchoMapItemsEventLinks, TEchoMapItemsFGSettings>,
                      public TWeakReferable {
    using TCurve = TEchoCurveItems<TEchoMapItem, TEchoMapItemsEventLinks, TEchoMapItemsFGSettings>;

public:
    explicit TEchoMapItems(TPersistent* AOwner);
    ~TEchoMapItems() override;

    // From another TEchoMapItems, inside one update bracket: every point removed; the transfer mark, Enabled
    // and the automatic-unit switch copied as plain values; the units as the source reads them; the
    // geometry; the sibling reference (the same curve); the window information by value; a copy of every
    // point; Modified set. The unit-code table and the links are not copied. Other sources go to the
    // collection's assignment.
    void Assign(TPersistent* Source) override;

    using TCurve::AddNewItem;
    using TCurve::InsertNewItem;
    TEchoMapItem* AddNewItem(double aDistValue, const QString& aDistValueUnitStr, uint8_t aDistValueUnitCode,
        double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode, uint16_t aADValue);
    // With the curve's units; the form the device engines use.
    TEchoMapItem* AddNewItem(uint16_t aADValue, double aDistValue, double aAmplValue);
    TEchoMapItem* InsertNewItem(int aIndex, double aDistValue, const QString& aDistValueUnitStr,
        uint8_t aDistValueUnitCode, double aAmplValue, const QString& aAmplValueUnitStr, uint8_t aAmplValueUnitCode,
        uint16_t aADValue);

    TEchoMapItems* GetSiblingEchoMapItems() const { return FSiblingEchoMapItems.Get(); }
    // A different reference is stored and reported as a change of the curve.
    void SetSiblingEchoMapItems(TEchoMapItems* Value);

    TEchoMapWinInfo* GetEchoMapWinInfo() const { return FEchoMapWinInfo.get(); }
    // Copies Value into the owned window information; null or the owned object itself are ignored.
    void SetEchoMapWinInfo(TEchoMapWinInfo* Value);

private:
    std::unique_ptr<TEchoMapWinInfo> FEchoMapWinInfo;
    TWeakRef<TEchoMapItems> FSiblingEchoMapItems;
};
