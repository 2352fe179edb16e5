#pragma once
// Shape-font file names as text styles record them.

#include "runtime/OdString.h"

// The name with ".shx" appended, unless it is empty or already has a three-letter
// extension (its fourth character from the end is a dot).
OdString completeShxFileName(const OdString& name);
