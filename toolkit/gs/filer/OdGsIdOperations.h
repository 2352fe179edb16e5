#pragma once
// Small operations of the graphics system on object ids (stub pointers, null
// allowed), reading the stub's flags, extension chain, object and database.

class OdDbDatabase;
class OdDbStub;
class OdGiDrawable;

// True for a null id and for a stub whose object is not in memory; otherwise
// whether the stub is marked erased or missing.
bool gsIdIsErased(OdDbStub* id);
bool gsIdIsRedirected(OdDbStub* id);
void gsIdSetRedirected(OdDbStub* id, bool bRedirected);
// A redirected id becomes its redirection target (null when it has none); the
// resulting id, also left in id.
OdDbStub* gsResolveRedirectedId(OdDbStub*& id);
// The database of the resolved id, or null.
OdDbDatabase* gsIdDatabase(OdDbStub* id);
// Whether the drawable's layout extension names another block record than the
// drawable's own id; false while the layout extension class is not loaded in
// the module's table or the drawable has no such extension.
bool layoutDrawableIdDiffers(const OdGiDrawable* pDrawable);
