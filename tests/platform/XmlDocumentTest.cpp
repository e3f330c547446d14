/*
 * Exercises the XML document wrapper by building trees, saving them to bytes or files and loading
 * them back, and by feeding it hand-written and damaged input. Nodes are handles into a document,
 * so the tests keep the document alive while they read through them. The checks cover exact text
 * and line breaks, typed values with defaults, mixed content, child order and removal, and the
 * error state. Loads and saves report failure by their result and LastError, while writing through
 * a null node throws.
 */
#include "platform/TXmlDocument.h"

#include "platform/TObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class XmlDocumentTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, so each one gets its own folder and the same
    // file name in two tests cannot clash; the folder is removed with the fixture.
    QTemporaryDir Dir;
    QString Path(const QString& Name) const { return Dir.filePath(Name); }

    QByteArray ReadBytes(const QString& FileName) const
    {
        QFile file(FileName);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one. The file is opened without the Text flag, so line ends arrive
        // untranslated and the byte checks mean what they say.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    void WriteBytes(const QString& FileName, const QByteArray& Data) const
    {
        QFile file(FileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Data);
    }
};

// Texts with every kind of line break, as Base64 blocks and checksummed texts hold them.
const QString LineBreakTexts[] = {
    QStringLiteral("line1\r\nline2\r\n"),
    QStringLiteral("lone\rcarriage"),
    QStringLiteral("line\nfeed"),
    QStringLiteral("\r\n"),
    QStringLiteral("  padded  "),
    QStringLiteral("tab\there & <markup> \"quoted\" 'single'"),
    QStringLiteral("Ünïcödé ✓"),
};

TEST_F(XmlDocumentTest, FileRoundTripKeepsAttributeOrderAndEveryLineBreak)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement(QStringLiteral("EchoFile"));
    for (const char* name : { "Zeta", "Alpha", "Mid", "Beta" })
        root.SetAttribute(QString::fromLatin1(name), QString::fromLatin1(name).toLower());
    // Setting an existing name changes its value in place: Alpha must stay second in the order
    // checked after loading.
    root.SetAttribute(QStringLiteral("Alpha"), QStringLiteral("changed"));
    int index = 0;
    for (const QString& text : LineBreakTexts) {
        TXmlNode item = root.AddChild(QStringLiteral("Item"));
        item.SetAttributeInt(QStringLiteral("No"), index++);
        item.SetAttribute(QStringLiteral("Value"), text);
        item.SetChildText(QStringLiteral("Text"), text);
    }
    ASSERT_TRUE(doc.SaveToFile(Path(QStringLiteral("echo.xml")))) << doc.LastError().toStdString();

    const QByteArray bytes = ReadBytes(Path(QStringLiteral("echo.xml")));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<EchoFile "));
    // A raw carriage return would be turned into a line feed by the next parser, so it has to be
    // written as a character reference. "line1\r\n" becomes "line1&#13;" followed by a plain line
    // feed, and reads back as the same two characters.
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.contains("<Text>line1&#13;\nline2&#13;\n</Text>"));
    // The layout indents by two spaces a level: Item is one level down, Text two. That whitespace
    // goes between elements and must not end up inside a text.
    EXPECT_TRUE(bytes.contains("\n  <Item No=\"0\""));
    EXPECT_TRUE(bytes.contains("\n    <Text>"));

    TXmlDocument loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path(QStringLiteral("echo.xml")))) << loaded.LastError().toStdString();
    const TXmlNode back = loaded.DocumentElement();
    EXPECT_EQ(back.AttributeNames(), QStringList({ "Zeta", "Alpha", "Mid", "Beta" }));
    EXPECT_EQ(back.Attribute(QStringLiteral("Alpha")), QStringLiteral("changed"));
    const QList<TXmlNode> items = back.Children(QStringLiteral("Item"));
    // ASSERT ends the test here on a wrong count, so the loop below cannot index past the table of
    // texts.
    ASSERT_EQ(items.size(), std::size(LineBreakTexts));
    for (int i = 0; i < items.size(); ++i) {
        // The default of -1 equals no index, so a missing or unreadable number fails the check for
        // each item, the one numbered 0 included.
        EXPECT_EQ(items[i].AttributeInt(QStringLiteral("No"), -1), i);
        EXPECT_EQ(items[i].ChildText(QStringLiteral("Text")), LineBreakTexts[i]) << i;
        EXPECT_EQ(items[i].Attribute(QStringLiteral("Value")), LineBreakTexts[i]) << i;
    }
    // A second save of the loaded document gives the same bytes.
    EXPECT_EQ(loaded.SaveToBytes(), bytes);
}

TEST_F(XmlDocumentTest, RawLineBreaksInForeignFilesReadAsAnyXmlParserReadsThem)
{
    // Mixes raw breaks with character references, behind a byte order mark. Raw breaks are
    // normalised by the parser, references are not, and the expectations below differ on just that
    // point.
    const QByteArray data = "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<Root a=\"x\r\ny\" b=\"p&#13;&#10;q\">\r\n"
                            "  <T>one\r\ntwo\rthree</T>\r\n  <E>&#13;</E>\r\n  <S>   </S>\r\n</Root>\r\n";
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromBytes(data)) << doc.LastError().toStdString();
    const TXmlNode root = doc.DocumentElement();
    // A raw CR LF pair and a lone CR each become one line feed.
    EXPECT_EQ(root.ChildText(QStringLiteral("T")), QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(root.ChildText(QStringLiteral("E")), QStringLiteral("\r"));
    // Whitespace that is the sole content of an element counts as its text, unlike the layout
    // between the elements of Root.
    EXPECT_EQ(root.ChildText(QStringLiteral("S")), QStringLiteral("   "));
    // The raw CR LF counts as one break and an attribute value turns it into a single space;
    // written as references in b, both characters survive.
    EXPECT_EQ(root.Attribute(QStringLiteral("a")), QStringLiteral("x y"));
    EXPECT_EQ(root.Attribute(QStringLiteral("b")), QStringLiteral("p\r\nq"));
    // The whitespace between elements is layout, not content.
    EXPECT_EQ(root.Children().size(), 3);
    EXPECT_EQ(root.Text(), QString());
    const QByteArray saved = doc.SaveToBytes();
    // The input brought its own declaration, so saving must not put a second one beside it.
    EXPECT_EQ(saved.count("<?xml"), 1);
    EXPECT_FALSE(saved.startsWith("\xEF\xBB\xBF"));
}

TEST_F(XmlDocumentTest, TypedValuesUseTheGivenSeparatorAndFallBackToTheDefault)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement(QStringLiteral("Table"));
    root.SetAttributeFloat(QStringLiteral("Level"), 12.75, u',');
    root.SetAttributeBool(QStringLiteral("On"), true);
    root.SetAttributeBool(QStringLiteral("Off"), false);
    root.SetAttributeInt(QStringLiteral("Count"), -42);
    root.SetChildFloat(QStringLiteral("Volume"), 0.5, u'.');
    root.SetChildInt(QStringLiteral("Rows"), 7);
    root.SetChildBool(QStringLiteral("Linear"), true);
    // Rows already exists with 7. Setting its text must replace that and not add a sibling, which
    // is why the reloaded root has a single Rows holding 8.
    root.SetChildText(QStringLiteral("Rows"), QStringLiteral("8"));

    TXmlDocument back;
    ASSERT_TRUE(back.LoadFromBytes(doc.SaveToBytes()));
    const TXmlNode r = back.DocumentElement();
    EXPECT_EQ(r.Attribute(QStringLiteral("Level")), QStringLiteral("12,75"));
    EXPECT_EQ(r.AttributeFloat(QStringLiteral("Level"), -1, u','), 12.75);
    // Read with the wrong separator, "12,75" is no number as a whole. The default comes back, not
    // the 12 in front of the comma.
    EXPECT_EQ(r.AttributeFloat(QStringLiteral("Level"), -1, u'.'), -1);
    EXPECT_EQ(r.Attribute(QStringLiteral("On")), QStringLiteral("true"));
    EXPECT_EQ(r.Attribute(QStringLiteral("Off")), QStringLiteral("false"));
    EXPECT_TRUE(r.AttributeBool(QStringLiteral("On"), false));
    EXPECT_FALSE(r.AttributeBool(QStringLiteral("Off"), true));
    EXPECT_EQ(r.AttributeInt(QStringLiteral("Count"), 0), -42);
    EXPECT_EQ(r.ChildFloat(QStringLiteral("Volume"), -1, u'.'), 0.5);
    EXPECT_EQ(r.Children(QStringLiteral("Rows")).size(), 1);
    EXPECT_EQ(r.ChildInt(QStringLiteral("Rows"), 0), 8);
    EXPECT_TRUE(r.ChildBool(QStringLiteral("Linear"), false));
    // Missing names and texts of the wrong kind give the default.
    EXPECT_EQ(r.AttributeInt(QStringLiteral("Missing"), 3), 3);
    // "true" is no integer and, in the next check, "12,75" is no boolean, so both calls return the
    // default they were given.
    EXPECT_EQ(r.AttributeInt(QStringLiteral("On"), 3), 3);
    EXPECT_TRUE(r.AttributeBool(QStringLiteral("Level"), true));
    EXPECT_EQ(r.ChildText(QStringLiteral("Missing"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_FALSE(r.HasAttribute(QStringLiteral("Missing")));
    EXPECT_TRUE(r.Child(QStringLiteral("Missing")).IsNull());
}

// An element's text is all of it: its text and CDATA pieces joined, and anything else among them as written,
// so that mixed content never reads as its first piece alone (a count "3<b>x</b>" is no 3).
TEST_F(XmlDocumentTest, AnElementsTextIsAllOfIt)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromString(QStringLiteral("<R><a>3<b>x</b></a><c>3<!--x-->4</c><d>1<![CDATA[2]]>3</d>"
                                                  "<e><f>5</f></e></R>")));
    const TXmlNode r = doc.DocumentElement();
    EXPECT_EQ(r.ChildText(QStringLiteral("a")), QStringLiteral("3<b>x</b>"));
    EXPECT_EQ(r.Child(QStringLiteral("c")).Text(), QStringLiteral("3<!--x-->4"));
    // The text is "3<!--x-->4", which is no number, so the default is returned and neither 3 nor
    // 34. The CDATA case below joins its pieces "1", "2" and "3" to 123.
    EXPECT_EQ(r.ChildInt(QStringLiteral("c"), -1), -1);
    EXPECT_EQ(r.ChildInt(QStringLiteral("d"), -1), 123);
    // An element of elements holds no text.
    EXPECT_EQ(r.ChildText(QStringLiteral("e"), QStringLiteral("dflt")), QString());
}

TEST_F(XmlDocumentTest, BooleansReadInEitherSpellingAndAsNumbers)
{
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadFromString(
        QStringLiteral("<R a=\"True\" b=\"FALSE\" c=\"1\" d=\"0\" e=\"yes\" f=\"\"><g> true </g></R>")));
    const TXmlNode r = doc.DocumentElement();
    EXPECT_TRUE(r.AttributeBool(QStringLiteral("a"), false));
    EXPECT_FALSE(r.AttributeBool(QStringLiteral("b"), true));
    EXPECT_TRUE(r.AttributeBool(QStringLiteral("c"), false));
    EXPECT_FALSE(r.AttributeBool(QStringLiteral("d"), true));
    // "yes" is not a known spelling. Asking with both defaults shows that the answer is the
    // default and not a fixed value.
    EXPECT_TRUE(r.AttributeBool(QStringLiteral("e"), true));
    EXPECT_FALSE(r.AttributeBool(QStringLiteral("e"), false));
    EXPECT_FALSE(r.AttributeBool(QStringLiteral("f"), false));
    // The spaces around the word do not keep it from being read.
    EXPECT_TRUE(r.ChildBool(QStringLiteral("g"), false));
}

TEST_F(XmlDocumentTest, ChildrenComeInDocumentOrderAndCanBeRemoved)
{
    TXmlDocument doc;
    TXmlNode root = doc.CreateDocumentElement(QStringLiteral("List"));
    for (const char* name : { "A", "B", "A", "C" })
        root.AddChild(QString::fromLatin1(name)).SetText(QString::fromLatin1(name).toLower());
    QStringList names;
    for (const TXmlNode& child : root.Children())
        names << child.Name() + u'=' + child.Text();
    EXPECT_EQ(names, QStringList({ "A=a", "B=b", "A=a", "C=c" }));
    EXPECT_EQ(root.Children(QStringLiteral("A")).size(), 2);
    EXPECT_TRUE(root.RemoveChild(root.Child(QStringLiteral("B"))));
    // A node that is not a child of this one is refused and nothing is removed: of the four
    // children only B is gone, leaving three.
    EXPECT_FALSE(root.RemoveChild(root));
    EXPECT_EQ(root.Children().size(), 3);

    // An emptied text leaves an empty element, which reads back as an empty text.
    root.Child(QStringLiteral("C")).SetText(QString());
    EXPECT_TRUE(doc.SaveToBytes().contains("<C />"));
    EXPECT_EQ(root.ChildText(QStringLiteral("C"), QStringLiteral("dflt")), QString());
}

TEST_F(XmlDocumentTest, WritingThroughAnEmptyNodeRaises)
{
    TXmlDocument doc;
    EXPECT_TRUE(doc.IsEmpty());
    // Without a root the document hands out a null node. Reading through it gives the caller's
    // default, but a write has nowhere to go and throws, so that no value is lost silently.
    TXmlNode none = doc.DocumentElement();
    EXPECT_THROW(none.SetAttribute(QStringLiteral("a"), QStringLiteral("b")), EInvalidOperation);
    EXPECT_THROW(none.AddChild(QStringLiteral("a")), EInvalidOperation);
    EXPECT_EQ(none.Attribute(QStringLiteral("a"), QStringLiteral("d")), QStringLiteral("d"));
}

TEST_F(XmlDocumentTest, BadInputGivesAnErrorAndAnEmptyDocument)
{
    TXmlDocument good;
    TXmlNode root = good.CreateDocumentElement(QStringLiteral("Recording"));
    for (int i = 0; i < 20; ++i)
        root.AddChild(QStringLiteral("Echo")).SetAttributeInt(QStringLiteral("Index"), i);
    const QByteArray full = good.SaveToBytes();

    // Message is a piece of text that LastError has to contain after the failed load.
    struct TCase {
        const char* Name;
        QByteArray Data;
        const char* Message;
    };
    // The first two cases cut a valid document, once in the middle and once before its first Echo,
    // so the root is never closed. The binary case passes its length because it starts with a zero
    // byte, where a plain C string would end.
    const TCase cases[] = {
        { "truncated", full.left(full.size() / 2), "at offset" },
        { "cut after the root tag", full.left(full.indexOf("<Echo")), "at offset" },
        { "empty", QByteArray(), "No document element" },
        { "declaration only", "<?xml version=\"1.0\"?>\n", "No document element" },
        { "mismatched tags", "<a><b></a></b>", "mismatch" },
        { "binary", QByteArray("\x00\x01\xFF\xFE<<<", 8), "at offset" },
        { "bad entity", "<a>&bogus;</a>", "" },
    };
    for (const TCase& c : cases) {
        WriteBytes(Path(QStringLiteral("bad.xml")), c.Data);
        TXmlDocument doc;
        // The document starts out filled, so finding it empty after the failed load proves that
        // the old content was dropped and cannot be mistaken for the file's.
        doc.CreateDocumentElement(QStringLiteral("Previous"));
        bool loaded = true;
        EXPECT_NO_THROW(loaded = doc.LoadFromFile(Path(QStringLiteral("bad.xml")))) << c.Name;
        if (QByteArray(c.Name) == "bad entity") {
            // pugixml keeps an unknown entity as text: not an error, and nothing is lost.
            EXPECT_TRUE(loaded);
            EXPECT_EQ(doc.DocumentElement().Text(), QStringLiteral("&bogus;"));
            continue;
        }
        EXPECT_FALSE(loaded) << c.Name;
        EXPECT_TRUE(doc.IsEmpty()) << c.Name;
        // The error names the file as well as the cause.
        EXPECT_TRUE(doc.LastError().contains(QStringLiteral("bad.xml"))) << doc.LastError().toStdString();
        EXPECT_TRUE(doc.LastError().contains(QString::fromLatin1(c.Message))) << doc.LastError().toStdString();
    }

    TXmlDocument missing;
    EXPECT_FALSE(missing.LoadFromFile(Path(QStringLiteral("nothing.xml"))));
    EXPECT_TRUE(missing.LastError().contains(QStringLiteral("nothing.xml")));
    EXPECT_TRUE(missing.LastError().contains(QStringLiteral("does not exist")));
    // A path that exists but is a folder must fail like a missing file.
    EXPECT_FALSE(missing.LoadFromFile(Dir.path()));

    // A later good load clears the error.
    ASSERT_TRUE(missing.LoadFromBytes(full));
    EXPECT_TRUE(missing.LastError().isEmpty());
}

TEST_F(XmlDocumentTest, ASaveThatCannotBeWrittenReportsIt)
{
    TXmlDocument doc;
    doc.CreateDocumentElement(QStringLiteral("New"));
    // Saving does not create missing folders; it fails and names the file.
    EXPECT_FALSE(doc.SaveToFile(Path(QStringLiteral("no-such-folder/keep.xml"))));
    EXPECT_TRUE(doc.LastError().contains(QStringLiteral("keep.xml"))) << doc.LastError().toStdString();
    // A folder standing where the file should be is not replaced.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("taken.xml")));
    EXPECT_FALSE(doc.SaveToFile(Path(QStringLiteral("taken.xml"))));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("taken.xml"))).isDir());
    EXPECT_TRUE(doc.SaveToFile(Path(QStringLiteral("keep.xml"))));
    // A successful save clears the error that the failed ones left behind.
    EXPECT_TRUE(doc.LastError().isEmpty());
}

} // namespace
