// The libFuzzer target: one whole compilation per input (see fuzz_run.h for the mode byte
// and the rules checked). A broken rule aborts, so libFuzzer keeps the input as a crash.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // ARDC_FUZZ_INCLUDE names a file placed beside every input as well (strlib.inc of
    // the examples, say), under its own name.
    std::vector<FuzzFile> files = fuzz_fixed_files();
    if (const char* include = std::getenv("ARDC_FUZZ_INCLUDE")) {
        if (FILE* f = std::fopen(include, "rb")) {
            std::string bytes;
            char buffer[4096];
            size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
            std::fclose(f);
            const char* slash = std::strrchr(include, '/');
            files.push_back({slash ? slash + 1 : include, bytes});
        }
    }
    if (!fuzz_setup("", files)) std::abort();
    std::atexit(fuzz_teardown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResult r = fuzz_compile(data, size);
    if (!r.fault.empty()) {
        std::fwrite(r.output.data(), 1, r.output.size(), stderr);
        std::fprintf(stderr, "fuzz: mode %d, exit code %d: %s\n", r.mode, r.exit_code, r.fault.c_str());
        std::abort();
    }
    return 0;
}
