/*
 * Settles a name by asking the rule's isUnique until it accepts one.
 */
#include "document/FreeName.h"

#include "document/RenamePrompt.h"

bool ChooseFreeName(const FreeNameRule& rule, LPCSTR name, CString& out) {
    if (name != nullptr) {
        out = name;
        while (!rule.isUnique(out)) {
            CRenamePrompt* prompt = CRenamePrompt::Installed();
            if (prompt == nullptr) AfxThrowNotSupportedException();
            if (!prompt->AskName(out, rule.wordId)) return false;
        }
        return true;
    }
    CString pattern;
    pattern.LoadString(rule.patternId);
    // A text without '%' would give the same name for each number, so the fallback replaces it
    // too.
    if (pattern.Find('%') < 0) pattern = rule.fallbackPattern;
    // Among count + 1 numbers one is free: the search ends.
    for (int n = rule.count + 1; n <= 2 * (rule.count + 1); ++n) {
        // With count 3 the search starts at 4.
        out.Format(pattern, n);
        if (rule.isUnique(out)) break;
    }
    return true;
}
