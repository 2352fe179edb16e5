// The types of a file dialog's filter list ("name|*.ext|name|*.ext||", types numbered from 1)
// and the names typed into it: Save As and Export File write the chosen type, under a name that
// agrees with it.
#pragma once

#include <afx.h>

// Whether the file name (the part after the last folder separator) holds a '.'.
bool NameHasDot(const CString& path);
// The extension of a type (".k55", ...), taken from the filter list; empty when there is none.
CString TypeExtension(const CString& filter, int type);
// The name a file of the chosen type is written under, the type deciding and the name following
// it: a name with no extension gets the type's; one ending in another listed type's extension
// (compared without regard to case) gets the type's in its place ("plan.bmp" chosen as PNG is
// written as "plan.png", never a PNG under a bitmap's name); any other extension stays as typed.
CString NameForType(const CString& filter, const CString& path, int type);
