/*
 * Holds the storage behind the class-description accessors; the constant initialisers make each
 * slot null before any dynamic initialisation runs.
 */
#include "runtime/OdGiClassDesc.h"

OdRxClass* g_pOdGiClassDescA = nullptr;
OdRxClass* g_pOdGiClassDescB = nullptr;
OdRxClass* g_pOdGiClassDescC = nullptr;
OdRxClass* g_pOdGiClassDescD = nullptr;
OdRxClass* g_pOdGiClassDescE = nullptr;
OdRxClass* g_pOdGiClassDescF = nullptr;
OdRxClass* g_pOdGiClassDescG = nullptr;
OdRxClass* g_pOdGiClassDescH = nullptr;
OdRxClass* g_pOdGiClassDescI = nullptr;
