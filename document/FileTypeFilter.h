// The types of a file dialog's filter list ("name|*.ext|name|*.ext||", types numbered from 1)
// and the names typed into it: Save As and Export File write the type the name ends in.
#pragma once

#include <afx.h>

// Whether the file name (the part after the last folder separator) holds a '.'.
bool NameHasDot(const CString& path);
// The extension of a type (".k55", ...), taken from the filter list; empty when there is none.
CString TypeExtension(const CString& filter, int type);
// The type whose extension the typed name ends in (compared without regard to case), or chosen
// when it ends in none of them: a name typed as "plan.bmp" is written as a bitmap, never as a
// drawing under a bitmap's name.
int TypeOfTypedName(const CString& filter, const CString& path, int chosen);
