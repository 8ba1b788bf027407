#pragma once
// gerbv, run by the Gerber tests to read the written files as a fab's viewer
// would: one layer file exported to a PNG, light ink on black.

#include <string>

namespace board::testing {

// Whether gerbv is installed (scripts/setup.sh installs it).
bool HaveGerbv();

// Runs gerbv on `file` into `png` at `dpi`, its window at `origin` (inches,
// "XxY") of `size` ("WxH"): inches with `sizeFlag` "-W", pixels with "-w". The
// exit status (-1 when gerbv did not start or did not end normally); gerbv's
// messages in `messages`.
int RunGerbv(const std::string& file, const std::string& png, int dpi, const std::string& origin,
             const std::string& sizeFlag, const std::string& size, std::string& messages);

}  // namespace board::testing
