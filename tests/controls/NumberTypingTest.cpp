#include "ControlsTestSupport.h"

#include "controls/SpinEditText.h"
#include "controls/TIntegerSpinBox.h"
#include "controls/TMyBaseSpinEdit.h"
#include "controls/TNumberSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

// One set of keys, or one pasted text, gives one number in every kind of number field: the spin edit of the
// value dialogs and the Qt spin boxes of the pages, by the number formats of C (en_US has the same), de_DE
// and fr_FR. A text that says no number changes no value.
namespace {
struct TNumberFormat {
    const char* Name;
    QChar Decimal;
    QChar Thousand;
};
constexpr TNumberFormat Formats[] = {
    { "C", u'.', u',' },
    { "de_DE", u',', u'.' },
    { "fr_FR", u',', QChar(0x202F) },
};

// A float spin edit as the value dialog has it (three decimals, checked on every change).
struct TDialogField {
    TMySpinEdit Edit;
    TDialogField()
    {
        Edit.SetValueType(TValueType::vtFloat);
        Edit.SetDecimal(3);
        Edit.SetValue(7);
        Edit.show();
        Edit.setFocus();
        Edit.selectAll();
    }
    // The number the field gives, or none while its text says none.
    std::optional<double> Number()
    {
        return SpinEditReadNumber(Edit.text(), TValueType::vtFloat, false, DefaultFormatSettings());
    }
};

// A float spin box as the pages have it, left with Enter as a user does before Send.
struct TPageField {
    TNumberSpinBox Box;
    TPageField()
    {
        Box.setDecimals(3);
        Box.setRange(-1e6, 1e6);
        Box.setValue(7);
        Box.show();
        Box.setFocus();
        Box.selectAll();
    }
    double Finish()
    {
        QTest::keyClick(&Box, Qt::Key_Return);
        return Box.value();
    }
};

void Paste(QWidget* Field, const QString& Text)
{
    QApplication::clipboard()->setText(Text);
    QTest::keyClick(Field, Qt::Key_V, Qt::ControlModifier);
}

// Pastes Text into Field through the paste entry of its context menu.
void MenuPaste(QWidget* Field, const QString& Text)
{
    QApplication::clipboard()->setText(Text);
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QLatin1String("&Paste")))
                action->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), Field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(Field, &event);
}
} // namespace

TEST(NumberTypingTest, TypedKeysGiveOneNumberInEveryKindOfField)
{
    struct Case {
        const char* keys;
        double inC, inDe, inFr;
    } cases[] = {
        { "2,4", 24, 2.4, 2.4 }, // "," is no key of a number under C: refused, as the field shows
        { "2.4", 2.4, 2.4, 2.4 }, // the "." key is the decimal separator
        { "1234,5", 12345, 1234.5, 1234.5 },
        { "1.234", 1.234, 1.234, 1.234 },
        { "-0,5", -5, -0.5, -0.5 },
        { "1e3", 1000, 1000, 1000 },
        { "2,4,5", 245, 2.54, 2.54 }, // a second separator moves the caret behind the first
        // A separator typed over the selected value starts the fraction: the selection is no separator.
        { ",5", 5, 0.5, 0.5 },
        { ".5", 0.5, 0.5, 0.5 },
    };
    for (const TNumberFormat& format : Formats) {
        TFormatScope scope(format.Decimal, format.Thousand);
        for (const Case& c : cases) {
            const double expected = format.Decimal == u'.' ? c.inC : (format.Thousand == u'.' ? c.inDe : c.inFr);
            TDialogField dialog;
            QTest::keyClicks(&dialog.Edit, c.keys);
            EXPECT_EQ(dialog.Number(), expected) << c.keys << " in the value dialog under " << format.Name;
            EXPECT_EQ(dialog.Edit.GetValue(), expected) << c.keys << " under " << format.Name;
            TPageField page;
            QTest::keyClicks(&page.Box, c.keys);
            EXPECT_EQ(page.Finish(), expected) << c.keys << " in a page field under " << format.Name;
        }
    }
}

TEST(NumberTypingTest, TextsWithoutANumberChangeNoValue)
{
    TFormatScope scope(u',', u'.');
    for (const char* keys : { "e", "-", "" }) {
        TDialogField dialog;
        int changes = 0;
        dialog.Edit.SetOnChange([&](TObject*) { ++changes; });
        QTest::keyClick(&dialog.Edit, Qt::Key_Backspace);
        QTest::keyClicks(&dialog.Edit, keys);
        EXPECT_EQ(dialog.Edit.text(), keys) << "left as typed, not a 0 nobody typed";
        EXPECT_EQ(dialog.Number(), std::nullopt) << keys;
        EXPECT_EQ(changes, 0) << keys;
        TPageField page;
        QTest::keyClick(&page.Box, Qt::Key_Backspace);
        QTest::keyClicks(&page.Box, keys);
        EXPECT_EQ(page.Finish(), 7) << "the held value stays for '" << keys << "'";
    }
}

TEST(NumberTypingTest, PastedTextsReadAsTheKeysWouldOrAreRefused)
{
    struct Case {
        const char* pasted;
        std::optional<double> inDe, inC;
    } cases[] = {
        { "2.4", 2.4, 2.4 },
        { "17.42", 17.42, 17.42 },
        { ".5", 0.5, 0.5 },
        { "2.345,5", 2345.5, std::nullopt },
        { "1,234.5", std::nullopt, 1234.5 },
        { "123,456.5", std::nullopt, 123456.5 }, // a first group of three digits
        { "2,4", 2.4, std::nullopt },
        { "1e3", 1000, 1000 },
        { "abc", std::nullopt, std::nullopt },
        { "1x5", std::nullopt, std::nullopt },
    };
    for (const bool german : { true, false }) {
        TFormatScope scope(german ? u',' : u'.', german ? u'.' : u',');
        for (const Case& c : cases) {
            const std::optional<double> expected = german ? c.inDe : c.inC;
            TBeepCounter beeps;
            TDialogField dialog;
            Paste(&dialog.Edit, c.pasted);
            EXPECT_EQ(dialog.Edit.GetValue(), expected.value_or(7))
                << c.pasted << (german ? " under de_DE" : " under C");
            EXPECT_EQ(beeps.Count, expected ? 0 : 1) << "a paste that says no number is refused: " << c.pasted;
            TPageField page;
            const QString held = page.Box.text();
            beeps.Count = 0;
            Paste(&page.Box, c.pasted);
            // Refused at once, not left shown until the field is left.
            EXPECT_EQ(page.Box.text(), expected ? QString::fromLatin1(c.pasted) : held)
                << c.pasted << " in a page field";
            EXPECT_EQ(beeps.Count, expected ? 0 : 1) << "a paste that says no number is refused: " << c.pasted;
            EXPECT_EQ(page.Finish(), expected.value_or(7)) << c.pasted << " in a page field";
        }
    }
}

// A whole-number page field takes no separator as a decimal one and no fraction pasted into it.
TEST(NumberTypingTest, WholeNumberFieldsTakeNoFraction)
{
    TFormatScope scope(u',', u'.');
    TIntegerSpinBox box;
    box.setRange(0, 100000);
    box.setValue(7);
    box.show();
    box.setFocus();
    box.selectAll();
    QTest::keyClicks(&box, "9.00");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.value(), 900) << "the '.' key types no decimal separator into a whole number";
    box.selectAll();
    Paste(&box, QStringLiteral("9.00"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.value(), 900) << "a pasted fraction is refused, not read as 900";
    box.selectAll();
    Paste(&box, QStringLiteral("12"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.value(), 12);
    EXPECT_EQ(box.text(), "12");
}

// A page field shows the keys' number in the screen format and holds at most its decimals; a second decimal
// separator moves the caret behind the first; a decimal separator typed over the selected value starts a new
// number.
TEST(NumberTypingTest, PageFieldsShowTheTypedNumberWithinTheirDecimals)
{
    struct Case {
        const char* keys;
        const char *shownInC, *shownInDe;
        double inC, inDe;
    } cases[] = {
        { "2.4", "2.4", "2,4", 2.4, 2.4 },
        { "1.2345", "1.234", "1,234", 1.234, 1.234 }, // the fourth decimal is not taken
        { "2.4,5", "2.45", "2,54", 2.45, 2.54 }, // under C the "," is refused; under de_DE it moves the caret
        { ".5", ".5", ",5", 0.5, 0.5 },
        { ",5", "5", ",5", 5, 0.5 },
    };
    for (const bool german : { false, true }) {
        TFormatScope scope(german ? u',' : u'.', german ? u'.' : u',');
        for (const Case& c : cases) {
            TPageField page;
            QTest::keyClicks(&page.Box, c.keys);
            EXPECT_EQ(page.Box.text(), german ? c.shownInDe : c.shownInC) << c.keys;
            EXPECT_EQ(page.Finish(), german ? c.inDe : c.inC) << c.keys << (german ? " under de_DE" : " under C");
        }
    }
}

// A paste replaces the selection wherever the caret stands: "-" over the "1" of "12", selected left to right
// (the caret behind the selection), gives -2 in both kinds of field.
TEST(NumberTypingTest, APasteReplacesASelectionMadeLeftToRight)
{
    TDialogField dialog;
    dialog.Edit.SetValue(12);
    TPageField page;
    page.Box.setValue(12);
    for (QWidget* field : std::initializer_list<QWidget*> { &dialog.Edit, &page.Box }) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Right, Qt::ShiftModifier);
        Paste(field, QStringLiteral("-"));
    }
    EXPECT_EQ(dialog.Edit.GetValue(), -2);
    EXPECT_EQ(page.Finish(), -2);
}

// The context menu's paste is judged as the paste key is, in the float and the whole-number page fields.
TEST(NumberTypingTest, TheMenusPasteIsRefusedAsThePasteKeyIs)
{
    TFormatScope scope(u'.', u',');
    TPageField page;
    TIntegerSpinBox whole;
    whole.setRange(0, 4095);
    whole.setValue(7);
    whole.show();
    struct Case {
        QAbstractSpinBox* field;
        const char* pasted;
        bool taken;
    } cases[]
        = { { &page.Box, "2,4", false }, { &page.Box, "1", true }, { &whole, "9.5", false }, { &whole, "1", true } };
    for (const Case& c : cases) {
        auto* edit = c.field->findChild<QLineEdit*>();
        const QString held = edit->text();
        edit->setCursorPosition(0);
        TBeepCounter beeps;
        MenuPaste(c.field, QString::fromLatin1(c.pasted));
        EXPECT_EQ(edit->text(), c.taken ? QString::fromLatin1(c.pasted) + held : held) << c.pasted;
        EXPECT_EQ(beeps.Count, c.taken ? 0 : 1) << c.pasted;
    }
}

// The spin edit's menu paste goes through the same check as its paste key: a text the reader cannot read is
// refused with the beep, and a field the user may not type into takes nothing.
TEST(NumberTypingTest, TheSpinEditsMenuPasteIsCheckedAsItsPasteKeyIs)
{
    TFormatScope scope(u'.', u',');
    struct Case {
        const char* pasted;
        bool editorEnabled;
        bool taken;
        int beeps;
    } cases[]
        = { { "1x5", true, false, 1 }, { "2,4", true, false, 1 }, { "1", true, true, 0 }, { "1", false, false, 0 } };
    for (const Case& c : cases) {
        TDialogField dialog;
        dialog.Edit.SetEditorEnabled(c.editorEnabled);
        const QString held = dialog.Edit.text();
        dialog.Edit.setCursorPosition(0);
        TBeepCounter beeps;
        MenuPaste(&dialog.Edit, QString::fromLatin1(c.pasted));
        // The spin edit pops its menu up without a loop of its own: the menu is worked from the event loop.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog.Edit.text(), c.taken ? QString::fromLatin1(c.pasted) + held : held) << c.pasted;
        EXPECT_EQ(beeps.Count, c.beeps) << c.pasted;
    }
}
