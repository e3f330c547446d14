#include "platform/Mnemonics.h"

#include <QSet>

namespace {

// The index of the marked character, or -1.
qsizetype MarkedIndex(const QString& Caption)
{
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != u'&')
            continue;
        if (Caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// The plain caption's index of a free character, or -1: a word's first character first, then any.
qsizetype FreeIndex(const QString& Plain, const QSet<QChar>& Taken)
{
    const auto usable = [&](qsizetype i) {
        const QChar c = Plain[i];
        return c.isLetterOrNumber() && !Taken.contains(c.toLower());
    };
    for (qsizetype i = 0; i < Plain.size(); ++i)
        if ((i == 0 || !Plain[i - 1].isLetterOrNumber()) && usable(i))
            return i;
    for (qsizetype i = 0; i < Plain.size(); ++i)
        if (usable(i))
            return i;
    return -1;
}

// Puts the mark before the plain caption's character at Index, escaping the plain '&'s again.
QString Marked(const QString& Plain, qsizetype Index)
{
    QString out;
    for (qsizetype i = 0; i < Plain.size(); ++i) {
        if (i == Index)
            out += u'&';
        out += Plain[i];
        if (Plain[i] == u'&')
            out += u'&';
    }
    return out;
}

} // namespace

QChar MnemonicOf(const QString& Caption)
{
    const qsizetype at = MarkedIndex(Caption);
    return at < 0 ? QChar() : Caption[at].toLower();
}

QString WithoutMnemonic(const QString& Caption)
{
    QString out;
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == u'&' && i + 1 < Caption.size())
            ++i;
        out += Caption[i];
    }
    return out;
}

QStringList WithMnemonics(const QStringList& Captions, const QString& Reserved)
{
    QSet<QChar> taken;
    for (QChar c : Reserved)
        taken.insert(c.toLower());
    QStringList out = Captions;
    // Kept marks first, so that a caption's own choice wins over a free pick made for an earlier one.
    QList<bool> done(Captions.size(), false);
    for (qsizetype i = 0; i < Captions.size(); ++i) {
        const QChar own = MnemonicOf(Captions[i]);
        if (!own.isNull() && own.isLetterOrNumber() && !taken.contains(own)) {
            taken.insert(own);
            done[i] = true;
        }
    }
    for (qsizetype i = 0; i < Captions.size(); ++i) {
        if (done[i])
            continue;
        const QString plain = WithoutMnemonic(Captions[i]);
        const qsizetype at = FreeIndex(plain, taken);
        if (at >= 0)
            taken.insert(plain[at].toLower());
        out[i] = Marked(plain, at);
    }
    return out;
}
