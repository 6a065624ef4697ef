/*
 * Loads a shared library on first use and looks up its functions, through LoadLibraryA on Windows
 * and dlopen elsewhere. Symbol calls Open itself, so a lookup can be what triggers the load.
 */
#include "engine/core/LateLibrary.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace eng {

namespace {

void* OpenFile(const char* file, std::string& error) {
#ifdef _WIN32
    void* handle = reinterpret_cast<void*>(LoadLibraryA(file));
    if (!handle) error = std::string("cannot load ") + file;
#else
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) error = dlerror();
#endif
    return handle;
}

}  // namespace

// Only the pointers are copied, so the file name strings must outlive this object.
LateLibrary::LateLibrary(std::initializer_list<const char*> files) : files_(files) {}

LateLibrary::~LateLibrary() {
    // Left loaded: code of the library may still be running (an audio callback) at exit.
}

bool LateLibrary::Open() {
    if (tried_) return handle_ != nullptr;
    // Set before trying, so a failure is remembered too and the files are not searched for again.
    tried_ = true;
    for (const char* file : files_) {
        std::string why;
        handle_ = OpenFile(file, why);
        if (handle_) {
            error_.clear();
            return true;
        }
        // Reasons pile up over the names tried, as in "first; second".
        if (!error_.empty()) error_ += "; ";
        error_ += why;
    }
    return false;
}

void* LateLibrary::Symbol(const char* name) {
    if (!Open()) return nullptr;
#ifdef _WIN32
    void* symbol = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
    void* symbol = dlsym(handle_, name);
#endif
    if (!symbol) error_ = std::string("no ") + name + " in the library";
    return symbol;
}

}  // namespace eng
