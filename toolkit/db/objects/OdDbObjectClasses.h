#pragma once
// Registers and unregisters the database's object classes in one call: the
// dictionaries, symbol tables, entities and the other classes of this folder,
// parents before children. The toolkit's start-up and tests call them.

void odDbInitObjectClasses();
void odDbUninitObjectClasses();
