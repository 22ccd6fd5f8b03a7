// libFuzzer target: any bytes as a designer data file (scene, template or asset) beside a copy
// of the shipped data, checked the way validate-data checks it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/DataLibrary.h"
#include "game/GameTypes.h"

namespace fs = std::filesystem;

namespace {
fs::path gRoot;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::RegisterAllTypes();
    gRoot = fs::temp_directory_path() / ("storeys-fuzz-data-" + std::to_string(getpid()));
    fs::remove_all(gRoot);
    fs::copy(STOREYS_SOURCE_DATA_DIR, gRoot, fs::copy_options::recursive);
    fs::create_directories(gRoot / "fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(gRoot / "fuzz" / "Input.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::ScopedLogCapture quiet;
    engine::DataLibrary library(gRoot.string());
    library.ValidateFile("fuzz/Input.json");
    return 0;
}
