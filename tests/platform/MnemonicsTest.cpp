// Mnemonics chosen for one keyboard scope: one character per caption, no two alike, the visible text
// unchanged, a caption's own mark kept where it is free.

#include "platform/Mnemonics.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(MnemonicsTest, ChoosesWordStartsThenAnyFreeCharacter)
{
    struct Case {
        QStringList Captions;
        QString Reserved;
        QStringList Expected;
    };
    const Case cases[] {
        { { "File", "Edit", "View", "Help" }, {}, { "&File", "&Edit", "&View", "&Help" } },
        // A word's start beats an earlier letter of the first word.
        { { "Detect", "Detect all" }, {}, { "&Detect", "Detect &all" } },
        { { "Save", "Save as", "Settings" }, {}, { "&Save", "Save &as", "S&ettings" } },
        { { "Open", "OK" }, QStringLiteral("o"), { "O&pen", "O&K" } },
        // Own marks are kept, a colliding one is dropped and replaced.
        { { "E&xit", "&Edit", "&Export" }, {}, { "E&xit", "&Edit", "Ex&port" } },
        // A literal '&' stays, the separator's empty text and a caption of symbols get none.
        { { "Load && Save", "", "►" }, {}, { "&Load && Save", "", "►" } },
        { { "A", "a" }, {}, { "&A", "a" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithMnemonics(c.Captions, c.Reserved), c.Expected) << c.Captions.join('|').toStdString();
}

TEST(MnemonicsTest, ALongMenuGetsNoCollisionAndKeepsItsTexts)
{
    const QStringList menu { "Device detecting", "Device detecting all", "Stop device detecting", "Polling start/stop",
        "Node settings", "Connect", "Disconnect", "Device settings", "Load device settings from file",
        "Save device settings to file", "Device user calibration", "Clear selected device counters",
        "Clear all device counters", "Show device echo map window", "Close echo map window", "All meas window on",
        "All meas window close", "Select invert meas window", "Trend window on", "Trend window close",
        "All trend window on", "All trend window close" };
    const QStringList marked = WithMnemonics(menu);
    ASSERT_EQ(marked.size(), menu.size());
    QSet<QChar> seen;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        EXPECT_EQ(WithoutMnemonic(marked[i]), menu[i]);
        const QChar c = MnemonicOf(marked[i]);
        if (c.isNull())
            continue;
        EXPECT_FALSE(seen.contains(c)) << marked[i].toStdString();
        seen.insert(c);
    }
}
