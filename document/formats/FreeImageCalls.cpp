// The program's one file that calls FreeImage.
#include "document/formats/FreeImageHeader.h"

#include "document/formats/FreeImageCalls.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>

namespace freeimage {

namespace {

// Passes picture loading, saving, conversion and queries on to a library found at run time, so the
// program starts and runs without it. A call asks Loaded() for the current Library, which is
// opened the first time, and goes through that object's function pointers; with no library it
// returns null, zero or false. Bitmaps cross this boundary as raw FIBITMAP pointers that the
// caller gives back through Unload. The mutex guards the choice of library, not the calls made on
// it, so UseLibrary belongs at a moment when no call is running and no bitmap of the previous
// library is still held.
constexpr char kLibraryFile[] = "libfreeimage.so.3";

// The library, opened with dlopen: it owns the handle and closes it when destroyed. The library
// brings some 27 others with it, several megabytes and milliseconds that a start of the program
// need not pay, so it is opened on the first call that needs it. Every function pointer is null
// when the library or one of its functions is missing.
class Library {
public:
    explicit Library(const char* fileName) : m_name(fileName) {
        // RTLD_NOW makes a library with unresolved symbols fail here, where it counts as missing,
        // rather than in the middle of a later call. RTLD_LOCAL keeps its symbols, and those of
        // the libraries it brings, from resolving references in libraries loaded afterwards.
        m_handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
        if (m_handle != nullptr && !ResolveAll()) {
            ::dlclose(m_handle);
            // The null handle is what marks the library as unusable. ResolveAll stops at the first
            // missing name, so pointers found before it stay set: test Loaded(), not a pointer.
            m_handle = nullptr;
        }
    }
    ~Library() {
        if (m_handle != nullptr) ::dlclose(m_handle);
    }
    // A copy would close the same handle a second time.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // True only when the file opened and every name in ResolveAll was found; a library lacking one
    // function counts as wholly missing.
    bool Loaded() const { return m_handle != nullptr; }
    const std::string& Name() const { return m_name; }

    // decltype takes each signature from FreeImage's header without evaluating the name, so no
    // link-time reference to the library arises. A new function needs a pointer here and a line in
    // ResolveAll.
    decltype(&FreeImage_FIFSupportsReading) supportsReading = nullptr;
    decltype(&FreeImage_FIFSupportsWriting) supportsWriting = nullptr;
    decltype(&FreeImage_FIFSupportsNoPixels) supportsNoPixels = nullptr;
    decltype(&FreeImage_FIFSupportsExportBPP) supportsExportBPP = nullptr;
    decltype(&FreeImage_OpenMemory) openMemory = nullptr;
    decltype(&FreeImage_CloseMemory) closeMemory = nullptr;
    decltype(&FreeImage_AcquireMemory) acquireMemory = nullptr;
    decltype(&FreeImage_LoadFromMemory) loadFromMemory = nullptr;
    decltype(&FreeImage_SaveToMemory) saveToMemory = nullptr;
    decltype(&FreeImage_Allocate) allocate = nullptr;
    decltype(&FreeImage_ConvertTo24Bits) convertTo24Bits = nullptr;
    decltype(&FreeImage_ConvertTo32Bits) convertTo32Bits = nullptr;
    decltype(&FreeImage_ConvertTo8Bits) convertTo8Bits = nullptr;
    decltype(&FreeImage_GetImageType) getImageType = nullptr;
    decltype(&FreeImage_Rescale) rescale = nullptr;
    decltype(&FreeImage_Unload) unload = nullptr;
    decltype(&FreeImage_GetInfo) getInfo = nullptr;
    decltype(&FreeImage_GetBits) getBits = nullptr;
    decltype(&FreeImage_GetWidth) getWidth = nullptr;
    decltype(&FreeImage_GetHeight) getHeight = nullptr;
    decltype(&FreeImage_GetBPP) getBPP = nullptr;
    decltype(&FreeImage_GetColorsUsed) getColorsUsed = nullptr;
    decltype(&FreeImage_IsTransparent) isTransparent = nullptr;
    decltype(&FreeImage_GetPitch) getPitch = nullptr;
    decltype(&FreeImage_GetTransparencyTable) getTransparencyTable = nullptr;
    decltype(&FreeImage_GetTransparencyCount) getTransparencyCount = nullptr;
    decltype(&FreeImage_SetTransparencyTable) setTransparencyTable = nullptr;

private:
    template <typename Fn>
    bool Resolve(const char* name, Fn& fn) {
        // The type comes from the pointer passed in, and nothing checks that name belongs to it: a
        // string paired with the wrong member would still compile.
        fn = reinterpret_cast<Fn>(::dlsym(m_handle, name));
        return fn != nullptr;
    }

    bool ResolveAll() {
        return Resolve("FreeImage_FIFSupportsReading", supportsReading) &&
               Resolve("FreeImage_FIFSupportsWriting", supportsWriting) &&
               Resolve("FreeImage_FIFSupportsNoPixels", supportsNoPixels) &&
               Resolve("FreeImage_FIFSupportsExportBPP", supportsExportBPP) &&
               Resolve("FreeImage_OpenMemory", openMemory) && Resolve("FreeImage_CloseMemory", closeMemory) &&
               Resolve("FreeImage_AcquireMemory", acquireMemory) &&
               Resolve("FreeImage_LoadFromMemory", loadFromMemory) &&
               Resolve("FreeImage_SaveToMemory", saveToMemory) && Resolve("FreeImage_Allocate", allocate) &&
               Resolve("FreeImage_ConvertTo24Bits", convertTo24Bits) &&
               Resolve("FreeImage_ConvertTo32Bits", convertTo32Bits) &&
               Resolve("FreeImage_ConvertTo8Bits", convertTo8Bits) &&
               Resolve("FreeImage_GetImageType", getImageType) && Resolve("FreeImage_Rescale", rescale) &&
               Resolve("FreeImage_Unload", unload) && Resolve("FreeImage_GetInfo", getInfo) &&
               Resolve("FreeImage_GetBits", getBits) && Resolve("FreeImage_GetWidth", getWidth) &&
               Resolve("FreeImage_GetHeight", getHeight) && Resolve("FreeImage_GetBPP", getBPP) &&
               Resolve("FreeImage_GetColorsUsed", getColorsUsed) &&
               Resolve("FreeImage_IsTransparent", isTransparent) && Resolve("FreeImage_GetPitch", getPitch) &&
               Resolve("FreeImage_GetTransparencyTable", getTransparencyTable) &&
               Resolve("FreeImage_GetTransparencyCount", getTransparencyCount) &&
               Resolve("FreeImage_SetTransparencyTable", setTransparencyTable);
    }

    std::string m_name;
    void* m_handle = nullptr;
};

std::mutex g_libraryMutex;
// Null until the first use. After that it holds an object even when the file is missing, so a
// failed opening is remembered and not tried again until UseLibrary.
std::unique_ptr<Library> g_library;

// The library the calls go to, opened on first use; null when it is missing.
const Library* Loaded() {
    // The lock covers opening and lookup, so two first calls cannot both open the library. The
    // pointer returned outlives the lock and is good until UseLibrary replaces the object.
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    if (g_library == nullptr) g_library = std::make_unique<Library>(kLibraryFile);
    return g_library->Loaded() ? g_library.get() : nullptr;
}

}  // namespace

bool LibraryLoaded() { return Loaded() != nullptr; }

// Opens nothing: before the first use it gives the default name, and after a failed opening the
// name that was tried.
std::string LibraryName() {
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    return g_library != nullptr ? g_library->Name() : std::string(kLibraryFile);
}

void UseLibrary(const char* fileName) {
    // The new library is opened before the lock is taken and before the old one is closed. A null
    // name returns to the default file; a name that cannot be opened still replaces the old
    // library, and calls then fail.
    auto library = std::make_unique<Library>(fileName != nullptr ? fileName : kLibraryFile);
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    g_library = std::move(library);
}

FIBITMAP* LoadFromMemory(int format, const uint8_t* data, size_t size) {
    const Library* fi = Loaded();
    if (fi == nullptr) return nullptr;
    // A negative format, such as FreeImage's unknown format of -1, is turned away before it
    // reaches the library.
    if (format < 0 || !fi->supportsReading(static_cast<FREE_IMAGE_FORMAT>(format))) return nullptr;
    // The limit, 2,147,483,647 bytes, keeps the cast to DWORD from cutting the size short.
    if (size == 0 || size > 0x7FFFFFFF) return nullptr;
    FIMEMORY* memory = fi->openMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
    if (memory == nullptr) return nullptr;
    FIBITMAP* image = fi->loadFromMemory(static_cast<FREE_IMAGE_FORMAT>(format), memory, 0);
    fi->closeMemory(memory);
    return image;
}

bool ReadImageSize(int format, const uint8_t* data, size_t size, unsigned& width, unsigned& height,
                   unsigned& bitsPerPixel) {
    width = height = bitsPerPixel = 0;
    const Library* fi = Loaded();
    if (fi == nullptr) return false;
    const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
    // A loader that does not support header-only reading could decode the whole picture, so such a
    // format is refused here.
    if (format < 0 || !fi->supportsReading(fif) || !fi->supportsNoPixels(fif)) return false;
    if (size == 0 || size > 0x7FFFFFFF) return false;
    FIMEMORY* memory = fi->openMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
    if (memory == nullptr) return false;
    FIBITMAP* header = fi->loadFromMemory(fif, memory, FIF_LOAD_NOPIXELS);
    fi->closeMemory(memory);
    if (header == nullptr) return false;
    width = fi->getWidth(header);
    height = fi->getHeight(header);
    bitsPerPixel = fi->getBPP(header);
    // Even without pixels the header is a bitmap of the library's and has to be unloaded.
    fi->unload(header);
    return true;
}

bool CanSave(int format, int bitsPerPixel) {
    const Library* fi = Loaded();
    return fi != nullptr && format >= 0 && fi->supportsWriting(static_cast<FREE_IMAGE_FORMAT>(format)) &&
           fi->supportsExportBPP(static_cast<FREE_IMAGE_FORMAT>(format), bitsPerPixel);
}

bool SaveToMemory(int format, FIBITMAP* image, std::vector<uint8_t>& out) {
    out.clear();
    const Library* fi = Loaded();
    if (fi == nullptr || image == nullptr) return false;
    // No data and size 0 open an empty stream that the library grows as it writes.
    FIMEMORY* memory = fi->openMemory(nullptr, 0);
    if (memory == nullptr) return false;
    bool saved = fi->saveToMemory(static_cast<FREE_IMAGE_FORMAT>(format), image, memory, 0) != FALSE;
    BYTE* data = nullptr;
    DWORD size = 0;
    if (saved && fi->acquireMemory(memory, &data, &size) && data != nullptr) {
        // acquireMemory lends a pointer into the stream's own buffer, so the bytes are copied
        // before closeMemory frees it. On failure out stays empty, as cleared at the start.
        out.assign(data, data + size);
    } else {
        saved = false;
    }
    fi->closeMemory(memory);
    return saved;
}

FIBITMAP* Allocate(int width, int height, int bitsPerPixel) {
    const Library* fi = Loaded();
    return fi != nullptr ? fi->allocate(width, height, bitsPerPixel, 0, 0, 0) : nullptr;
}

// A bitmap is the library's: a call on one goes to the library that made it, and without one
// gives Result's empty value (null, 0) and does nothing.
template <typename Result, typename Member, typename... Args>
Result CallOn(FIBITMAP* image, Member member, Args... args) {
    // A null image does not even open the library.
    const Library* fi = image != nullptr ? Loaded() : nullptr;
    if (fi == nullptr) return Result{};
    // member points to a data member that is itself a function pointer; the parentheses are needed
    // because a call binds tighter than ->*.
    return (fi->*member)(image, args...);
}

FIBITMAP* ConvertTo24Bits(FIBITMAP* image) { return CallOn<FIBITMAP*>(image, &Library::convertTo24Bits); }
// Gives a new bitmap and leaves image to the caller, on the 16-bit path as well. There a grey of
// 288 (0x0120) becomes 1 and one of 255 becomes 0.
FIBITMAP* ConvertTo32Bits(FIBITMAP* image) {
    const Library* fi = Loaded();
    if (fi == nullptr || image == nullptr) return nullptr;
    if (fi->getImageType(image) != FIT_UINT16) return fi->convertTo32Bits(image);
    // A 16-bit grey picture (a PNG's) has no 32-bit conversion of its own: its high bytes first.
    FIBITMAP* grey = fi->convertTo8Bits(image);
    if (grey == nullptr) return nullptr;
    FIBITMAP* converted = fi->convertTo32Bits(grey);
    // The 8-bit step is ours alone and goes whether or not the second conversion worked.
    fi->unload(grey);
    return converted;
}
FIBITMAP* Rescale(FIBITMAP* image, int width, int height) {
    return CallOn<FIBITMAP*>(image, &Library::rescale, width, height, FILTER_BILINEAR);
}
void Unload(FIBITMAP* image) { CallOn<void>(image, &Library::unload); }

void* GetInfo(FIBITMAP* image) { return CallOn<BITMAPINFO*>(image, &Library::getInfo); }
uint8_t* GetBits(FIBITMAP* image) { return CallOn<BYTE*>(image, &Library::getBits); }
unsigned GetWidth(FIBITMAP* image) { return CallOn<unsigned>(image, &Library::getWidth); }
unsigned GetHeight(FIBITMAP* image) { return CallOn<unsigned>(image, &Library::getHeight); }
unsigned GetColorsUsed(FIBITMAP* image) { return CallOn<unsigned>(image, &Library::getColorsUsed); }
// A null image or a missing library gives type 0, FIT_UNKNOWN, and so kOther.
PixelType GetPixelType(FIBITMAP* image) {
    switch (CallOn<FREE_IMAGE_TYPE>(image, &Library::getImageType)) {
    case FIT_BITMAP: return PixelType::kStandard;
    case FIT_UINT16: return PixelType::kGrey16;
    case FIT_RGB16: return PixelType::kRgb16;
    case FIT_RGBA16: return PixelType::kRgba16;
    default: return PixelType::kOther;
    }
}
unsigned GetPitch(FIBITMAP* image) { return CallOn<unsigned>(image, &Library::getPitch); }
bool IsTransparent(FIBITMAP* image) { return CallOn<BOOL>(image, &Library::isTransparent) != FALSE; }
const uint8_t* GetTransparencyTable(FIBITMAP* image) { return CallOn<BYTE*>(image, &Library::getTransparencyTable); }
unsigned GetTransparencyCount(FIBITMAP* image) { return CallOn<unsigned>(image, &Library::getTransparencyCount); }
void SetTransparencyTable(FIBITMAP* image, const uint8_t* table, int count) {
    CallOn<void>(image, &Library::setTransparencyTable, const_cast<BYTE*>(table), count);
}

int FormatPng() { return FIF_PNG; }
int FormatTiff() { return FIF_TIFF; }
int FormatBmp() { return FIF_BMP; }
int FormatJpeg() { return FIF_JPEG; }

}  // namespace freeimage
