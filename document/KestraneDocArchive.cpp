// The archive form of a drawing (the ".kd4" files and stationery). Its records are not written
// or read yet: both directions fail as a damaged archive does, so that opening such a file
// reports "Failed to open document." and saving reports "Failed to save document." and leaves
// the file on disk as it was.
#include "document/KestraneDoc.h"

void CKestraneDoc::Serialize(CArchive&) { AfxThrowArchiveException(CArchiveException::genericException); }
