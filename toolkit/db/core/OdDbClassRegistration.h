#pragma once
// Registration of the database classes' descriptions: each class keeps its
// description pointer, null until registered, and registers and unregisters it
// through these two functions.

#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Registers the class under its name below the parent; a class registered twice
// keeps its first description.
void odDbRegisterClass(OdRxClass*& pDesc, const OdChar* className, OdRxClass* pParent,
                       OdPseudoConstructorType pseudoConstructor = nullptr);
// Unregisters the class and clears the pointer; nothing for a class not registered.
void odDbUnregisterClass(OdRxClass*& pDesc);
// Throws OdError code 255: a class that is not registered.
[[noreturn]] void odDbThrowNotRegistered();

// The pseudo-constructor of a registered database class: a new T made by its
// description. An unregistered class throws OdError code 255 before anything is
// allocated; what the description makes is cast to T (OdError_NotThatKindOfClass).
template <class T>
OdSmartPtr<T> odDbCreateObject()
{
    if (!T::desc())
        odDbThrowNotRegistered();
    return OdSmartPtr<T>(T::desc()->create());
}

// A pseudo-constructor for registration: a new heap T with its one reference.
template <class T>
OdRxObjectPtr odDbNewInstance()
{
    return OdRxObjectPtr(new OdRxObjectImpl<T>(), kOdRxObjAttach);
}
