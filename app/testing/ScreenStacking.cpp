#include "app/testing/ScreenStacking.h"

#include <dlfcn.h>

#include <algorithm>

// The few calls of the X client library the reading needs, looked up at run time: the library is
// there wherever Wine's X11 driver is, and nothing else of the program links it.
struct ScreenStacking::Calls {
    using OpenDisplay = void* __attribute__((sysv_abi)) (*)(const char*);
    using CloseDisplay = int __attribute__((sysv_abi)) (*)(void*);
    using DefaultRootWindow = unsigned long __attribute__((sysv_abi)) (*)(void*);
    using QueryTree = int __attribute__((sysv_abi)) (*)(void*, unsigned long, unsigned long*, unsigned long*,
                                                        unsigned long**, unsigned int*);
    using Free = int __attribute__((sysv_abi)) (*)(void*);
    using Sync = int __attribute__((sysv_abi)) (*)(void*, int);

    OpenDisplay openDisplay = nullptr;
    CloseDisplay closeDisplay = nullptr;
    DefaultRootWindow defaultRootWindow = nullptr;
    QueryTree queryTree = nullptr;
    Free free = nullptr;
    Sync sync = nullptr;
};

namespace {

template <typename Fn>
bool Find(void* library, const char* name, Fn& fn) {
    fn = reinterpret_cast<Fn>(::dlsym(library, name));
    return fn != nullptr;
}

}  // namespace

ScreenStacking::ScreenStacking() {
    m_library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (m_library == nullptr) return;
    auto calls = new Calls;
    if (!Find(m_library, "XOpenDisplay", calls->openDisplay) ||
        !Find(m_library, "XCloseDisplay", calls->closeDisplay) ||
        !Find(m_library, "XDefaultRootWindow", calls->defaultRootWindow) ||
        !Find(m_library, "XQueryTree", calls->queryTree) || !Find(m_library, "XFree", calls->free) ||
        !Find(m_library, "XSync", calls->sync)) {
        delete calls;
        return;
    }
    m_calls = calls;
    // The display named by DISPLAY, the one Wine's driver draws on.
    m_display = m_calls->openDisplay(nullptr);
}

ScreenStacking::~ScreenStacking() {
    if (m_display != nullptr) m_calls->closeDisplay(m_display);
    delete m_calls;
    if (m_library != nullptr) ::dlclose(m_library);
}

unsigned long ScreenStacking::XWindowOf(HWND hWnd) {
    // The X11 driver names each window's X window in a property of the window.
    return reinterpret_cast<unsigned long>(::GetPropA(hWnd, "__wine_x11_whole_window"));
}

bool ScreenStacking::IsReadable(HWND hWnd) const { return m_display != nullptr && XWindowOf(hWnd) != 0; }

std::vector<unsigned long> ScreenStacking::Children() const {
    std::vector<unsigned long> children;
    if (m_display == nullptr) return children;
    // A round trip first: the server has then carried out whatever reached it before. What Wine's
    // driver still holds in its own connection comes later, which is why the tests poll.
    m_calls->sync(m_display, 0);
    unsigned long root = 0;
    unsigned long parent = 0;
    unsigned long* list = nullptr;
    unsigned int count = 0;
    if (m_calls->queryTree(m_display, m_calls->defaultRootWindow(m_display), &root, &parent, &list, &count) == 0) {
        return children;
    }
    children.assign(list, list + count);
    if (list != nullptr) m_calls->free(list);
    return children;
}

int ScreenStacking::Level(HWND hWnd) const {
    const std::vector<unsigned long> children = Children();
    const auto it = std::find(children.begin(), children.end(), XWindowOf(hWnd));
    return it != children.end() ? static_cast<int>(it - children.begin()) : -1;
}

bool ScreenStacking::IsAbove(HWND upper, HWND lower) const {
    const int up = Level(upper);
    const int low = Level(lower);
    return up >= 0 && low >= 0 && up > low;
}
