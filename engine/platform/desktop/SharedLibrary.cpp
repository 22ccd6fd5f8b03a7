#include "engine/platform/desktop/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

bool SharedLibrary::Available(std::string* error) {
    std::call_once(opened_, [this] {
        // Bound lazily, as the dynamic linker binds a linked library: binding every call of
        // SDL2 and the libraries it pulls in at once costs the window's first frame more.
        handle_ = dlopen(soname_.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle_) {
            const char* why = dlerror();
            error_ = "cannot load " + soname_ + ": " + (why ? why : "unknown error");
        }
    });
    if (!handle_ && error) *error = error_;
    return handle_ != nullptr;
}

void* SharedLibrary::Function(const char* name) {
    std::string error;
    if (!Available(&error)) {
        std::fprintf(stderr, "%s, needed for %s\n", error.c_str(), name);
        std::abort();
    }
    dlerror();
    void* function = dlsym(handle_, name);
    if (!function) {
        const char* why = dlerror();
        std::fprintf(stderr, "%s has no function %s: %s\n", soname_.c_str(), name,
                     why ? why : "unknown error");
        std::abort();
    }
    return function;
}

}  // namespace engine
