#include "shapes/ShapeDocument.h"

#include <map>

namespace {

// Documents by their framework identity. User-interface thread only, like the documents.
std::map<const CDocument*, CShapeDocument*>& Registry() {
    static std::map<const CDocument*, CShapeDocument*> registry;
    return registry;
}

}  // namespace

CShapeDocument::CShapeDocument(const CDocument* key) : m_key(key) {
    Registry()[key] = this;
}

CShapeDocument::~CShapeDocument() {
    auto& registry = Registry();
    auto it = registry.find(m_key);
    if (it != registry.end() && it->second == this) registry.erase(it);
}

CShapeDocument* CShapeDocument::FromArchive(const CArchive& ar) {
    if (ar.m_pDocument == nullptr) return nullptr;
    auto& registry = Registry();
    auto it = registry.find(ar.m_pDocument);
    return it == registry.end() ? nullptr : it->second;
}

int32_t CShapeDocument::ArchiveVersion(const CArchive& ar) {
    const CShapeDocument* doc = FromArchive(ar);
    return doc == nullptr ? kCurrentVersion : doc->GetDocumentVersion();
}
