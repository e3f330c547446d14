// The store's files: the user threshold set file, the file hooks, the recording file and its CSV export.

#include "EchoTestSupport.h"
#include "echo/TEchoInfoStorageHolder.h"
#include "echo/TThresholdCurveDescriptorSettings.h"
#include "platform/TXmlDocument.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TThresholdSettingsItems* UserMaskItems(TBaseThresholdCurveDescriptorSettings* D)
{
    return D->GetUserSettingsSet()->GetMaskThresholdSettings()->GetThresholdSettingsItems();
}

} // namespace

TEST(EchoInfoStorageHolderFile, ThsFileCarriesTheUserSetAndALoadAnnouncesARecalculation)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("user.ths");
    TEchoInfoStorageHolder store(nullptr);
    EXPECT_EQ(store.SaveToFileOnlyUserThresholdDescriptorSettings(name, true, false), 0) << "no descriptor";
    EXPECT_EQ(store.LoadOnlyThresholdDescriptorSettingsValuesFromFile(name, true), 0);

    auto source = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    source->GetUserSettingsSet()->SetGainMultipliers2(3.5);
    UserMaskItems(source.get())->GetItem(1)->SetADCValue(321);
    store.SetThresholdCurveDescriptorSettings(source.get());
    EXPECT_EQ(store.SaveToFileOnlyUserThresholdDescriptorSettings(name, true, true), 1);
    EXPECT_EQ(store.SaveToFileOnlyUserThresholdDescriptorSettings(name, false, true), 0) << "no overwrite";

    auto target = MakeOwnedObject<TThresholdCurveDescriptorSettings>(nullptr);
    TEchoInfoStorageHolder loader(nullptr);
    loader.SetThresholdCurveDescriptorSettings(target.get());
    int recalcs = 0;
    loader.OnStartReCalcThreholdMaps = [&](TObject*) { ++recalcs; };
    EXPECT_EQ(loader.LoadOnlyThresholdDescriptorSettingsValuesFromFile(dir.filePath("missing.ths"), true), 0);
    EXPECT_EQ(recalcs, 0) << "a failed load announces nothing";
    EXPECT_EQ(loader.LoadOnlyThresholdDescriptorSettingsValuesFromFile(name, true), 1);
    EXPECT_EQ(recalcs, 1);
    EXPECT_DOUBLE_EQ(target->GetUserSettingsSet()->GetGainMultipliers2(), 3.5);
    EXPECT_EQ(UserMaskItems(target.get())->GetItem(1)->GetADCValue(), 321);
}

TEST(EchoInfoStorageHolderFile, OtherDataHooksAnswerWhetherTheElementExistsAndBase64RoundTrips)
{
    TEchoInfoStorageHolder store(nullptr);
    TXmlDocument document;
    TXmlNode root = document.CreateDocumentElement(QStringLiteral("R"));
    EXPECT_TRUE(store.WriteOtherDataToXmlNode(root));
    EXPECT_TRUE(store.ReadOtherDataFromXmlNode(root));
    EXPECT_FALSE(store.WriteOtherDataToXmlNode(TXmlNode()));
    EXPECT_FALSE(store.ReadOtherDataFromXmlNode(TXmlNode()));
    EXPECT_TRUE(root.Children().isEmpty()) << "the store writes nothing of its own";

    TXmlNode data = root.AddChild(QStringLiteral("ItemsData"));
    data.AddChild(QStringLiteral("Item")).SetAttribute(QStringLiteral("ID"), QStringLiteral("7"));
    ASSERT_TRUE(store.EncodeXmlNodeData(data));
    EXPECT_TRUE(data.Children().isEmpty());
    ASSERT_TRUE(store.DecodeXmlNodeData(data));
    ASSERT_EQ(data.Children().size(), 1);
    EXPECT_EQ(data.Children().first().Attribute(QStringLiteral("ID")), QStringLiteral("7"));
    data.SetText(QStringLiteral("not base64 !"));
    EXPECT_FALSE(store.DecodeXmlNodeData(data));
}
