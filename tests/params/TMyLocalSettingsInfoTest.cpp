/*
 * Exercises the number, date and time format settings of TMyLocalSettingsInfo in its two modes. In
 * Auto mode the values follow the user's regional settings and the setters refuse, so a test has
 * to switch to Manual before it sets anything; there a value must still pass a character or format
 * check. The later tests write the values to a LocalSettings XML element, read them back, and
 * build a TFormatSettings record from them. Expectations that depend on the region are computed
 * from GetUserActualFormatSettings at run time rather than hard-coded.
 */
#include "params/TMyLocalSettingsInfo.h"

#include "platform/TXmlDocument.h"

#include <gtest/gtest.h>

namespace {

using Mode = TMyLocalSettingsMode;

TEST(TMyLocalSettingsInfo, AutoModeFollowsTheRegionalSettings)
{
    TMyLocalSettingsInfo info(nullptr);
    const TFormatSettings system = TMyLocalSettingsInfo::GetUserActualFormatSettings();
    EXPECT_EQ(info.GetLocalSettingsMode(), Mode::LSMode_Auto);
    EXPECT_EQ(info.GetDecimalSeparator(), system.DecimalSeparator);
    EXPECT_EQ(info.GetDateFormat(), system.ShortDateFormat);
    // A decimal comma moves the list separator to a semicolon, so that "1,5;2,5" still splits into
    // two numbers. With any other decimal separator the list keeps the comma.
    EXPECT_EQ(info.GetListItemSeparator(), system.DecimalSeparator == u',' ? QChar(u';') : QChar(u','));
    EXPECT_NE(info.GetListItemSeparator(), info.GetDecimalSeparator());
    // The regional time format is written in the file formats' letters (minutes as "m").
    EXPECT_FALSE(info.GetTimeFormat().contains(QLatin1Char('n'), Qt::CaseInsensitive));
    EXPECT_TRUE(TMyLocalSettingsInfo::CheckTimeFormatIsOk(info.GetTimeFormat())) << qPrintable(info.GetTimeFormat());

    // Every setter refuses in Auto mode.
    EXPECT_FALSE(info.SetDecimalSeparator(info.GetDecimalSeparator() == u',' ? u'.' : u','));
    // The slash passes CheckListItemSeparatorIsOk, so only the mode can explain this refusal.
    EXPECT_FALSE(info.SetListItemSeparator(u'/'));
    EXPECT_FALSE(info.SetDateFormat(QStringLiteral("yy-mm-dd")));
    EXPECT_FALSE(info.SetTimeFormat(QStringLiteral("hh.mm")));
    EXPECT_FALSE(info.SetDateSeparator(u'-'));
    EXPECT_FALSE(info.SetTimeSeparator(u'.'));
}

TEST(TMyLocalSettingsInfo, ManualModeChecksEachValue)
{
    TMyLocalSettingsInfo info(nullptr);
    info.SetLocalSettingsMode(Mode::LSMode_Manual);
    // Puts fixed defaults in place of the regional values that Manual mode starts with. The
    // decimal comma expected below comes from here, so without this call the result would depend
    // on the machine.
    info.InitDefaultLocalSettings();
    EXPECT_EQ(info.GetLocalSettingsMode(), Mode::LSMode_Manual);
    EXPECT_FALSE(info.SetDecimalSeparator(u':'));
    EXPECT_EQ(info.GetDecimalSeparator(), QChar(u','));
    EXPECT_FALSE(info.SetDecimalSeparator(u',')); // unchanged value
    // The setters return true only when the value was really taken, so a false result covers both
    // a refused value and one that is already set.
    EXPECT_TRUE(info.SetDecimalSeparator(u'.'));
    EXPECT_EQ(info.GetDecimalSeparator(), QChar(u'.'));
    EXPECT_TRUE(info.SetListItemSeparator(u'\\'));
    EXPECT_FALSE(info.SetListItemSeparator(u'-'));
    EXPECT_TRUE(info.SetDateFormat(QStringLiteral("dd/mm/yyyy")));
    // The same format passed one line earlier, so the refusal comes from the trailing " g".
    EXPECT_FALSE(info.SetDateFormat(QStringLiteral("dd/mm/yyyy g")));
    EXPECT_TRUE(info.SetTimeFormat(QStringLiteral("hh:mm AMPM")));
    EXPECT_EQ(info.GetTimeFormat(), QStringLiteral("hh:mm AMPM"));
    EXPECT_TRUE(info.SetDateSeparator(u'-'));
    // The hyphen was just accepted between date parts, but it is not a valid time separator.
    EXPECT_FALSE(info.SetTimeSeparator(u'-'));
}

TEST(TMyLocalSettingsInfo, SwitchingModes)
{
    TMyLocalSettingsInfo info(nullptr);
    const TFormatSettings system = TMyLocalSettingsInfo::GetUserActualFormatSettings();
    // Has to differ from the regional separator, because setting an unchanged value returns false
    // and would stop the test at the ASSERT below. Both candidates pass the decimal check: a
    // system comma gives ';', anything else gives ','.
    const QChar otherDecimal = system.DecimalSeparator == u',' ? u';' : u',';
    info.SetLocalSettingsMode(Mode::LSMode_Manual); // keeps the current values
    EXPECT_EQ(info.GetDecimalSeparator(), system.DecimalSeparator);
    ASSERT_TRUE(info.SetDecimalSeparator(otherDecimal));
    ASSERT_TRUE(info.SetDateFormat(QStringLiteral("y.m.d")));
    info.RefreshValues(); // nothing in Manual mode
    EXPECT_EQ(info.GetDecimalSeparator(), otherDecimal);
    // Returning to Auto drops the manual values and reads the regional ones again, with no
    // separate RefreshValues call.
    info.SetLocalSettingsMode(Mode::LSMode_Auto);
    EXPECT_EQ(info.GetDecimalSeparator(), system.DecimalSeparator);
    EXPECT_EQ(info.GetDateFormat(), system.ShortDateFormat);
}

// One table row: a format string and whether the check should accept it.
struct FormatCheck {
    const char* Format;
    bool Valid;
};

TEST(TMyLocalSettingsInfo, DateAndTimeFormatChecks)
{
    // The month letter is accepted in either case and a space may separate the parts. An empty
    // string, a stray trailing letter and time letters are refused.
    const FormatCheck dates[] = {
        { "yyyy.mm.dd", true },
        { "dd/MM/yyyy", true },
        { "d-m-yy", true },
        { "yyyy mm dd", true },
        { "", false },
        { "dd.mm.yyyyX", false },
        { "hh:mm", false },
    };
    // The format is streamed into the message so that a failure names its row, since the loop
    // reports the same source line for each one.
    for (const auto& c : dates)
        EXPECT_EQ(TMyLocalSettingsInfo::CheckDateFormatIsOk(QString::fromLatin1(c.Format)), c.Valid) << c.Format;
    // Letter case does not matter, for the AMPM marker either. Minutes are written "m", which is
    // why "hh:nn:ss" fails.
    const FormatCheck times[] = {
        { "h:mm:ss", true },
        { "hh:mm AMPM", true },
        { "hh:mm ampm", true },
        { "HH.MM.SS", true },
        { "", false },
        { "hh:mm:ssX", false }, // the last character counts too
        { "hh:mm A", false }, // an 'A' without AMPM after it
        { "hh:nn:ss", false },
    };
    for (const auto& c : times)
        EXPECT_EQ(TMyLocalSettingsInfo::CheckTimeFormatIsOk(QString::fromLatin1(c.Format)), c.Valid) << c.Format;
}

TEST(TMyLocalSettingsInfo, SeparatorChecksAndSearches)
{
    for (QChar c : QStringLiteral(",.;"))
        EXPECT_TRUE(TMyLocalSettingsInfo::CheckDecimalSeparatorIsOk(c));
    EXPECT_FALSE(TMyLocalSettingsInfo::CheckDecimalSeparatorIsOk(u':'));
    // The list separator takes the three decimal characters plus backslash, slash and colon.
    for (QChar c : QStringLiteral(",.;\\/:"))
        EXPECT_TRUE(TMyLocalSettingsInfo::CheckListItemSeparatorIsOk(c));
    EXPECT_FALSE(TMyLocalSettingsInfo::CheckListItemSeparatorIsOk(u' '));
    EXPECT_TRUE(TMyLocalSettingsInfo::CheckDateSeparatorIsOk(u'-'));
    EXPECT_FALSE(TMyLocalSettingsInfo::CheckTimeSeparatorIsOk(u'-'));

    // A marker that no format here contains. It shows that a failed search leaves the output
    // argument untouched, so a caller can preset its own fallback.
    QChar separator = u'#';
    EXPECT_FALSE(TMyLocalSettingsInfo::GetDateSeparatorFromDateFormatStr(QString(), separator));
    EXPECT_FALSE(TMyLocalSettingsInfo::GetDateSeparatorFromDateFormatStr(QStringLiteral("yyyymmdd"), separator));
    EXPECT_EQ(separator, QChar(u'#'));
    // The first separator wins when a format mixes them: in "yyyy-mm/dd" the hyphen comes before
    // the slash.
    EXPECT_TRUE(TMyLocalSettingsInfo::GetDateSeparatorFromDateFormatStr(QStringLiteral("yyyy-mm/dd"), separator));
    EXPECT_EQ(separator, QChar(u'-'));
    EXPECT_TRUE(TMyLocalSettingsInfo::GetTimeSepratorFromTimeFormatStr(QStringLiteral("hh.mm:ss"), separator));
    EXPECT_EQ(separator, QChar(u'.'));

    // Formats without any separator are valid, so the two getters need a fixed fallback: '.' for
    // dates and ':' for times.
    TMyLocalSettingsInfo info(nullptr);
    info.SetLocalSettingsMode(Mode::LSMode_Manual);
    ASSERT_TRUE(info.SetDateFormat(QStringLiteral("yyyymmdd")));
    ASSERT_TRUE(info.SetTimeFormat(QStringLiteral("hhmmss")));
    EXPECT_EQ(info.DateSeparatorOfDateFormat(), QChar(u'.'));
    EXPECT_EQ(info.TimeSeparatorOfTimeFormat(), QChar(u':'));
}

TEST(TMyLocalSettingsInfo, LocalSettingsElementRoundTrip)
{
    TMyLocalSettingsInfo written(nullptr);
    written.SetLocalSettingsMode(Mode::LSMode_Manual);
    written.InitDefaultLocalSettings();
    ASSERT_TRUE(written.SetDateFormat(QStringLiteral("dd/mm/yyyy")));
    TXmlDocument doc;
    TXmlNode header = doc.CreateDocumentElement(QStringLiteral("Root")).AddChild(QStringLiteral("Header"));
    // A null settings object or an empty node is reported with false instead of being written.
    EXPECT_FALSE(TMyLocalSettingsInfo::GetValuesInXmlNode(nullptr, header));
    EXPECT_FALSE(TMyLocalSettingsInfo::GetValuesInXmlNode(&written, TXmlNode()));
    ASSERT_TRUE(written.GetSettingsInXMLNode(header));
    const TXmlNode element = header.Child(QStringLiteral("LocalSettings"));
    // The comparison covers the order of the attributes as well as their names, so reordering the
    // writes breaks this test.
    EXPECT_EQ(element.AttributeNames(),
        QStringList(
            { QStringLiteral("DecimalSeparator"), QStringLiteral("ListItemSeparator"), QStringLiteral("DateFormat"),
                QStringLiteral("DateSeparator"), QStringLiteral("TimeFormat"), QStringLiteral("TimeSeparator") }));
    // SetDateFormat did not touch the stored separator: the format now uses '/', while the
    // attribute still holds the default '.'.
    EXPECT_EQ(element.Attribute(QStringLiteral("DateSeparator")), QStringLiteral("."));

    // The header and the element itself both lead to the values.
    for (const TXmlNode& node : { header, element }) {
        QChar decimal, list;
        QString timeFormat, dateFormat;
        // The time format comes before the date format in the argument list. Both are QString
        // references, so swapping them would still compile.
        ASSERT_TRUE(TMyLocalSettingsInfo::ReadLocalSettingsFromXmlNode(node, decimal, list, timeFormat, dateFormat));
        EXPECT_EQ(decimal, QChar(u','));
        EXPECT_EQ(list, QChar(u';'));
        EXPECT_EQ(dateFormat, QStringLiteral("dd/mm/yyyy"));
        EXPECT_EQ(timeFormat, QStringLiteral("h:mm:ss"));
    }

    TMyLocalSettingsInfo loaded(nullptr);
    // The new object starts in Auto mode; a successful load moves it to Manual, otherwise the
    // loaded values would give way to the regional ones.
    ASSERT_TRUE(loaded.LoadSettingsFromXMLNode(header));
    EXPECT_EQ(loaded.GetLocalSettingsMode(), Mode::LSMode_Manual);
    EXPECT_EQ(loaded.GetDecimalSeparator(), QChar(u','));
    EXPECT_EQ(loaded.GetListItemSeparator(), QChar(u';'));
    EXPECT_EQ(loaded.GetDateFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(loaded.GetDateSeparator(), QChar(u'.')); // as written, not derived
    EXPECT_EQ(loaded.GetTimeFormat(), QStringLiteral("h:mm:ss"));
}

TEST(TMyLocalSettingsInfo, BrokenLocalSettingsElementIsRefused)
{
    // In order: no LocalSettings element at all, a missing decimal separator, an empty one, and a
    // missing date format.
    const char* const elements[] = {
        R"(<Header/>)",
        R"(<LocalSettings ListItemSeparator=";" DateFormat="yyyy.mm.dd" TimeFormat="h:mm:ss"/>)",
        R"(<LocalSettings DecimalSeparator="" ListItemSeparator=";" DateFormat="yyyy.mm.dd" TimeFormat="h:mm:ss"/>)",
        R"(<LocalSettings DecimalSeparator="," ListItemSeparator=";" TimeFormat="h:mm:ss"/>)",
    };
    for (const char* text : elements) {
        TXmlDocument doc;
        ASSERT_TRUE(doc.LoadFromBytes(text));
        QChar decimal = u'#', list = u'#';
        QString timeFormat, dateFormat;
        EXPECT_FALSE(TMyLocalSettingsInfo::ReadLocalSettingsFromXmlNode(
            doc.DocumentElement(), decimal, list, timeFormat, dateFormat))
            << text;
        // The marker is still there, so a refused element does not hand out a decimal separator.
        EXPECT_EQ(decimal, QChar(u'#'));
        TMyLocalSettingsInfo info(nullptr);
        EXPECT_FALSE(info.LoadSettingsFromXMLNode(doc.DocumentElement())) << text;
        // The mode changes only on a successful load; a refused one leaves the object following
        // the region.
        EXPECT_EQ(info.GetLocalSettingsMode(), Mode::LSMode_Auto);
    }

    // Separators the checks refuse stay as they were; the element itself is still read.
    TXmlDocument doc;
    // Only the decimal "x" fails its check. DateSeparator and TimeSeparator are left out on
    // purpose, so the loader has to take them from the two formats.
    ASSERT_TRUE(doc.LoadFromBytes(
        R"(<LocalSettings DecimalSeparator="x" ListItemSeparator="/" DateFormat="yyyy.mm.dd" TimeFormat="h:mm:ss"/>)"));
    TMyLocalSettingsInfo info(nullptr);
    // Taken before the load because the value kept is the regional one and differs between
    // machines.
    const QChar before = info.GetDecimalSeparator();
    EXPECT_TRUE(info.LoadSettingsFromXMLNode(doc.DocumentElement()));
    EXPECT_EQ(info.GetDecimalSeparator(), before);
    EXPECT_EQ(info.GetListItemSeparator(), QChar(u'/'));
    EXPECT_EQ(info.GetDateSeparator(), QChar(u'.')); // derived from the format
    EXPECT_EQ(info.GetTimeSeparator(), QChar(u':'));
}

TEST(TMyLocalSettingsInfo, FileFormatRecordTakesSeparatorsFromTheFormats)
{
    const TFormatSettings settings = TMyLocalSettingsInfo::FileFormatSettings(
        u',', u';', QStringLiteral("dd-mm-yyyy"), QStringLiteral("hh.mm.ss"));
    EXPECT_EQ(settings.DecimalSeparator, QChar(u','));
    EXPECT_EQ(settings.ListSeparator, QChar(u';'));
    EXPECT_EQ(settings.DateSeparator, QChar(u'-'));
    EXPECT_EQ(settings.TimeSeparator, QChar(u'.'));
    EXPECT_EQ(settings.ShortDateFormat, QStringLiteral("dd-mm-yyyy"));
    EXPECT_EQ(settings.LongTimeFormat, QStringLiteral("hh.mm.ss"));
    const TFormatSettings system = TMyLocalSettingsInfo::GetUserActualFormatSettings();
    // With no separator in either format the record falls back to the system's separators, unlike
    // DateSeparatorOfDateFormat and TimeSeparatorOfTimeFormat, which fall back to fixed
    // characters.
    const TFormatSettings bare
        = TMyLocalSettingsInfo::FileFormatSettings(u'.', u',', QStringLiteral("yyyymmdd"), QStringLiteral("hhmmss"));
    EXPECT_EQ(bare.DateSeparator, system.DateSeparator);
    EXPECT_EQ(bare.TimeSeparator, system.TimeSeparator);
}

} // namespace
