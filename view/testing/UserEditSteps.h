// Test support: what a user does next with a drawing that has just opened or a block that has just
// been pasted, each step chosen as the Edit and Arrange menus send it, and only while the menu
// offers it: Select All and Clear, Undo, Redo and Undo again; Select All, Cut and Paste back;
// Select All, Group and Ungroup; Select All and Ungroup (the drawing's own groups and attached
// texts); then every step undone and redone. Mutation runs take every input that opens or pastes
// through these steps inside their guards, so that a fault on the way names its input.
//
// The drawing is compared by its archive form (what an undo step keeps): each Undo must give back
// the drawing as it was before its step, and each Redo the drawing as the step left it. Cut and
// Paste go through the system clipboard, which the processes of one Wine server share: the pair
// holds a turn that the other processes of the run wait for.
#pragma once

#include <string>

class CKestraneView;
class CKestraneDoc;

// What went wrong on the way (one line each: an Undo or Redo that gave back another drawing, or
// was not offered when a step was there to take), or empty. view shows drawing; the steps stay
// in the view's history.
std::string TakeUserEditSteps(CKestraneView& view, CKestraneDoc& drawing);
