#pragma once
// Class-description accessors for graphics classes that only the database,
// traits, conveyor and graphics-system code name; each answers its own slot,
// filled by class registration and null until then.

#include "runtime/OdRxClass.h"

#define OD_GI_DECLARE_CLASS_DESC(Letter)                                                 \
    extern OdRxClass* g_pOdGiClassDesc##Letter;                                           \
    inline OdRxClass* odGiClassDesc##Letter() { return g_pOdGiClassDesc##Letter; }

OD_GI_DECLARE_CLASS_DESC(A)
OD_GI_DECLARE_CLASS_DESC(B)
OD_GI_DECLARE_CLASS_DESC(C)
OD_GI_DECLARE_CLASS_DESC(D)
OD_GI_DECLARE_CLASS_DESC(E)
OD_GI_DECLARE_CLASS_DESC(F)
OD_GI_DECLARE_CLASS_DESC(G)
OD_GI_DECLARE_CLASS_DESC(H)
OD_GI_DECLARE_CLASS_DESC(I)

#undef OD_GI_DECLARE_CLASS_DESC
