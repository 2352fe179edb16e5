#pragma once
// OdRxStaticModule: a module linked into the program, made by the entry function
// of its static module map entry.

#include "runtime/OdRxModule.h"

class OdRxStaticModule : public OdRxModule {
    OD_RX_DECLARE_CLASS(OdRxStaticModule)
public:
    explicit OdRxStaticModule(const OdString& moduleName) : m_moduleName(moduleName) {}
    OdString moduleName() const override { return m_moduleName; }

private:
    OdString m_moduleName;
};
