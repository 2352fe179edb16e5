// CMetaFileDC: records an enhanced metafile. Owns the recording: CloseEnhanced ends it and hands
// the metafile to the caller (who deletes it with DeleteEnhMetaFile); a recording never closed is
// closed and its metafile deleted by the destructor. The recording DC answers queries itself
// (as the reference device it was made for).
#pragma once

#include "CDC.h"

class CMetaFileDC : public CDC {
    DECLARE_DYNAMIC(CMetaFileDC)

public:
    CMetaFileDC() = default;
    ~CMetaFileDC() override;

    // pDCRef: the reference device (the screen when null). lpszFileName: a disk file, or null for a
    // metafile in memory. lpBounds: the picture frame in 0.01 mm units, or null to let GDI find
    // it. lpszDescription: application and picture names separated by '\0', ending with "\0\0".
    BOOL CreateEnhanced(CDC* pDCRef, LPCSTR lpszFileName, LPCRECT lpBounds, LPCSTR lpszDescription);
    HENHMETAFILE CloseEnhanced();
};
