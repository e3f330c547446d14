/*
 * Checks how resources built into the program are found and read. FindResourcePath turns a name
 * into the stored path, TryReadResource gives the bytes or an empty optional, and TResourceStream
 * holds the same data or raises EResNotFound. The resources named in the tests must be built into
 * the test program under exactly these paths.
 */
#include "platform/TResourceStream.h"

#include <gtest/gtest.h>

namespace {

const QByteArray ParameterList = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ParameterList Model=\"TEST\"/>\n";

TEST(ResourceStreamTest, NamesAreFoundInAnyLetterCase)
{
    struct TCase {
        const char* Name;
        const char* Path;
    };
    const TCase cases[] = {
        { "DEVVTLTEST_PARAMETERLIST", ":/DEVVTLTEST_PARAMETERLIST" },
        { "devvtltest_parameterlist", ":/DEVVTLTEST_PARAMETERLIST" },
        { ":/DevVtlTest_ParameterList", ":/DEVVTLTEST_PARAMETERLIST" },
        { "resources/Lists/Nested.txt", ":/resources/Lists/Nested.txt" },
        { ":/RESOURCES/lists/NESTED.TXT", ":/resources/Lists/Nested.txt" },
    };
    for (const TCase& c : cases) {
        const QString name = QString::fromLatin1(c.Name);
        // Qt tells letter case apart in resource paths, so the lookup has to return the stored
        // spelling and not the caller's. The ":/" in front may be left out.
        EXPECT_EQ(FindResourcePath(name), QString::fromLatin1(c.Path)) << c.Name;
        ASSERT_TRUE(TryReadResource(name).has_value()) << c.Name;
        const TResourceStream stream(name);
        EXPECT_EQ(stream.GetPath(), QString::fromLatin1(c.Path));
        EXPECT_EQ(stream.GetSize(), stream.GetData().size());
    }
    EXPECT_EQ(TryReadResource(QStringLiteral("DevVtlTest_ParameterList")), ParameterList);
    EXPECT_EQ(TryReadResource(QStringLiteral("resources/lists/nested.txt")), QByteArray("nested resource\n"));
}

TEST(ResourceStreamTest, AMissingResourceRaisesTheCallersMessage)
{
    try {
        TResourceStream stream(
            QStringLiteral("DEVVTLNOPE_PARAMETERLIST"), QStringLiteral("Parameters data Resource not found!"));
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Parameters data Resource not found!"));
    }
    try {
        // Without a message from the caller, the exception names the resource that was asked for.
        TResourceStream stream(QStringLiteral("NOPE"));
        FAIL() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Resource NOPE not found"));
    }
    // A folder, a partial name and an empty name are no resources.
    for (const char* name :
        { "resources", ":/resources/Lists", "DEVVTLTEST", "", ":/", "resources/Lists/Nested.txt/x" }) {
        // The match must cover the whole name: DEVVTLTEST is only the beginning of an existing
        // resource, and a file has nothing below it.
        EXPECT_FALSE(TryReadResource(QString::fromLatin1(name)).has_value()) << name;
        EXPECT_THROW(TResourceStream(QString::fromLatin1(name)), EResNotFound) << name;
    }
}

} // namespace
