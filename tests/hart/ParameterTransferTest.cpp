// The parameter transfer between an older-model parameter list and the maker engine's table, walked
// against a simulated device of manufacturer 151: what a read, a write, a refused write and a device value
// outside an item's limits leave in the items; and the command table the windows' change sets come from.

#include "BatchWalk.h"
#include "GenericEngineFixture.h"
#include "TableEngineFixture.h"
#include "VtlEngineFixture.h"

#include "hart/HARTCommands.h"
#include "hart/TParameterTransfer.h"
#include "hart/TWriteSession.h"
#include "params/ParameterSaveAndLoaderTypes.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>

using hartsim::SimDevice;
using hartsim::SimFault;

namespace {

constexpr int32_t TooLow = static_cast<int32_t>(TParamStatusIndexek::pstTooLow);
constexpr int32_t TooHigh = static_cast<int32_t>(TParamStatusIndexek::pstTooHigh);

class ParameterTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Device.Identity.DeviceType = 0x62;
        Device.Identity.DeviceID = 0x123456;
        Engine->SetDeviceIDData(Hart5Device());
        // P1 as the DJ600 list has it (minimum 10, checked); P2 with a checked maximum; P3 free; P4 text.
        AddItem(1, 10, [](TParameterItem& I) {
            I.SetMinValue(10);
            I.SetMinValueCheck(true);
        });
        AddItem(2, 0, [](TParameterItem& I) {
            I.SetMaxValue(100);
            I.SetMaxValueCheck(true);
        });
        AddItem(3, 0, [](TParameterItem&) {});
        AddItem(4, 0, [](TParameterItem& I) { I.SetValueType(TParameterItem::TParamValueType::t_pvalue_string); });
        AddItem(6, 0, [](TParameterItem& I) { I.SetUsed(false); });
    }
    template <class F> void AddItem(int Number, float Value, F Shape)
    {
        TParameterItem* item = Items.AddUsed();
        item->SetParameterNumberID(Number);
        item->SetValue(Value);
        Shape(*item);
    }
    TParameterItem& Item(int Number) { return *Items.GetItemByPID(Number); }
    // Walks the engine's batch; every reply goes to the transfer as the windows hand it on.
    TBatchWalk Walk()
    {
        return WalkBatch(*Engine, [this](THART_Generic& E) {
            const TComError result = ExchangeWithSimDevice(Device, E);
            if (result == TComError::cerr_OK) {
                for (const TTakenParameter& taken : Transfer.TakeReply())
                    Taken[taken.Item->GetParameterNumberID()] = taken.InLimits;
            } else if (Engine->ReplyChanges().Contains(TReplyChange::Parameters)) {
                ErrorText = Engine->LastReplyErrorStatusText().value_or(QString());
                Transfer.TakeError();
            }
            return result;
        });
    }

    SimDevice Device;
    TOwnedObject<TestVtlEngine> Engine = NewVtlEngine();
    TParameterItems Items { nullptr };
    TParameterTransfer Transfer { *Engine, Items };
    QMap<int, bool> Taken;
    QString ErrorText;
};

} // namespace

TEST_F(ParameterTransferTest, ReadTakesEveryDeviceValueAndMarksThoseOutsideTheLimits)
{
    Device.Maker.Params[1] = { 5, 2, 45 };
    Device.Maker.Params[2] = { 250, 2, 45 };
    Device.Maker.Params[3] = { 33.5, 2, 57 };
    Device.Maker.Params[4] = { 7, 2, 45 };
    Device.Maker.Params[6] = { 9, 2, 45 };
    EXPECT_EQ(Transfer.Mark([](const TParameterItem&) { return true; }), 4) << "the unused P6 is not marked";
    EXPECT_TRUE(Engine->GetParam(3).Checked);
    EXPECT_FALSE(Engine->GetParam(6).Checked);
    Engine->PrepareParamReadBatch();
    EXPECT_EQ(Walk().Sent, QList<uint16_t>({ 131, 131, 131, 131 }));

    struct Case {
        int Number;
        float Value;
        bool InLimits;
        int32_t StatusIndex;
        QString Status;
    };
    const Case cases[] = {
        { 1, 5, false, TooLow, TParameterTransfer::TooLowText() },
        { 2, 250, false, TooHigh, TParameterTransfer::TooHighText() }, { 3, 33.5f, true, -1, QStringLiteral("OK!") },
        { 4, 0, true, -1, QStringLiteral("OK!") }, // a text item takes no number
    };
    for (const Case& c : cases) {
        const TParameterItem& item = Item(c.Number);
        EXPECT_EQ(Taken.value(c.Number, !c.InLimits), c.InLimits) << c.Number;
        EXPECT_EQ(item.GetValue(), c.Value) << "shown as reported, never the old value: P" << c.Number;
        EXPECT_EQ(item.GetStatusIndex(), c.StatusIndex) << c.Number;
        EXPECT_EQ(item.GetStatus(), c.Status) << c.Number;
    }
    EXPECT_TRUE(Item(1).GetMinValueCheck()) << "the limits stay for what the user types";
    EXPECT_TRUE(Item(2).GetMaxValueCheck());
    EXPECT_FALSE(Item(1).SetValue(6)) << "a user value below the minimum is still refused";
    EXPECT_EQ(Item(3).GetValueUnitDimCode(), 57);
    EXPECT_EQ(Item(6).GetValue(), 0) << "an unused item is not read";

    // A later value inside the limits takes the mark away.
    Device.Maker.Params[1].Value = 12;
    Transfer.Mark([](const TParameterItem& I) { return I.GetParameterNumberID() == 1; });
    Engine->PrepareParamReadBatch();
    Walk();
    EXPECT_EQ(Item(1).GetValue(), 12);
    EXPECT_EQ(Item(1).GetStatusIndex(), -1);
    EXPECT_EQ(Item(1).GetStatus(), QStringLiteral("OK!"));
}

TEST_F(ParameterTransferTest, WriteHandsTheMarkedValuesAndARefusedOneShowsTheDevicesAnswer)
{
    Device.Maker.Params[3].Value = 1;
    Device.Maker.Params[2].Value = 1;
    Item(3).SetValue(7.25f);
    Item(2).SetValue(60);
    Item(3).SetChecked(true);
    Item(2).SetChecked(true);
    EXPECT_EQ(Transfer.Mark([](const TParameterItem& I) { return I.GetChecked(); }), 2);
    EXPECT_EQ(Transfer.HandMarkedToEngine(TTransferDirection::Write), 2);
    EXPECT_EQ(Engine->GetParam(3).Value, 7.25);
    EXPECT_EQ(Engine->GetParamCheckedNum(), 2);

    Engine->PrepareParamWriteBatch();
    Walk();
    EXPECT_EQ(Device.Maker.Params[2].Value, 60);
    EXPECT_EQ(Device.Maker.Params[3].Value, 7.25);
    EXPECT_EQ(Item(2).GetStatus(), QStringLiteral("OK!"));
    EXPECT_EQ(Item(3).GetStatus(), QStringLiteral("OK!"));

    // The device refuses the next write (response code 3, value too large).
    Item(2).SetValue(70);
    Transfer.HandMarkedToEngine(TTransferDirection::Write);
    SimFault refused;
    refused.FaultKind = SimFault::ResponseCode;
    refused.Command = 132;
    refused.Value = 3;
    Device.AddFault(refused);
    Engine->PrepareParamWriteBatch();
    Walk();
    EXPECT_FALSE(ErrorText.isEmpty());
    EXPECT_NE(ErrorText, QStringLiteral("OK!"));
    EXPECT_EQ(Item(2).GetStatus(), ErrorText);
    EXPECT_EQ(Item(2).GetValue(), 70) << "the user's value stays to be corrected";

    // A read hands only the marks, never a value.
    Engine->SetParam(3, 99);
    EXPECT_EQ(Transfer.HandMarkedToEngine(TTransferDirection::Read), 2);
    EXPECT_EQ(Engine->GetParam(3).Value, 99);
    Transfer.ClearMarks();
    EXPECT_EQ(Engine->GetParamCheckedNum(), 0);
    EXPECT_FALSE(Item(3).GetCheckedForDownloadUpload());
}

// Whether a row was written is the item's state, not its status text: a value the device gave back is
// the device's, and a typed value whose row still reads an earlier "OK!" is not written.
TEST_F(ParameterTransferTest, WrittenIsTheItemsStateNotItsStatusText)
{
    Item(2).SetValue(60);
    Item(3).SetValue(7.25f);
    Item(2).SetChecked(true);
    Item(3).SetChecked(true);
    Item(3).SetStatus(QStringLiteral("OK!")); // left by an earlier read
    Transfer.Mark([](const TParameterItem& I) { return I.GetChecked(); });
    Transfer.HandMarkedToEngine(TTransferDirection::Write);
    ASSERT_FALSE(TParameterTransfer::HoldsDeviceValue(Item(2)));
    // The device's reply to the write of P2.
    THART_VtlGenericParamItem reply = Engine->GetParam(2);
    reply.Status = QStringLiteral("OK!");
    TParameterTransfer::TakeDeviceRow(Item(2), reply);
    EXPECT_TRUE(TParameterTransfer::HoldsDeviceValue(Item(2)));
    EXPECT_FALSE(TParameterTransfer::HoldsDeviceValue(Item(3)));

    // The session ends with an error before P3's write, the device keeping it.
    ASSERT_FALSE(Engine->RemoteModeCancelledOnFailure());
    EXPECT_EQ(Transfer.TakeFailedWrite(), QList<TParameterItem*>({ &Item(3) }));
    EXPECT_TRUE(Item(3).GetValueChanged());
    EXPECT_TRUE(Item(3).GetChecked());
    EXPECT_EQ(Item(3).GetValue(), 7.25f);
}

// A change handed back by a failed session and then declined: where the line left it unknown whether the
// device took the value, the row is not read and says why; where the device refused it, the row holds the
// value the device gave before.
TEST_F(ParameterTransferTest, ADeclinedChangeWhoseWriteMayHaveBeenTakenIsNotRead)
{
    Device.Maker.Params[2].Value = 60;
    Device.Maker.Params[3].Value = 30;
    Transfer.Mark(
        [](const TParameterItem& I) { return I.GetParameterNumberID() == 2 || I.GetParameterNumberID() == 3; });
    Engine->PrepareParamReadBatch();
    Walk();
    ASSERT_TRUE(TParameterTransfer::IsDeviceValue(Item(2)));
    ASSERT_TRUE(TParameterTransfer::IsDeviceValue(Item(3)));
    for (const int p : { 2, 3 }) {
        Item(p).SetValue(70);
        Item(p).SetChecked(true);
    }
    TWriteSessionRecord& session = Engine->WriteSession();
    session.Begin();
    session.Sent(2);
    session.Seen(2, TRequestSeen::Silent);
    session.Sent(3);
    session.Seen(3, TRequestSeen::Refused, QStringLiteral("PARAMETER TOO LARGE!"));
    session.End(TCancelSeen::NotDue);
    ASSERT_EQ(Transfer.TakeFailedWrite().size(), 2);

    TParameterTransfer::DropDeclinedChanges(Items);
    EXPECT_TRUE(Item(2).GetValueNotRead());
    EXPECT_FALSE(TParameterTransfer::IsDeviceValue(Item(2)));
    EXPECT_EQ(Item(2).GetStatus(), WriteOutcomeText(TWriteOutcome::Unknown));
    EXPECT_TRUE(TParameterTransfer::IsDeviceValue(Item(3)));
    EXPECT_EQ(Item(3).GetValue(), 30);
    EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(Item(2)));
    EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(Item(3)));
}

TEST(HARTCommandTableTest, NumbersAreUniqueInOrderAndNamed)
{
    const auto table = HARTCommandTable();
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), [](const THARTCommandRow& A, const THARTCommandRow& B) {
        return A.Cmd <= B.Cmd;
    })) << "in strict number order, so every number is found";
    for (const THARTCommandRow& row : table) {
        EXPECT_EQ(FindHARTCommand(row.Cmd), &row);
        EXPECT_STRNE(row.Name, "") << int(row.Cmd);
    }
    EXPECT_EQ(FindHARTCommand(4), nullptr);
    EXPECT_TRUE(HARTCommandReplyChanges(255).Empty());

    struct Case {
        uint8_t Cmd;
        TReplyChanges Changes;
    };
    using C = TReplyChange;
    const Case cases[] = {
        { HARTCmd::ReadTagDescriptorDate, { C::TagDescriptorDate } },
        { HARTCmd::WriteTagDescriptorDate, { C::TagDescriptorDate, C::Written } },
        { HARTCmd::WriteLongTag, { C::LongTag, C::Written } },
        { HARTCmd::ReadFinalAssemblyNumber, { C::FinalAssemblyNumber } },
        { HARTCmd::ReadPrimaryVariable, { C::Measurement } },
        { HARTCmd::ReadDeviceVariableFlow, { C::ProcessValues } },
        { HARTCmd::WriteParameter, { C::Parameters, C::Written } },
        { HARTCmd::ReadTablePage, { C::TablePage } },
        { HARTCmd::SimulationMode, { C::Simulation } },
        { HARTCmd::SubCommand, { C::SubCommandReply } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(HARTCommandReplyChanges(c.Cmd), c.Changes) << int(c.Cmd);
}

// A value that is no number a device takes (NaN, an infinity) is never handed to the engine for a write.
TEST_F(ParameterTransferTest, AWriteLeavesOutAValueThatIsNotFinite)
{
    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() }) {
        Transfer.ClearMarks();
        Engine->SetParam(3, 1);
        Item(3).SetMaxValueCheck(false);
        Item(3).SetMinValueCheck(false);
        Item(3).SetValue(bad);
        Item(2).SetValue(60);
        Item(3).SetChecked(true);
        Item(2).SetChecked(true);
        EXPECT_EQ(Transfer.Mark([](const TParameterItem& I) { return I.GetChecked(); }), 2);
        EXPECT_EQ(Transfer.HandMarkedToEngine(TTransferDirection::Write), 1);
        EXPECT_EQ(Engine->GetParam(3).Value, 1);
        EXPECT_EQ(Engine->GetParamCheckedNum(), 1);
    }
}

// A value the device sends as no number (HART's "not a number" 0x7FA00000, FF FF FF FF, an infinity) is no
// value: the engine's row says so, and the item is not read, with the reason, never 0 and never the value it
// held before; its neighbours on the page are read. A single read (command 131) and a page (command 144).
TEST_F(ParameterTransferTest, AValueSentAsNoNumberLeavesTheRowNotRead)
{
    const uint32_t patterns[] = { 0x7FA00000, 0xFFFFFFFF, 0x7F800000, 0xFF800000 };
    auto table = NewTableEngine();
    table->SetDeviceIDData(Hart5Device());
    TParameterTransfer pages(*table, Items);
    for (const uint32_t bits : patterns) {
        SCOPED_TRACE(testing::Message() << std::hex << bits);
        for (int number : { 1, 2, 3 }) {
            Device.Maker.Params[static_cast<size_t>(number)] = { 20.0 + number, 2, 45 };
            Device.Maker.ParamBits[static_cast<size_t>(number)].reset();
            Item(number).SetValue(40);
            Item(number).ValueChangeOK();
        }
        Device.Maker.ParamBits[3] = bits;

        // One by one.
        Transfer.Mark([](const TParameterItem& I) { return I.GetParameterNumberID() == 3; });
        Engine->PrepareParamReadBatch();
        EXPECT_EQ(Walk().Sent, QList<uint16_t>({ 131 }));
        EXPECT_TRUE(Engine->GetParam(3).NoNumber);
        EXPECT_FALSE(Taken.contains(3)) << "no value was taken";
        EXPECT_TRUE(Item(3).GetValueNotRead());
        EXPECT_FALSE(TParameterTransfer::IsDeviceValue(Item(3)));
        EXPECT_EQ(Item(3).GetStatus(), TParameterTransfer::NoNumberText());

        // By pages: more than five checked rows go by page 0, whose record of P3 holds the pattern.
        Item(3).SetValue(40);
        Item(3).ValueChangeOK();
        Item(3).SetValueNotRead(false);
        Item(3).SetValueKnown(true);
        table->ClearParamTableChecked();
        for (int number = 0; number < 7; ++number)
            table->SetParamChecked(number, true);
        table->PrepareParamReadBatch();
        const TBatchWalk walk = WalkBatch(*table, [&](THART_Generic& E) {
            const TComError result = ExchangeWithSimDevice(Device, E);
            if (result == TComError::cerr_OK)
                pages.TakeReply();
            return result;
        });
        EXPECT_EQ(walk.Sent, QList<uint16_t>({ 144 }));
        EXPECT_TRUE(table->GetParam(3).NoNumber);
        EXPECT_EQ(table->GetParam(3).Value, 0) << "a placeholder, never shown";
        EXPECT_FALSE(table->GetParam(2).NoNumber);
        EXPECT_TRUE(Item(3).GetValueNotRead());
        EXPECT_EQ(Item(3).GetStatus(), TParameterTransfer::NoNumberText());
        EXPECT_FLOAT_EQ(Item(2).GetValue(), 22.0f);
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(Item(2)));
        // A later number is read again.
        Device.Maker.ParamBits[3].reset();
        table->PrepareParamReadBatch();
        WalkBatch(*table, [&](THART_Generic& E) {
            const TComError result = ExchangeWithSimDevice(Device, E);
            if (result == TComError::cerr_OK)
                pages.TakeReply();
            return result;
        });
        EXPECT_FALSE(table->GetParam(3).NoNumber);
        EXPECT_FLOAT_EQ(Item(3).GetValue(), 23.0f);
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(Item(3)));
    }
}

// A change the user declines at a window's closing is gone: each changed row goes back to what the device last
// said of it, the value a read gave with its status, or not read with the refusal's reason; digits given of a
// row not read go too, and a row the device never spoke of is not read. A row no one changed stays as read.
TEST_F(ParameterTransferTest, ADeclinedChangeGoesBackToWhatTheDeviceLastSaid)
{
    Device.Maker.Params[1].Value = 12;
    Device.Maker.Params[2].Value = 60;
    Transfer.Mark([](const TParameterItem& I) { return I.GetParameterNumberID() <= 2; });
    Engine->PrepareParamReadBatch();
    Walk();
    const QString refusal = QStringLiteral("INVALID SELECTION!");
    TParameterTransfer::MarkNotRead(Item(3), refusal);
    TParameterItem* parts = Items.AddUsed();
    parts->SetParameterNumberID(5);
    TParameterTransfer::MarkNotRead(*parts, refusal);
    TParameterItem* neverSaid = Items.AddUsed();
    neverSaid->SetParameterNumberID(7);

    for (TParameterItem* typed : { &Item(2), &Item(3), neverSaid }) {
        typed->SetValue(61);
        typed->SetChecked(true);
        typed->SetCheckedForDownloadUpload(true);
        typed->SetStatus(QString());
    }
    ASSERT_TRUE(parts->SetValueATDigit(1, 4.0f));
    ASSERT_FALSE(parts->TakeGivenDigits(3));
    ASSERT_NE(parts->GetDigitsGiven(), 0);

    const QList<TParameterItem*> dropped = TParameterTransfer::DropDeclinedChanges(Items);
    EXPECT_FALSE(dropped.contains(&Item(1)));
    for (TParameterItem* item : { &Item(2), &Item(3), parts, neverSaid }) {
        SCOPED_TRACE(item->GetParameterNumberID());
        EXPECT_TRUE(dropped.contains(item));
        EXPECT_FALSE(item->GetValueChanged());
        EXPECT_FALSE(item->GetChecked());
        EXPECT_FALSE(item->GetCheckedForDownloadUpload());
        EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(*item));
        EXPECT_EQ(item->GetDigitsGiven(), 0);
    }
    EXPECT_EQ(Item(2).GetValue(), 60);
    EXPECT_EQ(Item(2).GetStatus(), QStringLiteral("OK!"));
    EXPECT_TRUE(TParameterTransfer::IsDeviceValue(Item(2)));
    for (const TParameterItem* notRead : { &Item(3), parts })
        EXPECT_TRUE(notRead->GetValueNotRead() && !notRead->GetValueKnown() && notRead->GetStatus() == refusal)
            << notRead->GetParameterNumberID();
    EXPECT_TRUE(neverSaid->GetValueNotRead() && !neverSaid->GetValueKnown());
    EXPECT_EQ(neverSaid->GetStatus(), TParameterTransfer::NotReadText());
    EXPECT_EQ(Item(1).GetValue(), 12);
    EXPECT_TRUE(TParameterTransfer::IsDeviceValue(Item(1)));
}

// A copy of the list (a holder given another's items) carries what the device last said of each row: a change
// declined on the copy goes back to the value the read gave, with its status, and a row the device refused to
// not read with the refusal's reason, never to the holder's default or to a value nobody gave.
TEST_F(ParameterTransferTest, AChangeDeclinedOnACopiedListGoesBackToWhatTheDeviceLastSaid)
{
    Device.Maker.Params[2].Value = 60;
    Transfer.Mark([](const TParameterItem& I) { return I.GetParameterNumberID() == 2; });
    Engine->PrepareParamReadBatch();
    Walk();
    const QString refusal = QStringLiteral("INVALID SELECTION!");
    TParameterTransfer::MarkNotRead(Item(3), refusal);

    TParameterItems copy(nullptr);
    copy.Assign(&Items);
    for (const int p : { 2, 3 }) {
        TParameterItem* typed = copy.GetItemByPID(p);
        ASSERT_NE(typed, nullptr);
        typed->SetValue(61);
        typed->SetChecked(true);
    }
    const QList<TParameterItem*> dropped = TParameterTransfer::DropDeclinedChanges(copy);
    const TParameterItem& read = *copy.GetItemByPID(2);
    EXPECT_TRUE(dropped.contains(&read));
    EXPECT_EQ(read.GetValue(), 60);
    EXPECT_EQ(read.GetStatus(), QStringLiteral("OK!"));
    EXPECT_TRUE(TParameterTransfer::IsDeviceValue(read));
    const TParameterItem& refused = *copy.GetItemByPID(3);
    EXPECT_TRUE(refused.GetValueNotRead());
    EXPECT_FALSE(refused.GetValueKnown());
    EXPECT_EQ(refused.GetStatus(), refusal);
    EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(refused));
}
