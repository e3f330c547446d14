// A row no read ever asked for (the DR600's P21, a service parameter the read at showing leaves out, listed
// once the super user unlocks it) holds no value of the device's, in every view: the list shows no value and
// "Not read", the value dialog offers none (Ok with nothing typed changes nothing), the window's Save leaves it
// out and names it, Send offers nothing; a Get gives it the device's value, and a value typed for it (even the
// one the list held behind) is a value given, which Send writes. Walked against hartsim's DR600 profile, with
// the bytes on the line and the device's value read back. A row the device gave as no number holds no value of
// its either, and a value typed for it is sent even when it is the one the row held behind.

#include "ProfileDeviceFixture.h"

#include "controls/TMyBaseSpinEdit.h"
#include "devicewindows/THARTVtlGenericPrgWForm.h"
#include "devicewindows/TParameterEditForm.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/UserSecurityLevels.h"
#include "hart/TParameterTransfer.h"
#include "params/TParameterHolder.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "support/NetworkWorkWitness.h"
#include "support/SavedParameterSets.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

constexpr int EchoProcessingMode = 21;

class NeverAskedRowTest : public ProfileDeviceFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            SetUpProfileDevice("dr600", [](hartsim::SimDevice& D) { D.Maker.Params[EchoProcessingMode].Value = 21; }));
    }
    TParameterItem* Item() const
    {
        return Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(EchoProcessingMode);
    }
    // What the value dialog of row P offers: the field's text. Typed (when given) is typed and confirmed
    // with Ok; else Ok is pressed with nothing typed.
    QString EditRow(TParameters_Frame& Frame, const QString& Typed = {}, int P = EchoProcessingMode)
    {
        QString shown = QStringLiteral("(no dialog)");
        Frame.List()->setCurrentItem(Frame.RowOf(P));
        QTimer::singleShot(0, [&shown, Typed] {
            auto* editor = dynamic_cast<TParameterEditForm*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            auto* field = editor->findChild<TMySpinEdit*>(QStringLiteral("ParameterValueEdit"));
            shown = field->text();
            if (!Typed.isEmpty())
                field->setText(Typed);
            editor->findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
        });
        Frame.EditSelectedParameter();
        return shown;
    }
};

TEST_F(NeverAskedRowTest, ARowNoReadAskedForShowsNoValueAnywhereUntilAReadOrTheUserGivesOne)
{
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(RequestDataOf(Server.Requests(), 131).size() > 1) << "no read at opening";
        for (const QByteArray& read : RequestDataOf(Server.Requests(), 131))
            ASSERT_NE(read.at(0), char(EchoProcessingMode)) << "the read at opening asked for P21";
        Window.SetUserSecurityLevel(UserSecurityLevels::SuperUser);
        auto* frame = Window.findChild<TParameters_Frame*>();
        ASSERT_NE(frame, nullptr);
        QTreeWidgetItem* row = frame->RowOf(EchoProcessingMode);
        ASSERT_NE(row, nullptr) << "P21 is not listed for the super user";
        const QString notRead = TParameterTransfer::NotReadText();

        // The list.
        EXPECT_EQ(row->text(TParameters_Frame::ColValue).toStdString(), "");
        EXPECT_EQ(row->text(TParameters_Frame::ColStatus), notRead);
        // The value dialog: no current value; Ok with nothing typed gives nothing.
        EXPECT_EQ(EditRow(*frame).toStdString(), "");
        EXPECT_TRUE(Item()->GetValueNotRead());
        EXPECT_FALSE(Item()->GetChecked());
        EXPECT_FALSE(Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());
        // The window's Save to file: left out and named.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("window.par"));
        Window.findChild<QCheckBox*>(QStringLiteral("SaveAllParametersCheckBox"))->setChecked(true);
        SaveWindowToFile(Window, file);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("P21 (") + notRead + ")"))
            << Dialogs.Shown.first().toStdString();
        const QList<int> saved = SavedParameterIDs(file);
        ASSERT_TRUE(saved.contains(4)) << "the file holds no row read";
        EXPECT_FALSE(saved.contains(EchoProcessingMode)) << "the file holds a value for P21";

        // A Get gives the device's value.
        row->setCheckState(TParameters_Frame::ColCaption, Qt::Checked);
        frame->findChild<QPushButton*>(QStringLiteral("GetGomb"))->click();
        ASSERT_TRUE(WaitUntil([&] { return !Item()->GetValueNotRead(); }, 10000));
        ASSERT_TRUE(WaitIdle());
        QCoreApplication::processEvents();
        EXPECT_FLOAT_EQ(Item()->GetValue(), 21.0f);
        EXPECT_EQ(row->text(TParameters_Frame::ColStatus), QStringLiteral("OK!"));
        EXPECT_EQ(EditRow(*frame), row->text(TParameters_Frame::ColValue));
    });
}

// The value the row held behind, typed for a row no read asked for, is a value given: Send writes it.
TEST_F(NeverAskedRowTest, TheValueTheRowHeldTypedIsSent)
{
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        Window.SetUserSecurityLevel(UserSecurityLevels::SuperUser);
        auto* frame = Window.findChild<TParameters_Frame*>();
        ASSERT_NE(frame, nullptr);
        const float behind = Item()->GetValue();
        EditRow(*frame, QString::number(behind));
        EXPECT_FALSE(Item()->GetValueNotRead());
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*Item()));
        auto* send = Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        ASSERT_TRUE(send->isEnabled());
        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes };
        TNetworkWorkWitness work(*Net);
        ASSERT_TRUE(work.StartedWork([&] { send->click(); })) << "Send wrote nothing";
        ASSERT_TRUE(WaitUntil([&] { return Net->GetSystemStatus() == TSystemStatus::sys_stat_IDLE; }, 30000));
        const std::map<int, float> written = WrittenParameters();
        ASSERT_TRUE(written.contains(EchoProcessingMode));
        EXPECT_FLOAT_EQ(written.at(EchoProcessingMode), behind);
        EXPECT_FLOAT_EQ(static_cast<float>(Sim->Maker.Params[EchoProcessingMode].Value), behind);
    });
}

// A value the device sends as no number (HART's "not a number", 7F A0 00 00) is no value: after the read at
// showing the row is not read, the list shows no value and says why, the page's field is empty, and the
// window's Save leaves it out and names it; never 0.
TEST_F(NeverAskedRowTest, AValueSentAsNoNumberShowsNoValueAnywhere)
{
    constexpr int CloseEndBlocking = 5;
    Sim->Maker.ParamBits[CloseEndBlocking] = 0x7FA00000;
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        const TParameterItem* item = Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(CloseEndBlocking);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->GetValueNotRead());
        auto* frame = Window.findChild<TParameters_Frame*>();
        ASSERT_NE(frame, nullptr);
        QTreeWidgetItem* row = frame->RowOf(CloseEndBlocking);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->text(TParameters_Frame::ColValue).toStdString(), "");
        EXPECT_EQ(row->text(TParameters_Frame::ColStatus), TParameterTransfer::NoNumberText());
        auto* field = Window.findChild<QAbstractSpinBox*>(QStringLiteral("MinimalisMeresiTavolsagSpinEdit"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text().trimmed().toStdString(), "");
        // Its neighbour on the page is read.
        const TParameterItem* far = Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(4);
        EXPECT_TRUE(TParameterTransfer::IsDeviceValue(*far));

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("window.par"));
        Window.findChild<QCheckBox*>(QStringLiteral("SaveAllParametersCheckBox"))->setChecked(true);
        SaveWindowToFile(Window, file);
        ASSERT_EQ(Dialogs.Shown.size(), 1);
        EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("P05 (") + TParameterTransfer::NoNumberText()))
            << Dialogs.Shown.first().toStdString();
        const QList<int> saved = SavedParameterIDs(file);
        ASSERT_TRUE(saved.contains(4)) << "the file holds no row read";
        EXPECT_FALSE(saved.contains(CloseEndBlocking)) << "the file holds a value for P05";
    });
}

// P00 sent as no number holds no value, whatever the row holds behind (0, its default): 0 typed for it is a
// value given, and a Send of it with another row (which reads P00 first, to write it only when it differs)
// writes P00 = 0, never passed over as the value the device holds.
TEST_F(NeverAskedRowTest, ZeroTypedForARowSentAsNoNumberIsSent)
{
    constexpr int Application = 0;
    constexpr int MaximumDistance = 4;
    Sim->Maker.ParamBits[Application] = 0x7FA00000;
    RunPrgWindow<THARTVtlGenericPrgWForm>(Device, [&](THARTVtlGenericPrgWForm& Window) {
        QCoreApplication::processEvents();
        const TParameterItem* item = Device->DeviceParameterHolder()->GetParameters()->GetItemByPID(Application);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->GetValueNotRead());
        ASSERT_EQ(item->GetValue(), 0.0f) << "the row holds another value behind: 0 would be a change anyway";
        auto* frame = Window.findChild<TParameters_Frame*>();
        ASSERT_NE(frame, nullptr);
        EditRow(*frame, QStringLiteral("0"), Application);
        EditRow(*frame, QStringLiteral("7"), MaximumDistance);
        ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*item)) << "0 typed is no edit of P00";

        Server.ClearTranscript();
        Dialogs.Answers = { TModalResult::mrYes };
        Window.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->click();
        ASSERT_NO_FATAL_FAILURE(WaitBatchEnd());
        const std::map<int, float> written = WrittenParameters();
        EXPECT_TRUE(written.contains(MaximumDistance));
        ASSERT_TRUE(written.contains(Application)) << "P00 = 0 was not sent";
        EXPECT_EQ(written.at(Application), 0.0f);
    });
}

} // namespace
