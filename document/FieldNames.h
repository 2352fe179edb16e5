// The names of the five data fields every shape of a drawing carries (the first is the shape's
// name), as the drawing's windows and reports label them.
#pragma once

#include <afx.h>

struct FieldNames {
    CString m_fieldNames[5];
};
