#pragma once
// OdRxSystemServicesImpl: the toolkit's system services. Its registry holds the
// class dictionary under "ClassDictionary" and the service dictionary under
// "ServiceDictionary"; messages come from OdRxMessageFormatterImpl; modules are
// those handed to addModule (nothing is loaded from files).

#include "runtime/OdRxSystemServices.h"

#include <map>

class OdRxSystemServicesImpl : public OdRxSystemServices {
public:
    OdRxSystemServicesImpl();
    ~OdRxSystemServicesImpl() override;

    OdRxModulePtr loadModule(const OdString& moduleName, bool silent) override;
    OdRxMessageFormatter* messageFormatter() override;
    OdRxDictionary* systemRegistry() override;
    void addModule(OdRxModule* pModule, int flags) override;

private:
    OdRxDictionaryPtr m_pRegistry;
    OdSmartPtr<OdRxMessageFormatter> m_pFormatter;
    std::map<OdString, OdRxModulePtr> m_modules;
};
