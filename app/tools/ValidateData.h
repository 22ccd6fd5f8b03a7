#pragma once

#include "app/AppOptions.h"
#include "engine/data/DataError.h"

namespace app {

// `storeys validate-data`: builds every designer data file without waking anything and reports
// every error (after filling empty keys with --fill-keys). Returns the process exit status.
int ValidateData(const AppOptions& options);

// Each error on its own line of stderr, as the program reports designer data mistakes.
void PrintDataErrors(const engine::DataErrors& errors);

}  // namespace app
