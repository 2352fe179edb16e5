// The framework's automation client: COleDispatchDriver and its exceptions.
#pragma once

#include "afx.h"
#include "COleException.h"
#include "COleDispatchDriver.h"
