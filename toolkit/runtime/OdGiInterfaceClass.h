#pragma once
// The class-description accessors of the graphics interfaces.
//
// Every interface class X keeps its description in a process-wide slot,
// X::g_pDesc, that only class registration fills (it stays null until then). X
// gets a queryExtension that answers a cast: the object itself (one reference
// added) when asked for X's description; else the extension registered on X's
// description for the wanted class; else what X's parent answers. While X's slot
// is empty the answer is null: an unregistered class answers no cast. Depending
// on the class, X also gets the static desc() and the rxClass that return the
// slot.

#include "runtime/OdRxClass.h"

// The slot and queryExtension of an interface class.
#define OD_GI_DECLARE_SLOT(ClassName)                                                    \
public:                                                                                  \
    static OdRxClass* g_pDesc;                                                           \
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;

// The static accessor of the slot.
#define OD_GI_DECLARE_DESC()                                                             \
public:                                                                                  \
    static OdRxClass* desc() { return g_pDesc; }

// The rxClass that answers the slot.
#define OD_GI_DECLARE_RXCLASS()                                                          \
public:                                                                                  \
    OdRxClass* rxClass() const override { return g_pDesc; }

// The steps of queryExtension for one class's slot; null while the slot is empty.
OdRxObjectPtr odGiQueryOwnExtension(const OdRxObject* pThis, const OdRxClass* pOwnDesc,
                                    const OdRxClass* pProtocolClass, bool& bAskParent);

#define OD_GI_DEFINE_SLOT(ClassName, ParentName)                                         \
    OdRxClass* ClassName::g_pDesc = nullptr;                                             \
    OdRxObjectPtr ClassName::queryExtension(const OdRxClass* pProtocolClass) const       \
    {                                                                                    \
        bool bAskParent = false;                                                         \
        OdRxObjectPtr pResult = odGiQueryOwnExtension(this, g_pDesc, pProtocolClass, bAskParent); \
        if (!bAskParent)                                                                 \
            return pResult;                                                              \
        return ParentName::queryExtension(pProtocolClass);                               \
    }
