// Progress texts of the table-page engine's commands. Page texts name the table of the last page request;
// with a page count they show the page's place in the walk and the count, else the page alone.

#include "hart/THART_VtlGenWithRWTableCmds.h"

#include "echo/TEchoInfoStorageHolder.h"
#include "hart/TReadWritePageListItems.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>

namespace {

// A row is chosen by command and table together. Pages takes two numbers, first the position and
// then the count, while Page takes one, so the placeholders here and the argument lists in
// GetCommandNameStr must change together.
struct TPageCommandNameRow {
    uint16_t Cmd;
    uint8_t Table;
    const char* Pages; // with the page count and the page
    const char* Page; // with the page
};

// QT_TRANSLATE_NOOP only marks the texts for the translation tools; the lookup happens when a name
// is asked for. A pair without a row, such as command 145 with table 3, falls through to the
// inherited name.
const TPageCommandNameRow PageCommandNames[] = {
    { 144, 0, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read parameters table pages (%0.2d/%0.2d)"),
        QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read parameters table page (%0.2d)") },
    { 144, 1, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read VMT pages (%0.2d/%0.2d)"),
        QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read VMT page (%0.2d)") },
    { 144, 3, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo list pages (%0.2d/%0.2d)"),
        QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo list page (%0.2d)") },
    { 144, 4, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo map (LF) pages (%0.2d/%0.2d)"),
        QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo map (LF) page (%0.2d)") },
    { 144, 5, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo map (SF) pages (%0.2d/%0.2d)"),
        QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo map (SF) page (%0.2d)") },
    { 144, 6, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo map (LW) pages (%0.2d/%0.2d)"),
        QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo map (LW) page (%0.2d)") },
    { 144, 7, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo map (SW) pages (%0.2d/%0.2d)"),
        QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Echo map (SW) page (%0.2d)") },
    { 145, 0, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Write parameters table pages (%0.2d/%0.2d)"),
        QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Write parameters table page (%0.2d)") },
    { 145, 1, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Write VMT pages (%0.2d/%0.2d)"),
        QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Write VMT page (%0.2d)") },
};

struct TFixedCommandNameRow {
    uint16_t Cmd;
    const char* Name;
};

const TFixedCommandNameRow TableEngineFixedNames[] = {
    { 141, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Device variables (EXT)") },
    { 201, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Start sweep (one shoot mode)") },
    { 202, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Read Sweep Control") },
    { 203, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Write Sweep Control") },
    { 206, QT_TRANSLATE_NOOP("THART_VtlGenWithRWTableCmds", "Set Feature Flags") },
};

// The context must be the same string as in the QT_TRANSLATE_NOOP marks. With a different one Qt
// finds no translation and returns the source text unchanged.
QString tableEngineTr(const char* Text)
{
    return QCoreApplication::translate("THART_VtlGenWithRWTableCmds", Text);
}

} // namespace

// The answer depends on the engine's last request as well as on Cmd: table, page and index come
// from members, so the same command can give a different text after the next request.
QString THART_VtlGenWithRWTableCmds::GetCommandNameStr(uint16_t Cmd) const
{
    // This is the fallback for the last line. The engine's own names are looked up first and win
    // where both classes know the command.
    const QString inherited = THART_VtlGeneric::GetCommandNameStr(Cmd);
    for (const TFixedCommandNameRow& row : TableEngineFixedNames)
        if (row.Cmd == Cmd)
            return tableEngineTr(row.Name);
    // Without an echo storage holder the size is shown as 0, so the name can be asked for before
    // any echo list exists.
    if (Cmd == HARTCmd::ReadEchoPair) {
        const int size = FEchoInfoStorageHolder ? FEchoInfoStorageHolder->GetEchoList()->GetTableSize() : 0;
        return Format(tableEngineTr(QT_TRANSLATE_NOOP(
                          "THART_VtlGenWithRWTableCmds", "Read single data pair from Echo list (%0.2d/%0.2d)")),
            { size, static_cast<int>(FLastRDWRIndex) });
    }
    for (const TPageCommandNameRow& row : PageCommandNames) {
        if (row.Cmd != Cmd || row.Table != FLastTableIndex)
            continue;
        // A count of 0 means there is no walk to show a place in, so the text for a single page is
        // used.
        if (FAllReadableWriteablePageCount != 0) {
            // "(page/count)" with the page's place in the walk from 1: a parameter walk goes through the pages
            // of its list, which may skip pages of the table; a table walk goes through pages 0 to count - 1.
            int position = FLastTableRWPageIndex + 1;
            // Example: the list holds pages 2, 5 and 9, and page 5 was selected and requested
            // last. Its list index 1 gives position 2, where the page number alone would give 6.
            // If the selected page is not the requested one, the page number plus 1 stays.
            const TReadWritePageListItems& pages = *FReadWritePageItemsListForParams;
            if (const TReadWritePageListItem* page = pages.LastSelectedItem();
                FLastTableIndex == 0 && page && page->GetPageIndex() == FLastTableRWPageIndex)
                position = pages.GetLastSelectedItemIndex() + 1;
            return Format(tableEngineTr(row.Pages), { position, static_cast<int>(FAllReadableWriteablePageCount) });
        }
        // The page number is shown as it was requested, counted from 0: page 0 shows as zero here,
        // but as one in the text with a count.
        return Format(tableEngineTr(row.Page), { static_cast<int>(FLastTableRWPageIndex) });
    }
    return inherited;
}
