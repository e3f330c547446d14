/*
 * Tests a number field from its text rules up to its behaviour on screen. The first tests call
 * free functions that read and write texts, accept characters and check limits, with the
 * separators passed in as settings. The later ones send keys, clicks, wheel turns and focus
 * changes to the edit and its button, since stepping, clamping and leaving run through those
 * events. An unreadable text is treated in three ways: SpinEditTextToValue gives the minimum,
 * SpinEditReadNumber gives no value, and the field itself keeps its last number.
 */
#include "ControlsTestSupport.h"

#include "controls/SpinEditText.h"
#include "controls/TMyBaseSpinEdit.h"
#include "platform/UserDialogs.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Starts from the invariant settings and replaces only the two separators, so no case depends on
// the locale of the machine.
TFormatSettings spinTestSettings(QChar Decimal, QChar Thousand)
{
    TFormatSettings settings = TFormatSettings::Invariant();
    settings.DecimalSeparator = Decimal;
    settings.ThousandSeparator = Thousand;
    return settings;
}
} // namespace

TEST(SpinEditTextTest, ConversionFallsBackToTheMinimum)
{
    const TFormatSettings comma = spinTestSettings(u',', u'.');
    const TFormatSettings dot = spinTestSettings(u'.', u',');
    struct Case {
        const char* text;
        TValueType type;
        const char* format;
        const TFormatSettings* settings;
        double expected;
    } cases[] = {
        { "2.345,5", TValueType::vtFloat, "", &comma, 2345.5 },
        { "1,5", TValueType::vtFloat, "", &comma, 1.5 },
        { "1,234.5", TValueType::vtFloat, "", &dot, 1234.5 },
        { " 1.5 kg", TValueType::vtFloat, "0.0", &dot, 1.5 }, // with a display format the unit is cut first
        { "abc", TValueType::vtFloat, "", &dot, -3.5 }, // MinValue
        { "", TValueType::vtFloat, "", &dot, -3.5 },
        { "1,000", TValueType::vtInteger, "", &dot, 1000 },
        { "x", TValueType::vtInteger, "", &dot, -4 }, // MinValue rounded half to even
        { "FF", TValueType::vtHex, "", &dot, 255 },
        { "G", TValueType::vtHex, "", &dot, -4 },
    };
    // All cases share the minimum -3.5. It lies halfway between -4 and -3, so the integer and hex
    // types give the even one, -4, where the float type gives -3.5 itself.
    for (const Case& c : cases)
        EXPECT_EQ(SpinEditTextToValue(c.text, c.type, c.format, false, -3.5, *c.settings), c.expected) << c.text;
}

// What a typed or pasted text says, by the number formats of C and en_US (the same), de_DE and fr_FR: the
// same text gives the same number in every field, or none, never another one.
TEST(SpinEditTextTest, ReadsTheNumberATextSaysOrNone)
{
    const TFormatSettings c = spinTestSettings(u'.', u',');
    const TFormatSettings de = spinTestSettings(u',', u'.');
    const TFormatSettings fr = spinTestSettings(u',', QChar(0x202F));
    // An empty optional is not equal to 0, so a text that cannot be read is told apart from one
    // that says zero.
    const std::optional<double> none;
    struct Case {
        const char* text;
        std::optional<double> inC, inDe, inFr;
    } cases[] = {
        { "2,4", none, 2.4, 2.4 }, // a comma that is no grouping of three digits reads as nothing under C
        { "2.4", 2.4, 2.4, 2.4 }, // a lone "." is the decimal separator, as its key is
        { "1234,5", none, 1234.5, 1234.5 },
        { "1234.5", 1234.5, 1234.5, 1234.5 },
        { "1.234", 1.234, 1.234, 1.234 },
        { "1,234", 1234, 1.234, 1.234 },
        { "2.345,5", none, 2345.5, none },
        { "1,234.5", 1234.5, none, none },
        { "1.234.567", none, 1234567, none },
        { "17.42", 17.42, 17.42, 17.42 },
        { ".5", 0.5, 0.5, 0.5 },
        { "-0,5", none, -0.5, -0.5 },
        { "-0.5", -0.5, -0.5, -0.5 },
        { "+7", 7, 7, 7 },
        { "1e3", 1000, 1000, 1000 },
        { "1E20", 1e20, 1e20, 1e20 },
        { "2,5e-1", none, 0.25, 0.25 },
        { "1 234,5", none, none, 1234.5 }, // a plain blank for the narrow one of the French grouping
        { "12.34,5", none, none, none }, // a grouping of two digits
        { "2,4,5", none, none, none },
        { "2.4.5", none, none, none },
        { "1x5", none, none, none },
        { "e", none, none, none },
        { "1e", none, none, none },
        { "-", none, none, none },
        { "", none, none, none },
        { " 2.4 ", 2.4, 2.4, 2.4 },
    };
    // The field's own separators decide the reading. In "1,234" the comma groups three digits
    // under C and gives 1234, while under the other two it is the decimal separator and gives
    // 1.234. In "1.234.567" the point appears twice and cannot be a decimal separator, so only the
    // German field, which groups with it, reads a number.
    for (const Case& k : cases) {
        EXPECT_EQ(SpinEditReadNumber(k.text, TValueType::vtFloat, false, c), k.inC) << k.text << " under C";
        EXPECT_EQ(SpinEditReadNumber(k.text, TValueType::vtFloat, false, de), k.inDe) << k.text << " under de_DE";
        EXPECT_EQ(SpinEditReadNumber(k.text, TValueType::vtFloat, false, fr), k.inFr) << k.text << " under fr_FR";
    }
    // A field that shows "." thousands reads a lone "." as one, as its "." key types one.
    EXPECT_EQ(SpinEditReadNumber("1.234", TValueType::vtFloat, true, de), 1234);
    // Two digits after the point do not make a group of three, so the text is refused instead of
    // being read as a fraction.
    EXPECT_EQ(SpinEditReadNumber("1.23", TValueType::vtFloat, true, de), std::nullopt);
    // Whole-number fields take no fraction and no exponent.
    EXPECT_EQ(SpinEditReadNumber("9.00", TValueType::vtInteger, false, de), std::nullopt);
    EXPECT_EQ(SpinEditReadNumber("9.00", TValueType::vtInteger, false, c), std::nullopt);
    EXPECT_EQ(SpinEditReadNumber("1e3", TValueType::vtInteger, false, c), std::nullopt);
    // With thousands on, the point before three digits is a grouping, so the whole-number field
    // takes the text as one thousand.
    EXPECT_EQ(SpinEditReadNumber("1.000", TValueType::vtInteger, true, de), 1000);
    EXPECT_EQ(SpinEditReadNumber("-12", TValueType::vtInteger, false, de), -12);
    // Receives the number of decimals the text really writes once the exponent has moved the
    // point: 245e-2 is 2.45, so 2. Starting at -1 proves that the call filled it in.
    int places = -1;
    EXPECT_EQ(SpinEditReadNumber("245e-2", TValueType::vtFloat, false, c, &places), 2.45);
    EXPECT_EQ(places, 2);
    // An exponent beyond every whole-number type still moves the decimals: no text writes more than 1000.
    for (const char* huge : { "0e-8888888000", "0e-99999999999999999999" }) {
        // The first exponent is too large for 32 bits and the second for 64 bits as well, so
        // neither may overflow while it is read. The reset to -1 keeps the result of one round
        // from passing for the next.
        places = -1;
        EXPECT_EQ(SpinEditReadNumber(huge, TValueType::vtFloat, false, c, &places), 0.0) << huge;
        EXPECT_EQ(places, 1000) << huge;
    }
}

TEST(SpinEditTextTest, ValueTexts)
{
    const TFormatSettings dot = spinTestSettings(u'.', u',');
    EXPECT_EQ(SpinEditValueToText(1234.5, TValueType::vtFloat, "", false, 2, dot), "1234.50");
    EXPECT_EQ(SpinEditValueToText(1234.5, TValueType::vtFloat, "", true, 2, dot), "1,234.50");
    EXPECT_EQ(SpinEditValueToText(1.25, TValueType::vtFloat, "0.###", false, 2, dot), "1.25");
    EXPECT_EQ(SpinEditValueToText(255, TValueType::vtHex, "", false, 2, dot), "FF");
    // The two decimals passed in count only for the float type; an integer field rounds 2.4 to
    // "2".
    EXPECT_EQ(SpinEditValueToText(2.4, TValueType::vtInteger, "", false, 2, dot), "2");
    EXPECT_EQ(SpinEditFocusedText(1.5, 3, dot), "1.500");
}

TEST(SpinEditTextTest, AcceptedCharacters)
{
    const TFormatSettings dot = spinTestSettings(u'.', u',');
    const TFormatSettings dotThousands = spinTestSettings(u',', u'.');
    // The second argument is the text already in the field. A second decimal separator is
    // therefore refused, and so is a second exponent, whether it is written e or E.
    EXPECT_TRUE(SpinEditIsValidChar(u'.', "12", TValueType::vtFloat, false, true, dot));
    EXPECT_FALSE(SpinEditIsValidChar(u'.', "1.2", TValueType::vtFloat, false, true, dot));
    EXPECT_FALSE(SpinEditIsValidChar(u'.', "12", TValueType::vtFloat, true, true, dotThousands));
    EXPECT_TRUE(SpinEditIsValidChar(u'e', "12", TValueType::vtFloat, false, true, dot));
    EXPECT_FALSE(SpinEditIsValidChar(u'e', "1E2", TValueType::vtFloat, false, true, dot));
    EXPECT_FALSE(SpinEditIsValidChar(u'.', "12", TValueType::vtInteger, false, true, dot));
    EXPECT_TRUE(SpinEditIsValidChar(u'c', "1", TValueType::vtHex, false, true, dot));
    EXPECT_FALSE(SpinEditIsValidChar(u'g', "1", TValueType::vtHex, false, true, dot));
    // With the editor switched off even a digit and Backspace are refused, so typing cannot change
    // the text.
    EXPECT_FALSE(SpinEditIsValidChar(u'5', "1", TValueType::vtInteger, false, false, dot));
    EXPECT_FALSE(SpinEditIsValidChar(u'\b', "1", TValueType::vtInteger, false, false, dot));
}

TEST(SpinEditTextTest, RangeCheck)
{
    // The minimum and the maximum come first, then a switch for each check. With the minimum
    // switch off, -1 passes unchanged below.
    const TSpinEditLimits limits { 0, 10, true, true };
    EXPECT_EQ(SpinEditCheckValue(12, limits), 10);
    EXPECT_EQ(SpinEditCheckValue(-1, limits), 0);
    EXPECT_EQ(SpinEditCheckValue(-1, { 0, 10, false, true }), -1);
    // The second argument chooses what happens outside the range: false returns the nearest limit,
    // true throws an ERangeError that names both limits.
    EXPECT_EQ(SpinEditCheckValueRange(12, false, limits), 10);
    try {
        SpinEditCheckValueRange(12, true, limits);
        FAIL() << "no range error";
    } catch (const ERangeError& error) {
        EXPECT_EQ(error.Message(), "Value must be between 0 and 10");
    }
}

TEST(SpinEditTest, TypedAndPastedNumbersWithCommaDecimals)
{
    // The control takes no format settings as an argument, so this scope puts the comma for
    // decimals and the point for thousands in force during the test.
    TFormatScope format(u',', u'.');
    TMySpinEdit edit;
    edit.SetValueType(TValueType::vtFloat);
    edit.SetDecimal(1);
    edit.show();
    edit.setFocus();
    edit.selectAll();
    // The point key enters the decimal separator in force, so "1.5" appears as "1,5".
    QTest::keyClicks(&edit, "1.5");
    EXPECT_EQ(edit.text(), "1,5");
    EXPECT_EQ(edit.GetValue(), 1.5);

    edit.SetDecimal(2);
    QTest::keyClick(&edit, Qt::Key_Period); // a second separator only moves the caret behind the first
    EXPECT_EQ(edit.text().count(u','), 1);
    EXPECT_EQ(edit.cursorPosition(), edit.text().indexOf(u',') + 1);

    // The pasted point stands before three digits and groups them, and the comma starts the
    // decimals, which gives 2345.5.
    QApplication::clipboard()->setText("2.345,5");
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.GetValue(), 2345.5);
}

TEST(SpinEditTest, MaxValueSwitchesTheChecksOnAndClampsWhileTyping)
{
    TMySpinEdit edit;
    int changes = 0;
    edit.SetOnChange([&](TObject*) { ++changes; });
    // The minimum is still 0, yet setting only the maximum turns both checks on. When the maximum
    // goes back to 0 below, both go off again.
    edit.SetMaxValue(10);
    EXPECT_TRUE(edit.GetCheckMaxValue());
    EXPECT_TRUE(edit.GetCheckMinValue());
    edit.show();
    edit.setFocus();
    edit.selectAll();
    // The "1" is inside the range; the "2" would make 12, which is cut to 10 at once, without
    // waiting for the field to be left.
    QTest::keyClicks(&edit, "12");
    EXPECT_EQ(edit.text(), "10");
    EXPECT_EQ(edit.GetValue(), 10);
    // How many changes the typing itself reports does not matter here; only the count after the
    // leading zero is compared with it, because the value stays 10.
    const int afterTyping = changes;
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, Qt::Key_0); // "010" is still 10
    EXPECT_EQ(changes, afterTyping);

    edit.SetMaxValue(0);
    EXPECT_FALSE(edit.GetCheckMaxValue());
    EXPECT_FALSE(edit.GetCheckMinValue());
}

TEST(SpinEditTest, CheckFlagsWrittenWhileLoadingStopFollowingTheLimits)
{
    TMySpinEdit edit;
    edit.BeginLoad();
    // A flag written while loading is an explicit choice. The limit set after it may still turn on
    // the maximum check, but must not overwrite the flag for the minimum.
    edit.SetCheckMinValue(false);
    edit.SetMaxValue(10);
    edit.Loaded();
    EXPECT_TRUE(edit.GetCheckMaxValue());
    EXPECT_FALSE(edit.GetCheckMinValue());
}

// A text that says no number yet is left as typed: no 0 or -0 that nobody typed, and no change reported.
TEST(SpinEditTest, ATextWithoutDigitsStaysAsTypedAndChangesNothing)
{
    TMySpinEdit edit;
    int changes = 0;
    edit.SetOnChange([&](TObject*) { ++changes; });
    edit.show();
    edit.setFocus();
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), "-");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(changes, 0);
    // The minus alone is not yet a number, so the two keys report one change, when the 5 makes it
    // -5.
    QTest::keyClicks(&edit, "-5");
    EXPECT_EQ(edit.GetValue(), -5);
    EXPECT_EQ(changes, 1);
}

// A text that says no number keeps the value the field had, never its minimum: Value gives that value, and
// leaving the field puts its text back. Keys as typed over the selected 42.50.
TEST(SpinEditTest, ATextWithoutANumberKeepsTheLastValueAndLeavingShowsItAgain)
{
    const struct {
        // keyClicks sends "\b" as the Backspace key. In "7\b" the 7 is read before it is deleted,
        // so the value kept is 7 and no longer 42.5.
        const char* Keys;
        double Kept;
        const char* Shown;
    } cases[] = {
        { "\b", 42.5, "42.50" }, { "e", 42.5, "42.50" }, { "-", 42.5, "42.50" }, { "7\b", 7, "7.00" },
        { "1e", 1, "1.00" }, // the exponent's digits are still to come
    };
    for (const auto& c : cases) {
        QWidget form;
        auto* edit = new TMySpinEdit(&form);
        auto* other = new QLineEdit(&form);
        other->move(0, 40);
        edit->SetValueType(TValueType::vtFloat);
        // The minimum is set well away from every kept value, so falling back to it would fail the
        // checks.
        edit->SetMinValue(-5);
        edit->SetMaxValue(100);
        edit->SetValue(42.5);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.Keys));
        EXPECT_EQ(edit->GetValue(), c.Kept) << c.Keys;
        // Leaving the field rewrites its text from the kept value. The value is compared before
        // and after, because the rewriting must not change it.
        other->setFocus();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.Shown)) << c.Keys;
        EXPECT_EQ(edit->GetValue(), c.Kept) << c.Keys;
    }
}

TEST(SpinEditTest, StepsByButtonsKeysAndWheelAlsoWithTheEditorOff)
{
    TBeepCounter beeps;
    TMySpinEdit edit;
    int top = 0;
    edit.SetOnTopClick([&](TObject*) { ++top; });
    edit.SetEditorEnabled(false);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    edit.setFocus();
    // With the editor off the digit is refused with a beep, and the text keeps its 0.
    QTest::keyClick(&edit, Qt::Key_5);
    EXPECT_EQ(edit.text(), "0");
    EXPECT_EQ(beeps.Count, 1);
    // The arrow keys step although typing is off: two up and one down give 1. They also count as
    // button clicks, so the top handler has run twice.
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Up);
    QTest::keyClick(&edit, Qt::Key_Down);
    EXPECT_EQ(edit.GetValue(), 1);
    EXPECT_EQ(top, 2);
    EXPECT_TRUE(edit.isModified());
    // An angle delta of 120 is one notch of an ordinary wheel, turned away from the user, and
    // makes one step up.
    QWheelEvent wheel(QPointF(5, 5), edit.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&edit, &wheel);
    EXPECT_EQ(edit.GetValue(), 2);
    // Read-only blocks stepping too, which the editor switch does not. The refused click gives the
    // second beep.
    edit.setReadOnly(true);
    edit.UpClick();
    EXPECT_EQ(edit.GetValue(), 2);
    EXPECT_EQ(beeps.Count, 2);
}

TEST(SpinEditTest, HexTypeRoundsTheIncrementAndDropsThousands)
{
    TMySpinEdit edit;
    edit.SetThousands(true);
    // A hex field steps by whole numbers. Rounding 0.4 alone would give 0 and steps that go
    // nowhere, so the increment becomes 1.
    edit.SetIncrement(0.4);
    edit.SetValue(26);
    edit.SetValueType(TValueType::vtHex);
    EXPECT_EQ(edit.GetIncrement(), 1);
    EXPECT_FALSE(edit.GetThousands());
    // 26 is 1 * 16 + 10, hence "1A".
    EXPECT_EQ(edit.text(), "1A");
}

TEST(SpinEditTest, LeavingOutOfRangeWithoutCropTellsTheUserAndKeepsTheFocus)
{
    TScriptedDialogs dialogs;
    // Messages go to this scripted object, which records their text, so the test runs on without
    // anyone closing a box. It is a local object and has to be unregistered before the test ends.
    SetUserDialogs(&dialogs);
    QWidget form;
    auto* edit = new TMySpinEdit(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 40);
    // Checking only on exit lets 12 stand while it is typed; with the default options it would be
    // cut to 10 at the second key.
    edit->SetCheckOptions({ TMyCheckOption::coCheckOnExit });
    edit->SetMaxValue(10);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "12");
    other->setFocus();
    // The message and the return of the focus may come only after setFocus has returned, so the
    // test lets events run until they do.
    EXPECT_TRUE(WaitUntil([&] { return !dialogs.Shown.isEmpty(); }));
    EXPECT_EQ(dialogs.Shown.value(0), "Value must be between 0 and 10");
    EXPECT_TRUE(WaitUntil([&] { return edit->hasFocus(); }));
    EXPECT_EQ(edit->text(), "12");
    // The refused text is kept but selected, so the next key replaces it.
    EXPECT_EQ(edit->selectedText(), "12");
    SetUserDialogs(nullptr);
}

TEST(SpinEditTest, LeavingOutOfRangeWithCropClampsSilently)
{
    TScriptedDialogs dialogs;
    SetUserDialogs(&dialogs);
    QWidget form;
    auto* edit = new TMySpinEdit(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 40);
    // The crop option turns the same mistake into a silent correction: 12 becomes 10 on leaving,
    // and the focus is free to go.
    edit->SetCheckOptions({ TMyCheckOption::coCheckOnExit, TMyCheckOption::coCropBeyondLimit });
    edit->SetMaxValue(10);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "12");
    other->setFocus();
    EXPECT_EQ(edit->text(), "10");
    // One pass through the event loop lets a queued message appear, so the empty list really means
    // that none was sent.
    QTest::qWait(0);
    EXPECT_TRUE(dialogs.Shown.isEmpty());
    SetUserDialogs(nullptr);
}

TEST(SpinButtonTest, HitHalves)
{
    using S = TMySpinButtonState;
    // The arguments are the width and height of the button, then the point hit. In the default
    // style (15, 3) is right of the centre and still belongs to the top half, so the halves are
    // not simply left and right.
    EXPECT_EQ(SpinButtonHitHalf(TMySpinButtonStyle::mysbsDefault, 20, 20, 2, 2), S::mysbstTopDown);
    EXPECT_EQ(SpinButtonHitHalf(TMySpinButtonStyle::mysbsDefault, 20, 20, 18, 17), S::msbstBottomDown);
    EXPECT_EQ(SpinButtonHitHalf(TMySpinButtonStyle::mysbsDefault, 20, 20, 15, 3), S::mysbstTopDown);
    // The classic style divides the button at half its height: of 20 pixels, y 9 is still the top
    // half and y 10 is the bottom one, at the far right as at the far left.
    EXPECT_EQ(SpinButtonHitHalf(TMySpinButtonStyle::mysbsClassic, 15, 20, 14, 9), S::mysbstTopDown);
    EXPECT_EQ(SpinButtonHitHalf(TMySpinButtonStyle::mysbsClassic, 15, 20, 0, 10), S::msbstBottomDown);
}

TEST(SpinButtonTest, HeldButtonRepeatsAfter400ThenEvery100Milliseconds)
{
    TMySpinButton button;
    button.resize(20, 20);
    int top = 0;
    int bottom = 0;
    button.SetOnTopClick([&](TObject*) { ++top; });
    button.SetOnBottomClick([&](TObject*) { ++bottom; });
    button.show();
    QElapsedTimer clock;
    clock.start();
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The press itself makes the first click, before the timer has run at all.
    EXPECT_EQ(top, 1);
    ASSERT_NE(button.RepeatTimer(), nullptr);
    EXPECT_EQ(button.RepeatTimer()->interval(), 400);
    ASSERT_TRUE(WaitUntil([&] { return top == 2; }, 3000));
    EXPECT_GE(clock.elapsed(), 395);
    EXPECT_EQ(button.RepeatTimer()->interval(), 100);
    ASSERT_TRUE(WaitUntil([&] { return top == 4; }, 3000));
    // The fourth click is due at 400 + 100 + 100 = 600 milliseconds. The 5 below that allow for a
    // timer that fires slightly early, and there is no tight upper bound that a slow machine could
    // miss.
    EXPECT_GE(clock.elapsed(), 595);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(button.RepeatTimer()->isActive());
    EXPECT_EQ(button.GetDown(), TMySpinButtonState::mysbstNotDown);
    EXPECT_EQ(bottom, 0);
}

TEST(SpinButtonTest, DraggingOffThePressedHalfStopsTheRepeat)
{
    TMySpinButton button;
    button.resize(20, 20);
    int bottom = 0;
    button.SetOnBottomClick([&](TObject*) { ++bottom; });
    button.show();
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(17, 17));
    EXPECT_EQ(button.GetDown(), TMySpinButtonState::msbstBottomDown);
    // The event is built by hand so that it reports the left button as still held, which makes the
    // movement a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), button.mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(&button, &move);
    EXPECT_EQ(button.GetDown(), TMySpinButtonState::mysbstNotDown);
    // A tick that comes after the pointer has left the pressed half must not click; the count
    // stays at the 1 from the press.
    button.TimerExpired();
    EXPECT_EQ(bottom, 1);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
}

TEST(SpinEditTest, ButtonKindsLayOutBesideTheText)
{
    QWidget form;
    form.resize(200, 110);
    const TMySpinButtonKind kinds[]
        = { TMySpinButtonKind::mysbkDiagonal, TMySpinButtonKind::mysbkClassic, TMySpinButtonKind::mysbkStandard };
    int y = 5;
    for (TMySpinButtonKind kind : kinds) {
        auto* edit = new TMySpinEdit(&form);
        edit->SetValueType(TValueType::vtFloat);
        edit->SetButtonKind(kind);
        edit->setGeometry(5, y, 120, 24);
        edit->SetValue(12.5);
        y += 32;
        // The standard kind has an up-down widget of its own. The other two put their button
        // inside a container, and it is the container's place that counts.
        QWidget* buttons = kind == TMySpinButtonKind::mysbkStandard ? static_cast<QWidget*>(edit->UpDown())
                                                                    : edit->SpinButton()->parentWidget();
        ASSERT_NE(buttons, nullptr);
        EXPECT_LE(buttons->geometry().right(), edit->width() - 1);
        // The right text margin is at least as wide as the buttons, so a long number does not run
        // under them.
        EXPECT_GE(edit->textMargins().right(), buttons->width());
    }
    form.show();
    SaveShotIfAsked(&form, "spin_edit_kinds");
    // The diagonal button is a square of 21 that starts at 95 and ends before 116, which leaves 4
    // of the 120 pixels free on its right.
    EXPECT_EQ(
        SpinButtonContainerRect(TMySpinButtonKind::mysbkDiagonal, 120, 24, 15, true, false), QRect(95, -1, 21, 21));
    // The classic button takes its 15 pixels at the right edge, 120 - 15 = 105, and the full
    // height of 24.
    EXPECT_EQ(
        SpinButtonContainerRect(TMySpinButtonKind::mysbkClassic, 120, 24, 15, false, false), QRect(105, 0, 15, 24));
}
