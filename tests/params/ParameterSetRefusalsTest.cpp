// What a parameter-set file may not do: write a parameter the user's access level does not allow, and load
// as good what it does not hold as written (a number listed twice, a type code that is no type, a number
// that names no parameter, a whole number a single carries as another one).

#include "OlderParamsTestSupport.h"

#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/AtomicFile.h"
#include "platform/NumberText.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int32_t Status(TParamStatusIndexek Value)
{
    return static_cast<int32_t>(Value);
}

// The security bytes of a level transmitter's list: a user parameter, a service parameter (seen and written
// from the service level up), a read-only one.
constexpr uint8_t UserParam = 0;
constexpr uint8_t ServiceParam = 110;
constexpr uint8_t ReadOnlyParam = 206;
constexpr uint8_t NormalUser = 17;
constexpr uint8_t ServiceUser = 127;

class ParameterSetRefusalsTest : public ::testing::Test {
protected:
    ParameterSetRefusalsTest()
    {
        EXPECT_TRUE(Dir.isValid());
        TMyLocalSettingsInfo* local = Loader.GetLocalSettings();
        local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
        local->InitDefaultLocalSettings();
        Loader.SetMonitoringDeviceInfoIsMatchOn(false);
        Loader.SetSaveLoadParameterHolder(&Device);
        Add(4, TParamValueType::t_pvalue_single, UserParam, TParamItemBesorolasType::pt_Normal)->SetValue(1.5f);
        Add(20, TParamValueType::t_pvalue_integer, UserParam, TParamItemBesorolasType::pt_Normal)->SetValue(3);
        Add(21, TParamValueType::t_pvalue_single, ServiceParam, TParamItemBesorolasType::pt_Service)->SetValue(2);
        Add(84, TParamValueType::t_pvalue_integer, ReadOnlyParam, TParamItemBesorolasType::pt_Service);
        Add(90, TParamValueType::t_pvalue_single, ServiceParam, TParamItemBesorolasType::pt_Hidden)->SetValue(4);
        Device.GetParameters()->ValuesChangedOK();
    }

    TParameterItem* Add(int Number, TParamValueType Type, uint8_t Security, TParamItemBesorolasType Group)
    {
        TParameterItem* item = Device.GetParameters()->AddUsed();
        item->SetParameterNumberID(Number);
        item->SetValueType(Type);
        item->SetSecurityLevel(Security);
        item->SetParamGroup(Group);
        return item;
    }
    QString Write(const QString& Name, const QString& Content)
    {
        const QString path = QDir(Dir.path()).filePath(Name);
        EXPECT_TRUE(WriteFileAtomic(path, Content.toUtf8()));
        return path;
    }
    float Value(int Number) const { return Device.GetParameters()->GetItemByPID(Number)->GetValue(); }
    const TParameterItem* Loaded(int Number)
    {
        return Loader.GetTemporaryParameterHolder()->GetParameters()->GetItemByPID(Number);
    }
    void KeepSetForCorrection()
    {
        Loader.SetOnParameterMatchingError([](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters& A) {
            A = TApplyParameters::mCancelParameter;
        });
    }

    QTemporaryDir Dir;
    TParameterHolder Device { nullptr };
    TParameterSaveAndLoader Loader { nullptr };
};

// A file holding a user, a service, a read-only, a hidden service parameter and one the device lacks, at the
// normal and at the service level: what the level does not allow writing is refused with its own status, stays
// unticked, and neither a per-item handler, a tick by hand nor an "apply anyway" answer gets it into the device.
TEST_F(ParameterSetRefusalsTest, AParameterTheUsersLevelMayNotWriteIsNeverApplied)
{
    const QString path = Write(QStringLiteral("set.xml"),
        ParameterSetXmlHead(5)
            + QStringLiteral("<Item ID=\"4\" Type=\"0\" Value=\"7,5\"/><Item ID=\"21\" Type=\"0\" Value=\"9\"/>"
                             "<Item ID=\"84\" Type=\"1\" Value=\"1\"/><Item ID=\"90\" Type=\"0\" Value=\"8\"/>"
                             "<Item ID=\"200\" Type=\"0\" Value=\"1\"/>")
            + ParameterSetXmlTail);
    constexpr int32_t ok = Status(TParamStatusIndexek::pstOk);
    constexpr int32_t denied = Status(TParamStatusIndexek::pstNotPermitted);
    // The device lacks P200: the check fails at every level, and the set waits for correction.
    constexpr int32_t missing = Status(TParamStatusIndexek::pstNotFound);
    const struct {
        uint8_t Level;
        std::map<int, int32_t> Statuses;
    } cases[] = {
        { NormalUser, { { 4, ok }, { 21, denied }, { 84, ok }, { 90, denied }, { 200, missing } } },
        { ServiceUser, { { 4, ok }, { 21, ok }, { 84, ok }, { 90, ok }, { 200, missing } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Level));
        Loader.SetUserSecurityLevel(c.Level);
        // A handler that passes everything (the read-only P84 included) does not pass what the level forbids.
        Loader.SetOnParameterMatchingCheck([](TObject*, TParameterItem*, TParameterItem*, TParamStatusIndexek& State) {
            State = TParamStatusIndexek::pstOk;
        });
        KeepSetForCorrection();
        EXPECT_EQ(Loader.LoadFromFile(path), 0);
        for (const auto& [number, status] : c.Statuses) {
            SCOPED_TRACE(number);
            const TParameterItem* item = Loaded(number);
            EXPECT_EQ(item->GetStatusIndex(), status);
            EXPECT_EQ(item->GetChecked(), status == ok);
            if (status == denied) {
                EXPECT_TRUE(ParameterRefusalText(item).contains(QStringLiteral("access level")))
                    << ParameterRefusalText(item).toStdString();
            }
        }
        // Ticked by hand, or applied on an "apply anyway" answer: still not written at the normal level.
        Loader.GetTemporaryParameterHolder()->GetParameters()->GetItemByPID(21)->SetChecked(true);
        Loader.SetOnParameterMatchingError(nullptr);
        Loader.SetOnCustomParameterMatchingBeforeApply(
            [](TObject*, TParameterHolder*, TParameterHolder*, bool& Ok) { Ok = true; });
        Loader.ApplyParameter();
        Loader.SetOnCustomParameterMatchingBeforeApply(nullptr);
        EXPECT_EQ(Value(4), 7.5f);
        EXPECT_EQ(Value(21), c.Level == ServiceUser ? 9.0f : 2.0f);
        EXPECT_EQ(Value(90), c.Level == ServiceUser ? 8.0f : 4.0f);
        Device.GetParameters()->GetItemByPID(4)->SetValue(1.5f);
    }
}

// A file that does not say one thing per item is refused whole, naming the line or item: a parameter listed
// twice (which value was meant?), a type code that is no type, a number that names no parameter, a value line
// without its "=".
TEST_F(ParameterSetRefusalsTest, AFileThatDoesNotSayOneThingPerItemIsRefusedNamed)
{
    const struct {
        const char* Name;
        QString Content;
        const char* Reason;
    } cases[] = {
        { "twice.csv", ParameterSetCsvHead + "P04;0;1\r\nP04;0;2\r\n", "a second time" },
        { "twice.xml",
            ParameterSetXmlHead(2) + "<Item ID=\"4\" Type=\"0\" Value=\"1\"/><Item ID=\"4\" Type=\"0\" Value=\"2\"/>"
                + ParameterSetXmlTail,
            "a second time" },
        { "twice.txt", ParameterSetTextHead(3, 2) + "P04_VALUE=1\r\nP04_VALUE=2\r\n", "a second time" },
        { "type9.csv", ParameterSetCsvHead + "P04;9;2,5\r\n", "no value type" },
        { "typex.csv", ParameterSetCsvHead + "P04;x;2,5\r\n", "no value type" },
        { "type7.xml", ParameterSetXmlHead(1) + "<Item ID=\"4\" Type=\"7\" Value=\"2,5\"/>" + ParameterSetXmlTail,
            "no value type" },
        { "minus.csv", ParameterSetCsvHead + "P-1;0;1\r\n", "names no parameter" },
        { "minus.txt", ParameterSetTextHead(3, 1) + "P-1_VALUE=1\r\n", "names no parameter" },
        { "minus.xml", ParameterSetXmlHead(1) + "<Item ID=\"-1\" Type=\"0\" Value=\"1\"/>" + ParameterSetXmlTail,
            "names no parameter" },
        { "noid.xml", ParameterSetXmlHead(1) + "<Item Type=\"0\" Value=\"1\"/>" + ParameterSetXmlTail,
            "names no parameter" },
        { "noequals.txt", ParameterSetTextHead(3, 1) + "P04_VALUE6\r\n", "gives no value" },
        // Not a second listing of P04: the line gives no value at all.
        { "noequals2.txt", ParameterSetTextHead(3, 2) + "P04_VALUE=6,00\r\nP04_VALUE6\r\n", "gives no value" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        KeepSetForCorrection();
        EXPECT_EQ(Loader.LoadFromFile(Write(QString::fromLatin1(c.Name), c.Content)), 0);
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), SettingsFileError::ItemCountMismatch);
        EXPECT_TRUE(Loader.LastLoadErrorText().contains(QString::fromLatin1(c.Reason)))
            << Loader.LastLoadErrorText().toStdString();
        EXPECT_EQ(Loader.GetTemporaryParameterHolder()->GetParameters()->Count(), 0);
        EXPECT_EQ(Value(4), 1.5f);
    }
}

// A whole number the device's single would carry as another one fails its check in every form; the largest
// whole number a single holds exactly still loads.
TEST_F(ParameterSetRefusalsTest, AWholeNumberBeyondASinglesPrecisionFailsItsCheck)
{
    const struct {
        const char* Name;
        QString Pattern;
    } files[] = {
        { "w.csv", ParameterSetCsvHead + "P20;1;%1\r\nP04;0;%2\r\n" },
        { "w.xml",
            ParameterSetXmlHead(2) + "<Item ID=\"20\" Type=\"1\" Value=\"%1\"/><Item ID=\"4\" Type=\"0\" Value=\"%2\"/>"
                + ParameterSetXmlTail },
        { "w.txt", ParameterSetTextHead(3, 2) + "P20_VALUE=%1\r\nP04_VALUE=%2\r\n" },
    };
    const struct {
        const char* Integer;
        const char* Single;
        const char* Refused; // the parameter the refusal names; none when the set loads
    } values[] = { { "16777217", "1", "P20" }, { "3", "99999999999", "P04" }, { "16777216", "16777216", nullptr } };
    for (const auto& f : files) {
        for (const auto& v : values) {
            SCOPED_TRACE(std::string(f.Name) + " " + v.Integer + " " + v.Single);
            Loader.SetOnParameterMatchingError(nullptr);
            const QString path
                = Write(QString::fromLatin1(f.Name), f.Pattern.arg(QLatin1String(v.Integer), QLatin1String(v.Single)));
            EXPECT_EQ(Loader.LoadFromFile(path), v.Refused ? 0 : 2);
            EXPECT_EQ(Value(20), v.Refused ? 3.0f : 16777216.0f);
            if (v.Refused) {
                EXPECT_TRUE(Loader.LastLoadErrorText().contains(QLatin1String(v.Refused)))
                    << Loader.LastLoadErrorText().toStdString();
            }
            Device.GetParameters()->GetItemByPID(20)->SetValue(3);
            Device.GetParameters()->GetItemByPID(4)->SetValue(1.5f);
        }
    }
}

// The text form's header ends where its key lines end: a file without RECORD_NUMBER has its first item in
// the fifth line, and that item is read and applied.
TEST_F(ParameterSetRefusalsTest, ATextFileWithoutRecordNumberReadsItsFifthLineAsAnItem)
{
    const QString path = Write(QStringLiteral("five.txt"),
        QStringLiteral("[TypeID=3]\r\nTAG=\r\nDESCRIPTOR=\r\nMESSAGE=\r\nP04_VALUE=2,5\r\n"));
    EXPECT_EQ(Loader.LoadFromFile(path), 1);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), SettingsFileError::None);
    EXPECT_EQ(Value(4), 2.5f);
}

// A text file cut short after a good header is named as too short, with the code of a file whose first
// lines are no header of this form (-3), not as one whose header is wrong.
TEST_F(ParameterSetRefusalsTest, ATextFileOfTooFewLinesIsNamedSo)
{
    const QString path = Write(QStringLiteral("two.txt"), QStringLiteral("[TypeID=3]\r\nTAG=Tank\r\n"));
    EXPECT_EQ(Loader.LoadFromFile(path), 0);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), SettingsFileError::BadFirstLine);
    EXPECT_EQ(Loader.LastLoadErrorText().toStdString(),
        "Too few lines: the text form of a parameter set has at least five (its header), this file 2.");
    EXPECT_EQ(Value(4), 1.5f);
}

// A file that announces no item count (older and hand-made files) loads as any other: every item applied,
// code 0 at the end, the count check's -6 reported on the way. A count that is given and differs refuses the
// file whole.
TEST_F(ParameterSetRefusalsTest, AFileWithoutItemCountLoadsAndOneWithAWrongCountIsRefused)
{
    const QString xmlItems
        = QStringLiteral("<Item ID=\"4\" Type=\"0\" Value=\"7,5\"/><Item ID=\"20\" Type=\"1\" Value=\"9\"/>");
    const QString textItems = QStringLiteral("P04_VALUE=7,5\r\nP20_VALUE=9\r\n");
    QString xmlNoCount = ParameterSetXmlHead(2) + xmlItems + ParameterSetXmlTail;
    xmlNoCount.remove(QStringLiteral("<Record_Number>2</Record_Number>"));
    const struct {
        const char* Name;
        QString Content;
        int32_t Loaded;
        int32_t Code;
    } cases[] = {
        { "nocount.xml", xmlNoCount, 2, 0 },
        { "nocount.txt", QStringLiteral("[TypeID=3]\r\nTAG=\r\nDESCRIPTOR=\r\nMESSAGE=\r\n") + textItems, 2, 0 },
        { "count.xml", ParameterSetXmlHead(2) + xmlItems + ParameterSetXmlTail, 2, 0 },
        { "fewer.xml", ParameterSetXmlHead(3) + xmlItems + ParameterSetXmlTail, 0, -7 },
        { "more.xml", ParameterSetXmlHead(1) + xmlItems + ParameterSetXmlTail, 0, -6 },
        { "fewer.txt", ParameterSetTextHead(3, 3) + textItems, 0, -7 },
        { "more.txt", ParameterSetTextHead(3, 1) + textItems, 0, -6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QList<int32_t> reported;
        Loader.SetOnLoadError([&](TObject*, int32_t Code) { reported << Code; });
        int32_t completedCode = 1;
        Loader.SetOnLoadCompleted([&](TObject*, int32_t, int32_t Code) { completedCode = Code; });
        EXPECT_EQ(Loader.LoadFromFile(Write(QString::fromLatin1(c.Name), c.Content)), c.Loaded);
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), c.Code);
        EXPECT_EQ(completedCode, c.Code);
        EXPECT_EQ(Value(4), c.Loaded > 0 ? 7.5f : 1.5f);
        EXPECT_EQ(Value(20), c.Loaded > 0 ? 9.0f : 3.0f);
        if (QString::fromLatin1(c.Name).startsWith(QLatin1String("nocount"))) {
            EXPECT_EQ(reported, QList<int32_t> { -6 });
        }
        Device.GetParameters()->GetItemByPID(4)->SetValue(1.5f);
        Device.GetParameters()->GetItemByPID(20)->SetValue(3);
    }
    Loader.SetOnLoadError(nullptr);
    Loader.SetOnLoadCompleted(nullptr);
}

// An empty file and one saved as UTF-16 or UTF-32 text are named as what they are, whatever their extension
// says, and load nothing, with the code the reader of that kind gives it: -1 for a line form without lines,
// -2 for content that cannot be read, -201 for a kind that cannot be told. A set saved as UTF-8 text by the
// same program loads.
TEST_F(ParameterSetRefusalsTest, AnEmptyOrWideTextFileIsNamedAsSuch)
{
    const QString text
        = QStringLiteral("[TypeID=3]\r\nTAG=\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=1\r\nP04_VALUE=7,5\r\n");
    // Characters beyond Latin-1: U+0100 puts its zero byte on the other side of its pair, U+0151 has none.
    const QString nonLatin1
        = QString(text).replace(QStringLiteral("TAG="), QStringLiteral("TAG=T\u0100nk \u0151 \u4E00"));
    const auto encode = [](const QString& Text, int Width, bool BigEndian, bool Mark) {
        QByteArray bytes;
        const auto unit = [&](uint32_t Code) {
            for (int i = 0; i < Width; ++i)
                bytes.append(char((Code >> (8 * (BigEndian ? Width - 1 - i : i))) & 0xFF));
        };
        if (Mark)
            unit(0xFEFF);
        for (const QChar c : Text)
            unit(c.unicode());
        return bytes;
    };
    const QString empty = QStringLiteral("The file is empty.");
    const QString utf16 = QStringLiteral("The file is UTF-16 text");
    const QString utf32 = QStringLiteral("The file is UTF-32 text");
    using namespace SettingsFileError;
    const struct {
        const char* Name;
        QByteArray Content;
        const QString& Reason;
        int32_t Code;
    } cases[] = {
        { "empty.par", {}, empty, Unreadable },
        { "empty.txt", {}, empty, FileMissing },
        { "empty.csv", {}, empty, FileMissing },
        { "empty", {}, empty, UnknownFileKind },
        { "le.txt", encode(text, 2, false, true), utf16, Unreadable },
        { "be.txt", encode(text, 2, true, true), utf16, Unreadable },
        { "nomark.txt", encode(text, 2, false, false), utf16, Unreadable },
        { "nomark-nonlatin1.txt", encode(nonLatin1, 2, false, false), utf16, Unreadable },
        { "nomark-nonlatin1-be.csv", encode(nonLatin1, 2, true, false), utf16, Unreadable },
        { "le.par", encode(text, 2, false, true), utf16, Unreadable },
        { "le", encode(text, 2, false, true), utf16, UnknownFileKind },
        { "utf32le.txt", encode(text, 4, false, true), utf32, Unreadable },
        { "utf32be.par", encode(nonLatin1, 4, true, true), utf32, Unreadable },
        { "utf32-nomark", encode(nonLatin1, 4, false, false), utf32, UnknownFileKind },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = QDir(Dir.path()).filePath(QString::fromLatin1(c.Name));
        ASSERT_TRUE(WriteFileAtomic(path, c.Content));
        EXPECT_EQ(Loader.LoadFromFile(path), 0);
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), c.Code);
        EXPECT_TRUE(Loader.LastLoadErrorText().startsWith(c.Reason)) << Loader.LastLoadErrorText().toStdString();
        EXPECT_EQ(Value(4), 1.5f);
    }
    EXPECT_EQ(Loader.LoadFromFile(Write(QStringLiteral("utf8.txt"), text)), 1);
    EXPECT_EQ(Loader.LastErrorCodeATLoad(), SettingsFileError::None);
    EXPECT_EQ(Value(4), 7.5f);

    // An XML document names its encoding to the XML reader: one in UTF-16 loads, little-endian also without a
    // byte-order mark (its first character's zero byte comes second), with or without the declaration, and
    // with a title beyond Latin-1 (U+0100 puts its zero byte on the other side), read as written.
    const QString title = QStringLiteral("T\u0100nk \u4E00");
    const QString xml = QString(ParameterSetXmlHead(1)).replace(QStringLiteral("<Title>t<"), "<Title>" + title + "<")
        + QStringLiteral("<Item ID=\"4\" Type=\"0\" Value=\"%1\"/>") + ParameterSetXmlTail;
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    const struct {
        const char* Name;
        bool Mark;
        bool Declared;
        const char* Value;
        float Loaded;
    } xmlCases[] = {
        { "utf16.xml", true, true, "8,5", 8.5f },
        { "utf16-nomark.xml", false, true, "9,25", 9.25f },
        { "utf16-nomark-undeclared.xml", false, false, "-3,5", -3.5f },
    };
    for (const auto& c : xmlCases) {
        SCOPED_TRACE(c.Name);
        QString document = xml.arg(QLatin1String(c.Value));
        if (!c.Declared)
            document.remove(declaration);
        ASSERT_EQ(document.startsWith(declaration), c.Declared);
        const QString xmlPath = QDir(Dir.path()).filePath(QString::fromLatin1(c.Name));
        ASSERT_TRUE(WriteFileAtomic(xmlPath, encode(document, 2, false, c.Mark)));
        EXPECT_EQ(Loader.LoadFromFile(xmlPath), 1) << Loader.LastLoadErrorText().toStdString();
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), SettingsFileError::None);
        EXPECT_EQ(Value(4), c.Loaded);
        EXPECT_EQ(Loader.GetLoadedFileInfo()->GetTitle(), title);
    }
}

// A value no parameter can hold waits for correction as the file wrote it, and its refusal names it so,
// in every form and in the same words (not as "NAN"); an empty one too.
TEST_F(ParameterSetRefusalsTest, AValueNoParameterCanHoldIsShownAsWritten)
{
    const struct {
        const char* Name;
        QString Pattern;
    } files[] = {
        { "v.csv", ParameterSetCsvHead + "P04;0;%1\r\n" },
        { "v.xml", ParameterSetXmlHead(1) + "<Item ID=\"4\" Type=\"0\" Value=\"%1\"/>" + ParameterSetXmlTail },
        { "v.txt", ParameterSetTextHead(3, 1) + "P04_VALUE=%1\r\n" },
    };
    for (const auto& f : files) {
        for (const char* written : { "INF", "NAN", "nan", "-inf", "4.5", "abc", "1e39", "16777217", "" }) {
            const bool textForm = QString::fromLatin1(f.Name).endsWith(QLatin1String(".txt"));
            // The text form says no type: a text that is no number (an empty one too) is a text item, which a
            // numeric parameter refuses as the other forms refuse a value that does not read.
            const bool textItem = textForm && !ParseFloatText(QLatin1String(written), u',');
            SCOPED_TRACE(std::string(f.Name) + " " + written);
            KeepSetForCorrection();
            EXPECT_EQ(
                Loader.LoadFromFile(Write(QString::fromLatin1(f.Name), f.Pattern.arg(QLatin1String(written)))), 0);
            const TParameterItem* item = Loaded(4);
            ASSERT_NE(item, nullptr);
            EXPECT_FALSE(item->GetChecked());
            EXPECT_EQ(item->GetUnusableValueText(), textItem ? QString() : QString::fromLatin1(written));
            EXPECT_EQ(item->GetStatusIndex(), Status(TParamStatusIndexek::pstValueError));
            EXPECT_EQ(ParameterRefusalText(item).toStdString(),
                QStringLiteral("Parameter P04 (value \"%1\"): the value is no number the parameter can hold.")
                    .arg(QLatin1String(written))
                    .toStdString());
            EXPECT_EQ(Value(4), 1.5f);
        }
    }
}

// A CSV file written where the list separator is another one has the right header words: the refusal says
// which separator the file uses and which one it must use. A header that is not this kind's says nothing more.
TEST_F(ParameterSetRefusalsTest, ACsvFileWithAnotherListSeparatorSaysWhichItUses)
{
    TMyLocalSettingsInfo* local = Loader.GetLocalSettings();
    ASSERT_TRUE(local->SetDecimalSeparator(u'.'));
    ASSERT_TRUE(local->SetListItemSeparator(u','));
    const struct {
        const char* Name;
        QString Content;
        const char* Reason;
    } cases[] = {
        { "semicolon.csv", ParameterSetCsvHead + "P04;0;7.5\r\n",
            "The file separates its fields with \";\"; this computer's list separator is \",\", and the file must "
            "use it." },
        { "tab.csv", QString(ParameterSetCsvHead).replace(u';', u'\t') + "P04\t0\t7.5\r\n",
            "The file separates its fields with \"\t\"; this computer's list separator is \",\", and the file must "
            "use it." },
        { "other.csv", "Number;Type;Value\r\nP04;0;7.5\r\n", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Loader.LoadFromFile(Write(QString::fromLatin1(c.Name), c.Content)), 0);
        EXPECT_EQ(Loader.LastErrorCodeATLoad(), SettingsFileError::BadFirstLine);
        EXPECT_EQ(Loader.LastLoadErrorText().toStdString(), c.Reason);
        EXPECT_EQ(Value(4), 1.5f);
    }
    // Written with the list separator it expects, the same set loads.
    EXPECT_EQ(Loader.LoadFromFile(Write(
                  QStringLiteral("comma.csv"), QString(ParameterSetCsvHead).replace(u';', u',') + "P04,0,7.5\r\n")),
        1);
    EXPECT_EQ(Value(4), 7.5f);
}

// A line of megabytes is quoted by its start: the refusal of its line or of its value stays a message.
TEST_F(ParameterSetRefusalsTest, AMessageQuotesOnlyTheStartOfALongLine)
{
    const QString flood(1 << 20, u'7');
    const struct {
        const char* Name;
        QString Content;
        bool ValueRefused;
    } cases[] = {
        { "fields.csv", ParameterSetCsvHead + "P04;0;1;" + flood + "\r\n", false },
        { "value.csv", ParameterSetCsvHead + "P04;0;" + flood + "\r\n", true },
        { "value.txt", ParameterSetTextHead(3, 1) + "P04_VALUE=" + flood + "x\r\n", true },
        { "value.xml",
            ParameterSetXmlHead(1) + "<Item ID=\"4\" Type=\"0\" Value=\"" + flood + "\"/>" + ParameterSetXmlTail,
            true },
    };
    KeepSetForCorrection();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Loader.LoadFromFile(Write(QString::fromLatin1(c.Name), c.Content)), 0);
        const QString message
            = c.ValueRefused && Loaded(4) ? ParameterRefusalText(Loaded(4)) : Loader.LastLoadErrorText();
        EXPECT_LT(message.size(), 300) << message.left(300).toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("7777...\")"))) << message.left(300).toStdString();
        EXPECT_EQ(Value(4), 1.5f);
    }
}

} // namespace
