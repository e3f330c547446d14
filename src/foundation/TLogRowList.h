#pragma once
// One list of log rows (the main list or the error list of a log window) that tells its views before and
// after every change, so that an item-model adapter can follow it row by row.

#include "platform/LogSink.h"

#include <QObject>
#include <QString>

#include <deque>

// One log line: the time of day as shown ("hh:nn:ss"), the class word as given, the text, and the type
// that decides its colour and whether it goes to the error list.
struct TLogRow {
    QString Time;
    QString ClassWord;
    QString Text;
    TLogClassType Type = TLogClassType::LogClass_None;
};

class TLogRowList : public QObject {
    Q_OBJECT

public:
    explicit TLogRowList(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    int Count() const { return static_cast<int>(FRows.size()); }
    bool IsEmpty() const { return FRows.empty(); }
    // Index must lie in 0..Count()-1.
    const TLogRow& Row(int Index) const { return FRows.at(static_cast<size_t>(Index)); }

    void Append(TLogRow Row);
    // Removes row 0; nothing happens on an empty list.
    void RemoveFirst();
    void Clear();

signals:
    void RowAboutToBeAppended(int Index);
    void RowAppended(int Index);
    void FirstRowAboutToBeRemoved();
    void FirstRowRemoved();
    void AboutToBeCleared();
    void Cleared();

private:
    std::deque<TLogRow> FRows;
};
