/*
 * Keeps lists of text lines for other components. In the single-list holder every replacement of
 * the lines passes through Store, which filters, sorts and raises the changing and changed events
 * around the assignment. The comma text functions turn the lines into one string and back, using
 * quotes so that blanks, commas and empty lines survive.
 */
#include "controls/TStringHolder.h"

TStringHolder::TStringHolder(TComponent* AOwner)
    : TComponent(AOwner)
{
}

void TStringHolder::Changing()
{
    // Lines set while the component is being read in raise no events.
    if (!ComponentState().Contains(TComponentStateFlag::csReading))
        CallEvent(FOnChanging, this);
}

void TStringHolder::Changed()
{
    if (!ComponentState().Contains(TComponentStateFlag::csReading))
        CallEvent(FOnChange, this);
}

void TStringHolder::Store(QStringList Lines)
{
    Changing();
    // Duplicates are compared with case and sorting ignores it, so "a" and "A" both stay. With
    // sorting on, b, a, b becomes a, b.
    if (FDuplicates != TDuplicates::dupAccept)
        Lines.removeDuplicates();
    if (FSorted)
        Lines.sort(Qt::CaseInsensitive);
    FStrings = Lines;
    Changed();
}

void TStringHolder::SetStrings(const QStringList& Value)
{
    Store(Value);
}

void TStringHolder::SetSorted(bool Value)
{
    if (FSorted != Value) {
        FSorted = Value;
        // Switching sorting off keeps the present order and raises no event.
        if (Value)
            Store(FStrings);
    }
}

void TStringHolder::Add(const QString& Line)
{
    if (FDuplicates != TDuplicates::dupAccept && FStrings.contains(Line)) {
        // Only Add raises the error; whole lists given to Store lose their duplicates silently.
        if (FDuplicates == TDuplicates::dupError)
            throw EListError(QStringLiteral("String list does not allow duplicates"));
        return;
    }
    QStringList lines = FStrings;
    lines << Line;
    Store(lines);
}

void TStringHolder::Clear()
{
    Store({});
}

QString TStringHolder::GetCommaText() const
{
    QStringList parts;
    for (const QString& line : FStrings) {
        // An empty line must be quoted, or reading would skip it. Inner quotes are doubled: a"b is
        // written as "a""b".
        const bool quote = line.isEmpty() || line.contains(u' ') || line.contains(u',') || line.contains(u'"');
        parts << (quote ? u'"' + QString(line).replace(u'"', QStringLiteral("\"\"")) + u'"' : line);
    }
    return parts.join(u',');
}

void TStringHolder::SetCommaText(const QString& Value)
{
    QStringList lines;
    QString current;
    bool quoted = false;
    // Set once a field has begun, even by a quote alone, so "" yields an empty line while repeated
    // separators yield none: a, "b c","" gives a, then b c, then an empty line.
    bool any = false;
    for (qsizetype i = 0; i < Value.size(); ++i) {
        const QChar c = Value[i];
        if (quoted) {
            if (c == u'"' && i + 1 < Value.size() && Value[i + 1] == u'"') {
                current += c;
                ++i;
            } else if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',' || c == u' ') {
            if (any || !current.isEmpty())
                lines << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any || !current.isEmpty())
        lines << current;
    Store(lines);
}

void TStringHolder::Assign(TPersistent* Source)
{
    if (auto* holder = dynamic_cast<TStringHolder*>(Source)) {
        Store(holder->FStrings);
        return;
    }
    TComponent::Assign(Source);
}

void TStringHolder::AssignTo(TPersistent* Dest)
{
    if (auto* holder = dynamic_cast<TStringHolder*>(Dest)) {
        holder->Store(FStrings);
        return;
    }
    TComponent::AssignTo(Dest);
}

TMultiStringHolder::TMultiStringHolder(TComponent* AOwner)
    : TComponent(AOwner)
{
}

const QStringList* TMultiStringHolder::GetStrings(int Index) const
{
    // The pointer leads into FLists, so do not keep it across AddStrings or Clear.
    return Index >= 0 && Index < FLists.size() ? &FLists[Index] : nullptr;
}
