// IToolPrompt: the prompt a drawing tool shows as it goes, beside the cursor and on the status
// bar: a string id, 0 for none. The view's prompts (ToolPrompts.h) implement it; a tool holds it
// through its site and never owns it.
#pragma once

class IToolPrompt {
public:
    virtual void SetPrompt(int id) = 0;

protected:
    IToolPrompt() = default;
    ~IToolPrompt() = default;
};
