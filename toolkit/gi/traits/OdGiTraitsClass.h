#pragma once
// The run-time class of a traits implementation, written once for all of them:
// its description slot and queryExtension (itself for its own class, else its
// class's extension, else its interface's answer), rxInit (OdError 313 when
// already registered) with the interface's description as parent and a
// pseudo-constructor that makes the heap form with one reference, and rxUninit
// (OdError 255 when not registered).

#include "gi/conveyor/OdGiNodeClass.h"

#define OD_GI_TRAITS_CLASS(ClassName, InterfaceName)                                              \
    OD_RX_DEFINE_CLASS(ClassName, InterfaceName)                                                  \
    void ClassName::rxInit()                                                                      \
    {                                                                                             \
        odgiRegisterNodeClass(g_pDesc, u"" #ClassName, InterfaceName::g_pDesc,                    \
                              &odgiNodePseudoConstructor<ClassName, ClassName>);                  \
    }                                                                                             \
    void ClassName::rxUninit()                                                                    \
    {                                                                                             \
        odgiUnregisterNodeClass(g_pDesc);                                                         \
    }
