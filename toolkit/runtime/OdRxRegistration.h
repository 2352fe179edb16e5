#pragma once
// Registration of class descriptions and creation of objects by class name.
// A registered description is kept in the class dictionary (when the toolkit is
// initialised) under the class name.

#include "runtime/OdRxClass.h"

// A new description (count 1) holding these values and the module being
// initialised; attached to its parent and stored in the class dictionary.
OdRxClass* odrxRegisterClass(const OdString& className, OdRxClass* pParent,
                             OdPseudoConstructorType pseudoConstructor, OdUInt32 version = 0,
                             OdUInt32 maintenanceVersion = 0, OdUInt32 proxyFlags = 0,
                             const OdString& dxfName = OdString(), const OdString& appName = OdString(),
                             OdUInt32 classData = 0, OdUInt32 customFlags = 0);
// Removes the description from the class dictionary, detaches it from its parent
// and releases the registration's reference; gives the references left (0 for null).
int odrxUnregisterClass(OdRxClass* pClass);
// For a description that has a module: references on the parent description and
// on the parent's module when that differs from the description's own.
void odrxAttachParent(OdRxClass* pClass);
void odrxDetachParent(OdRxClass* pClass);
// A new object of the class registered under the name, or null.
OdRxObjectPtr odrxCreateObject(const OdString& className);
