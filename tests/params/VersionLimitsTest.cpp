// Firmware-version limits: which versions make a parameter usable and editable.

#include "ParamTestSupport.h"
#include "params/TVersionLimitMaxMinEqItems.h"

#include <gtest/gtest.h>

namespace {

// The bounds and their check switches are set apart, so a stored bound can be without effect:
// AddRange(limits, 106, 0, true, false) has no upper end despite the 0. The static_cast is
// unchecked and holds only as long as Add() creates a TVersionLimitMaxMinItem.
TVersionLimitMaxMinItem* AddRange(TBaseVersionLimitMaxMinEqItems* limits, uint32_t min, uint32_t max, bool minOn,
    bool maxOn, bool useable = true, bool editable = true)
{
    auto* item = static_cast<TVersionLimitMaxMinItem*>(limits->Add());
    item->SetMinValue(min);
    item->SetMaxValue(max);
    item->SetMinValueCheckOn(minOn);
    item->SetMaxValueCheckOn(maxOn);
    item->SetUseable(useable);
    item->SetEditable(editable);
    return item;
}

struct VersionCase {
    uint32_t version;
    bool useable;
    bool editable;
};

// The combined query has no column of its own: it must equal useable and editable together, so {
// 150, true, false } expects false from it.
void ExpectVersions(const TBaseParamItem* item, std::initializer_list<VersionCase> cases)
{
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(item->IsVersionVisibleMe(c.version), c.useable);
        EXPECT_EQ(item->IsVersionEditableMe(c.version), c.editable);
        EXPECT_EQ(item->IsVersionEditAndVisibleMe(c.version), c.useable && c.editable);
    }
}

} // namespace

TEST(VersionLimits, NoLimitsMeansEveryVersion)
{
    TFreeItem<TFloatParamItem> item;
    ExpectVersions(item.Item, { { 0, true, true }, { 4000000000u, true, true } });
}

TEST(VersionLimits, LowestVersionOnly)
{
    TFreeItem<TFloatParamItem> item;
    AddRange(item->GetVersionLimits(), 106, 0, true, false);
    ExpectVersions(item.Item, { { 105, false, false }, { 106, true, true }, { 4000000000u, true, true } });
}

TEST(VersionLimits, LimitsThatAreAllOffMakeTheParameterUnusable)
{
    TFreeItem<TFloatParamItem> item;
    // Version 150 lies between 100 and 200 and is still refused: a limit with both checks off
    // matches nothing, whereas an empty list admits every version.
    AddRange(item->GetVersionLimits(), 100, 200, false, false);
    ExpectVersions(item.Item, { { 0, false, false }, { 150, false, false } });
}

TEST(VersionLimits, UsableButNotEditableRange)
{
    TFreeItem<TFloatParamItem> item;
    AddRange(item->GetVersionLimits(), 100, 199, true, true, true, false);
    AddRange(item->GetVersionLimits(), 200, 299, true, true);
    // 150 falls in the first range and takes its flags, 250 in the second; 99 and 300 match
    // neither range and are therefore unusable.
    ExpectVersions(
        item.Item, { { 150, true, false }, { 250, true, true }, { 300, false, false }, { 99, false, false } });
}

TEST(VersionLimits, ExactVersion)
{
    TFreeItem<TFloatParamItem> item;
    auto* exact = static_cast<TVersionLimitEqualItem*>(item->GetVersionLimits()->AddEqual());
    exact->SetEqualValue(120);
    exact->SetLimitCheckOn(true);
    ExpectVersions(item.Item, { { 120, true, true }, { 121, false, false } });
    // An exact limit keeps both ends equal, so moving the minimum to 121 moves the maximum too and
    // 120 stops matching.
    exact->SetMinValue(121);
    EXPECT_EQ(exact->GetMaxValue(), 121u);
    ExpectVersions(item.Item, { { 120, false, false }, { 121, true, true } });
}

TEST(VersionLimits, ActiveLimitChangesReachTheItem)
{
    TFreeItem<TFloatParamItem> item;
    TRecordingLink link(item.Item);
    // The link exists before the range is added, so the zero count below covers the adding as
    // well.
    TVersionLimitMaxMinItem* range = AddRange(item->GetVersionLimits(), 1, 2, false, false);
    EXPECT_EQ(link.Count("Changed"), 0);
    range->SetMaxValueCheckOn(true);
    EXPECT_GE(link.Count("Changed"), 1);
    EXPECT_TRUE(item->GetVersionLimits()->GetModified());
    EXPECT_EQ(range->GetDisplayName(), "VerLItem_00");
}
