#pragma once
// Root drawables of a view given by database object id. A view keeps a
// persistent drawable by its id alone and opens it through its graphics
// context when it draws, so the object itself need not be open (nor be a
// drawable yet) when it is added; an object that does not open as a drawable
// draws nothing. Adding an id the view already shows replaces the entry, so a
// view never shows one object twice.

#include "db/core/OdDbObjectId.h"

class OdGsModel;
class OdGsView;

// The object of the id as a root drawable of the view, cached in the model
// (null: none). OdError eNullPtr for a null view or id.
void odDbAddRootDrawable(OdGsView* pView, const OdDbObjectId& id, OdGsModel* pModel);
// Removes the object of the id from the view's root drawables; false when the
// view did not show it.
bool odDbEraseRootDrawable(OdGsView* pView, const OdDbObjectId& id);
