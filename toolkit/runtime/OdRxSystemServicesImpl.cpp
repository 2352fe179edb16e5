#include "runtime/OdRxSystemServicesImpl.h"

#include "runtime/OdRxDictionaryImpl.h"
#include "runtime/OdRxMessageFormatterImpl.h"
#include "runtime/OdRxObjectImpl.h"

OdRxSystemServicesImpl::OdRxSystemServicesImpl()
    : m_pRegistry(OdRxDictionaryImpl::createObject()),
      m_pFormatter(OdRxObjectImpl<OdRxMessageFormatterImpl, OdRxMessageFormatter>::createObject())
{
    m_pRegistry->putAt(u"ClassDictionary", OdRxDictionaryImpl::createObject().get());
    m_pRegistry->putAt(u"ServiceDictionary", OdRxDictionaryImpl::createObject().get());
}

OdRxSystemServicesImpl::~OdRxSystemServicesImpl() = default;

OdRxModulePtr OdRxSystemServicesImpl::loadModule(const OdString& moduleName, bool)
{
    const auto it = m_modules.find(moduleName);
    return it == m_modules.end() ? OdRxModulePtr() : it->second;
}

OdRxMessageFormatter* OdRxSystemServicesImpl::messageFormatter()
{
    return m_pFormatter.get();
}

OdRxDictionary* OdRxSystemServicesImpl::systemRegistry()
{
    return m_pRegistry.get();
}

void OdRxSystemServicesImpl::addModule(OdRxModule* pModule, int)
{
    if (pModule)
        m_modules[pModule->moduleName()] = pModule;
}
