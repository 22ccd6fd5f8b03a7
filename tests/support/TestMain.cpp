#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    // Scratch folders are named after their tests: each build tree keeps its own, so that the
    // tests of two trees or two clones running at once never share one.
    const std::filesystem::path scratch = std::filesystem::path(STOREYS_BINARY_DIR) / "test-tmp";
    std::error_code error;
    std::filesystem::create_directories(scratch, error);
    if (!error) setenv("TMPDIR", scratch.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
