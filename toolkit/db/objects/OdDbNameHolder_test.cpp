/*
 * Runs a table of renames through OdDbNameHolder and compares what the listener heard, the changed
 * flag and the stored name with the expected values.
 */
#include "db/objects/OdDbNameHolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the calls in order as one list, so a test sees the sequence too: OLD to NEW gives "-OLD",
// then "+NEW".
class RecordingListener : public OdDbNameListener {
public:
    void nameRemoved(const OdString& name) override { heard.push_back(u"-" + std::u16string(name.c_str())); }
    void nameAdded(const OdString& name) override { heard.push_back(u"+" + std::u16string(name.c_str())); }

    std::vector<std::u16string> heard;
};

// One rename: the names before and after, the two arguments that steer notification, and the
// expected outcome.
struct RenameCase {
    const char* name;
    const char16_t* oldName;
    const char16_t* newName;
    bool bNotify;
    bool bListener;
    std::vector<std::u16string> heard;
    bool bChanged;
};

const RenameCase kRenames[] = {
    {"empty to empty does nothing", u"", u"", true, true, {}, false},
    {"heard going and coming", u"OLD", u"NEW", true, true, {u"-OLD", u"+NEW"}, true},
    {"an empty old name is not told", u"", u"NEW", true, true, {u"+NEW"}, true},
    {"an empty new name is not told", u"OLD", u"", true, true, {u"-OLD"}, true},
    {"the same name is told again", u"OLD", u"OLD", true, true, {u"-OLD", u"+OLD"}, true},
    {"without notice nobody hears", u"OLD", u"NEW", false, true, {}, true},
    {"notice without a listener is no change", u"OLD", u"NEW", true, false, {}, false},
    {"neither notice nor listener", u"OLD", u"NEW", false, false, {}, true},
};

}  // namespace

TEST(NameHolder, SetNameWithNotify)
{
    for (const RenameCase& c : kRenames) {
        SCOPED_TRACE(c.name);
        OdDbNameHolder holder;
        holder.setNameWithNotify(c.oldName, false, nullptr);
        // Giving the holder its old name has already set the flag; without this reset the row with
        // notice but no listener would read true instead of false.
        holder.setChanged(false);
        RecordingListener listener;
        holder.setNameWithNotify(c.newName, c.bNotify, c.bListener ? &listener : nullptr);
        EXPECT_EQ(listener.heard, c.heard);
        EXPECT_EQ(holder.isChanged(), c.bChanged);
        EXPECT_EQ(holder.name(), OdString(c.newName));
    }
}
