/*
 * Holds one unowned pointer that Install replaces and Installed returns, null at first.
 */
#include "document/AppServices.h"

namespace {
CAppServices* g_services = nullptr;
}

CAppServices* CAppServices::Installed() {
    return g_services;
}

void CAppServices::Install(CAppServices* services) {
    g_services = services;
}
