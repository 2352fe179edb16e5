/*
 * Keeps the installed prompt in a pointer it does not own; null until installed.
 */
#include "document/RenamePrompt.h"

namespace {
CRenamePrompt* g_prompt = nullptr;
}

CRenamePrompt* CRenamePrompt::Installed() {
    return g_prompt;
}

void CRenamePrompt::Install(CRenamePrompt* prompt) {
    g_prompt = prompt;
}
