#pragma once

#include <mutex>
#include <string>

namespace engine {

// A shared library opened by its soname the first time the program needs it, so that a run which
// never opens a window, a sound device, a font or the session bus never maps those libraries (and
// the dozens they pull in). Never closed: the library's own state lives until the program ends.
class SharedLibrary {
public:
    explicit SharedLibrary(std::string soname) : soname_(std::move(soname)) {}
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const std::string& Soname() const { return soname_; }

    // Opens the library on the first call, once, from any thread. False with one error naming the
    // library and what the loader said.
    bool Available(std::string* error);

    // The library's function `name`. A library or function that is not there ends the program with
    // a message, as the dynamic linker would at a missing symbol: callers ask Available() before
    // their first call, and an installed library of the soname has every function the game uses.
    void* Function(const char* name);

    // The library's own definition of the function declared as F (the forwarding definition of the
    // same name), looked up once; its type is the header's declaration, so the call is checked.
    // Called only from F's forwarding definition with its __func__: debug information keeps F's
    // address, so F must be a function the engine defines (clang at -O0 fails to link otherwise).
    template <auto F>
    static decltype(F) Real(SharedLibrary& library, const char* name) {
        static const auto real = reinterpret_cast<decltype(F)>(library.Function(name));
        return real;
    }

private:
    std::string soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace engine
