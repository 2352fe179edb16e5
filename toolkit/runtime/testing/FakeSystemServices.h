#pragma once
// Test doubles of the system services: a map-backed dictionary, a message
// formatter that spells out its code and arguments, and a services object with a
// system registry holding the class and service dictionaries. Installing
// FakeSystemServices starts the toolkit; destroying it stops it again.

#include "runtime/OdRxMessageFormatter.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"

#include <map>
#include <string>

class FakeDictionary : public OdRxDictionary {
public:
    OdRxObjectPtr getAt(const OdString& key) const override
    {
        const auto it = m_entries.find(key);
        return it == m_entries.end() ? OdRxObjectPtr() : it->second;
    }
    OdRxObjectPtr putAt(const OdString& key, OdRxObject* pObject, OdUInt32* pIndex) override
    {
        OdRxObjectPtr old = getAt(key);
        m_entries[key] = pObject;
        if (pIndex)
            *pIndex = OdUInt32(m_entries.size() - 1);
        return old;
    }
    OdRxObjectPtr remove(const OdString& key) override
    {
        OdRxObjectPtr old = getAt(key);
        m_entries.erase(key);
        return old;
    }

private:
    std::map<OdString, OdRxObjectPtr> m_entries;
};

// "message <code>" followed by " [argument]" per argument.
class FakeMessageFormatter : public OdRxMessageFormatter {
public:
    OdString formatMessageV(OdUInt32 code, const OdString* args, int nArgs) const override
    {
        OdString text;
        text.format(u"message %u", code);
        for (int i = 0; i < nArgs; ++i)
            text += OdString(u" [") + args[i] + u"]";
        return text;
    }
};

class FakeModule : public OdRxModule {
public:
    OdString moduleName() const override { return m_name; }
    OdString m_name;
};

class FakeServices : public OdRxSystemServices {
public:
    FakeServices()
    {
        m_registry->putAt(u"ClassDictionary", OdRxObjectImpl<FakeDictionary>::createObject().get());
        m_registry->putAt(u"ServiceDictionary", OdRxObjectImpl<FakeDictionary>::createObject().get());
    }
    OdRxModulePtr loadModule(const OdString& moduleName, bool) override
    {
        const auto it = m_modules.find(moduleName);
        return it == m_modules.end() ? OdRxModulePtr() : it->second;
    }
    OdRxMessageFormatter* messageFormatter() override { return m_formatter.get(); }
    OdRxDictionary* systemRegistry() override { return m_registry.get(); }
    void addModule(OdRxModule* pModule, int) override { m_modules[pModule->moduleName()] = pModule; }
    // Forgets the module (no termination: a fake module has nothing to undo).
    bool unloadModule(const OdString& moduleName) override { return m_modules.erase(moduleName) != 0; }

    std::map<OdString, OdRxModulePtr> m_modules;

private:
    OdSmartPtr<OdRxDictionary> m_registry = OdRxObjectImpl<FakeDictionary>::createObject();
    OdSmartPtr<OdRxMessageFormatter> m_formatter = OdRxObjectImpl<FakeMessageFormatter>::createObject();
};

// Starts the toolkit with fake services for the lifetime of the object.
class FakeSystemServices {
public:
    explicit FakeSystemServices(const OdStaticModuleEntry* pStaticModules = nullptr)
    {
        odrxInitialize(&m_services, pStaticModules);
    }
    ~FakeSystemServices() { odrxUninitialize(); }
    FakeServices& services() { return m_services; }

private:
    OdStaticRxObject<FakeServices> m_services;
};
