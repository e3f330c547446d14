#pragma once
// A deterministic byte mutator for the readers' mutation tests: from a small corpus of good inputs it makes
// damaged ones (bytes flipped, inserted, removed, cut, repeated, spliced with another seed) with a fixed seed,
// so every run tries the same inputs and a failure is found again by its iteration number.

#include <QByteArray>
#include <QList>

#include <random>

class TByteMutator {
public:
    explicit TByteMutator(QList<QByteArray> Corpus, unsigned Seed = 20261214)
        : FCorpus(std::move(Corpus))
        , FRandom(Seed)
    {
    }

    QByteArray Next()
    {
        QByteArray bytes = FCorpus.at(Pick(FCorpus.size()));
        const int steps = 1 + Pick(4);
        for (int i = 0; i < steps; ++i)
            Mutate(bytes);
        return bytes;
    }

private:
    int Pick(qsizetype Count) { return Count <= 0 ? 0 : static_cast<int>(FRandom() % static_cast<unsigned>(Count)); }
    char AnyByte()
    {
        // Bytes the readers look for turn up more often than chance would have them.
        static const char Special[] = { '\xFF', '\x06', '\x86', '\x02', '\x82', '\x00', '[', ']', '=', ';', '\n', '\r',
            '<', '>', '"', '\xEF', '\xBB', '\xBF' };
        return FRandom() % 2 ? Special[Pick(sizeof(Special))] : static_cast<char>(FRandom() & 0xFF);
    }
    void Mutate(QByteArray& Bytes)
    {
        const int at = Pick(Bytes.size() + 1);
        switch (Pick(6)) {
        case 0:
            if (!Bytes.isEmpty())
                Bytes[std::min<qsizetype>(at, Bytes.size() - 1)] = AnyByte();
            break;
        case 1:
            Bytes.insert(at, AnyByte());
            break;
        case 2:
            Bytes.remove(at, 1 + Pick(8));
            break;
        case 3:
            Bytes.truncate(at);
            break;
        case 4:
            Bytes.insert(at, Bytes.mid(Pick(Bytes.size() + 1), 1 + Pick(16)));
            break;
        default:
            Bytes.insert(at, FCorpus.at(Pick(FCorpus.size())).mid(Pick(32)));
            break;
        }
    }

    QList<QByteArray> FCorpus;
    std::mt19937 FRandom;
};
