#pragma once
// Root of the object model: TObject, TPersistent and the exception classes the program raises.

#include <QByteArray>
#include <QString>
#include <exception>

class TObject {
public:
    virtual ~TObject() = default;
    // Runs once the most derived constructor has finished; two-phase creation (see NewObject) calls it
    // so that virtual set-up (Init) reaches the subclass.
    virtual void AfterConstruction() { }
    // Runs just before the object is destroyed, while it is still whole, so that virtual tear-down hooks
    // reach the subclass. FreeObject and the owners that free objects (collections, components) call it.
    virtual void BeforeDestruction() { }
    // The class name without namespaces, as the program shows it in error texts.
    QString ClassName() const;
};

// Frees an object made with new, running its BeforeDestruction first. Does nothing for null.
inline void FreeObject(TObject* object)
{
    if (object) {
        object->BeforeDestruction();
        delete object;
    }
}

// Creates an object and completes its two-phase construction. When the second phase raises, the half-made
// object is freed before the exception goes on, so nothing leaks and no owner keeps a broken member.
template <class T, class... Args> T* NewObject(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    try {
        object->AfterConstruction();
    } catch (...) {
        FreeObject(object);
        throw;
    }
    return object;
}

class Exception : public std::exception {
public:
    explicit Exception(QString message);
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define LEVRA_EXCEPTION(Name, Base)                                                                                    \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        using Base::Base;                                                                                              \
    };

LEVRA_EXCEPTION(EConvertError, Exception)
LEVRA_EXCEPTION(EListError, Exception)
LEVRA_EXCEPTION(EInvalidOperation, Exception)
LEVRA_EXCEPTION(EInvalidArgument, Exception)
LEVRA_EXCEPTION(EAbort, Exception)
LEVRA_EXCEPTION(EReadError, Exception)
LEVRA_EXCEPTION(EWriteError, Exception)
LEVRA_EXCEPTION(EResNotFound, Exception)
LEVRA_EXCEPTION(EFileError, Exception)

class TPersistent : public TObject {
public:
    // Copies Source into this object by asking Source to assign itself here; a null or unrelated
    // source raises EConvertError.
    virtual void Assign(TPersistent* Source);
    // Copies this object into Dest. The base raises EConvertError; subclasses handle their own kinds
    // and pass anything else on to the inherited form.
    virtual void AssignTo(TPersistent* Dest);
    virtual TPersistent* GetOwner() const { return nullptr; }
    virtual QString GetNamePath() const;

protected:
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};
