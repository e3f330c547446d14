// The echo-information store: its named maps, references it hands on, refresh and recalculation events and
// the progress brackets.

#include "echo/TEchoInfoStorageHolder.h"
#include "EchoTestSupport.h"
#include "echo/TBaseThresholdCurveDescriptorSettings.h"
#include "params/THARTUnitCodeTableComp.h"
#include "params/TParameterHolderV3.h"

#include <memory>

#include <gtest/gtest.h>

// Drives the store through its public calls and compares what it returns with what its handlers
// write to a shared log. Objects flow inwards: a parameter holder brings its unit table and
// parameters, and the store passes the table on to its echo list and four maps. Events flow
// outwards, to registered links first and then to the store's own handler. Links are local
// objects, so the tests unregister them before they go out of scope. The last test covers the
// descriptor, which the store uses but does not own.
TEST(EchoInfoStorageHolder, CreatesFourNamedSiblingMapsAndTheInformationParameters)
{
    TEchoInfoStorageHolder store(nullptr);
    ASSERT_EQ(store.GetEchoMaps()->Count(), 4);
    const char* captions[] = { "LF-EchoMap", "SF-EchoMap", "LW-EchoMap", "SW-EchoMap" };
    // Positions start at 0 and item IDs at 1, so LF is position 0 with ID 1 and SW is position 3
    // with ID 4.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(store.GetEchoMapsItemByIndex(i)->GetEItemID(), i + 1);
        EXPECT_EQ(store.GetEchoMapsItemByIndex(i)->GetCaptionName(), QString::fromLatin1(captions[i]));
    }
    EXPECT_EQ(store.GetEchoMap(), store.GetLFEchoMap());
    EXPECT_EQ(store.GetLFEchoMap()->GetSiblingEchoMapItems(), store.GetLWEchoMap());
    EXPECT_EQ(store.GetSWEchoMap()->GetSiblingEchoMapItems(), store.GetSFEchoMap());
    EXPECT_EQ(store.GetEchoMapsItem_SWEchoMap()->GetEItemID(), 4);
    // Positions run from 0 to 3; the first one past the end gives null, not the last map.
    EXPECT_EQ(store.GetEchoMapByIndex(4), nullptr);
    EXPECT_EQ(store.GetEchoMapParamInfos()->GetName(), QStringLiteral("EchoInfoParameters"));
    EXPECT_EQ(store.GetEchoInfoParameters()->Count(), 13);
    EXPECT_EQ(store.GetModuleVersionStr(), QStringLiteral("4.7.0"));
    EXPECT_EQ(store.GetLastLoadedModuleVersionStr(), QStringLiteral("0.0.0"));

    // A change of an information parameter reaches the store's links, then its own handler.
    QStringList log;
    TEchoInfoSHEventLink link(nullptr);
    // Both handlers append to the same log, so its order is the call order.
    link.SetOnParamInfoChanged([&](TObject*) { log << QStringLiteral("link"); });
    store.RegisterLink(&link);
    store.OnParamInfoChanged = [&](TObject*) { log << QStringLiteral("own"); };
    store.GetEchoInfoParameters()->GetItem(0)->SetChecked(true);
    EXPECT_EQ(log, QStringList({ "link", "own" }));
    store.UnRegisterLink(&link);
}

TEST(EchoInfoStorageHolder, HolderBindsParametersAndLendsItsUnitTableToListAndCurvesOnly)
{
    THARTUnitCodeTableComp table(nullptr);
    // Kept on the heap so that it can be destroyed below while the store is still alive.
    auto holder = std::make_unique<TParameterHolderV3>(nullptr);
    holder->SetUnitCodeTableComp(&table);
    // This is the holder's only parameter, so the maximum distance entry found bound below must
    // have matched its ID 4.
    holder->GetParameters()->Add(TRParamType::ptype_Float, 4, TParamSegmentedType::pst_NotSegmented);
    TEchoInfoStorageHolder store(nullptr);
    store.SetParameterHolder(holder.get());
    EXPECT_EQ(store.GetUnitCodeTableComp(), &table);
    EXPECT_EQ(store.GetEchoList()->GetUnitCodeTableComp(), &table);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(store.GetEchoMapByIndex(i)->GetUnitCodeTableComp(), &table);
    EXPECT_EQ(store.GetThresholdMap()->GetUnitCodeTableComp(), nullptr);
    EXPECT_NE(store.GetEchoMapParamInfos()->GetMaxDistance()->GetParamItem(), nullptr);

    // When the holder dies, the store drops both its pointer and the parameter bindings. The unit
    // table is a separate object and stays set until it is cleared by hand, which then reaches the
    // list too.
    holder.reset();
    EXPECT_EQ(store.GetParameterHolder(), nullptr);
    EXPECT_EQ(store.GetEchoMapParamInfos()->GetMaxDistance()->GetParamItem(), nullptr);
    EXPECT_EQ(store.GetUnitCodeTableComp(), &table);
    store.SetUnitCodeTableComp(nullptr);
    EXPECT_EQ(store.GetEchoList()->GetUnitCodeTableComp(), nullptr);
}

TEST(EchoInfoStorageHolder, RefreshRecalculationAndApplyEvents)
{
    TEchoInfoStorageHolder store(nullptr);
    QStringList log;
    store.OnRefreshFlagChanged = [&](TObject*, bool flag) { log << QStringLiteral("flag %1").arg(flag); };
    store.OnSetRefreshFlag = [&](TObject*) { log << QStringLiteral("set"); };
    store.OnClearRefreshFlag = [&](TObject*) { log << QStringLiteral("clear"); };
    // The flag event fires only when the value changes, the set event on both calls: "flag 1",
    // "set", "set".
    store.SetRefreshFlag();
    store.SetRefreshFlag();
    store.ClearRefreshFlag();
    EXPECT_EQ(log, QStringList({ "flag 1", "set", "set", "flag 0", "clear" }));

    int ends = 0;
    store.OnEndReCalcThresholdMaps = [&](TObject*) { ++ends; };
    EXPECT_FALSE(store.StartReCalcThresholdMaps());
    EXPECT_EQ(ends, 0);
    TEchoInfoSHEventLink first(nullptr);
    TEchoInfoSHEventLink second(nullptr);
    first.SetOnStartReCalcThreholdMaps([](TObject*) {});
    store.RegisterLink(&first);
    store.RegisterLink(&second);
    // One link with a start handler is enough for true, and the end event comes once, not once per
    // link.
    EXPECT_TRUE(store.StartReCalcThresholdMaps());
    EXPECT_EQ(ends, 1);

    EXPECT_FALSE(store.ApplyThresholdCurveDescriptorSettingsTo());
    first.SetOnApplyThresholdCurveDescriptorSettingsTo([](TObject*) { return true; });
    second.SetOnApplyThresholdCurveDescriptorSettingsTo([](TObject*) { return false; });
    // The links answer true then false and the result is false, so one true is not enough. The
    // store's own true then turns it to true although the second link still says false.
    EXPECT_FALSE(store.ApplyThresholdCurveDescriptorSettingsTo());
    store.OnApplyThresholdCurveDescriptorSettingsTo = [](TObject*) { return true; };
    EXPECT_TRUE(store.ApplyThresholdCurveDescriptorSettingsTo());
    store.UnRegisterLink(&first);
    store.UnRegisterLink(&second);
}

TEST(EchoInfoStorageHolder, ProgressBracketsNestAndOnlyTheOutermostStartsAndCompletes)
{
    TEchoInfoStorageHolder store(nullptr);
    QStringList log;
    store.OnSaveStart = [&](TObject*) { log << QStringLiteral("start"); };
    store.OnSaveProgress = [&](TObject*, int total, int poz) { log << QStringLiteral("%1/%2").arg(poz).arg(total); };
    store.OnSaveComplete = [&](TObject*, int n) { log << QStringLiteral("done %1").arg(n); };
    store.EndSaveProgress(5); // no bracket: nothing
    store.BeginSaveProgress(10);
    // The inner total of 3 does not replace the outer 10, so the step reads 1/10. Two ends are
    // needed before the single "done 3".
    store.BeginSaveProgress(3);
    store.SaveProgressStep(1);
    store.EndSaveProgress(3);
    store.EndSaveProgress(3);
    EXPECT_EQ(log, QStringList({ "start", "1/10", "3/10", "done 3" }));

    int total = -1;
    store.OnLoadProgress = [&](TObject*, int t, int) { total = t; };
    // The total may be unknown at the start. Setting it to 7 later reports the new total and keeps
    // the count of 2.
    store.BeginLoadProgress(-1);
    store.LoadProgressStep(2);
    store.SetLoadProgressTotal(7);
    EXPECT_EQ(total, 7);
    EXPECT_EQ(store.GetAktLoadedItemCount(), 2);
    store.EndLoadProgress(2);
}

TEST(EchoInfoStorageHolder, DestroyingTheStoreLeavesTheDescriptorAndMaskEditsNeedOne)
{
    // Declared outside the inner block so that it outlives the store.
    TBaseThresholdCurveDescriptorSettings descriptor(nullptr);
    {
        TEchoInfoStorageHolder store(nullptr);
        // With no descriptor set, each of these calls returns false.
        EXPECT_FALSE(store.IsPossibleAddNewThresholdMaskPoint());
        EXPECT_FALSE(store.AddToNewThreholdMaskPoint(1, 2, 3, 4.0, true));
        EXPECT_FALSE(store.SetResetUserThresholdSetToCalSet());
        EXPECT_FALSE(store.DelCurrentThresholdMaskPoint(0, true));
        EXPECT_FALSE(store.SetCurrentThresholdPointLockedStateTo(0, true, true));
        EXPECT_FALSE(store.GetCurrentThresholdPointLockedState(0));
        store.SetThresholdCurveDescriptorSettings(&descriptor);
        EXPECT_EQ(store.GetThresholdCurveDescriptorSettings(), &descriptor);
    }
    // The descriptor is freed once, by its own owner here; a store that freed it would trip the sanitizer.
    EXPECT_EQ(descriptor.GetAktCalGainValue(), descriptor.GetAktCalGainValue());
}
