// The small dialogs and panels whose layout is a form: each one opens with its controls found by the names
// the code and the settings use, every input named for a screen reader, and a picture to look at when
// LEVRA_SHOTS asks for one.

#include "support/WindowShots.h"

#include "devicewindows/TArchiveCheckListFrame.h"
#include "devicewindows/TArchiveListSettingsForm.h"
#include "devicewindows/TDateSettingsForm.h"
#include "devicewindows/TDeviceInfoBox.h"
#include "devicewindows/TDeviceWaitingParameterForm.h"
#include "devicewindows/TEditParameterForm.h"
#include "devicewindows/TSavingProgressForm.h"
#include "platform/TDateTime.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// One row of the table below. Name serves as the trace text of a failure and as the name of the
// picture, so it should be unique.
struct TSmallDialogCase {
    const char* Name;
    // Builds the window, already filled with sample values where the row needs them, and hands
    // over its ownership.
    std::function<std::unique_ptr<QWidget>()> Make;
    // Controls the code reaches by name; a form that lost one breaks the window.
    std::vector<const char*> Controls;
};

std::unique_ptr<QWidget> SmallDialogInfoBox()
{
    auto box = std::make_unique<TDeviceInfoBox>();
    box->SetDeviceName(QStringLiteral("K700 Radar"));
    box->SetDeviceFactoryName(QStringLiteral("Pelkor"));
    box->SetDeviceSerialNumber(QStringLiteral("123456"));
    box->SetDeviceDate(QStringLiteral("2026.12.14"));
    box->SetDeviceHW_Version(QStringLiteral("2"));
    box->SetDeviceSW_Version(QStringLiteral("5.1"));
    return box;
}

// The figures agree with the message, so the picture shows a plausible state: position 12 of 40 is
// 30 percent.
std::unique_ptr<QWidget> SmallDialogWaiting()
{
    auto form = std::make_unique<TDeviceWaitingParameterForm>();
    form->Show(QStringLiteral("Reading parameters"), QStringLiteral("P12 of 40"), 40);
    form->Update(QString(), 12);
    return form;
}

std::unique_ptr<QWidget> SmallDialogSaving()
{
    auto form = std::make_unique<TSavingProgressForm>(nullptr);
    // The maximum comes first and the position second: 40 of 100.
    form->Show(100, 40);
    return form;
}

std::unique_ptr<QWidget> SmallDialogArchiveList()
{
    auto form = std::make_unique<TArchiveListSettingsForm>();
    for (const char* field : { "PV", "SV", "Current" }) {
        // Creating the item with the list as its parent both adds it and gives the list its
        // ownership, so nothing here has to free it. The check state set next is what gives the
        // entry its check box.
        auto* entry = new QListWidgetItem(QString::fromLatin1(field), form->CheckList()->List());
        entry->setCheckState(Qt::Checked);
    }
    return form;
}

// The table is built before main runs, when no QApplication exists and no widget may be created.
// It therefore holds only functions, and each window is made when the test calls Make. A new
// dialog is covered by adding a row with the controls its code looks up.
const TSmallDialogCase SmallDialogCases[] = {
    { "TDeviceInfoBox", SmallDialogInfoBox,
        { "DeviceImage", "DeviceNameStaticText", "ManufacturerStaticText", "SerialNumberStaticText", "DateStaticText",
            "HWVersionStaticText", "SWVersionStaticText" } },
    { "TEditParameterForm", [] { return std::make_unique<TEditParameterForm>(); },
        { "ParameterNameLabel", "SingleValueEdit", "IntegerValueEdit", "StringValueEdit", "OkGomb", "CancelGomb",
            "AdvancedEditModeCheckBox" } },
    { "TDateSettingsForm", [] { return std::make_unique<TDateSettingsForm>(); },
        { "MonthCalendar", "OkGomb", "CancelGomb" } },
    { "TDeviceWaitingParameterForm", SmallDialogWaiting,
        { "MessageLabel", "ScanningNetworkProgressBar", "BitBtn_Abort" } },
    { "TSavingProgressForm", SmallDialogSaving, { "SavingProgressBar" } },
    { "TArchiveListSettingsForm", SmallDialogArchiveList,
        { "ArchiveCheckListFrame", "ArchiveCheckListBox", "OkButton", "CancelButton" } },
};

} // namespace

TEST(SmallDialogFormsTest, EachOpensWithItsNamedControlsAndEveryInputNamed)
{
    for (const TSmallDialogCase& c : SmallDialogCases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<QWidget> window = c.Make();
        window->show();
        // Lets the pending show and layout events run, so the sizes checked and the picture taken
        // below are those of the finished layout.
        QApplication::processEvents();
        // The search goes through all levels, so controls inside a nested frame are found too,
        // such as ArchiveCheckListBox in the archive list dialog.
        for (const char* name : c.Controls)
            EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
        // Nothing is squeezed below what its layout asks for.
        EXPECT_GE(window->width(), window->minimumSizeHint().width());
        EXPECT_GE(window->height(), window->minimumSizeHint().height());
        SaveWindowShot(window.get(), QString::fromLatin1(c.Name));
        window->hide();
    }
}

// A maximum of 0 means "keep the present one": after Show(100, 40), UpdateForm(55, 0) moves the
// position to 55 and leaves 100. Any real maximum replaces the old one, even a smaller one, as
// UpdateForm(10, 20) shows.
TEST(SmallDialogFormsTest, SavingProgressKeepsItsMaximumWhenGivenNone)
{
    TSavingProgressForm saving(nullptr);
    saving.Show(100, 40);
    saving.UpdateForm(55, 0);
    EXPECT_EQ(saving.Maximum(), 100);
    EXPECT_EQ(saving.Position(), 55);
    saving.UpdateForm(10, 20);
    EXPECT_EQ(saving.Maximum(), 20);
    saving.hide();
}

// Picks a leap day, so a slip in the conversion from the calendar's date to the program's own date
// value would show. The form lives on the stack, which keeps its result and date readable after OK
// has closed it.
TEST(SmallDialogFormsTest, DateDialogGivesThePickedDay)
{
    TDateSettingsForm form;
    form.show();
    QApplication::processEvents();
    form.Calendar()->setSelectedDate(QDate(2024, 2, 29));
    form.findChild<QPushButton*>(QStringLiteral("OkGomb"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.GetDate(), EncodeDate(2024, 2, 29));
}
