/*
 * Gives objects a readable run-time class name through the C++ ABI demangler, and copies by double
 * dispatch: Assign asks the source to AssignTo the target, and the base AssignTo ends in the
 * target's AssignError.
 */
#include "platform/TObject.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

QString TObject::ClassName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    const int separator = name.lastIndexOf(QLatin1String("::"));
    return separator >= 0 ? name.mid(separator + 2) : name;
}

// FUtf8 is built from FMessage, so FMessage must stay declared first; the pointer from what()
// lives as long as the exception.
Exception::Exception(QString message)
    : FMessage(std::move(message))
    , FUtf8(FMessage.toUtf8())
{
}

void TPersistent::Assign(TPersistent* Source)
{
    if (Source)
        Source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest)
{
    Dest->AssignError(this);
}

QString TPersistent::GetNamePath() const
{
    return ClassName();
}

void TPersistent::AssignError(const TPersistent* Source) const
{
    const QString sourceName = Source ? Source->ClassName() : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(sourceName, ClassName()));
}
