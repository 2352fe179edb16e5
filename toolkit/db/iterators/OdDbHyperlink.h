#pragma once
// Hyperlinks of entities: a hyperlink (a link, its description and a place inside its
// target), and the ordered, counted collection of them that the entity hyperlink protocol
// extension reads from and writes to an entity's extended data.

#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbHyperlink {
public:
    virtual ~OdDbHyperlink() = default;
    virtual OdString name() const = 0;
    virtual void setName(const OdString& name) = 0;
    virtual OdString description() const = 0;
    virtual void setDescription(const OdString& description) = 0;
    virtual OdString location() const = 0;
    virtual void setLocation(const OdString& location) = 0;
    // The description; without one, "name - location", or the name alone without a location.
    virtual OdString displayText() const = 0;
    // Kept free; each throws OdError 3.
    virtual bool reserved1() const = 0;
    virtual int reserved2() const = 0;
    // A value the stored form may carry after the description (never written back).
    virtual OdInt32 extraValue() const = 0;
    virtual void setExtraValue(OdInt32 value) = 0;
};

// Called with every hyperlink value about to be destroyed, while its texts are
// still there; null (the default) calls nothing. Set it before hyperlinks are made
// or destroyed on other threads.
typedef void (*OdDbHyperlinkDestructionHook)(OdDbHyperlink* pLink);
// Sets the hook (null allowed) and answers the one it replaces.
OdDbHyperlinkDestructionHook odDbSetHyperlinkDestructionHook(OdDbHyperlinkDestructionHook hook);

class OdDbHyperlinkImpl : public OdDbHyperlink {
public:
    OdDbHyperlinkImpl() = default;
    OdDbHyperlinkImpl(const OdDbHyperlinkImpl&) = default;
    OdDbHyperlinkImpl& operator=(const OdDbHyperlinkImpl&) = default;
    ~OdDbHyperlinkImpl() override;

    OdString name() const override { return m_name; }
    void setName(const OdString& name) override { m_name = name; }
    OdString description() const override { return m_description; }
    void setDescription(const OdString& description) override { m_description = description; }
    OdString location() const override { return m_location; }
    void setLocation(const OdString& location) override { m_location = location; }
    OdString displayText() const override;
    bool reserved1() const override;
    int reserved2() const override;
    OdInt32 extraValue() const override { return m_nExtraValue; }
    void setExtraValue(OdInt32 value) override { m_nExtraValue = value; }

private:
    OdString m_name;
    OdString m_description;
    OdString m_location;
    OdInt32 m_nExtraValue = 0;
};

class OdDbHyperlinkCollection : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbHyperlinkCollection)

    virtual void addFirst(const OdString& name, const OdString& description, const OdString& location) = 0;
    virtual void addLast(const OdString& name, const OdString& description, const OdString& location) = 0;
    // Inserts before index; index equal to the count appends, above it does nothing.
    virtual void insertAt(int index, const OdString& name, const OdString& description,
                          const OdString& location) = 0;
    // Each throws OdError_InvalidIndex when there is no such hyperlink.
    virtual void removeFirst() = 0;
    virtual void removeLast() = 0;
    virtual void removeAt(int index) = 0;
    virtual int count() const = 0;
    // The hyperlink at index, valid until the collection changes (OdError_InvalidIndex
    // when there is none).
    virtual OdDbHyperlink* item(int index) const = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbHyperlinkCollection> OdDbHyperlinkCollectionPtr;

class OdDbHyperlinkCollectionImpl : public OdDbHyperlinkCollection {
public:
    // A new empty collection with its one reference.
    static OdDbHyperlinkCollectionPtr createObject();

    void addFirst(const OdString& name, const OdString& description, const OdString& location) override;
    void addLast(const OdString& name, const OdString& description, const OdString& location) override;
    void insertAt(int index, const OdString& name, const OdString& description, const OdString& location) override;
    void removeFirst() override;
    void removeLast() override;
    void removeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    OdDbHyperlink* item(int index) const override;

private:
    OdArray<OdDbHyperlinkImpl> m_items;
};
