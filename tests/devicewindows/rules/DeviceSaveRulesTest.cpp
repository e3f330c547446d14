// What a save of the device's settings writes and what its message says: only rows holding a value the
// device gave are written; the rest are named with why (the device's refusal, "Not read", an edit's
// outcome), a dozen at most; a save with nothing to write says so.

#include "devicewindows/rules/ParameterEditorRules.h"

#include "hart/THART_VtlGenericTypes.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <gtest/gtest.h>

namespace {

// How a row of the device's list stands when the save is asked for.
enum class TRowState {
    Read, // the device gave it
    Refused, // its read was refused with "INVALID SELECTION!"
    NotReached, // a read ended before it
    NeverRead, // no read asked for it: the list's default
    Typed, // an edit typed and not sent
    FailedWrite, // an edit a failed write session handed back
};

class DeviceSaveRulesTest : public ::testing::Test {
protected:
    // Row P<Number> in State.
    TParameterItem* AddRow(int Number, TRowState State)
    {
        TParameterItem* item = Holder.GetParameters()->AddUsed();
        item->SetParameterNumberID(Number);
        THART_VtlGenericParamItem reply;
        reply.Value = Number / 10.0;
        reply.Status = QStringLiteral("OK!");
        switch (State) {
        case TRowState::NeverRead:
            break;
        case TRowState::Read:
            TParameterTransfer::TakeDeviceRow(*item, reply);
            break;
        case TRowState::Refused:
            TParameterTransfer::TakeDeviceRow(*item, reply);
            TParameterTransfer::MarkNotRead(*item, QStringLiteral("INVALID SELECTION!"));
            break;
        case TRowState::NotReached:
            TParameterTransfer::TakeDeviceRow(*item, reply);
            TParameterTransfer::MarkNotRead(*item);
            break;
        case TRowState::Typed:
            TParameterTransfer::TakeDeviceRow(*item, reply);
            // Typing clears the status the read left: it spoke of the value the edit replaces.
            item->SetValue(7.5f);
            item->SetChecked(true);
            item->SetStatus(QString());
            break;
        case TRowState::FailedWrite:
            TParameterTransfer::TakeDeviceRow(*item, reply);
            item->SetValue(7.5f);
            TParameterTransfer::MarkUnsentEdit(*item, QStringLiteral("Not kept"));
            break;
        }
        return item;
    }

    TParameterHolder Holder { nullptr };
};

TEST_F(DeviceSaveRulesTest, ASaveTakesOnlyTheDevicesValuesAndNamesTheRestWithWhy)
{
    const struct {
        int Number;
        TRowState State;
        const char* Named; // null: written
    } rows[] = {
        { 1, TRowState::Read, nullptr },
        { 5, TRowState::Refused, "P05 (INVALID SELECTION!)" },
        { 6, TRowState::Read, nullptr },
        { 43, TRowState::NotReached, "P43 (Not read)" },
        { 44, TRowState::NeverRead, "P44 (Not read)" },
        { 50, TRowState::Typed, "P50 (Not sent)" },
        { 51, TRowState::FailedWrite, "P51 (Not kept)" },
    };
    for (const auto& row : rows)
        AddRow(row.Number, row.State);
    // Rows a settings file never holds, whatever they hold: read-only, service, unused.
    AddRow(60, TRowState::Refused)->SetReadOnlyParameter(true);
    AddRow(61, TRowState::Refused)->SetParamGroup(TParamItemBesorolasType::pt_Service);
    AddRow(62, TRowState::Refused)->SetUsed(false);

    const TDeviceSavePick pick = DeviceSavePick(*Holder.GetParameters());
    QList<int> taken;
    for (const TParameterItem* item : pick.Takes)
        taken << item->GetParameterNumberID();
    EXPECT_EQ(taken, QList<int>({ 1, 6 }));
    const QString text = DeviceSaveLeftOutText(pick.LeftOut);
    QStringList named;
    for (const auto& row : rows)
        if (row.Named)
            named << QLatin1String(row.Named);
    EXPECT_EQ(text,
        QStringLiteral("Not saved: 5 parameter(s) hold no value the device gave: ") + named.join(QStringLiteral(", ")));
    EXPECT_TRUE(DeviceSaveLeftOutText({}).isEmpty());
}

// At most a dozen rows are named; the message says how many more there are.
TEST_F(DeviceSaveRulesTest, TheMessageNamesADozenRowsAndCountsTheRest)
{
    const struct {
        int LeftOut;
        const char* Ends;
    } cases[] = {
        { 1, "P10 (INVALID SELECTION!)" },
        { 12, "P21 (INVALID SELECTION!)" },
        { 13, "P21 (INVALID SELECTION!), and 1 more" },
        { 30, "P21 (INVALID SELECTION!), and 18 more" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.LeftOut);
        while (Holder.GetParameters()->Count() > 0)
            Holder.GetParameters()->Delete(0);
        for (int i = 0; i < c.LeftOut; ++i)
            AddRow(10 + i, TRowState::Refused);
        const TDeviceSavePick pick = DeviceSavePick(*Holder.GetParameters());
        ASSERT_TRUE(pick.Takes.isEmpty());
        const QString text = DeviceSaveLeftOutText(pick.LeftOut);
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("Not saved: %1 parameter(s) hold no value the device gave: P10 (").arg(c.LeftOut)))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(QLatin1String(c.Ends))) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral(" (INVALID SELECTION!)")), std::min(c.LeftOut, 12));
        EXPECT_FALSE(text.contains(QStringLiteral("P22"))) << "named a thirteenth row";
    }
}

// A window's own save writes what the window holds, over the rows it offers (with "Save all parameters" every
// row its list shows, read-only ones included): the device's values and the user's edits; a row no read gave
// holds no value and is left out. A file of the device's settings takes the device's values only.
TEST_F(DeviceSaveRulesTest, AWindowsSaveTakesWhatTheWindowHoldsAndLeavesOutWhatNoReadGave)
{
    TParameterItem* readOnly = AddRow(98, TRowState::Read);
    readOnly->SetReadOnlyParameter(true);
    TParameterItem* refused = AddRow(97, TRowState::Refused);
    refused->SetReadOnlyParameter(true);
    TParameterItem* read = AddRow(3, TRowState::Read);
    TParameterItem* typed = AddRow(4, TRowState::Typed);
    TParameterItem* handedBack = AddRow(6, TRowState::FailedWrite);
    TParameterItem* notReached = AddRow(7, TRowState::NotReached);
    const QList<TParameterItem*> offered { readOnly, refused, read, typed, handedBack, notReached };
    const struct {
        TSavePickTakes Takes;
        QList<TParameterItem*> Written;
        QList<const TParameterItem*> LeftOut;
    } cases[] = {
        { TSavePickTakes::HeldValues, { readOnly, read, typed, handedBack }, { refused, notReached } },
        { TSavePickTakes::DeviceValues, { readOnly, read }, { refused, typed, handedBack, notReached } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Takes));
        const TDeviceSavePick pick = DeviceSavePick(offered, c.Takes);
        EXPECT_EQ(pick.Takes, c.Written);
        EXPECT_EQ(pick.LeftOut, c.LeftOut);
    }
}

TEST(DeviceSaveReportTest, TheSavesMessageSaysWhatWasSavedAndWhatWasLeftOut)
{
    const QString leftOut = QStringLiteral("Not saved: 1 parameter(s) hold no value the device gave: P05 (Not read)");
    const struct {
        int Saved;
        bool Failed;
        QString LeftOut;
        QString Text;
        TMsgDlgType Type;
    } cases[] = {
        { 6, false, {}, QStringLiteral("The parameters saved successfully done! (Saved num: 06)"),
            TMsgDlgType::mtInformation },
        { 6, false, leftOut, QStringLiteral("The parameters saved successfully done! (Saved num: 06)\r\n") + leftOut,
            TMsgDlgType::mtWarning },
        { 0, true, leftOut, QStringLiteral("Error while save parameters! (Saved num: 00)\r\n") + leftOut,
            TMsgDlgType::mtError },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        const TParameterSaveReport report = ParameterSaveReport(c.Saved, c.Failed, c.LeftOut);
        EXPECT_EQ(report.Text, c.Text);
        EXPECT_EQ(report.Type, c.Type);
    }
    const TParameterSaveReport nothing = NothingToSaveReport(leftOut);
    EXPECT_EQ(
        nothing.Text, QStringLiteral("No parameter holds a value the device gave: nothing was saved.\r\n") + leftOut);
    EXPECT_EQ(nothing.Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(
        NothingToSaveReport({}).Text, QStringLiteral("No parameter holds a value the device gave: nothing was saved."));
}

} // namespace
