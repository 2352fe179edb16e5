#pragma once
// Test support for the database core: host services that count what they are
// asked, a database object that files a few values of each kind, a scope that
// starts the toolkit and registers the database classes, and a fixture with two
// databases.

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

#include <map>

class TestHostServices : public OdDbHostAppServices {
public:
    OdStreamBufPtr newUndoStream() override
    {
        ++m_nUndoStreamRequests;
        return m_pUndoStream;
    }
    OdString formatMessage(OdUInt32 messageCode) override
    {
        const auto it = m_messageTexts.find(messageCode);
        if (it != m_messageTexts.end())
            return it->second;
        OdString text;
        text.format(u"host message %u", messageCode);
        return text;
    }
    void warning(const OdString& message) override
    {
        m_lastWarning = message;
        ++m_nWarnings;
    }
    void warning(OdResult warningCode, const OdDbObjectId& objectId) override
    {
        m_lastWarningCode = warningCode;
        m_lastWarningId = objectId;
        ++m_nWarnings;
    }
    using OdDbHostAppServices::warning;
    double lineweightDisplayScale() override { return m_lineweightDisplayScale; }
    bool trueTypeFontFile(const OdString& typeface, OdString& fileName) override
    {
        const auto it = m_trueTypeFiles.find(typeface);
        if (it == m_trueTypeFiles.end())
            return false;
        fileName = it->second;
        return true;
    }

    OdString findFile(const OdString& fileName, OdRxObject*, int) override
    {
        ++m_nFileSearches;
        const auto it = m_foundFiles.find(fileName);
        return it == m_foundFiles.end() ? OdString() : it->second;
    }

    std::map<OdUInt32, OdString> m_messageTexts;   // message code -> its text, for the codes given
    std::map<OdString, OdString> m_trueTypeFiles;  // typeface -> font file
    double m_lineweightDisplayScale = 0.55;
    std::map<OdString, OdString> m_foundFiles;     // file name -> path found
    int m_nFileSearches = 0;
    OdStreamBufPtr m_pUndoStream;  // what newUndoStream gives (null: none)
    int m_nUndoStreamRequests = 0;
    OdString m_lastWarning;
    OdResult m_lastWarningCode = eOk;
    OdDbObjectId m_lastWarningId;
    int m_nWarnings = 0;
};

// Files an int32, a string and a 3D point; counts its open steps and can refuse them.
class TestObject : public OdDbObject {
public:
    OdResult subOpen(OdDb::OpenMode mode) override
    {
        ++m_nOpens;
        m_lastMode = mode;
        return m_openResult;
    }
    void dwgOutFields(OdDbDwgFiler* pFiler) const override
    {
        pFiler->writeInt32(m_nValue);
        pFiler->writeString(m_text);
        pFiler->writePoint3d(m_point);
    }

    OdInt32 m_nValue = 7;
    OdString m_text = u"abc";
    OdGePoint3d m_point{1.0, 2.0, 3.0};
    int m_nOpens = 0;
    OdDb::OpenMode m_lastMode = OdDb::kNotOpen;
    OdResult m_openResult = eOk;
};
typedef OdSmartPtr<TestObject> TestObjectPtr;

inline TestObjectPtr newTestObject()
{
    return OdRxObjectImpl<TestObject>::createObject();
}

// Starts the toolkit with fake services and registers the database classes.
class DbTestScope {
public:
    DbTestScope()
    {
        OdDbObject::rxInit();
        OdDbDatabase::rxInit();
        OdDbFiler::rxInit();
    }
    ~DbTestScope()
    {
        OdDbFiler::rxUninit();
        OdDbDatabase::rxUninit();
        OdDbObject::rxUninit();
    }
    DbTestScope(const DbTestScope&) = delete;
    DbTestScope& operator=(const DbTestScope&) = delete;

private:
    FakeSystemServices m_toolkit;  // constructed first, destroyed last
};

// A test with the toolkit started, a host and two empty databases it serves.
class DbTest : public testing::Test {
protected:
    DbTestScope scope;
    OdStaticRxObject<TestHostServices> host;
    OdDbDatabasePtr pDb = OdDbDatabase::createObject(&host);
    OdDbDatabasePtr pOtherDb = OdDbDatabase::createObject(&host);
};
