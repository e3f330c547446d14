// The K700 programming window's Basic pages when a read gives no value for a page of the parameter table:
// the device refuses the page (INVALID SELECTION!) or stops answering before it. Every control of every
// Basic page, found by walking the window's widgets, that shows a parameter of that page shows no value and
// says why; the others show what the device holds; the list says the same. A value the user gives such a
// field is the user's edit and goes to the device, also when it equals what the row held.

#include "K700DeviceFixture.h"

#include "controls/MyPHControlsForDTM.h"
#include "controls/TMyPHCheckBoxCustom.h"
#include "devicewindows/TParameters_Frame.h"
#include "devicewindows/rules/UnsentEditRules.h"
#include "hart/TParameterTransfer.h"
#include "models/k700/frames/TDevTankSiloFrame.h"
#include "models/k700/frames/TVMTOnOff_Frame_V2.h"
#include "models/k700/rules/K700PrgWindowRules.h"
#include "params/TBaseParamItem.h"
#include "params/TParameterHolder.h"
#include "params/TParameterHolderV3.h"
#include "params/TParameterItem.h"
#include "params/TParameterItems.h"
#include "params/TRealParamItem.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "support/Shots.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <bit>
#include <cmath>
#include <optional>
#include <utility>

namespace {

using hartsim::SimFault;

constexpr int NotReadParamsPerPage = 10;
// Numbers from here on live only in the window's own model: no read of the device's table gives them.
constexpr int NotReadFirstModelOnlyNumber = 256;

// A read of the parameter table that gives no value for Page: the device refuses it with response code 2,
// or is silent from it on (the error question then answered), so that no later page is read either.
struct TPageNotGiven {
    const char* Name;
    int Page;
    bool Silent;
};

const TPageNotGiven PagesNotGiven[] = {
    { "Page0Refused", 0, false },
    { "Page3Silent", 3, true },
};

class K700PrgWindowNotReadTest : public K700PrgWindowFixture, public testing::WithParamInterface<TPageNotGiven> {
protected:
    // The device's values the pages show, each distinct from the window's own defaults.
    void SetDeviceValues()
    {
        Sim->Maker.Params[4].Value = 15.0;
        Sim->Maker.Params[5].Value = 0.3;
        Sim->Maker.Params[6].Value = 6.0;
        Sim->Maker.Params[20].Value = 7.0;
        for (int p = 41; p <= 45; ++p)
            Sim->Maker.Params[p].Value = p / 10.0;
        Sim->Maker.Params[47].Value = 123.0;
        // A spherical tank whose volume comes from the output conversion table (calculation mode 1).
        Sim->Maker.Params[40].Value = 1004.0;
        // Error masks with bits set and clear, neither the window's default.
        Sim->Maker.Params[38].Value = 5.0;
        Sim->Maker.Params[39].Value = 261.0;
    }
    void FailPage(const TPageNotGiven& Case)
    {
        SimFault fault;
        fault.Command = 144;
        fault.Count = -1;
        fault.DataPrefix = QByteArray(1, '\0') + char(Case.Page);
        if (Case.Silent) {
            fault.FaultKind = SimFault::Silence;
        } else {
            fault.FaultKind = SimFault::ResponseCode;
            fault.Value = 2;
        }
        Sim->AddFault(fault);
    }
    // The device parameter a row of the window shows: its own, or a flow page row's (none for the window's
    // other own rows, -1).
    static int DeviceParameterOf(int Number)
    {
        for (const TK700FlowPageRow& r : K700FlowPageRows())
            if (r.Row == Number)
                return r.Source;
        return Number >= NotReadFirstModelOnlyNumber ? -1 : Number;
    }
    // Parameter Number is one the failed read did not give (no read gives the window's own rows but the flow
    // page's, which show P40, P41 and P42).
    static bool NotGiven(const TPageNotGiven& Case, int Number)
    {
        const int shown = DeviceParameterOf(Number);
        const int page = shown / NotReadParamsPerPage;
        return shown < 0 || (Case.Silent ? page >= Case.Page : page == Case.Page);
    }
    static QString Reason(const TPageNotGiven& Case)
    {
        return Case.Silent ? TParameterTransfer::NotReadText() : QStringLiteral("INVALID SELECTION!");
    }
    // Why the control of parameter Number shows no value: the device's answer to its page, or, for the
    // window's own rows, that no read gave them.
    static QString ReasonFor(const TPageNotGiven& Case, int Number)
    {
        return DeviceParameterOf(Number) < 0 ? TParameterTransfer::NotReadText() : Reason(Case);
    }
    // Every parameter-bound control of the Basic pages, as the window holds them (not from the frames'
    // tables: a field filled by hand is found too).
    static QList<QWidget*> BasicPageControls(const THARTVtlK700PrgWForm& Form)
    {
        QList<QWidget*> controls;
        QTabWidget* pages = Form.BasicModePageControl();
        for (int i = 0; pages && i < pages->count(); ++i) {
            for (TMyBaseControlWithPHForDTM* row : pages->widget(i)->findChildren<TMyBaseControlWithPHForDTM*>())
                if (row->GetParameterItem())
                    controls << row;
            for (TMyPHCheckBox* box : pages->widget(i)->findChildren<TMyPHCheckBox*>())
                if (box->GetParameterItem())
                    controls << box;
        }
        return controls;
    }
    static TBaseParamItem* ItemOf(QWidget* Control)
    {
        if (auto* row = qobject_cast<TMyBaseControlWithPHForDTM*>(Control))
            return row->GetParameterItem();
        if (auto* box = qobject_cast<TMyPHCheckBox*>(Control))
            return box->GetParameterItem();
        return nullptr;
    }
    // Whether the control shows a value (a spin edit a number, a combo box a line, a check box on or off).
    static bool ShowsValue(QWidget* Control)
    {
        if (auto* spin = qobject_cast<TMyPHSpinEditForDTMCustom*>(Control))
            return !spin->GetValueSpinEdit()->text().trimmed().isEmpty();
        if (auto* combo = qobject_cast<TMyPHComboBoxForDTMCustom*>(Control))
            return combo->GetValueComboBox()->currentIndex() >= 0;
        if (auto* box = qobject_cast<TMyPHCheckBox*>(Control))
            return box->checkState() != Qt::PartiallyChecked;
        return true;
    }
    // The page of the page tree with that caption, chosen as a user clicks it.
    static void ShowTreePage(QWidget& Form, const QString& Caption)
    {
        auto* tree = Form.findChild<QTreeWidget*>(QStringLiteral("DevicePrgTreeView"));
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem*> found = tree->findItems(Caption, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << Caption.toStdString();
        tree->setCurrentItem(found[0]);
        QCoreApplication::processEvents();
    }
    static TParameterItem* OldItem(const THARTVtlK700PrgWForm& Form, int Number)
    {
        return Form.ParameterHolder()->GetParameters()->GetItemByPID(Number);
    }
    static TMyPHSpinEditForDTM* SpinRow(const THARTVtlK700PrgWForm& Form, const char* Name)
    {
        return Form.findChild<TMyPHSpinEditForDTM*>(QLatin1String(Name));
    }
    void EditKeptThroughARefusedRefresh(bool RefusedAtOpening);
    // The writes of one parameter (command 132) in the request log, as the value each carried.
    QList<float> WritesOf(int Number) const
    {
        QList<float> values;
        for (const K700Request& r : Requests())
            if (r.Command == 132 && r.Data.size() >= 5 && uint8_t(r.Data[0]) == Number) {
                uint32_t bits = 0;
                for (int i = 1; i <= 4; ++i)
                    bits = (bits << 8) | uint8_t(r.Data[i]);
                values << std::bit_cast<float>(bits);
            }
        return values;
    }
};

} // namespace

// Every Basic-page control that shows a parameter of the page the read did not give shows no value, with
// the reason as its hint; every other shows the device's value with its own hint; the tank shape has no
// picture; the list names the reason and shows no value. Nothing not given is marked saved.
TEST_P(K700PrgWindowNotReadTest, TheBasicPagesShowNoValueForAPageTheReadDidNotGive)
{
    const TPageNotGiven& c = GetParam();
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    SetDeviceValues();
    FailPage(c);
    // The silent page's error question is answered: the read ends there.
    Dialogs.Answers = { TModalResult::mrCancel, TModalResult::mrCancel, TModalResult::mrCancel };
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        QCoreApplication::processEvents();
        const QList<QWidget*> controls = BasicPageControls(form);
        ASSERT_GT(controls.size(), 30);
        int empty = 0;
        int shown = 0;
        for (QWidget* control : controls) {
            TBaseParamItem* item = ItemOf(control);
            const int p = item->GetParameterNumberID();
            SCOPED_TRACE(testing::Message() << control->objectName().toStdString() << " P" << p);
            if (NotGiven(c, p)) {
                ++empty;
                EXPECT_FALSE(ShowsValue(control)) << "shows a value the device did not give";
                EXPECT_EQ(control->toolTip(), ReasonFor(c, p));
                EXPECT_TRUE(item->GetValueNotRead());
                continue;
            }
            ++shown;
            EXPECT_TRUE(control->isHidden() || ShowsValue(control) || qobject_cast<TMyPHComboBoxForDTMCustom*>(control))
                << "shows no value for a parameter the device gave";
            EXPECT_NE(control->toolTip(), Reason(c));
            if (p < NotReadFirstModelOnlyNumber && Sim->Maker.Params[size_t(p)].Attribute != 17) {
                const TRealParamItem* real = item->GetMyRealParamItem();
                ASSERT_NE(real, nullptr);
                EXPECT_FALSE(real->GetValueNotRead());
                EXPECT_NEAR(real->GetValue(), Sim->Maker.Params[size_t(p)].Value, 1e-4);
            }
        }
        EXPECT_GT(empty, 0);
        EXPECT_GT(shown, 0);
        // The values the pages name, field by field.
        const std::pair<const char*, int> fields[] = { { "ZeroLevelDistanceSpinEdit", 4 },
            { "MinimumDistanceSpinEdit", 5 }, { "FarEndBlockingSpinEdit", 6 }, { "TartalyDimenzioP41", 41 },
            { "TartalyDimenzioP45", 45 }, { "DampingTimeSpinEdit", 20 }, { "TotalTankVolumeValue", 47 } };
        for (const auto& [name, p] : fields) {
            SCOPED_TRACE(name);
            TMyPHSpinEditForDTM* row = SpinRow(form, name);
            ASSERT_NE(row, nullptr);
            const QString text = row->GetValueSpinEdit()->text();
            if (NotGiven(c, p)) {
                EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            } else {
                // Read as the program writes numbers on the screen, whatever the machine's locale.
                const std::optional<double> shown
                    = ParseFloatText(text.section(u' ', 0, 0), DefaultFormatSettings().DecimalSeparator);
                ASSERT_TRUE(shown.has_value()) << text.toStdString();
                EXPECT_NEAR(*shown, Sim->Maker.Params[size_t(p)].Value, 1e-3) << text.toStdString();
            }
        }
        auto* tank = form.findChild<TDevTankSiloFrame*>(QStringLiteral("TankSiloFrm"));
        ASSERT_NE(tank, nullptr);
        auto* picture = tank->findChild<QLabel*>(QStringLiteral("TartalyAlakzatImage"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixmap().isNull(), NotGiven(c, 40)) << "the tank picture of a shape not read";
        auto* table = form.findChild<TVMTOnOff_Frame_V2*>();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetVMTEnabled(), !NotGiven(c, 40)) << "the table in use by a calculation mode not read";

        // The list: no value, the device's reason; the row's value not taken as saved.
        for (const int p : { 4, 41 }) {
            SCOPED_TRACE(p);
            const QTreeWidgetItem* row = form.ParametersFrame()->RowOf(p);
            ASSERT_NE(row, nullptr);
            const TParameterItem* old = OldItem(form, p);
            EXPECT_EQ(old->GetValueNotRead(), NotGiven(c, p));
            if (NotGiven(c, p)) {
                EXPECT_TRUE(row->text(TParameters_Frame::ColValue).isEmpty());
                EXPECT_EQ(row->text(TParameters_Frame::ColStatus), Reason(c));
                EXPECT_FALSE(TParameterTransfer::IsDeviceValue(*old));
            }
        }
        EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled())
            << "a row not read is no edit";

        ShowTreePage(
            form, c.Silent ? QStringLiteral("Tank/Silo parameters") : QStringLiteral("Measurement configuration"));
        QCoreApplication::processEvents();
        SaveShotIfAsked(&form, QStringLiteral("K700NotRead_%1").arg(QLatin1String(c.Name)));

        // The error-mask bit boxes follow their mask's row: no bit set or clear while it is not read, the
        // device's bits once it is.
        ShowPage(form, "ErrorMaskSettingsTabPage");
        QCoreApplication::processEvents();
        for (const int p : { 38, 39 }) {
            const auto held = static_cast<uint32_t>(Sim->Maker.Params[size_t(p)].Value);
            for (int bit = 0; bit < 16; ++bit) {
                SCOPED_TRACE(testing::Message() << "P" << p << " bit " << bit);
                auto* box = form.findChild<QCheckBox*>(QStringLiteral("ErrorMaskP%1Bit%2CheckBox").arg(p).arg(bit));
                ASSERT_NE(box, nullptr);
                if (NotGiven(c, p)) {
                    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
                    EXPECT_EQ(box->toolTip(), Reason(c));
                } else {
                    EXPECT_EQ(box->checkState(), (held >> bit) & 1U ? Qt::Checked : Qt::Unchecked);
                }
            }
        }
        SaveShotIfAsked(&form, QStringLiteral("K700NotRead_%1_Masks").arg(QLatin1String(c.Name)));
    });
    EXPECT_EQ(SeenCommand(132), 0) << "sent a value nobody gave";
}

INSTANTIATE_TEST_SUITE_P(K700Pages, K700PrgWindowNotReadTest, testing::ValuesIn(PagesNotGiven),
    [](const testing::TestParamInfo<TPageNotGiven>& Info) { return std::string(Info.param.Name); });

// A value typed into a field the device refused, equal to what its row held before, is the user's: it shows
// as an edit, the row leaves "not read", Send is enabled and writes it, and the device holds it.
TEST_F(K700PrgWindowNotReadTest, AValueGivenToARefusedFieldEqualToTheOldValueIsSent)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    SetDeviceValues();
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TMyPHSpinEditForDTM* farEnd = SpinRow(form, "FarEndBlockingSpinEdit");
        ASSERT_NE(farEnd, nullptr);
        const QString hint = farEnd->toolTip();
        EXPECT_EQ(farEnd->GetValueSpinEdit()->text().section(u' ', 0, 0), QStringLiteral("6.000"));

        // The device's P06 changes meanwhile; a Refresh is refused its first page.
        Sim->Maker.Params[6].Value = 9.0;
        FailPage(PagesNotGiven[0]);
        form.DownloadDeviceSettings();
        ASSERT_TRUE(WaitIdle(30000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(farEnd->GetValueSpinEdit()->text().isEmpty());
        EXPECT_EQ(farEnd->toolTip(), QStringLiteral("INVALID SELECTION!"));
        EXPECT_TRUE(OldItem(form, 6)->GetValueNotRead());
        EXPECT_FLOAT_EQ(OldItem(form, 6)->GetValue(), 6.0f) << "the row's old value";
        QPushButton* send = form.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        EXPECT_FALSE(send->isEnabled());

        // The user types the value the row held.
        TValueSpinEdit* edit = farEnd->GetValueSpinEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "6");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_FALSE(OldItem(form, 6)->GetValueNotRead());
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*OldItem(form, 6)));
        EXPECT_TRUE(farEnd->GetParameterItem()->GetValueChanged()) << "shown as an edit";
        EXPECT_EQ(farEnd->toolTip(), hint) << "the field's own hint comes back";
        EXPECT_TRUE(send->isEnabled());

        ASSERT_NO_FATAL_FAILURE(SendToAnAnsweringDevice(*send));
        EXPECT_EQ(WritesOf(6), QList<float> { 6.0f }) << CommandTrail().join(' ').toStdString();
        EXPECT_EQ(Sim->Maker.Params[6].Value, 6.0);
        // Nothing else the refused page held went out.
        EXPECT_EQ(WritesOf(4), QList<float> {});
        EXPECT_EQ(WritesOf(5), QList<float> {});
    });
}

// P02 (the volume, mass, time and totaliser units, one digit each) on the refused page: a unit chosen alone
// sends nothing, the parts still missing say so, and the row stays not read; once every part is chosen the
// row is the user's edit and Send writes the value the four choices make, which the device then holds.
TEST_F(K700PrgWindowNotReadTest, AParameterOfDigitPartsIsSentOnlyOnceEveryPartIsGiven)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    SetDeviceValues();
    Sim->Maker.Params[2].Value = 1111.0;
    FailPage(PagesNotGiven[0]);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        const char* parts[] = { "MassUnitsComboBox", "VolumeUnitsComboBox", "TimeComboBox", "TotUnitsComboBox" };
        const auto row = [&](const char* Name) { return form.findChild<TMyPHComboBoxForDTM*>(QLatin1String(Name)); };
        const auto choose = [&](const char* Name, int Index) {
            TValueComboBox* combo = row(Name)->GetValueComboBox();
            ASSERT_GT(combo->count(), Index) << Name;
            combo->setCurrentIndex(Index);
            emit combo->activated(Index);
            QCoreApplication::processEvents();
        };
        for (const char* name : parts) {
            ASSERT_NE(row(name), nullptr) << name;
            EXPECT_EQ(row(name)->GetValueComboBox()->currentIndex(), -1) << name;
        }
        QPushButton* send = form.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        choose("VolumeUnitsComboBox", 0);
        EXPECT_TRUE(OldItem(form, 2)->GetValueNotRead()) << "a part alone is no value of P02";
        EXPECT_FALSE(send->isEnabled());
        for (const char* name : { "MassUnitsComboBox", "TimeComboBox", "TotUnitsComboBox" }) {
            SCOPED_TRACE(name);
            EXPECT_EQ(row(name)->GetValueComboBox()->currentIndex(), -1);
            EXPECT_TRUE(row(name)->toolTip().contains(QLatin1String("parts A, C, D of P2")))
                << row(name)->toolTip().toStdString();
        }
        EXPECT_EQ(row("VolumeUnitsComboBox")->GetValueComboBox()->currentIndex(), 0);

        choose("MassUnitsComboBox", 0);
        choose("TimeComboBox", 0);
        EXPECT_FALSE(send->isEnabled());
        choose("TotUnitsComboBox", 0);
        EXPECT_FALSE(OldItem(form, 2)->GetValueNotRead());
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*OldItem(form, 2)));
        EXPECT_TRUE(send->isEnabled());
        const double chosen = row("TotUnitsComboBox")->GetParameterItem()->GetMyRealParamItem()->GetValue();

        ASSERT_NO_FATAL_FAILURE(SendToAnAnsweringDevice(*send));
        EXPECT_EQ(WritesOf(2), QList<float> { float(chosen) }) << CommandTrail().join(' ').toStdString();
        EXPECT_EQ(Sim->Maker.Params[2].Value, chosen);
        EXPECT_EQ(WritesOf(4), QList<float> {}) << "a parameter nobody gave went out";
    });
}

// P02 on the refused page with only its fourth part (the totaliser unit) given: Send is not offered; a Send
// started all the same (as closing with a change can start one) sends nothing and says P02 was given only
// in part; closing asks before the part is dropped.
TEST_F(K700PrgWindowNotReadTest, OnlyTheFourthPartGivenIsNothingToSendAndClosingAsks)
{
    TDev_HARTVtlK700* device = FindK700();
    ASSERT_NE(device, nullptr);
    SetDeviceValues();
    const double held = Sim->Maker.Params[2].Value;
    FailPage(PagesNotGiven[0]);
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        auto* totaliserUnit = form.findChild<TMyPHComboBoxForDTM*>(QStringLiteral("TotUnitsComboBox"));
        ASSERT_NE(totaliserUnit, nullptr);
        TValueComboBox* combo = totaliserUnit->GetValueComboBox();
        ASSERT_GT(combo->count(), 0);
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCoreApplication::processEvents();
        ASSERT_TRUE(OldItem(form, 2)->GetValueNotRead()) << "a part alone is no value of P02";
        EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("MentesGomb"))->isEnabled());

        ClearSeen();
        Dialogs.Shown.clear();
        THARTVtlGenericPrgWForm& window = form;
        window.PrepareUploadSettings();
        window.StartUploadSettings();
        QCoreApplication::processEvents();
        ASSERT_TRUE(WaitIdle(30000));
        EXPECT_EQ(WritesOf(2), QList<float> {}) << CommandTrail().join(' ').toStdString();
        ASSERT_FALSE(Dialogs.Shown.isEmpty());
        EXPECT_EQ(Dialogs.Shown.last(), PartsGivenNotSentText({ OldItem(form, 2)->GetNumStr() }));
        Dialogs.Shown.clear();
    });
    EXPECT_TRUE(Dialogs.Shown.join(u'|').contains(QLatin1String("The settings changed!")))
        << "closing dropped the part unasked: " << Dialogs.Shown.join(u'|').toStdString();
    EXPECT_EQ(Sim->Maker.Params[2].Value, held) << "the device's P02 changed";
}

// A value typed into a field of table page 0 (P05) and kept through a Refresh whose page 0 the device
// refuses (the user answers No to discarding it) stays the user's edit: the field shows it with the changed
// mark and no reason, the list shows it, the other fields of the page and their rows of the list show no
// value (nor a unit in the list), and Send writes P05 alone with the typed bytes, which the device then
// holds. The same for a field this window never got a value for (page 0 refused at the opening read too).
TEST_F(K700PrgWindowNotReadTest, AnEditKeptThroughARefusedRefreshStaysAnEditAndIsSent)
{
    for (const bool refusedAtOpening : { false, true }) {
        SCOPED_TRACE(refusedAtOpening ? "page 0 refused at opening" : "page 0 read at opening");
        ASSERT_NO_FATAL_FAILURE(EditKeptThroughARefusedRefresh(refusedAtOpening));
    }
}

void K700PrgWindowNotReadTest::EditKeptThroughARefusedRefresh(bool RefusedAtOpening)
{
    TDev_HARTVtlK700* device = FindK700(1, static_cast<uint8_t>(RefusedAtOpening ? Address + 1 : Address));
    ASSERT_NE(device, nullptr);
    SetDeviceValues();
    if (RefusedAtOpening)
        FailPage(PagesNotGiven[0]);
    Server.ClearTranscript();
    RunProgWindow(*device, [&](THARTVtlK700PrgWForm& form) {
        TMyPHSpinEditForDTM* minimum = SpinRow(form, "MinimumDistanceSpinEdit");
        ASSERT_NE(minimum, nullptr);
        const QString hint = minimum->toolTip();
        ASSERT_EQ(OldItem(form, 5)->GetValueNotRead(), RefusedAtOpening);
        Type(*minimum, "0.7");
        ASSERT_TRUE(TParameterTransfer::IsUnsentEdit(*OldItem(form, 5)));

        Sim->ClearFaults();
        FailPage(PagesNotGiven[0]);
        // "Discard the changes?" No: the edit stays out of the read.
        Dialogs.Answers = { TModalResult::mrNo };
        form.DownloadDeviceSettings();
        ASSERT_TRUE(WaitIdle(30000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(SpinRow(form, "ZeroLevelDistanceSpinEdit")->GetValueSpinEdit()->text().isEmpty());
        const QString shown = minimum->GetValueSpinEdit()->text();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("0.700"))) << shown.toStdString();
        EXPECT_TRUE(minimum->GetParameterItem()->GetValueChanged());
        EXPECT_FALSE(minimum->GetParameterItem()->GetValueNotRead());
        if (RefusedAtOpening)
            EXPECT_NE(minimum->toolTip(), Reason(PagesNotGiven[0]));
        else
            EXPECT_EQ(minimum->toolTip(), hint);
        EXPECT_TRUE(TParameterTransfer::IsUnsentEdit(*OldItem(form, 5)));
        const QTreeWidgetItem* row = form.ParametersFrame()->RowOf(5);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->text(TParameters_Frame::ColValue).startsWith(QStringLiteral("0")));
        EXPECT_EQ(row->text(TParameters_Frame::ColChanged), QStringLiteral("*"));
        // Its neighbour the device refused: no value, nor the unit the first read gave.
        const QTreeWidgetItem* refused = form.ParametersFrame()->RowOf(4);
        ASSERT_NE(refused, nullptr);
        EXPECT_TRUE(refused->text(TParameters_Frame::ColValue).isEmpty());
        EXPECT_TRUE(refused->text(TParameters_Frame::ColUnit).isEmpty())
            << refused->text(TParameters_Frame::ColUnit).toStdString();
        EXPECT_EQ(refused->text(TParameters_Frame::ColStatus), Reason(PagesNotGiven[0]));
        QPushButton* send = form.findChild<QPushButton*>(QStringLiteral("MentesGomb"));
        ASSERT_TRUE(send->isEnabled());

        ASSERT_NO_FATAL_FAILURE(SendToAnAnsweringDevice(*send));
        EXPECT_EQ(WritesOnTheLine(), QList<QByteArray> { WriteData(5, 0.7f) })
            << CommandTrail().join(' ').toStdString();
        EXPECT_FLOAT_EQ(float(Sim->Maker.Params[5].Value), 0.7f);
    });
}
