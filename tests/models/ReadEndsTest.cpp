// Reads that end before the device gave every row they asked for, on the DR600's window against hartsim's
// DR600: a row the read did not reach, or whose reply it did not wait for, holds no value of the device's,
// wherever the read stopped (at its very first request as at a later one); a refused row holds none until a
// later read gives it, and its field then shows the value and its own hint again.

#include "ProfileDeviceFixture.h"
#include "support/SimFaults.h"

#include "devicewindows/TDeviceHozzaferesForm.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <ostream>

namespace {

class ReadEndsTest : public ProfileDeviceFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpProfileDevice("dr600", [](hartsim::SimDevice& Device) {
            for (int p = 41; p <= 45; ++p)
                Device.Maker.Params[static_cast<size_t>(p)].Value = p / 10.0;
        }));
    }
    TParameterItem* Item(int P) const { return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(P); }
    bool Asked(int P) const
    {
        for (const QByteArray& data : RequestDataOf(Server.Requests(), 131))
            if (!data.isEmpty() && static_cast<uint8_t>(data[0]) == P)
                return true;
        return false;
    }
    // The device gives no answer to the reads of P.
    void Silence(int P)
    {
        hartsim::SimFault fault;
        fault.FaultKind = hartsim::SimFault::Silence;
        fault.Count = -1;
        fault.Command = 131;
        fault.DataPrefix = QByteArray(1, char(P));
        Sim->AddFault(fault);
    }
    // The device refuses the reads of P with "INVALID SELECTION!" (response code 2).
    void Refuse(int P) { Sim->AddFault(RefusedReadOf(P)); }
    // Waits until the read asks for P, then presses the wait dialog's Cancel, and waits for the end.
    void CancelWhenAsked(THARTVtlGenericPrgWForm& Window, int P)
    {
        ASSERT_TRUE(WaitUntil([&] { return Asked(P); }, 20000)) << "P" << P << " never asked";
        QTest::mouseClick(Window.WaitDialog()->findChild<QPushButton*>(QStringLiteral("CancelGomb")), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();
    }
    void Refresh(THARTVtlGenericPrgWForm& Window)
    {
        Window.findChild<QPushButton*>(QStringLiteral("DownloadDeviceSettingsFromDeviceGomb"))->click();
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();
    }
};

enum class TCancelledRead {
    Opening, // the read at showing, at its first request
    TickedRows, // the Parameters list's Get of its ticked rows P41 to P45
};

struct TCancelledReadRow {
    const char* Name;
    TCancelledRead Read;
    int Silent; // the row whose reply the user stops waiting for
    QList<int> Given; // what the read gave before it
    QList<int> NotRead; // the silent row and those after it
};

void PrintTo(const TCancelledReadRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TCancelledReadRow CancelledReadRows[] = {
    { "OpeningAtP00", TCancelledRead::Opening, 0, {}, { 0, 20, 41, 45 } },
    { "TickedRowsAtP43", TCancelledRead::TickedRows, 43, { 41, 42 }, { 43, 44, 45 } },
};

class CancelledReadTest : public ReadEndsTest, public ::testing::WithParamInterface<TCancelledReadRow> { };

// The user cancels while the device is silent to one row: the rows the read gave hold the device's values;
// that row and the rows after it hold none (empty in the list, "Not read", no edit to send), also when the
// silent row is the read's very first.
TEST_P(CancelledReadTest, LeavesTheRowsItDidNotGetNotRead)
{
    const TCancelledReadRow& c = GetParam();
    Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrCancel, TModalResult::mrCancel };
    if (c.Read == TCancelledRead::Opening)
        Silence(c.Silent);
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<THARTVtlGenericPrgWForm*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        if (c.Read == TCancelledRead::Opening) {
            ASSERT_NO_FATAL_FAILURE(CancelWhenAsked(*window, c.Silent));
            ASSERT_TRUE(WaitUntil([&] { return !window->IsShowTimeReadRunning(); }, 30000));
        } else {
            ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
            ASSERT_TRUE(WaitIdle());
            // New values: what the opening read gave is no longer what the device holds.
            for (int p = 41; p <= 45; ++p)
                Sim->Maker.Params[static_cast<size_t>(p)].Value = p / 10.0 + 1;
            window->SetBasicAdvancedMode(false);
            TParameters_Frame* frame = window->ParametersFrame();
            for (int p = 41; p <= 45; ++p) {
                ASSERT_NE(frame->RowOf(p), nullptr) << p;
                frame->RowOf(p)->setCheckState(TParameters_Frame::ColCaption, Qt::Checked);
            }
            Silence(c.Silent);
            Server.ClearTranscript();
            frame->findChild<QPushButton*>(QStringLiteral("GetGomb"))->click();
            ASSERT_NO_FATAL_FAILURE(CancelWhenAsked(*window, c.Silent));
            EXPECT_FALSE(Asked(44)) << "the read went on past the cancel";
        }
        TParameters_Frame* frame = window->ParametersFrame();
        for (const int p : c.Given) {
            SCOPED_TRACE(testing::Message() << "P" << p);
            EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*Item(p)));
            EXPECT_NEAR(Item(p)->GetValue(), Sim->Maker.Params[static_cast<size_t>(p)].Value, 1e-4);
        }
        for (const int p : c.NotRead) {
            SCOPED_TRACE(testing::Message() << "P" << p);
            EXPECT_TRUE(Item(p)->GetValueNotRead());
            EXPECT_FALSE(TParameterTransfer::IsDeviceValue(*Item(p)));
            EXPECT_EQ(Item(p)->GetStatus(), TParameterTransfer::NotReadText());
            if (const QTreeWidgetItem* row = frame->RowOf(p)) {
                EXPECT_TRUE(row->text(TParameters_Frame::ColValue).isEmpty())
                    << row->text(TParameters_Frame::ColValue).toStdString();
                EXPECT_EQ(row->text(TParameters_Frame::ColStatus), TParameterTransfer::NotReadText());
            }
        }
        EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled())
            << "a row not read is no edit";
        window->SetModalResult(TModalResult::mrNo);
    });
    Device->ShowDevProgWin();
    EXPECT_EQ(CommandCount(132), 0);
    for (const int p : c.NotRead)
        EXPECT_FALSE(TParameterTransfer::IsDeviceValue(*Item(p))) << "P" << p << ": the closed window took it as read";
}

INSTANTIATE_TEST_SUITE_P(Reads, CancelledReadTest, ::testing::ValuesIn(CancelledReadRows),
    [](const ::testing::TestParamInfo<TCancelledReadRow>& Info) { return std::string(Info.param.Name); });

// P43 refused at a Refresh: its field shows no value and the refusal as its hint. A later Refresh the device
// answers shows the device's new value, and the field's own hint is back.
TEST_F(ReadEndsTest, ALaterReadGivesTheValueAndTheFieldsOwnHintBack)
{
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        auto* p43 = Window.findChild<QDoubleSpinBox*>(QStringLiteral("TartalyAlak_P43_SpinEdit"));
        ASSERT_NE(p43, nullptr);
        ASSERT_NEAR(p43->value(), 4.3, 1e-4);
        // The field's own hint, as a page sets it.
        const QString ownHint = QStringLiteral("Height of the tank");
        p43->setToolTip(ownHint);

        Refuse(43);
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        ASSERT_TRUE(Item(43)->GetValueNotRead());
        EXPECT_TRUE(p43->text().isEmpty());
        EXPECT_EQ(p43->toolTip(), QStringLiteral("INVALID SELECTION!"));

        Sim->ClearFaults();
        Sim->Maker.Params[43].Value = 4.75;
        Dialogs.Shown.clear();
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*Item(43)));
        EXPECT_NEAR(p43->value(), 4.75, 1e-4);
        EXPECT_FALSE(p43->text().isEmpty());
        EXPECT_EQ(p43->toolTip(), ownHint);
        EXPECT_EQ(Window.ParametersFrame()->RowOf(43)->text(TParameters_Frame::ColStatus), QStringLiteral("OK!"));
    });
}

// A row ticked in the Parameters list whose read the device refused holds no value, and no value the user
// gave: it is no edit. Send stays disabled, the next Refresh asks nothing about it and reads it again, and
// the list's own Send writes nothing of it; the device keeps its value.
TEST_F(ReadEndsTest, ATickedRowWhoseReadWasRefusedIsNoEdit)
{
    const double held = Sim->Maker.Params[5].Value;
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        Window.SetBasicAdvancedMode(false);
        TParameters_Frame* frame = Window.ParametersFrame();
        ASSERT_NE(frame->RowOf(5), nullptr);
        frame->RowOf(5)->setCheckState(TParameters_Frame::ColCaption, Qt::Checked);
        Refuse(5);
        Server.ClearTranscript();
        frame->findChild<QPushButton*>(QStringLiteral("GetGomb"))->click();
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();
        ASSERT_TRUE(Asked(5));
        ASSERT_TRUE(Item(5)->GetValueNotRead());
        EXPECT_EQ(Item(5)->GetStatus(), QStringLiteral("INVALID SELECTION!"));
        EXPECT_FALSE(TParameterTransfer::IsUnsentEdit(*Item(5)));
        auto* send = Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        EXPECT_FALSE(send->isEnabled()) << "a row not read is no edit";

        Server.ClearTranscript();
        Dialogs.Shown.clear();
        ASSERT_NO_FATAL_FAILURE(Refresh(Window));
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
        EXPECT_TRUE(Asked(5)) << "the Refresh left the refused row out";
        EXPECT_TRUE(Item(5)->GetValueNotRead());
        EXPECT_FALSE(send->isEnabled());

        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes };
        frame->findChild<QPushButton*>(QStringLiteral("SendGomb"))->click();
        WaitUntil([&] { return Net->GetSystemStatus() != TSystemStatus::sys_stat_IDLE; }, 300);
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        EXPECT_EQ(WrittenParameters().count(5), 0u) << "sent a value the device did not give";
    });
    EXPECT_DOUBLE_EQ(Sim->Maker.Params[5].Value, held);
}

} // namespace
