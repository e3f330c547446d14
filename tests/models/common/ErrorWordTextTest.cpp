// The status texts of an error word and the edition texts of the model windows.

#include "models/common/rules/ErrorWordText.h"
#include "models/common/rules/ModelDescriptor.h"

#include <gtest/gtest.h>

namespace {

constexpr TErrorBitText Table[] = {
    { 0, "E0", "Echo lost" }, { 1, "E1", "" }, // a warning without a long text
    { 3, "E3", "Memory error" },
    // bit 2 has no row
};

} // namespace

TEST(ErrorWordTextTest, LowestSetBitDecides)
{
    const struct {
        uint16_t Word;
        const char* Long;
        const char* Short;
    } cases[] = {
        { 0x0000, "Ok", "" },
        { 0x0001, "E0 -> Echo lost", "E0" },
        { 0x0009, "E0 -> Echo lost", "E0" },
        { 0x0008, "E3 -> Memory error", "E3" },
        { 0x000A, "", "E1" }, // lowest bit without a long text: empty, not the next bit's
        { 0x000C, "", "" }, // lowest bit without a row hides the higher ones
        { 0x8000, "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorWordText(c.Word, Table, "Test").toStdString(), c.Long) << c.Word;
        EXPECT_EQ(ErrorWordShortText(c.Word, Table, "Test").toStdString(), c.Short) << c.Word;
    }
    EXPECT_EQ(ErrorWordText(0x0008, Table, "Test", true).toStdString(), "E3");
    EXPECT_EQ(ErrorWordText(0, Table, "Test", true).toStdString(), "Ok");
}

TEST(EditionModelsTest, EditionTextsOfEachVariant)
{
    constexpr uint16_t types[] = { 7 };
    constexpr std::string_view names[] = { "PYL-8", "PHW-8" };
    const TModelIdentity identity { "X1", types, ModelManufacturers, "DevVtlX1_ParameterList", names, false };
    const TModelWindowTexts first = ModelEditionTexts(identity);
    EXPECT_EQ(first.Caption, QStringLiteral("Pelkor - PYL-8"));
    EXPECT_EQ(first.DeviceTab, QStringLiteral("Device (PYL-8)"));
    EXPECT_EQ(first.DeviceName, QStringLiteral("PYL-8"));
    EXPECT_EQ(first.FactoryName, QStringLiteral("Pelkor"));
    EXPECT_EQ(ModelEditionTexts(identity, 1).Caption, QStringLiteral("Pelkor - PHW-8"));
    // A variant without an edition name gets no texts.
    EXPECT_TRUE(ModelEditionTexts(identity, 2).Caption.isEmpty());
    EXPECT_TRUE(ModelEditionTexts(identity, -1).DeviceName.isEmpty());
}
