#include "params/FormDataResources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE declares the resource's registration function at the scope it is used in, so it must run
// in a function outside every namespace.
static void InitResources()
{
    Q_INIT_RESOURCE(FormData);
}

void InitFormDataResources()
{
    static std::once_flag once;
    std::call_once(once, InitResources);
}

QString FormParametersDataResourceName(const QString& aWindowClassName)
{
    return QStringLiteral(":/formdata/%1.ParametersData").arg(aWindowClassName);
}

QStringList FormParametersDataWindowClasses()
{
    return { QStringLiteral("THARTVtlK700PrgWForm"), QStringLiteral("THARTVtlKR700PrgWForm") };
}
