#pragma once
// The layers of a class description, base first, each an abstract class of its
// own: the protocol-extension list, module and parent, the pseudo-constructor,
// the name, and the DXF data. A registered class's description is an
// OdRxObjectImpl over OdDxfClassImpl.

#include "runtime/OdRxClass.h"
#include "runtime/OdRxOverrule.h"

// The protocol-extension list: newest node first; each node holds a reference to
// its protocol class and to its extension.
class OdRxClassProtocolExtImpl : public OdRxClass {
public:
    OdRxClassProtocolExtImpl() = default;
    ~OdRxClassProtocolExtImpl() override;
    OdRxClassProtocolExtImpl(const OdRxClassProtocolExtImpl&) = delete;
    OdRxClassProtocolExtImpl& operator=(const OdRxClassProtocolExtImpl&) = delete;

    OdRxObjectPtr addExtension(const OdRxClass* pProtocolClass, OdRxObject* pExtension) override;
    OdRxObjectPtr getExtension(const OdRxClass* pProtocolClass) const override;
    OdRxObjectPtr removeExtension(const OdRxClass* pProtocolClass) override;

protected:
    // Releases every extension and protocol class and frees the nodes.
    void clearExtensions();

private:
    struct Node;
    Node* m_pFirstExtension = nullptr;
};

class OdRxBaseClassImpl : public OdRxClassProtocolExtImpl {
public:
    ~OdRxBaseClassImpl() override;
    bool isDerivedFrom(const OdRxClass* pClass) const override;
    OdRxClass* parent() const override { return m_pParentClass; }
    OdRxModule* module() const override { return m_pModule; }
    // Head of overrule list listIndex (below kOdRxOverruleListCount); the nodes
    // belong to the description and are freed with it, the overrules are not.
    OdRxOverruleNode*& overruleList(unsigned listIndex) { return m_overrules[listIndex]; }

protected:
    OdRxModule* m_pModule = nullptr;      // not counted by the description
    OdRxClass* m_pParentClass = nullptr;

private:
    OdRxOverruleNode* m_overrules[kOdRxOverruleListCount] = {};
};

class OdRxClassConsImpl : public OdRxBaseClassImpl {
public:
    OdRxClassConsImpl();
    // A null pseudo-constructor throws eNotApplicable.
    OdRxObjectPtr create() const override;
    OdPseudoConstructorType constructor() const override { return m_pseudoConstructor; }
    void setConstructor(OdPseudoConstructorType pseudoConstructor) override;

    // The pseudo-constructor installed for null: it makes no object.
    static OdRxObjectPtr defaultConstructor();

protected:
    OdPseudoConstructorType m_pseudoConstructor;
};

class OdRxNamedClassImpl : public OdRxClassConsImpl {
public:
    OdString name() const override { return m_name; }

protected:
    OdString m_name;
};

class OdDxfClassImpl : public OdRxNamedClassImpl {
public:
    OdString appName() const override { return m_appName; }
    OdUInt32 classData() const override { return m_classData; }
    OdString dxfName() const override { return m_dxfName; }
    OdUInt32 classVersion(OdUInt32* pMaintenanceVersion = nullptr) const override;
    OdUInt32 proxyFlags() const override { return m_proxyFlags; }
    OdUInt32 customFlags() const override { return m_customFlags; }

    void init(const OdString& name, OdRxClass* pParent, OdPseudoConstructorType pseudoConstructor,
              OdUInt32 version, OdUInt32 maintenanceVersion, OdUInt32 proxyFlags, const OdString& dxfName,
              const OdString& appName, OdUInt32 classData, OdUInt32 customFlags, OdRxModule* pModule);

private:
    OdString m_dxfName;
    OdString m_appName;
    OdUInt32 m_classData = 0;
    OdUInt32 m_proxyFlags = 0;
    OdUInt32 m_customFlags = 0;
    OdUInt16 m_maintenanceVersion = 0;
    OdUInt16 m_version = 0;
};
