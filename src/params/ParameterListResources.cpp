#include "params/ParameterListResources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE declares the resource's registration function at the scope it is used in, so it must run
// in a function outside every namespace.
static void InitResources()
{
    Q_INIT_RESOURCE(ParameterLists);
}

void InitParameterListResources()
{
    static std::once_flag once;
    std::call_once(once, InitResources);
}
