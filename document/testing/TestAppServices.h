// Application services for document tests: flags and stored data blocks kept in maps, a
// memory check whose answer the test sets, untitled names counted from 1, and a Save As dialog
// answered from saveAsPath and saveAsType (cancelled while saveAsPath is empty), each path and
// filter it was shown noted. Installs itself for its lifetime, then puts back the services
// installed before it. StoreDocumentDefault writes a block the way the application does.
#pragma once

#include "document/AppServices.h"

#include <map>
#include <string>
#include <vector>

class CTestAppServices : public CAppServices {
public:
    CTestAppServices();
    ~CTestAppServices() override;

    bool CheckMemory() override;
    CString GetNextUntitledName() override;
    bool IsDocumentDefaultSet(LPCSTR valueName) override;
    bool LoadDocumentDefault(LPCSTR category, CKestraneDoc* doc, DocumentDefaultSerializer serializer) override;
    bool RunSaveAsDialog(CString& path, int& type, LPCSTR filter, LPCSTR title) override;

    // Runs the serializer storing on a memory file and keeps the bytes as the category's block.
    void StoreDocumentDefault(LPCSTR category, CKestraneDoc* doc, DocumentDefaultSerializer serializer);

    bool memoryOk = true;
    int untitledCount = 0;
    std::map<std::string, bool> flags;                      // absent: unset ("SnapToObject": set)
    std::map<std::string, std::vector<BYTE>> blocks;        // category -> data block
    std::vector<std::string> loaded;                        // categories asked for, in order
    std::string saveAsPath;
    int saveAsType = 1;
    std::vector<std::string> saveAsProposed;  // the path each Save As dialog showed
    std::vector<std::string> saveAsFilters;

private:
    CAppServices* m_previous;
};

// The nine categories that keep a data block, in the order a new drawing applies them.
struct DefaultCategory {
    const char* name;
    DocumentDefaultSerializer serializer;
};
extern const DefaultCategory kDefaultCategories[9];

// The byte image of a storing archive run of the serializer on the document.
std::vector<BYTE> StoreToBytes(CKestraneDoc& doc, DocumentDefaultSerializer serializer);
// Runs the serializer loading from the bytes (archive exceptions pass through).
void LoadFromBytes(CKestraneDoc& doc, DocumentDefaultSerializer serializer, const std::vector<BYTE>& bytes);
