/*
 * Holds the one shared set of preferences, created on first use.
 */
#include "shapes/DrawingPreferences.h"

DrawingPreferences& DrawingPreferences::Current() {
    static DrawingPreferences preferences;
    return preferences;
}
