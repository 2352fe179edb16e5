/*
 * Obtains the message numbers at run time, so they cannot serve as case labels in a switch.
 */
#include "ui/RegisteredMessages.h"

const UINT UM_ATTRIBSETTINGS_UPDATE = ::RegisterWindowMessageA("UM_ATTRIBSETTINGS_UPDATE");
const UINT UM_MAXIMIZE_CLICK = ::RegisterWindowMessageA("UM_MAXIMIZE_CLICK");
const UINT UM_SETCAPS = ::RegisterWindowMessageA("UM_SETCAPS");
const UINT UM_LINEWIDTH_UPDATE = ::RegisterWindowMessageA("UM_LINEWIDTH_UPDATE");
const UINT UM_DELAY_SIZE_EDIT = ::RegisterWindowMessageA("UM_DELAY_SIZE");
// The same string yields the same number, so this equals UM_DELAY_SIZE_EDIT.
const UINT UM_DELAY_SIZE_PREVIEW = ::RegisterWindowMessageA("UM_DELAY_SIZE");
const UINT UM_SHOWBMP_UPDATE = ::RegisterWindowMessageA("UM_SHOWBMP_UPDATE");
