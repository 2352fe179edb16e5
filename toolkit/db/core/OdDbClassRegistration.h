#pragma once
// Registration of the database classes' descriptions: each class keeps its
// description pointer, null until registered, and registers and unregisters it
// through these two functions.

#include "runtime/OdRxClass.h"

// Registers the class under its name below the parent; a class registered twice
// keeps its first description.
void odDbRegisterClass(OdRxClass*& pDesc, const OdChar* className, OdRxClass* pParent,
                       OdPseudoConstructorType pseudoConstructor = nullptr);
// Unregisters the class and clears the pointer; nothing for a class not registered.
void odDbUnregisterClass(OdRxClass*& pDesc);
