#pragma once
// A shared library opened the first time it is needed, so runs that never use it (headless ones,
// tests) do not load it and the libraries behind it: start-up and memory pay only for what runs.
//
//   LateLibrary mixer({"libSDL2_mixer-2.0.so.0", "SDL2_mixer.dll"});
//   int (*play)(int) = nullptr;
//   if (mixer.Open() && mixer.Find("Mix_Play", play)) play(1);
//
// The browser build links everything statically; its callers take the functions directly.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

class LateLibrary {
  public:
    // File names to try, in order (one per platform's naming).
    LateLibrary(std::initializer_list<const char*> files);
    ~LateLibrary();  // leaves it loaded
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // Opens it (once; later calls answer the same). False, with the reason in error(), when no
    // file could be opened.
    bool Open();
    const std::string& error() const { return error_; }

    // The function `name` of the open library into `out`; false (and `out` null) when missing.
    template <class F>
    bool Find(const char* name, F*& out) {
        out = reinterpret_cast<F*>(reinterpret_cast<uintptr_t>(Symbol(name)));
        return out != nullptr;
    }

  private:
    void* Symbol(const char* name);
    std::vector<const char*> files_;
    void* handle_ = nullptr;
    bool tried_ = false;
    std::string error_;
};

}  // namespace eng
