#pragma once
// Registers and unregisters the database's object classes in one call: the
// dictionaries, symbol tables, entities and the other classes of this folder,
// parents before children. The toolkit's start-up and tests call them.

void odDbInitObjectClasses();
void odDbUninitObjectClasses();

class OdRxClass;

// True when the class description is one of the database's own object classes
// (the table in OdDbObjectClasses.cpp); false for null, for a class registered by
// anyone else, and while the classes are not registered.
bool isBuiltInClass(const OdRxClass* pClass);
