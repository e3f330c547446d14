#pragma once
// Components that carry fixed lists of choices on a form: TStringHolder one list, TMultiStringHolder
// several (list 0 being, for the fill routines, the list of systems or modes).

#include "foundation/BaseTableTypes.h"
#include "platform/Events.h"
#include "platform/TComponent.h"

#include <QStringList>

class TStringHolder : public TComponent {
public:
    explicit TStringHolder(TComponent* AOwner = nullptr);

    const QStringList& GetStrings() const { return FStrings; }
    // Copies the lines (sorted and filtered as the holder says).
    void SetStrings(const QStringList& Value);
    bool GetSorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates GetDuplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    // Appends a line; with Duplicates dupIgnore a line already held is not added again, with dupError it
    // raises EListError.
    void Add(const QString& Line);
    void Clear();
    // The lines as one comma-separated text, a line with a blank, comma or quote in double quotes.
    QString GetCommaText() const;
    void SetCommaText(const QString& Value);

    void Assign(TPersistent* Source) override;
    void AssignTo(TPersistent* Dest) override;

    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }
    void SetOnChanging(TNotifyEvent Value) { FOnChanging = std::move(Value); }

private:
    void Changing();
    void Changed();
    void Store(QStringList Lines);

    QStringList FStrings;
    bool FSorted = false;
    TDuplicates FDuplicates = TDuplicates::dupIgnore;
    TNotifyEvent FOnChange;
    TNotifyEvent FOnChanging;
};

class TMultiStringHolder : public TComponent {
public:
    explicit TMultiStringHolder(TComponent* AOwner = nullptr);

    int GetListCount() const { return static_cast<int>(FLists.size()); }
    // The list at Index, or null outside the range.
    const QStringList* GetStrings(int Index) const;
    void AddStrings(const QStringList& Lines) { FLists.push_back(Lines); }
    void Clear() { FLists.clear(); }

private:
    QList<QStringList> FLists;
};
