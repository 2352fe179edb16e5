#pragma once
// Test support: a graphics context that adds to the default context only what every
// concrete context must give (a database, settable, and no drawables), so that the default
// context's own text services and handle lookup are what run. Use it in its static form
// (OdStaticRxObject<PlainGiContext>).

#include "gi/context/OdGiDefaultContext.h"

class PlainGiContext : public OdGiDefaultContext {
public:
    OdDbDatabase* database() const override { return pDatabase; }
    OdGiDrawablePtr openDrawable(OdDbStub*) const override { return OdGiDrawablePtr(); }
    OdUInt32 backgroundColor() const override { return 0; }
    void setPlotting(bool) override {}
    void setBackgroundColor(OdUInt32) override {}

    OdDbDatabase* pDatabase = nullptr;
};
