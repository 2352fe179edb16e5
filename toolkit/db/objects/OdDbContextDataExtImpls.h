#pragma once
// The context-data extensions of the classes that keep data per annotation scale:
// multi-line texts, block references, leaders and multileaders. Each makes the
// datum of its class for a scale from the object's own values; sizes are those the
// object takes at that scale when it is drawn as at the template scale (multiplied
// by the template's scale over the context's; unchanged when either is not an
// annotation scale or has no scale).
//
// One static object each, registered on its class after the classes are.

// Registers the extensions on their classes (which must be registered) and removes them.
void odDbAddContextDataExtensions();
void odDbRemoveContextDataExtensions();
