#pragma once
// OdRxClass: the description of a toolkit class. Descriptions are objects too:
// they carry the class name, the parent description, a pseudo-constructor, the
// protocol extensions registered on the class and, for classes stored in drawing
// files, DXF data (see OdRxClassImpl.h for the implementation layers).

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdRxModule;

typedef OdRxObjectPtr (*OdPseudoConstructorType)();

class OdRxClass : public OdRxObject {
public:
    // Registers ext as the extension of protocol class pProtocolClass on this class;
    // gives the extension it replaced, or null. A null ext removes the extension.
    virtual OdRxObjectPtr addExtension(const OdRxClass* pProtocolClass, OdRxObject* pExtension) = 0;
    virtual OdRxObjectPtr getExtension(const OdRxClass* pProtocolClass) const = 0;
    virtual OdRxObjectPtr removeExtension(const OdRxClass* pProtocolClass) = 0;
    // A new object of the class through its pseudo-constructor.
    virtual OdRxObjectPtr create() const = 0;
    virtual OdString appName() const = 0;
    virtual OdUInt32 classData() const = 0;
    virtual OdString dxfName() const = 0;
    virtual OdString name() const = 0;
    // The version; the maintenance version is stored when pMaintenanceVersion is given.
    virtual OdUInt32 classVersion(OdUInt32* pMaintenanceVersion = nullptr) const = 0;
    virtual OdUInt32 proxyFlags() const = 0;
    // True for this class and every class it derives from.
    virtual bool isDerivedFrom(const OdRxClass* pClass) const = 0;
    virtual OdRxClass* parent() const = 0;
    virtual OdRxModule* module() const = 0;
    virtual OdPseudoConstructorType constructor() const = 0;
    // Installs the pseudo-constructor; null installs one that makes no object.
    virtual void setConstructor(OdPseudoConstructorType pseudoConstructor) = 0;
    virtual OdUInt32 customFlags() const = 0;

    // The description of OdRxClass itself (null until the core classes are registered).
    static OdRxClass* g_pDesc;
    static OdRxClass* desc() { return g_pDesc; }
    OdRxClass* rxClass() const override { return g_pDesc; }
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
};
