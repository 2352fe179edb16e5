// Maps Win32 handles to the framework objects that wrap them.
//
// Permanent entries belong to wrappers that attached a handle themselves; the wrapper owns its
// entry and removes it when it lets the handle go. Temporary entries are wrappers made on demand
// for handles nobody attached (FromHandle): they never own their handle, live until the next idle
// pass and are then deleted by DeleteTemp, which first takes the handle away from them so that
// their destructors release nothing. Used on the user-interface thread only.
#pragma once

#include <memory>
#include <unordered_map>

template <class Handle, class Object>
class CHandleMap {
public:
    Object* LookupPermanent(Handle h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    Object* LookupTemporary(Handle h) const {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second.get();
    }

    void SetPermanent(Handle h, Object* object) { m_permanent[h] = object; }

    // The first permanent wrapper whose handle satisfies pred, or null.
    template <class Pred>
    Object* FindPermanent(Pred pred) const {
        for (const auto& entry : m_permanent) {
            if (pred(entry.first)) return entry.second;
        }
        return nullptr;
    }

    // Removes the entry of h only when it is object's: another wrapper may have attached the same
    // handle since.
    void RemovePermanent(Handle h, const Object* object) {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == object) m_permanent.erase(it);
    }

    Object* AddTemporary(Handle h, std::unique_ptr<Object> object) {
        Object* raw = object.get();
        m_temporary[h] = std::move(object);
        return raw;
    }

    // release(object) must clear the object's handle before it is destroyed.
    template <class Release>
    void DeleteTemp(Release release) {
        auto temporary = std::move(m_temporary);
        m_temporary.clear();
        for (auto& entry : temporary) release(*entry.second);
    }

    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};
