#pragma once
// What a programming window asks of the engine that reads and writes the maker's tables by pages (command
// 144 and 145) after a reply: which table and which page the last read or write was about. That engine
// implements this next to its THART_VtlGeneric base; a window finds it with dynamic_cast.

#include <cstdint>

class IPageTableEngineForWindows {
public:
    // The table index of the parameter table (P00 to P99, ten parameters a page).
    static constexpr uint8_t ParamTableModeIndex = 0;
    static constexpr int ParamsPerPage = 10;

    virtual ~IPageTableEngineForWindows() = default;
    // The table index of the last page read or written (0 parameter table, 1 level-to-volume table, ...).
    virtual uint8_t GetLastTableModeIndex() const = 0;
    // The page index of the last page read or written.
    virtual uint8_t GetLastTableRWPageIndex() const = 0;
};
