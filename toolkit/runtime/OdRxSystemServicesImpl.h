#pragma once
// OdRxSystemServicesImpl: the toolkit's system services. Its registry holds the
// class dictionary under "ClassDictionary" and the service dictionary under
// "ServiceDictionary"; messages come from OdRxMessageFormatterImpl; modules are
// those handed to addModule (nothing is loaded from files).
//
// The services own the modules they take, without counting a reference: a
// module's count is that of its users. A module is initialised when it is taken
// and terminated and destroyed (deleteModule) when it is unloaded or when the
// services go.

#include "runtime/OdRxSystemServices.h"

#include <map>

class OdRxSystemServicesImpl : public OdRxSystemServices {
public:
    OdRxSystemServicesImpl();
    ~OdRxSystemServicesImpl() override;

    OdRxModulePtr loadModule(const OdString& moduleName, bool silent) override;
    OdRxMessageFormatter* messageFormatter() override;
    OdRxDictionary* systemRegistry() override;
    // A module of a name already taken replaces (and unloads) the earlier one. When
    // initApp throws, the module is destroyed and the error passed on.
    void addModule(OdRxModule* pModule, int flags) override;
    bool unloadModule(const OdString& moduleName) override;

private:
    OdRxDictionaryPtr m_pRegistry;
    OdSmartPtr<OdRxMessageFormatter> m_pFormatter;
    std::map<OdString, OdRxModule*> m_modules;
};
