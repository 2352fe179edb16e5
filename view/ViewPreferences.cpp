/*
 * Keeps one preferences object for the program, built at first use.
 */
#include "view/ViewPreferences.h"

ViewPreferences& ViewPreferences::Current() {
    static ViewPreferences preferences;
    return preferences;
}
