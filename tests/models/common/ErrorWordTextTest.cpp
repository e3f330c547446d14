// The status texts of an error word and the edition texts of the model windows.

#include "models/common/rules/ErrorWordText.h"
#include "models/common/rules/EditionModels.h"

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

TEST(EditionModelsTest, EditionTexts)
{
    EXPECT_EQ(EditionModelName(TModelCode::DR600), QStringLiteral("PYL-8"));
    EXPECT_EQ(EditionModelName(TModelCode::DJ600), QStringLiteral("PYL-3"));
    EXPECT_EQ(EditionModelName(TModelCode::HZ800), QStringLiteral("PWR"));
    EXPECT_EQ(EditionModelName(TModelCode::K400), QStringLiteral("PHX"));
    EXPECT_EQ(EditionModelName(TModelCode::FL900), QStringLiteral("PQZ"));
    EXPECT_EQ(EditionModelName(TModelCode::GOB900), QStringLiteral("PQT"));
    EXPECT_EQ(EditionModelName(TModelCode::K700), std::nullopt);
    EXPECT_EQ(EditionWindowCaption(QStringLiteral("PYL-8")), QStringLiteral("Pelkor - PYL-8"));
    EXPECT_EQ(EditionDeviceTabCaption(QStringLiteral("PYL-8")), QStringLiteral("Device (PYL-8)"));
    EXPECT_EQ(ModelCodeText(TModelCode::GOB900), QStringLiteral("GOB900"));
}
