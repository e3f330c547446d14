#pragma once
// What the network asks of the engine that reads and writes the maker's parameter table by pages, beyond
// the maker's engine: that engine implements this next to its THART_VtlGeneric base, and the network finds
// it with dynamic_cast.

class IPageTableEngineForNetwork {
public:
    virtual ~IPageTableEngineForNetwork() = default;
    // Whether parameters go by table pages rather than one by one.
    virtual bool IsPossibleUsedFastTableByPageReadWriteMode() const = 0;
    // The number of table pages of the running read or write.
    virtual int GetParamRWPageCountWFTPg() const = 0;
};
