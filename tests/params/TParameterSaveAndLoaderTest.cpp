/*
 * Checks how parameter sets are saved to and loaded from .par, .xml, .csv and .txt files. A save
 * writes the items of the device holder that the chosen mode selects. A load reads the file into
 * the loader's temporary holder, checks each item against the device, and then applies the
 * accepted ones or leaves the set waiting, depending on the answer of a handler. The fixture
 * shares one device holder, one loader and a temporary directory among the helpers, and most tests
 * fill the device, save, alter the values and load again. Results are read from the returned
 * count, the last error code, the recorded completions and the device values.
 */
#include "OlderParamsTestSupport.h"

#include "params/SettingsFileErrorTexts.h"
#include "params/TParameterHolder.h"
#include "params/TParameterSaveAndLoader.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/TXmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <utility>

namespace E = SettingsFileError;

namespace {

// Items keep their status index as a plain integer, while the codes are a scoped enum that does
// not convert by itself. This cast lets the two be compared.
int32_t Status(TParamStatusIndexek Value)
{
    return static_cast<int32_t>(Value);
}

// A loader over a device holder, in the program's own file formats (decimal ',', list ';'), with its
// events recorded.
class TParameterSaveAndLoaderTest : public ::testing::Test {
protected:
    TParameterSaveAndLoaderTest()
    {
        // An ASSERT macro of GoogleTest returns from the function it stands in, which a
        // constructor does not allow, so the check is an EXPECT.
        EXPECT_TRUE(Dir.isValid());
        Configure(Loader);
        Loader->SetSaveLoadParameterHolder(Device);
        // Each completed load leaves one "count/code" entry, such as "5/0" for five applied items
        // without error or "5/-1000" for five applied with a checksum mismatch.
        Loader->SetOnLoadCompleted([this](TObject*, int32_t count, int32_t code) {
            Completed << QStringLiteral("%1/%2").arg(count).arg(code);
        });
    }
    ~TParameterSaveAndLoaderTest() override
    {
        // The loader was pointed at Device, so it is deleted first, while that holder still
        // exists.
        delete Loader;
        delete Device;
    }

    // Static and taking the loader as a parameter, so that a second loader can be given the same
    // formats and the same device identity. The type id and tag set here come back literally in
    // the text file headers that the tests expect.
    static void Configure(TParameterSaveAndLoader* Loader)
    {
        TMyLocalSettingsInfo* local = Loader->GetLocalSettings();
        local->SetLocalSettingsMode(TMyLocalSettingsMode::LSMode_Manual);
        local->InitDefaultLocalSettings();
        Loader->GetDeviceInfo()->SetTypeID(38716);
        Loader->GetDeviceInfo()->SetTag(QStringLiteral("LT-101"));
    }

    // Puts the name into the fixture's temporary directory, which QTemporaryDir removes together
    // with its files when the fixture is destroyed.
    QString Path(const QString& Name) const { return QDir(Dir.path()).filePath(Name); }

    TParameterItem* AddItem(
        TParameterHolder* Holder, int Number, TParamValueType Type = TParamValueType::t_pvalue_single)
    {
        // The collection creates the item and keeps it. The returned pointer is for setting
        // further properties, and callers give a value after this call, when the type is already
        // in place.
        TParameterItem* item = Holder->GetParameters()->AddUsed();
        item->SetParameterNumberID(Number);
        item->SetValueType(Type);
        return item;
    }

    // A device holder with one parameter of each kind.
    void FillDevice()
    {
        AddItem(Device, 3)->SetValue(1.5f);
        AddItem(Device, 12, TParamValueType::t_pvalue_integer)->SetValue(12);
        AddItem(Device, 19)->SetValue(5.25f);
        AddItem(Device, 40, TParamValueType::t_pvalue_string4)->SetValueInStr(QStringLiteral("AB"));
        AddItem(Device, 41, TParamValueType::t_pvalue_string)->SetValueInStr(QStringLiteral("Tank 1"));
        // Marks the values as accepted, so the items start out unchanged. The test of the save
        // modes relies on this: the one value it alters later must be the only changed one.
        Device->GetParameters()->ValuesChangedOK();
    }

    // Changes every device value, so that a load has something to restore.
    void ScrambleDevice()
    {
        // Needs the five items of FillDevice: the look-ups are used without a null check. Each
        // value written here differs from the one FillDevice set, so a load that applied nothing
        // could not pass as a restore.
        TParameterItems* items = Device->GetParameters();
        items->GetItemByPID(3)->SetValue(0);
        items->GetItemByPID(12)->SetValue(0);
        items->GetItemByPID(19)->SetValue(0);
        items->GetItemByPID(40)->SetValueInStr(QStringLiteral("ZZ"));
        items->GetItemByPID(41)->SetValueInStr(QStringLiteral("x"));
    }

    void ExpectDeviceRestored()
    {
        const TParameterItems* items = Device->GetParameters();
        EXPECT_EQ(items->GetItemByPID(3)->GetValue(), 1.5f);
        EXPECT_EQ(items->GetItemByPID(12)->GetValue(), 12.0f);
        EXPECT_EQ(items->GetItemByPID(12)->GetValueType(), TParamValueType::t_pvalue_integer);
        EXPECT_EQ(items->GetItemByPID(19)->GetValue(), 5.25f);
        // The four-character type keeps its text in the value bits, with the first character in
        // the lowest byte: "AB" is 0x41 for A and 0x42 for B above it, giving 0x4241. The unused
        // bytes are zero.
        EXPECT_EQ(items->GetItemByPID(40)->GetValueBits(), 0x00004241u);
        EXPECT_EQ(items->GetItemByPID(41)->GetValueInStr(), QStringLiteral("Tank 1"));
        // Applying also leaves its trace on the device item: it is ticked and has the validated
        // status.
        EXPECT_EQ(items->GetItemByPID(41)->GetStatusIndex(), Status(TParamStatusIndexek::pstValidated));
        EXPECT_TRUE(items->GetItemByPID(41)->GetChecked());
    }

    QTemporaryDir Dir;
    // The holder and the loader have no owner, so the fixture's destructor deletes them. They are
    // created by these initialisers, before the constructor body connects them.
    TParameterHolder* Device = new TParameterHolder(nullptr);
    TParameterSaveAndLoader* Loader = new TParameterSaveAndLoader(nullptr);
    // The completions of the loads in call order. Tests clear it before a load when they compare
    // the whole list.
    QStringList Completed;
};

TEST_F(TParameterSaveAndLoaderTest, EveryFormLoadsBackIntoTheSameHolder)
{
    FillDevice();
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    Loader->GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    // The last two names repeat known extensions in other letter cases, which must lead to the
    // same form as the lower case ones.
    for (const char* name : { "set.par", "set.xml", "set.csv", "set.txt", "SET.PAR", "Set.Csv" }) {
        const QString path = Path(QString::fromLatin1(name));
        ASSERT_EQ(Loader->SaveToFile(path, true), 5) << name;
        EXPECT_EQ(Loader->LastErrorCodeATSave(), E::None) << name;
        // Without this step the device would still hold the saved values, and the check after the
        // load would pass even if nothing had been applied.
        ScrambleDevice();
        EXPECT_EQ(Loader->LoadFromFile(path), 5) << name;
        EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::None) << name;
        ExpectDeviceRestored();
        // A set that was applied in full is not kept: the temporary holder is empty again when
        // LoadFromFile returns.
        EXPECT_EQ(Loader->GetTemporaryParameterHolder()->GetParameters()->Count(), 0) << name;
    }
    EXPECT_EQ(Completed.count(QStringLiteral("5/0")), 6);
    EXPECT_XMLLINT_OK(Path(QStringLiteral("set.par")));
    EXPECT_XMLLINT_OK(Path(QStringLiteral("set.xml")));
}

// The heads of hand-made files in the three forms, for two items each (the program's own formats: decimal
// ',', list ';').
const QString CsvHead = ParameterSetCsvHead;
// The head announces two items, so the content placed between head and tail has to hold exactly
// two, unless a test wants the count to be wrong.
const QString XmlHead = ParameterSetXmlHead(2);
const QString XmlTail = ParameterSetXmlTail;
const QString TextHead = ParameterSetTextHead(38716, 2);

// A value that is no number the parameter can hold (not a number in any spelling, beyond or below what a
// single holds, empty, a text, a fraction for an integer parameter) fails that item's check in every form:
// nothing of the set is applied, the loaded set waits for correction with the item marked, and without
// anyone to decide the result names the item.
TEST_F(TParameterSaveAndLoaderTest, AValueTheParameterCannotHoldFailsItsCheckInEveryForm)
{
    FillDevice();
    // Number is the device parameter aimed at, Type is the type field written to the CSV and XML
    // files, and Value is the raw text of the value. The text form has no type field, so there
    // Type is not used.
    struct TValueCase {
        int Number;
        const char* Type;
        const char* Value;
    };
    // The numeric cases stand at the edges: 1,8E308 is beyond a double, 1e39 is beyond a single
    // (about 3,4e38), and 1e-46 is below the smallest single above zero (about 1,4e-45). The value
    // 2,7 is tried for integer parameter 12 with both an integer and a single type in the file.
    const TValueCase values[] = { { 3, "0", "NaN" }, { 3, "0", "nan" }, { 3, "0", "NAN" }, { 3, "0", "inf" },
        { 3, "0", "Infinity" }, { 3, "0", "-INF" }, { 3, "0", "abc" }, { 3, "0", "" }, { 3, "0", "1,8E308" },
        { 3, "0", "1e39" }, { 3, "0", "1e-46" }, { 3, "3", "Tank" }, { 12, "1", "2,7" }, { 12, "0", "2,7" } };
    for (const TValueCase& v : values) {
        // The files write numbers with at least two digits, so 3 becomes "03" and the item reads
        // P03. The error text is searched for the same spelling.
        const QString number = QString::number(v.Number).rightJustified(2, u'0');
        const QString value = QString::fromLatin1(v.Value);
        const QString type = QString::fromLatin1(v.Type);
        // Each file holds a good item, P19 with value 7, before the bad one. P19 on the device
        // shows whether a set was applied in part.
        const struct {
            const char* Name;
            QString Content;
        } files[] = {
            { "bad.csv", CsvHead + "P19;0;7\r\nP" + number + ";" + type + ";" + value + "\r\n" },
            { "bad.xml",
                XmlHead + "<Item ID=\"19\" Type=\"0\" Value=\"7\"/><Item ID=\"" + number + "\" Type=\"" + type
                    + "\" Value=\"" + value + "\"/>" + XmlTail },
            { "bad.txt", TextHead + "P19_VALUE=7\r\nP" + number + "_VALUE=" + value + "\r\n" },
        };
        for (const auto& f : files) {
            const std::string trace = std::string(f.Name) + " P" + number.toStdString() + "=" + v.Value;
            SCOPED_TRACE(trace);
            const QString path = Path(QString::fromLatin1(f.Name));
            ASSERT_TRUE(WriteFileAtomic(path, f.Content.toUtf8()));
            // Removes the handler that the previous round installed. This first load must run with
            // no one to decide, which is what turns the failed check into an error code.
            Loader->SetOnParameterMatchingError(nullptr);
            EXPECT_EQ(Loader->LoadFromFile(path), 0);
            EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::ApplyCheckFailed);
            EXPECT_TRUE(Loader->LastLoadErrorText().contains(QStringLiteral("P") + number))
                << Loader->LastLoadErrorText().toStdString();
            EXPECT_EQ(Device->GetParameters()->GetItemByPID(3)->GetValue(), 1.5f);
            EXPECT_EQ(Device->GetParameters()->GetItemByPID(12)->GetValue(), 12.0f);
            // The file's value for P19 is acceptable, but the device keeps 5.25: without a handler
            // one failing item holds back the whole set.
            EXPECT_EQ(Device->GetParameters()->GetItemByPID(19)->GetValue(), 5.25f);

            // The editor's answer keeps the set for correction: the good item checked, the bad one marked.
            Loader->SetOnParameterMatchingError(
                [](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters& answer) {
                    answer = TApplyParameters::mCancelParameter;
                });
            // The same file again, now with a handler that answers cancel. The count is still 0,
            // but the code is None, because leaving the set unapplied was a decision and not a
            // failure.
            EXPECT_EQ(Loader->LoadFromFile(path), 0);
            EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::None);
            const TParameterItems* loaded = Loader->GetTemporaryParameterHolder()->GetParameters();
            ASSERT_EQ(loaded->Count(), 2);
            EXPECT_TRUE(loaded->GetItemByPID(19)->GetChecked());
            const TParameterItem* bad = loaded->GetItemByPID(v.Number);
            EXPECT_FALSE(bad->GetChecked());
            // Two statuses are accepted here, since the cases differ: some hold a number that does
            // not fit, others a text or type that does not match the parameter.
            EXPECT_TRUE(bad->GetStatusIndex() == Status(TParamStatusIndexek::pstValueError)
                || bad->GetStatusIndex() == Status(TParamStatusIndexek::pstTypeNotMatch))
                << bad->GetStatusIndex();
            // Ticking the item by hand does not get its value past the apply check.
            const_cast<TParameterItem*>(bad)->SetChecked(true);
            // ApplyParameter checks the set again and does not rely on the ticks alone. It refuses
            // as a whole, so the good item P19 is not applied either.
            EXPECT_EQ(Loader->ApplyParameter(), 0);
            EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::ApplyCheckFailed);
            EXPECT_EQ(Device->GetParameters()->GetItemByPID(19)->GetValue(), 5.25f);
            // Drops the kept set, so the next round starts with an empty temporary holder.
            Loader->EmptyParameter();
        }
    }
}

// A file that is not whole as written (an element or line that is no item, item counts that do not hold)
// refuses the whole file, naming what it refused: nothing is applied and nothing is kept for correction.
TEST_F(TParameterSaveAndLoaderTest, AFileThatIsNotWholeRefusesEveryItem)
{
    FillDevice();
    // A sound item that goes into most of the XML cases, so the refusal is due to the other part
    // of the file and it can be seen that the sound item is refused with it.
    const QString good = QStringLiteral("<Item ID=\"19\" Type=\"0\" Value=\"7\"/>");
    const struct {
        const char* Name;
        QString Content;
        int32_t Code;
        const char* Reason;
    } cases[] = {
        { "fields.csv", CsvHead + "P19;0;7\r\nP03;0;2;5\r\n", E::ItemCountMismatch, "P03;0;2;5" },
        { "open.csv", CsvHead + "P19;0;7\r\nP41;3;\"Tank\r\n", E::ItemCountMismatch, "Line 3" },
        { "break.csv", CsvHead + "P41;3;\"4\r\n5\"\r\nP19;0;7\r\n", E::ItemCountMismatch, "Line 2" },
        { "after.csv", CsvHead + "P41;3;\"4\"5\r\nP19;0;7\r\n", E::ItemCountMismatch, "Line 2" },
        { "noline.csv", CsvHead + "P19;0;7\r\nbad line\r\n", E::ItemCountMismatch, "bad line" },
        { "noid.csv", CsvHead + "P19;0;7\r\nPx;0;1\r\n", E::ItemCountMismatch, "Px;0;1" },
        { "twofields.csv", CsvHead + "P19;0;7\r\nP03;0\r\n", E::ItemCountMismatch, "P03;0" },
        { "id.xml", XmlHead + good + "<Item ID=\"x\" Type=\"0\" Value=\"1\"/>" + XmlTail, E::ItemCountMismatch,
            "ID=\"x\"" },
        { "type.xml", XmlHead + good + "<Item ID=\"3\" Type=\"y\" Value=\"1\"/>" + XmlTail, E::ItemCountMismatch,
            "Type=\"y\"" },
        { "value.xml", XmlHead + good + "<Item ID=\"3\" Type=\"0\"/>" + XmlTail, E::ItemCountMismatch, "ID=\"3\"" },
        { "count.xml", XmlHead + good + XmlTail, E::ItemCountMismatch, "announces 2 items and holds 1" },
        { "more.xml",
            QString(XmlHead).replace(
                QStringLiteral("<Record_Number>2</Record_Number>"), QStringLiteral("<Record_Number>0</Record_Number>"))
                + good + XmlTail,
            E::MoreItemsThanRecordCount, "announces 0 items and holds 1" },
        { "count.txt", TextHead + "P19_VALUE=7\r\n", E::ItemCountMismatch, "announces 2 items and holds 1" },
        { "name.txt", TextHead + "P19_VALUE=7\r\nX_VALUE=8\r\n", E::ItemCountMismatch, "X_VALUE=8" },
        { "key.txt", TextHead + "P19_VALUE=7\r\nP05VALUE=1\r\n", E::ItemCountMismatch, "P05VALUE=1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Path(QString::fromLatin1(c.Name));
        ASSERT_TRUE(WriteFileAtomic(path, c.Content.toUtf8()));
        // Emptied for each file, because the comparison below is with the whole list: a refused
        // load must report its completion exactly once, with a count of 0.
        Completed.clear();
        EXPECT_EQ(Loader->LoadFromFile(path), 0);
        EXPECT_EQ(Loader->LastErrorCodeATLoad(), c.Code);
        EXPECT_TRUE(Loader->LastLoadErrorText().contains(QString::fromLatin1(c.Reason)))
            << Loader->LastLoadErrorText().toStdString();
        EXPECT_EQ(Completed, QStringList({ QStringLiteral("0/%1").arg(c.Code) }));
        EXPECT_EQ(Device->GetParameters()->GetItemByPID(19)->GetValue(), 5.25f);
        // In contrast to a failed value check, no set waits here for correction or for a later
        // ApplyParameter.
        EXPECT_EQ(Loader->GetTemporaryParameterHolder()->GetParameters()->Count(), 0);
    }
}

// A checksum that does not match is handled as the table files handle it: the set is loaded and applied,
// and code -1000 stays for the window to say that the file was changed outside the program.
TEST_F(TParameterSaveAndLoaderTest, AChangedFileLoadsWithItsCode)
{
    FillDevice();
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    Loader->GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    const QString path = Path(QStringLiteral("changed.par"));
    ASSERT_EQ(Loader->SaveToFile(path, true), 5);
    QByteArray bytes = ReadWholeFile(path).value_or(QByteArray());
    // If the value were written differently, the replacement below would change nothing and the
    // load would see an intact file. Stopping here makes that cause plain.
    ASSERT_TRUE(bytes.contains("Value=\"5,25\""));
    ASSERT_TRUE(WriteFileAtomic(path, bytes.replace("Value=\"5,25\"", "Value=\"6,5\"")));
    Completed.clear();
    EXPECT_EQ(Loader->LoadFromFile(path), 5);
    EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::CRCMismatch);
    EXPECT_EQ(Completed, QStringList({ QStringLiteral("5/-1000") }));
    // The altered value 6,5 reaches the device, which shows that the mismatch is reported and does
    // not stop the load.
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(19)->GetValue(), 6.5f);
    EXPECT_FALSE(SettingsFileLoadWarning(Loader->LastErrorCodeATLoad()).isEmpty());
}

// Every value a save writes loads back as it was, in every form: texts that read as numbers, texts holding
// the list separator or quotes, empty texts, singles that two decimals would round. A value no form can hold
// is refused with a reason and nothing is written.
TEST_F(TParameterSaveAndLoaderTest, EveryValueASaveWritesLoadsBackAsItWas)
{
    // Two decimals cannot hold 0.125, and 1234567 needs seven significant digits. Both values come
    // back unchanged only if the save writes as many digits as the single needs.
    AddItem(Device, 3)->SetValue(0.125f);
    AddItem(Device, 19)->SetValue(1234567.0f);
    // These texts look like numbers, some with a point and some with the decimal comma. They have
    // to return as the same characters and not as a reformatted number.
    AddItem(Device, 40, TParamValueType::t_pvalue_string4)->SetValueInStr(QStringLiteral("1234"));
    AddItem(Device, 41, TParamValueType::t_pvalue_string)->SetValueInStr(QStringLiteral("12.5"));
    AddItem(Device, 42, TParamValueType::t_pvalue_string)->SetValueInStr(QStringLiteral("a,b;c \"q\""));
    AddItem(Device, 43, TParamValueType::t_pvalue_string)->SetValueInStr(QString());
    AddItem(Device, 44, TParamValueType::t_pvalue_string)->SetValueInStr(QStringLiteral("12,5"));
    Device->GetParameters()->ValuesChangedOK();
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    // Takes a picture of the values as text, number and string side by side. Nine significant
    // digits are enough to tell any two different singles apart, so equal lists mean equal values.
    const auto values = [this] {
        QStringList out;
        const TParameterItems* items = Device->GetParameters();
        for (int i = 0; i < items->Count(); ++i) {
            const TParameterItem* item = items->GetItem(i);
            out << QString::number(item->GetValue(), 'g', 9) + u'|' + item->GetValueInStr();
        }
        return out;
    };
    const QStringList before = values();
    for (const char* name : { "set.par", "set.csv", "set.txt" }) {
        const QString path = Path(QString::fromLatin1(name));
        ASSERT_EQ(Loader->SaveToFile(path, true), 7) << name;
        // Overwrites each of the seven items, so that an item the load skipped would differ from
        // the picture taken before.
        TParameterItems* items = Device->GetParameters();
        items->GetItemByPID(3)->SetValue(9);
        items->GetItemByPID(19)->SetValue(9);
        for (int number : { 40, 41, 42, 43, 44 })
            items->GetItemByPID(number)->SetValueInStr(QStringLiteral("zz"));
        EXPECT_EQ(Loader->LoadFromFile(path), 7) << name;
        EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::None) << name;
        EXPECT_EQ(values(), before) << name;
    }

    // The line forms cannot hold a line break; no form holds a NaN.
    Device->GetParameters()->GetItemByPID(42)->SetValueInStr(QStringLiteral("two\r\nlines"));
    for (const char* name : { "set.csv", "set.txt" }) {
        const QString path = Path(QString::fromLatin1(name));
        // The file from the loop above is still there. Its bytes are read before the refused save,
        // to show afterwards that the save did not truncate or replace it.
        const QByteArray previous = ReadWholeFile(path).value_or(QByteArray());
        EXPECT_EQ(Loader->SaveToFile(path, true), 0) << name;
        EXPECT_EQ(Loader->LastErrorCodeATSave(), E::ValueNotWritable) << name;
        EXPECT_TRUE(Loader->LastSaveErrorText().contains(QStringLiteral("P42"))) << name;
        // ReadWholeFile returns an optional, so a file that had disappeared would also fail this
        // comparison and not pass as empty.
        EXPECT_EQ(ReadWholeFile(path), previous) << name;
    }
    // The .par form is XML and can hold the line break, so the same seven items that the line
    // forms refuse are saved here.
    EXPECT_EQ(Loader->SaveToFile(Path(QStringLiteral("set.par")), true), 7);
    Device->GetParameters()->GetItemByPID(3)->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Loader->SaveToFile(Path(QStringLiteral("nan.par")), true), 0);
    EXPECT_EQ(Loader->LastErrorCodeATSave(), E::ValueNotWritable);
    // The name is new, so a refused save must not leave even an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("nan.par"))));
}

// Files older versions wrote, in the forms they wrote, still load: unquoted CSV fields, two-decimal
// singles, a text form whose texts read as numbers.
TEST_F(TParameterSaveAndLoaderTest, FilesOlderVersionsWroteStillLoad)
{
    // The items get no value here: with the device at its defaults, the values checked below can
    // come only from the files.
    AddItem(Device, 3);
    AddItem(Device, 40, TParamValueType::t_pvalue_string4);
    AddItem(Device, 41, TParamValueType::t_pvalue_string);
    const QString csv = Path(QStringLiteral("old.csv"));
    ASSERT_TRUE(WriteFileAtomic(csv,
        "Parameter Identification Number;Parameter Type;Parameter Value\r\nP03;0;2,50\r\nP40;2;AB\r\nP41;3;Tank "
        "1\r\n"));
    // This CSV file has three lines of items and no device data or item count, and the load takes
    // it as it is.
    EXPECT_EQ(Loader->LoadFromFile(csv), 3);
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(3)->GetValue(), 2.5f);
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(41)->GetValueInStr(), QStringLiteral("Tank 1"));
    const QString txt = Path(QStringLiteral("old.txt"));
    ASSERT_TRUE(WriteFileAtomic(txt,
        "[TypeID=38716]\r\nTAG=LT-101\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=3\r\n"
        "P03_VALUE=1,50\r\nP40_VALUE=0012\r\nP41_VALUE=Tank 2\r\n"));
    EXPECT_EQ(Loader->LoadFromFile(txt), 3);
    EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::None);
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(3)->GetValue(), 1.5f);
    // The line holds only the number and the text. The device parameter is a four-character text,
    // so the leading zeros of 0012 survive.
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(40)->GetValueInStr(), QStringLiteral("0012"));
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(41)->GetValueInStr(), QStringLiteral("Tank 2"));
}

TEST_F(TParameterSaveAndLoaderTest, CsvAndTextFilesHoldTheirExactLayout)
{
    FillDevice();
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    Loader->SaveToFile(Path(QStringLiteral("set.csv")), true);
    // Pins the whole file byte for byte: CRLF line ends, parameter numbers of at least two digits,
    // singles with at least two decimals (1.5 becomes 1,50), and texts without quotes when they do
    // not need them.
    EXPECT_EQ(ReadWholeFile(Path(QStringLiteral("set.csv"))).value_or(QByteArray()),
        QByteArray("Parameter Identification Number;Parameter Type;Parameter Value\r\n"
                   "P03;0;1,50\r\nP12;1;12\r\nP19;0;5,25\r\nP40;2;AB\r\nP41;3;Tank 1\r\n"));
    // The text form has a five-line header with the device identity and the number of records.
    // Empty fields are still written, with nothing after the equals sign.
    Loader->SaveToFile(Path(QStringLiteral("set.txt")), true);
    EXPECT_EQ(ReadWholeFile(Path(QStringLiteral("set.txt"))).value_or(QByteArray()),
        QByteArray("[TypeID=38716]\r\nTAG=LT-101\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=5\r\n"
                   "P03_VALUE=1,50\r\nP12_VALUE=12\r\nP19_VALUE=5,25\r\nP40_VALUE=AB\r\nP41_VALUE=Tank 1\r\n"));

    // Asks for three more fields in the item. They appear in a fixed order below: the name between
    // ID and Type, the unit and its code after Value.
    Loader->GetParamSaveAndLoadSettings()->SetSaveExtraFields(
        { TFieldType::ftParameterNames, TFieldType::ftParameterUnit, TFieldType::ftParameterUnitCode });
    Device->GetParameters()->GetItemByPID(3)->SetName(QStringLiteral("Level"));
    Loader->SaveToFile(Path(QStringLiteral("set.xml")), true);
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromFile(Path(QStringLiteral("set.xml"))));
    const TXmlNode root = document.DocumentElement();
    EXPECT_EQ(root.Name(), QStringLiteral("Parameter_Settings_File"));
    // The .xml form carries no DeviceDatas element in its header. The .par form does, as the
    // checksum test shows.
    EXPECT_TRUE(root.Child(QStringLiteral("Header")).Child(QStringLiteral("DeviceDatas")).IsNull());
    const TXmlNode first = root.Child(QStringLiteral("Parameters_Data")).Children().first();
    EXPECT_EQ(first.AttributeNames(), QStringList({ "ID", "Name", "Type", "Value", "Unit", "UnitCode" }));
    // The XML forms write 1,5 where the CSV and text forms write 1,50. The decimal comma is the
    // same in each.
    EXPECT_EQ(first.Attribute(QStringLiteral("Value")), QStringLiteral("1,5"));
    EXPECT_EQ(first.Attribute(QStringLiteral("Name")), QStringLiteral("Level"));
}

// A file loaded and saved again gives the same bytes: the CSV and text forms from files written as the
// program writes them, the XML forms (whose header carries the time of saving) from a save of the holder.
TEST_F(TParameterSaveAndLoaderTest, LoadedFilesAreSavedBackByteForByte)
{
    // A fixed time, so that the first and the second save of an XML form write the same time into
    // the header. With a running clock the bytes could differ although the items agree.
    TManualClock clock { EncodeDate(2026, 12, 15) + EncodeTime(9, 30, 0, 0) };
    SetClock(&clock);
    FillDevice();
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    // The values differ from those of FillDevice and ScrambleDevice, so the saved bytes show that
    // the values went through the device. The item -0,50 covers a negative number below one, where
    // sign and leading zero must survive.
    const std::pair<const char*, QByteArray> fixtures[] = {
        { "set.csv",
            "Parameter Identification Number;Parameter Type;Parameter Value\r\n"
            "P03;0;7,25\r\nP12;1;31\r\nP19;0;-0,50\r\nP40;2;XY\r\nP41;3;Tank 2\r\n" },
        { "set.txt",
            "[TypeID=38716]\r\nTAG=LT-101\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=5\r\n"
            "P03_VALUE=7,25\r\nP12_VALUE=31\r\nP19_VALUE=-0,50\r\nP40_VALUE=XY\r\nP41_VALUE=Tank 2\r\n" },
    };
    for (const auto& [name, bytes] : fixtures) {
        // The prefix gives the source file its own name and keeps the extension, so saving does
        // not overwrite the file it is compared with.
        const QString fixture = Path(QStringLiteral("fixture-") + QString::fromLatin1(name));
        ASSERT_TRUE(WriteFileAtomic(fixture, bytes));
        ScrambleDevice();
        ASSERT_EQ(Loader->LoadFromFile(fixture), 5) << name;
        const QString saved = Path(QString::fromLatin1(name));
        ASSERT_EQ(Loader->SaveToFile(saved, true), 5) << name;
        EXPECT_EQ(ReadWholeFile(saved).value_or(QByteArray()), bytes) << name;
    }
    // From here on the checksum is part of the compared header, so the second save must also
    // arrive at the same sum.
    Loader->GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    for (const char* name : { "set.par", "set.xml" }) {
        const QString first = Path(QStringLiteral("first-") + QString::fromLatin1(name));
        ASSERT_EQ(Loader->SaveToFile(first, true), 5) << name;
        ScrambleDevice();
        ASSERT_EQ(Loader->LoadFromFile(first), 5) << name;
        const QString again = Path(QString::fromLatin1(name));
        ASSERT_EQ(Loader->SaveToFile(again, true), 5) << name;
        const QByteArray bytes = ReadWholeFile(first).value_or(QByteArray());
        // Failed reads are turned into empty arrays, and two of those would be equal. This check
        // keeps the comparison from passing on nothing.
        EXPECT_FALSE(bytes.isEmpty()) << name;
        EXPECT_EQ(ReadWholeFile(again).value_or(QByteArray()), bytes) << name;
    }
    SetClock(nullptr);
}

TEST_F(TParameterSaveAndLoaderTest, ItemCrcIsTheStandardCrcOfNumberAndValueBytes)
{
    AddItem(Device, 3)->SetValue(1.5f);
    AddItem(Device, 19)->SetValue(5.0f);
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    Loader->GetParamSaveAndLoadSettings()->SetCRCCheckSumOn(true);
    const QString path = Path(QStringLiteral("crc.par"));
    ASSERT_EQ(Loader->SaveToFile(path, true), 2);
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromFile(path));
    const TXmlNode header = document.DocumentElement().Child(QStringLiteral("Header"));
    // The checksum is pinned as a literal for these two items. A change to the bytes that go into
    // it, or to their order, makes this fail, and files saved earlier would then load with a
    // mismatch code.
    EXPECT_EQ(header.ChildText(QStringLiteral("CRC_Checksum")), QStringLiteral("66AB35B4"));
    EXPECT_EQ(header.ChildText(QStringLiteral("Record_Number")), QStringLiteral("2"));
    EXPECT_FALSE(header.Child(QStringLiteral("DeviceDatas")).Child(QStringLiteral("DevID")).IsNull());

    // A tampered value is found, and the load says so even though it applies what it read.
    QByteArray bytes = ReadWholeFile(path).value_or(QByteArray());
    // A whole single is written to XML without decimals, so 5.0 appears as "5". The checksum in
    // the header stays as it was and no longer fits the new value.
    bytes.replace("Value=\"5\"", "Value=\"6\"");
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    EXPECT_EQ(Loader->LoadFromFile(path), 2);
    EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::CRCMismatch);
    EXPECT_EQ(Completed.last(), QStringLiteral("2/-1000"));
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(19)->GetValue(), 6.0f);
}

TEST_F(TParameterSaveAndLoaderTest, FilesWithoutExtensionAreRecognisedByContent)
{
    FillDevice();
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    for (const char* name : { "set.par", "set.xml", "set.csv", "set.txt" }) {
        const QString saved = Path(QString::fromLatin1(name));
        ASSERT_EQ(Loader->SaveToFile(saved, true), 5);
        const QString bare = Path(QStringLiteral("bare"));
        // QFile::copy does not overwrite an existing file, so the copy of the previous round has
        // to go first.
        QFile::remove(bare);
        ASSERT_TRUE(QFile::copy(saved, bare));
        ScrambleDevice();
        // The name gives no hint of the form. Both XML forms, the CSV and the text form have to be
        // told apart by what the file contains.
        EXPECT_EQ(Loader->LoadFromFile(bare), 5) << name;
        EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::None) << name;
        ExpectDeviceRestored();
    }
    // Here neither the extension nor the content is known, which ends with a code of its own and
    // not with a complaint about a bad first line.
    ASSERT_TRUE(WriteFileAtomic(Path(QStringLiteral("other.dat")), "nothing known"));
    EXPECT_EQ(Loader->LoadFromFile(Path(QStringLiteral("other.dat"))), 0);
    EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::UnknownFileKind);
}

TEST_F(TParameterSaveAndLoaderTest, SavingNameWithoutExtensionAddsTheDefaultOne)
{
    FillDevice();
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    ASSERT_EQ(Loader->SaveToFile(Path(QStringLiteral("plain")), true), 5);
    // The returned count would be the same without an extension, so the file is looked for under
    // its full name.
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("plain.par"))));
}

TEST_F(TParameterSaveAndLoaderTest, ARefusedSaveLeavesTheFileUntouched)
{
    FillDevice();
    const QString path = Path(QStringLiteral("kept.par"));
    // The file holds bytes that no save would write, so it is easy to see whether a refused save
    // touched it.
    ASSERT_TRUE(WriteFileAtomic(path, "previous"));
    EXPECT_EQ(Loader->SaveToFile(path, true), 0); // SL_Checked_param, nothing checked
    EXPECT_EQ(Loader->LastErrorCodeATSave(), E::NothingToSave);
    EXPECT_EQ(ReadWholeFile(path), QByteArray("previous"));
    // The codes tell two cases apart: NothingToSave when the holder has items but the mode selects
    // none of them, and SourceEmpty when the holder has no items.
    TParameterHolder empty(nullptr);
    Loader->SetSaveLoadParameterHolder(&empty);
    EXPECT_EQ(Loader->SaveToFile(path, true), 0);
    EXPECT_EQ(Loader->LastErrorCodeATSave(), E::SourceEmpty);
    EXPECT_EQ(ReadWholeFile(path), QByteArray("previous"));
}

TEST_F(TParameterSaveAndLoaderTest, SaveSelectionFollowsTheMode)
{
    FillDevice();
    TParameterItems* items = Device->GetParameters();
    // Each parameter gets one distinct property: P3 is ticked, P12 read-only, P19 changed, P40
    // marked for download and P41 not used. A mode that mixed up two properties would mostly give
    // a different count.
    items->GetItemByPID(3)->SetChecked(true);
    items->GetItemByPID(12)->SetReadOnlyParameter(true);
    items->GetItemByPID(19)->SetValue(7);
    items->GetItemByPID(40)->SetCheckedForDownloadUpload(true);
    items->GetItemByPID(41)->SetParamGroup(TParamItemBesorolasType::pt_Service);
    items->GetItemByPID(41)->SetUsed(false);
    // Read from the device and refused: no mode writes it, not even one that takes it (ticked and marked).
    TParameterItem* notRead = AddItem(Device, 42);
    notRead->SetValue(4.2f);
    // Clears the changed state that SetValue left, so that P19 stays the only changed item.
    notRead->ValueChangeOK();
    notRead->SetValueNotRead(true);
    notRead->SetChecked(true);
    notRead->SetCheckedForDownloadUpload(true);
    // The four used and readable items are P3, P12, P19 and P40. Without the read-only P12 three
    // remain, and the ticked, changed and marked modes find one each. P41 is in none of the counts
    // because it is not used.
    const std::pair<TParamSLSSet, int> rows[] = {
        { TParamSLSSet::SL_All_param, 4 },
        { TParamSLSSet::SL_All_NotReadOnly_param, 3 },
        { TParamSLSSet::SL_Checked_param, 1 },
        { TParamSLSSet::SL_Changed_param, 1 },
        { TParamSLSSet::SL_DownloadUploadSelected_param, 1 },
        { TParamSLSSet::SL_SortedParamByGroupType_param, 4 },
    };
    for (const auto& [mode, expected] : rows) {
        Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(mode);
        EXPECT_EQ(Loader->SaveToFile(Path(QStringLiteral("mode.csv")), true), expected) << int(mode);
    }
}

// Items of a file for the matching tests, written by a second loader from its own holder.
class TParameterMatchingTest : public TParameterSaveAndLoaderTest {
protected:
    TParameterMatchingTest()
    {
        TParameterItems* device = Device->GetParameters();
        // Device parameters 1 to 6 each set up one outcome of the check. Parameter 1 allows up to
        // 10 and the file brings 5, so it passes.
        AddItem(Device, 1)->SetMaxValue(10);
        device->GetItemByPID(1)->SetMaxValueCheck(true);
        AddItem(Device, 2)->SetReadOnlyParameter(true);
        TParameterItem* high = AddItem(Device, 3);
        high->SetMaxValue(100);
        // The limit takes part in the check when this flag is set. The file brings 150 against a
        // limit of 100.
        high->SetMaxValueCheck(true);
        TParameterItem* low = AddItem(Device, 4);
        // No lower limit is given, just the check switched on. The file's -5 is then too low
        // against the item's default limit.
        low->SetMinValueCheck(true);
        // The file will hold this one as a single with the value 7, so the types differ while the
        // number itself fits an integer.
        AddItem(Device, 5, TParamValueType::t_pvalue_integer)->SetValueUnitDim(QStringLiteral("mm"));
        AddItem(Device, 6)->SetParamGroup(TParamItemBesorolasType::pt_Hidden);
        // Read-only like parameter 2, but in the hidden group. The tests expect this combination
        // to be accepted, whereas parameter 2 is refused.
        device->GetItemByPID(6)->SetReadOnlyParameter(true);

        TParameterHolder source(nullptr);
        // The pairs are parameter number and value. Number 99 has no partner on the device, and
        // parameter 2 aims at a read-only item.
        const std::pair<int, float> values[]
            = { { 1, 5 }, { 2, 1 }, { 3, 150 }, { 4, -5 }, { 5, 7 }, { 6, 2 }, { 99, 1 } };
        for (const auto& [number, value] : values)
            AddItem(&source, number)->SetValue(value);
        TParameterSaveAndLoader writer(nullptr);
        // The writer gets the same identity and formats as the loader under test, so the loads
        // below are decided by the items alone.
        Configure(&writer);
        writer.SetSaveLoadParameterHolder(&source);
        writer.GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
        EXPECT_EQ(writer.SaveToFile(Path(QStringLiteral("set.xml")), true), 7);
    }

    // Reads from the temporary holder, so it can be used only after a load whose set was kept.
    // Once a set has been applied in full or emptied, the look-up would find no item.
    int32_t LoadedStatus(int Number) const
    {
        return Loader->GetTemporaryParameterHolder()->GetParameters()->GetItemByPID(Number)->GetStatusIndex();
    }
};

TEST_F(TParameterMatchingTest, EachLoadedParameterGetsItsStatus)
{
    // The cancel answer keeps the checked set in the temporary holder, which is where the statuses
    // below are read.
    Loader->SetOnParameterMatchingError([](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters& answer) {
        answer = TApplyParameters::mCancelParameter;
    });
    EXPECT_EQ(Loader->LoadFromFile(Path(QStringLiteral("set.xml"))), 0);
    EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::None);
    EXPECT_EQ(LoadedStatus(1), Status(TParamStatusIndexek::pstOk));
    EXPECT_EQ(LoadedStatus(99), Status(TParamStatusIndexek::pstNotFound));
    EXPECT_EQ(LoadedStatus(2), Status(TParamStatusIndexek::pstReadOnly));
    EXPECT_EQ(LoadedStatus(3), Status(TParamStatusIndexek::pstTooHigh));
    EXPECT_EQ(LoadedStatus(4), Status(TParamStatusIndexek::pstTooLow));
    EXPECT_EQ(LoadedStatus(5), Status(TParamStatusIndexek::pstTypeNotMatch));
    EXPECT_EQ(LoadedStatus(6), Status(TParamStatusIndexek::pstOk));
    const TParameterItems* loaded = Loader->GetTemporaryParameterHolder()->GetParameters();
    // A type mismatch need not be a refusal: 7 fits an integer, so the item is converted to the
    // device's type and ticked, while the status still records the difference.
    EXPECT_TRUE(loaded->GetItemByPID(5)->GetChecked());
    EXPECT_EQ(loaded->GetItemByPID(5)->GetValueType(), TParamValueType::t_pvalue_integer);
    EXPECT_TRUE(loaded->GetItemByPID(6)->GetChecked());
    EXPECT_FALSE(loaded->GetItemByPID(2)->GetChecked());
    // Items 2, 3 and 4 failed too, but they are not ticked. Item 5 is the first one that is ticked
    // and has a status other than ok.
    EXPECT_EQ(Loader->GetFirstWrongCheckedItem(), loaded->GetItemByPID(5));
    // Nothing was applied; the kept set can be applied later.
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(1)->GetValue(), 0.0f);
    // The three ticked items 1, 5 and 6 are applied. The others stay in the loaded set without
    // reaching the device.
    EXPECT_EQ(Loader->ApplyParameter(), 3);
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(1)->GetValue(), 5.0f);
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(5)->GetValue(), 7.0f);
    // The file was saved without units, so the unit of the device item stays.
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(5)->GetValueUnitDim(), QStringLiteral("mm"));
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(2)->GetValue(), 0.0f);
}

TEST_F(TParameterMatchingTest, WithoutAnswerTheAcceptableParametersAreApplied)
{
    bool reported = false;
    // The handler is called but leaves the answer as it got it. The acceptable items 1, 5 and 6
    // are then applied, which is the difference from having no handler, where a value that fails
    // its check stops the whole set.
    Loader->SetOnParameterMatchingError(
        [&](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters&) { reported = true; });
    EXPECT_EQ(Loader->LoadFromFile(Path(QStringLiteral("set.xml"))), 3);
    EXPECT_TRUE(reported);
    // Item 3 came with 150, above its limit, and keeps its former value on the device.
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(3)->GetValue(), 0.0f);
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(1)->GetStatusIndex(), Status(TParamStatusIndexek::pstValidated));

    Loader->SetOnParameterMatchingError([](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters& answer) {
        // The empty answer applies nothing and also discards the loaded set, so there is nothing
        // left for a later ApplyParameter.
        answer = TApplyParameters::mEmptyParameter;
    });
    EXPECT_EQ(Loader->LoadFromFile(Path(QStringLiteral("set.xml"))), 0);
    EXPECT_EQ(Loader->GetTemporaryParameterHolder()->GetParameters()->Count(), 0);
}

TEST_F(TParameterMatchingTest, OneAcceptedItemDoesNotHideTheFailuresOfOthers)
{
    // The per-item handler accepts the read-only item 2; items 3, 4 and 99 still fail.
    Loader->SetOnParameterMatchingCheck(
        [](TObject*, TParameterItem* loaded, TParameterItem*, TParamStatusIndexek& state) {
            if (loaded->GetParameterNumberID() == 2)
                state = TParamStatusIndexek::pstValidated;
        });
    // Collects the overall result of each check. The vector shows both that the end was reported
    // once and that it was reported as failed, even though one item was accepted by hand.
    std::vector<bool> ends;
    Loader->SetOnEndCheckParametersMatching([&](TObject*, bool ok) { ends.push_back(ok); });
    bool reported = false;
    Loader->SetOnParameterMatchingError([&](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters& answer) {
        reported = true;
        answer = TApplyParameters::mCancelParameter;
    });
    Loader->LoadFromFile(Path(QStringLiteral("set.xml")));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends.front());
    EXPECT_TRUE(reported);
    // Accepting the item in the handler also ticks it, so it would be applied with the others.
    EXPECT_TRUE(Loader->GetTemporaryParameterHolder()->GetParameters()->GetItemByPID(2)->GetChecked());
    EXPECT_EQ(LoadedStatus(2), Status(TParamStatusIndexek::pstValidated));
}

TEST_F(TParameterMatchingTest, ACustomCheckThatChecksNothingLeavesNothingToApply)
{
    // The custom check replaces the standard one and says that everything is in order, but it
    // ticks no item. Since ticks decide what is applied, the load ends with 0 items and an error
    // code.
    Loader->SetOnCustomParameterMatchingAfterLoad(
        [](TObject*, TParameterHolder*, TParameterHolder*, bool& ok) { ok = true; });
    EXPECT_EQ(Loader->LoadFromFile(Path(QStringLiteral("set.xml"))), 0);
    EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::ApplyCheckFailed);
}

TEST_F(TParameterSaveAndLoaderTest, UnitsAreAppliedOnlyWhenTheFileCarriesThem)
{
    TParameterItem* level = AddItem(Device, 3);
    level->SetValue(1.5f);
    level->SetValueUnitDim(QStringLiteral("mm"));
    level->SetValueUnitDimCode(49);
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    // The extra fields are off at first, so these files hold the value without its unit. Loading
    // them must leave the unit and the code on the device as they are, and not empty them.
    for (const char* name : { "u.par", "u.csv", "u.txt" }) {
        ASSERT_EQ(Loader->SaveToFile(Path(QString::fromLatin1(name)), true), 1);
        EXPECT_EQ(Loader->LoadFromFile(Path(QString::fromLatin1(name))), 1) << name;
        EXPECT_EQ(level->GetValueUnitDim(), QStringLiteral("mm")) << name;
        EXPECT_EQ(level->GetValueUnitDimCode(), 49) << name;
    }
    Loader->GetParamSaveAndLoadSettings()->SetSaveExtraFields(
        { TFieldType::ftParameterUnit, TFieldType::ftParameterUnitCode });
    level->SetValueUnitDim(QStringLiteral("cm"));
    level->SetValueUnitDimCode(48);
    ASSERT_EQ(Loader->SaveToFile(Path(QStringLiteral("units.par")), true), 1);
    // Sets the device back to the former unit after the save, so that "cm" and 48 below can come
    // only from the file.
    level->SetValueUnitDim(QStringLiteral("mm"));
    level->SetValueUnitDimCode(49);
    EXPECT_EQ(Loader->LoadFromFile(Path(QStringLiteral("units.par"))), 1);
    EXPECT_EQ(level->GetValueUnitDim(), QStringLiteral("cm"));
    EXPECT_EQ(level->GetValueUnitDimCode(), 48);
}

TEST_F(TParameterSaveAndLoaderTest, ATextLineOfTextForANumericParameterIsNotApplied)
{
    AddItem(Device, 3)->SetValue(1);
    AddItem(Device, 4)->SetValue(2);
    const QString path = Path(QStringLiteral("lines.txt"));
    ASSERT_TRUE(WriteFileAtomic(path,
        "[TypeID=38716]\r\nTAG=\r\nDESCRIPTOR=\r\nMESSAGE=\r\nRECORD_NUMBER=2\r\n"
        "P03_VALUE=7,5\r\nP04_VALUE=Tank\r\n"));
    // An empty handler is enough to change the outcome: the failing item P04 is left out and P03
    // is applied, with no error code. Without a handler the set would be refused.
    Loader->SetOnParameterMatchingError([](TObject*, TParameterHolder*, TParameterHolder*, TApplyParameters&) {});
    EXPECT_EQ(Loader->LoadFromFile(path), 1);
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(3)->GetValue(), 7.5f);
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(4)->GetValue(), 2.0f); // "Tank" is text; P04 is a number
    EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::None);
    EXPECT_EQ(Loader->GetLoadedDeviceInfo()->GetTypeID(), 38716);
    // The type name of the loaded device is the text between the brackets of the first line.
    EXPECT_EQ(Loader->GetLoadedDeviceInfo()->GetTypeName(), QStringLiteral("TypeID=38716"));

    // The file has five lines, as many as a real header, so it is refused for its first line and
    // not for being too short.
    ASSERT_TRUE(WriteFileAtomic(path, "no\r\nheader\r\nhere\r\nat\r\nall\r\n"));
    EXPECT_EQ(Loader->LoadFromFile(path), 0);
    EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::BadFirstLine);
    EXPECT_EQ(Completed.last(), QStringLiteral("0/-3"));
}

TEST_F(TParameterSaveAndLoaderTest, CsvValuesByTypeAndRefusedHeader)
{
    AddItem(Device, 12, TParamValueType::t_pvalue_integer);
    AddItem(Device, 41, TParamValueType::t_pvalue_string);
    const QString path = Path(QStringLiteral("values.csv"));
    ASSERT_TRUE(WriteFileAtomic(path,
        "Parameter Identification Number;Parameter Type;Parameter Value\r\n"
        "P12;1;12\r\nP41;3;0012\r\n"));
    EXPECT_EQ(Loader->LoadFromFile(path), 2);
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(12)->GetValue(), 12.0f);
    // A text parameter keeps its text as written.
    EXPECT_EQ(Device->GetParameters()->GetItemByPID(41)->GetValueInStr(), QStringLiteral("0012"));

    // The head has the right words but commas between them, while the loader's list separator is
    // the semicolon. The file is refused at its first line, before an item is read.
    ASSERT_TRUE(WriteFileAtomic(path, "Parameter Identification Number,Parameter Type,Parameter Value\r\nP12,1,3\r\n"));
    EXPECT_EQ(Loader->LoadFromFile(path), 0);
    EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::BadFirstLine);
}

TEST_F(TParameterSaveAndLoaderTest, AFileOfAnotherDeviceIsRefusedWhenTheHandlerSaysSo)
{
    FillDevice();
    Loader->GetParamSaveAndLoadSettings()->SetSavedModeSettings(TParamSLSSet::SL_All_param);
    ASSERT_EQ(Loader->SaveToFile(Path(QStringLiteral("dev.txt")), true), 5);
    ASSERT_EQ(Loader->SaveToFile(Path(QStringLiteral("dev.par")), true), 5);
    // The files were saved with type id 38716, so from here on they belong to a different device
    // than the loader expects.
    Loader->GetDeviceInfo()->SetTypeID(3);
    // Without a handler the difference does not stop the load, so the five items are applied.
    EXPECT_EQ(Loader->LoadFromFile(Path(QStringLiteral("dev.txt"))), 5);
    // The handler decides through its last argument: false ends the load with 0 items and the
    // mismatch code, for the text header as well as for the XML one.
    Loader->SetOnLoadedDeviceInfoMismatch(
        [](TObject*, TDeviceIdentData*, TDeviceIdentData*, bool& loadingContinue) { loadingContinue = false; });
    for (const char* name : { "dev.txt", "dev.par" }) {
        EXPECT_EQ(Loader->LoadFromFile(Path(QString::fromLatin1(name))), 0) << name;
        EXPECT_EQ(Loader->LastErrorCodeATLoad(), E::DeviceMismatch) << name;
    }
}

} // namespace

namespace {

// Counts the frees of the components it was asked to watch.
class TFreeCounter : public TComponent {
public:
    TFreeCounter()
        : TComponent(nullptr)
    {
    }
    // FreeNotification makes the target tell this component when it is destroyed. The news arrives
    // in Notification below.
    void Watch(TComponent* Target) { Target->FreeNotification(this); }
    int Freed = 0;

protected:
    // The base class handles the message first, so its own bookkeeping is done before the removal
    // is counted.
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == TOperation::opRemove)
            ++Freed;
    }
};

TEST(TParameterSaveAndLoaderHolders, TheOwnTemporaryHolderIsFreedOnceWhenReplacedAndALentOneIsForgotten)
{
    // Declared before the loader and the holders, so it is destroyed after them and can still take
    // their messages.
    TFreeCounter counter;
    auto loader = std::make_unique<TParameterSaveAndLoader>(nullptr);
    TParameterHolder* own = loader->GetTemporaryParameterHolder();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Owner(), loader.get());
    counter.Watch(own);

    // The lent holder has no owner: the test frees it, and the loader may use it but not delete
    // it.
    auto lent = std::make_unique<TParameterHolder>(nullptr);
    loader->SetTemporaryParameterHolder(lent.get());
    // The loader's own holder is freed at the moment it is replaced, and not later together with
    // the loader.
    EXPECT_EQ(counter.Freed, 1);
    EXPECT_EQ(loader->GetTemporaryParameterHolder(), lent.get());

    // A lent holder that goes away is replaced by a new own one: loading always has a holder to read into.
    lent.reset();
    TParameterHolder* replacement = loader->GetTemporaryParameterHolder();
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->Owner(), loader.get());
    counter.Watch(replacement);
    // The count is taken before the loader goes, so the last check sees exactly the frees caused
    // by deleting it: one for the replacement it owns, and no second one.
    const int before = counter.Freed;
    loader.reset();
    EXPECT_EQ(counter.Freed, before + 1);
}

} // namespace
