/*
 * Checks that a shared library is opened late and fails in readable words: a missing soname gives
 * the same error each time it is asked for, a present one is mapped by the first Available call,
 * and a function that cannot be had ends the process. The loader itself is asked what is mapped,
 * so the checks do not rest on the wrapper's own word.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>

#include <string>

#include "engine/platform/desktop/SharedLibrary.h"

using engine::SharedLibrary;

TEST(SharedLibraryTest, ALibraryThatIsNotThereGivesOneErrorNamingIt) {
    SharedLibrary missing("libstoreys-not-installed.so.7");
    std::string error;
    EXPECT_FALSE(missing.Available(&error));
    EXPECT_EQ(error.rfind("cannot load libstoreys-not-installed.so.7: ", 0), 0u) << error;
    EXPECT_NE(error.find("cannot open shared object file"), std::string::npos) << error;
    std::string again;
    EXPECT_FALSE(missing.Available(&again));
    EXPECT_EQ(again, error);
}

TEST(SharedLibraryTest, TheLibraryIsMappedOnlyWhenFirstAskedForAndItsFunctionsWork) {
    // Nothing in this test program draws text: the font library is not mapped before it is asked for.
    const char* soname = "libSDL2_ttf-2.0.so.0";
    // RTLD_NOLOAD gives a handle only if the library is already in the process and never loads it,
    // so null here proves the starting state.
    ASSERT_EQ(dlopen(soname, RTLD_NOW | RTLD_NOLOAD), nullptr);
    SharedLibrary ttf(soname);
    EXPECT_EQ(dlopen(soname, RTLD_NOW | RTLD_NOLOAD), nullptr) << "made, not yet asked for";
    std::string error;
    ASSERT_TRUE(ttf.Available(&error)) << error;
    void* mapped = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(mapped, nullptr);
    // A successful RTLD_NOLOAD open still adds a reference, which is given back here.
    if (mapped) dlclose(mapped);
    auto linkedVersion = reinterpret_cast<decltype(&TTF_Linked_Version)>(ttf.Function("TTF_Linked_Version"));
    EXPECT_EQ(linkedVersion()->major, 2);
}

TEST(SharedLibraryDeathTest, AFunctionTheLibraryLacksEndsTheProgramNamingBoth) {
    SharedLibrary ttf("libSDL2_ttf-2.0.so.0");
    EXPECT_DEATH(ttf.Function("TTF_NoSuchFunction"),
                 "libSDL2_ttf-2.0.so.0 has no function TTF_NoSuchFunction");
    SharedLibrary missing("libstoreys-not-installed.so.7");
    EXPECT_DEATH(missing.Function("Anything"),
                 "cannot load libstoreys-not-installed.so.7: .*needed for Anything");
}
