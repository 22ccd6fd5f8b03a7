// libFuzzer target: any bytes as the save file, opened, read and written by the store.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"

namespace fs = std::filesystem;

namespace {
fs::path gFolder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gFolder = fs::temp_directory_path() / ("storeys-fuzz-prefs-" + std::to_string(getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fs::remove_all(gFolder);
    fs::create_directories(gFolder);
    const std::string file = (gFolder / "prefs.db").string();
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::ScopedLogCapture quiet;
    engine::SqlitePreferencesStore store(file);
    store.GetInt("Currency", 1000);
    store.GetFloat("Popularity", 5.0f);
    store.HasKey("0ab12");
    store.SetInt("Currency", 1234);
    store.SetFloat("Popularity", 6.5f);
    store.DeleteKey("Tutorial");
    // Whatever the file held, what was just written reads back.
    if (store.GetInt("Currency", 0) != 1234 || store.GetFloat("Popularity", 0.0f) != 6.5f) __builtin_trap();
    return 0;
}
