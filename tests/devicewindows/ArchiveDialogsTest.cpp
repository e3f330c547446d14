// The archive settings dialog, the list of archived fields and the archive list dialog, driven as a user
// would: format edits checked when left and by OK, the list following the field mapping by field id.

#include "support/WindowShots.h"

#include "devicewindows/TArchiveCheckListFrame.h"
#include "devicewindows/TArchiveListSettingsForm.h"
#include "devicewindows/TArchiveSettingsForm.h"
#include "devicewindows/TChartModel.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the archive dialogs at two levels: format edits go straight through the checking
// functions, and whole dialogs run modally while a step function types and clicks in them. The
// fixture installs scripted user dialogs, so a file question takes its answer from a queue and
// messages collect in a list the tests can compare. One settings object joins the parts: the
// settings form edits it, and the check list works on the field mapping inside it, so a change
// made through one is visible in the other. Answers must be queued before the click that asks for
// them.
TArchiveFormatEdits ValidFormatEdits()
{
    return { QStringLiteral("yyyy.mm.dd"), QStringLiteral("hh:mm:ss"), QStringLiteral(","), QStringLiteral(";") };
}

TEST(ArchiveFormatChecksTest, EachEditIsCheckedAndTheSeparatorsMustDiffer)
{
    // Change spoils a valid set of edits in one respect; Wrong is the field the check must report
    // first, or empty when the edits must pass.
    struct Case {
        const char* What;
        std::function<void(TArchiveFormatEdits&)> Change;
        std::optional<TArchiveFormatField> Wrong;
    };
    // With list and decimal both ",", the decimal separator is the one reported. The swapped row,
    // decimal ";" and list ",", passes, so the equality is refused and not the characters.
    const Case cases[] = {
        { "valid", [](TArchiveFormatEdits&) {}, std::nullopt },
        { "date letter", [](TArchiveFormatEdits& e) { e.DateFormat = QStringLiteral("yyyy.mm.ddx"); },
            TArchiveFormatField::DateFormat },
        { "empty time", [](TArchiveFormatEdits& e) { e.TimeFormat.clear(); }, TArchiveFormatField::TimeFormat },
        { "empty decimal", [](TArchiveFormatEdits& e) { e.DecimalSeparator.clear(); },
            TArchiveFormatField::DecimalSeparator },
        { "decimal not allowed", [](TArchiveFormatEdits& e) { e.DecimalSeparator = QStringLiteral("/"); },
            TArchiveFormatField::DecimalSeparator },
        { "empty list", [](TArchiveFormatEdits& e) { e.ListSeparator.clear(); }, TArchiveFormatField::ListSeparator },
        { "list equals decimal", [](TArchiveFormatEdits& e) { e.ListSeparator = QStringLiteral(","); },
            TArchiveFormatField::DecimalSeparator },
        { "swapped", [](TArchiveFormatEdits& e) { std::swap(e.DecimalSeparator, e.ListSeparator); }, std::nullopt },
    };
    for (const Case& c : cases) {
        // Starts from a valid set in every round, so the change of one row cannot hide or cause
        // the error of the next.
        TArchiveFormatEdits edits = ValidFormatEdits();
        c.Change(edits);
        EXPECT_EQ(FirstArchiveFormatError(edits), c.Wrong) << c.What;
    }
    // The table shows the decimal separator reported for an equal pair. Asking for the list
    // separator by itself shows that this field is refused as well, which the first-error search
    // cannot tell.
    TArchiveFormatEdits equal = ValidFormatEdits();
    equal.ListSeparator = QStringLiteral(",");
    EXPECT_FALSE(ArchiveFormatFieldIsOk(TArchiveFormatField::ListSeparator, equal));
}

// Gives every test its own settings and scripted answers, so nothing typed or queued in one test
// reaches another.
class ArchiveDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUserDialogs(&Dialogs);
        TCSV_FileSettings& csv = Settings.CSV_FileSettings;
        // Known starting values the tests build on: the decimal separator is "." and the list
        // separator ",", so typing "." into the list edit makes the two equal.
        csv.SetDateFormat(QStringLiteral("yyyy.mm.dd"));
        csv.SetTimeFormat(QStringLiteral("hh:mm:ss"));
        csv.SetDecimalSeparator(u'.');
        csv.SetListItemSeparator(u',');
    }
    // The installed pointer refers to a member of the fixture, so it has to be taken back before
    // the fixture is destroyed.
    void TearDown() override { SetUserDialogs(nullptr); }

    // Runs Steps while Dialog runs modally, then lets exec return.
    int RunModal(QDialog& Dialog, const std::function<void(QDialog&)>& Steps)
    {
        // The timer cannot fire until exec runs its event loop, so Steps finds the dialog open.
        // Capturing by reference works because exec keeps this call, and so its arguments, alive
        // meanwhile.
        QTimer::singleShot(0, &Dialog, [&] {
            // Focus moves only inside the active window.
            Dialog.activateWindow();
            // An EXPECT lets the lambda go on after a failure; an ASSERT would return here, skip
            // the reject below and leave exec waiting.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog));
            Steps(Dialog);
            // Steps may leave the dialog open, and exec would then not return. Rejecting it here
            // makes the result Rejected, which differs from a dialog closed by its own button or
            // key only in who closed it.
            if (Dialog.isVisible())
                Dialog.reject();
        });
        return Dialog.exec();
    }
    static QLineEdit* Edit(QDialog& Dialog, const char* Name)
    {
        // Looks the edit up by object name and type, and yields null when there is no such child;
        // the callers use the result directly, so a name changed in the form must be changed here
        // too.
        return Dialog.findChild<QLineEdit*>(QString::fromLatin1(Name));
    }
    static void Retype(QLineEdit* Edit, const QString& Text)
    {
        // Taking the focus also makes the edit that had it lose it, which runs that edit's check.
        // The old text is selected so that the keys replace it, and real key presses raise the
        // signals that setText would not.
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
    }

    TScriptedDialogs Dialogs;
    TArchiveSettings Settings;
};

TEST_F(ArchiveDialogsTest, ListSeparatorEqualToTheDecimalSeparatorIsRefused)
{
    TArchiveSettingsForm form(Settings);
    const int result = RunModal(form, [&](QDialog& d) {
        QLineEdit* list = Edit(d, "ListSeparatorEdit");
        Retype(list, QStringLiteral("."));
        // Leaving the edit: the error, and the focus comes back.
        Edit(d, "DateFormatEdit")->setFocus();
        // Compares the whole list: leaving the edit has produced exactly one message at this
        // point.
        EXPECT_EQ(Dialogs.Shown, QStringList { ArchiveFormatErrorText() });
        EXPECT_TRUE(list->hasFocus());
        // The edit still holds ".", so OK has to refuse as well and keep the dialog open; RunModal
        // then rejects it.
        d.findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        EXPECT_TRUE(d.isVisible());
        SaveWindowShot(d, QStringLiteral("archive_settings_dialog"));
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Settings.CSV_FileSettings.GetListItemSeparator(), u',');
    // One message came from leaving the edit and at least one more from OK.
    EXPECT_TRUE(Dialogs.Shown.size() >= 2);
}

TEST_F(ArchiveDialogsTest, OkTakesTheEditsAndCancelKeepsTheSettings)
{
    // The name has no extension and no filter answer is queued; the edit must end up with ".csv"
    // added.
    Dialogs.FileAnswers.push_back(QStringLiteral("/tmp/levra-archive-test/trend"));
    TArchiveSettingsForm form(Settings);
    const int accepted = RunModal(form, [&](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("BrowseButton"))->click();
        EXPECT_EQ(Edit(d, "FilePathEdit")->text(), QStringLiteral("/tmp/levra-archive-test/trend.csv"));
        // The chosen filter's extension replaces a foreign one; "All files" keeps the name.
        const struct {
            const char* Chosen;
            int Filter;
            const char* Kept;
        } browsed[] = {
            { "/tmp/levra-archive-test/trend.txt", 1, "/tmp/levra-archive-test/trend.csv" },
            { "/tmp/levra-archive-test/trend.txt", 2, "/tmp/levra-archive-test/trend.txt" },
        };
        for (const auto& b : browsed) {
            // Both queues are filled before the click: filter 1 turns "trend.txt" into
            // "trend.csv", filter 2 leaves "trend.txt".
            Dialogs.FileAnswers.push_back(QString::fromLatin1(b.Chosen));
            Dialogs.FilterAnswers.push_back(b.Filter);
            d.findChild<QPushButton*>(QStringLiteral("BrowseButton"))->click();
            EXPECT_EQ(Edit(d, "FilePathEdit")->text(), QString::fromLatin1(b.Kept)) << b.Filter;
        }
        // The last round left "trend.txt" in the edit; this choice brings back "trend.csv", the
        // path expected after OK.
        Dialogs.FileAnswers.push_back(QStringLiteral("/tmp/levra-archive-test/trend"));
        d.findChild<QPushButton*>(QStringLiteral("BrowseButton"))->click();
        // Enter walks the format edits instead of closing the dialog.
        QLineEdit* date = Edit(d, "DateFormatEdit");
        Retype(date, QStringLiteral("dd/mm/yyyy"));
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(Edit(d, "TimeFormatEdit")->hasFocus());
        // The list separator goes first. The pair starts as "." and ",", so typing "," as decimal
        // separator first would make them equal, and moving on would raise a message, while the
        // test expects none.
        Retype(Edit(d, "ListSeparatorEdit"), QStringLiteral(";"));
        Retype(Edit(d, "DecimalSeparatorEdit"), QStringLiteral(","));
        auto* include = d.findChild<QCheckBox*>(QStringLiteral("IncludeHeaderCheckBox"));
        include->click();
        EXPECT_FALSE(d.findChild<QCheckBox*>(QStringLiteral("AttachUnitCheckBox"))->isEnabled());
        d.findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
    });
    EXPECT_EQ(accepted, QDialog::Accepted);
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    // A reference into the fixture's settings, so the check after the second run reads what is
    // stored then.
    const TCSV_FileSettings& csv = Settings.CSV_FileSettings;
    EXPECT_EQ(csv.FilePath, QStringLiteral("/tmp/levra-archive-test/trend.csv"));
    EXPECT_EQ(csv.GetDateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(csv.GetDecimalSeparator(), u',');
    EXPECT_EQ(csv.GetListItemSeparator(), u';');
    EXPECT_FALSE(Settings.IncludeDateFieldHeader);
    EXPECT_EQ(Settings.FilePath(), csv.FilePath);

    // The same form runs again and must show the accepted date format; the time format typed now
    // is dropped by Cancel.
    const int cancelled = RunModal(form, [&](QDialog& d) {
        EXPECT_EQ(Edit(d, "DateFormatEdit")->text(), QStringLiteral("dd/mm/yyyy"));
        Retype(Edit(d, "TimeFormatEdit"), QStringLiteral("hh.mm"));
        d.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
    });
    EXPECT_EQ(cancelled, QDialog::Rejected);
    EXPECT_EQ(csv.GetTimeFormat(), QStringLiteral("hh:mm:ss"));
}

TEST_F(ArchiveDialogsTest, GridAndCheckListFollowTheMappingByFieldId)
{
    TArchiveSettingsForm form(Settings);
    for (const char* title : { "PV", "Current", "SV" })
        form.AddNewMappingDataFieldItem(QString::fromLatin1(title), QString::fromLatin1(title), true,
            QStringLiteral("Series_") + QString::fromLatin1(title));
    TArchiveCheckListFrame frame;
    // The frame gets the address of the map the form edits, so the fields added and deleted
    // through the form below also change its list.
    frame.SetDataFieldsMapping(&Settings.DataFieldsMap);
    auto* grid = form.findChild<QTableWidget*>(QStringLiteral("MappingGrid"));
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_TRUE(form.UpdateMappingDataFieldItemMeasureUnitByFieldName(QStringLiteral("SV"), QStringLiteral("m3")));
    EXPECT_FALSE(form.UpdateMappingDataFieldItemMeasureUnitByFieldName(QStringLiteral("QV"), QStringLiteral("m3")));
    // The index is a position counted from 1: 2 names "Current", which stands in grid row 1.
    EXPECT_TRUE(form.UpdateMappingDataFieldItemByIndex(2, QStringLiteral("Loop current"), true));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Loop current"));

    // After PV goes, the entries still name their own fields: unchecking "SV" switches SV off.
    EXPECT_TRUE(form.DelMappingDataFieldItemByFieldName(QStringLiteral("PV")));
    // Two fields are left, so position 3 does not exist, although the id of "SV" does not depend
    // on its position.
    EXPECT_FALSE(form.DelMappingDataFieldItemByIndex(3));
    ASSERT_EQ(frame.List()->count(), 2);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Current"));
    frame.List()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(Settings.DataFieldsMap.GetItemByFieldName(QStringLiteral("Current"))->GetActive());
    EXPECT_FALSE(Settings.DataFieldsMap.GetItemByFieldName(QStringLiteral("SV"))->GetActive());
    form.AddNewMappingDataFieldItem(QStringLiteral("TV"), QStringLiteral("TV"), false, QStringLiteral("Series_TV"));
    ASSERT_EQ(frame.List()->count(), 3);
    // The fourth field added carries id 4 although the list has three entries: deleting "PV" does
    // not free a number for reuse.
    EXPECT_EQ(frame.List()->item(2)->data(Qt::UserRole).toInt(), 4);

    // Before this "Current" is on, "SV" off and "TV" off, as it was added inactive; afterwards the
    // states are reversed.
    frame.SelectInvert();
    QStringList checked;
    for (int i = 0; i < frame.List()->count(); ++i)
        if (frame.List()->item(i)->checkState() == Qt::Checked)
            checked << frame.List()->item(i)->text();
    EXPECT_EQ(checked, QStringList({ "SV", "TV" }));

    // "Select Visible Series": the fields of the shown series.
    TChartModel chart;
    // The inverted state has "Current" off and "SV" on, so the selection must switch one on and
    // the other off. "Current" has to be found although its displayed title is now "Loop current".
    for (const auto& [title, shown] :
        { std::pair { "Current", true }, std::pair { "SV", false }, std::pair { "TV", true } }) {
        TChartSeries* series = chart.AddSeries(TChartSeriesKind::Line);
        series->Title = QString::fromLatin1(title);
        series->Active = shown;
    }
    frame.SetSeriesList(&chart);
    frame.SelectVisibleSeries();
    EXPECT_TRUE(Settings.DataFieldsMap.GetItemByFieldName(QStringLiteral("Current"))->GetActive());
    EXPECT_FALSE(Settings.DataFieldsMap.GetItemByFieldName(QStringLiteral("SV"))->GetActive());
    EXPECT_TRUE(Settings.DataFieldsMap.GetItemByFieldName(QStringLiteral("TV"))->GetActive());
}

TEST_F(ArchiveDialogsTest, ArchiveListDialogClosesWithCancelOnEscAndAltF4)
{
    TArchiveListSettingsForm dialog;
    Settings.DataFieldsMap.AddItem()->SetFieldName(QStringLiteral("PV"));
    dialog.CheckList()->SetDataFieldsMapping(&Settings.DataFieldsMap);
    for (const auto& [key, modifiers] :
        { std::pair { Qt::Key_Escape, Qt::NoModifier }, std::pair { Qt::Key_F4, Qt::AltModifier } }) {
        const int result = RunModal(dialog, [&](QDialog& d) {
            EXPECT_TRUE(dialog.CheckList()->List()->hasFocus());
            QTest::keyClick(&d, key, modifiers);
            // The key itself must have closed the dialog. RunModal's own reject is skipped then,
            // so the Rejected result comes from the key.
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(result, QDialog::Rejected);
    }
}

} // namespace
