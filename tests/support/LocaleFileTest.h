#pragma once
// The fixture of the tests that a file is the same bytes whatever locale the program runs under and reads back
// the same under another: parameterised by the locale beside C (FileTestLocales), skipped with its reason where
// that locale cannot be set. The program's clock stands still meanwhile, so two files written one after the
// other carry the same creation time.

#include "platform/Clock.h"
#include "support/ProcessLocale.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The locales beside C that no file may depend on: a decimal comma, and a decimal point of two bytes in UTF-8.
inline constexpr const char* FileTestLocales[] = { "de_DE.UTF-8", "ps_AF.UTF-8" };

inline std::string LocaleTestName(const ::testing::TestParamInfo<const char*>& Info)
{
    return std::string(Info.param).substr(0, 5);
}

class TLocaleFileTest : public ::testing::TestWithParam<const char*> {
protected:
    TLocaleFileTest() { SetClock(&FClock); }
    ~TLocaleFileTest() override { SetClock(nullptr); }

    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        const TScopedProcessLocale other(GetParam());
        if (!other.IsSet())
            GTEST_SKIP() << other.NotSetReason();
    }

    QString Path(const QString& Name) const { return QDir(FDir.path()).filePath(Name); }
    QString Folder() const { return FDir.path(); }

    static QByteArray Read(const QString& FileName)
    {
        QFile file(FileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Write runs under C and under the test's locale, each into a file of its own ("c-" and "other-" before
    // Name); the two must be the same bytes, and not none. The file written under C is returned, to be read
    // back under the test's locale.
    QString ExpectSameBytes(const QString& Name, const std::function<void(const QString&)>& Write)
    {
        const QString paths[] = { Path(QStringLiteral("c-") + Name), Path(QStringLiteral("other-") + Name) };
        int run = 0;
        const QString written = ExpectSameText([&] {
            const QString& path = paths[run++];
            Write(path);
            // Byte for byte.
            return QString::fromLatin1(Read(path));
        });
        EXPECT_FALSE(written.isEmpty()) << Name.toStdString();
        return paths[0];
    }

    // Make runs under C and under the test's locale; the two texts must be the same. The text made under C is
    // returned.
    QString ExpectSameText(const std::function<QString()>& Make)
    {
        QString inC;
        {
            const TScopedProcessLocale c("C");
            inC = Make();
        }
        const TScopedProcessLocale other(GetParam());
        EXPECT_EQ(Make().toStdString(), inC.toStdString());
        return inC;
    }

private:
    TManualClock FClock;
    QTemporaryDir FDir;
};
