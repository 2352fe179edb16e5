/*
 * Keeps one process-wide pointer to the bitmap services, which it never deletes; Required throws
 * while none is installed.
 */
#include "shapes/BitmapServices.h"

namespace {
CBitmapServices* g_services = nullptr;
}

CBitmapServices* CBitmapServices::Installed() {
    return g_services;
}

void CBitmapServices::Install(CBitmapServices* services) {
    g_services = services;
}

CBitmapServices& CBitmapServices::Required() {
    if (g_services == nullptr) AfxThrowNotSupportedException();
    return *g_services;
}
