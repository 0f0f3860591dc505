// The CUPS printer without a print server: every line finds it not ready, at
// once, and the next listing may try again. The real server is driven by the
// end-to-end test.
#include "platform/cups_printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <string>

namespace vormik {
namespace {

class CupsPrinterWithoutServer : public ::testing::Test {
 protected:
  // Port 1 on the loopback: nothing listens, so the connection is refused.
  void SetUp() override { setenv("CUPS_SERVER", "127.0.0.1:1", 1); }
};

// Far longer than a refused connection takes, far shorter than a hang.
constexpr auto kNoHang = std::chrono::seconds(10);

TEST_F(CupsPrinterWithoutServer, EveryFirstCallOfAListingReportsNotReadyPromptly) {
  struct Case {
    const char* what;
    std::function<bool(CupsPrinter&)> call;
  };
  const Case cases[] = {
      {"text with code page 437 signs", [](CupsPrinter& p) { return p.write("\xF7 Magnitude 12\xF8"); }},
      {"an empty text", [](CupsPrinter& p) { return p.write(""); }},
      {"an empty line", [](CupsPrinter& p) { return p.end_line(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CupsPrinter printer;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(c.call(printer));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kNoHang);
  }
}

TEST_F(CupsPrinterWithoutServer, EndingAJobThatNeverOpenedIsHarmless) {
  CupsPrinter printer;
  printer.end_job();
  printer.end_job();
  EXPECT_FALSE(printer.write("Polaris"));
  printer.end_job();
}

TEST_F(CupsPrinterWithoutServer, EachListingTriesAgainAfterAFailure) {
  CupsPrinter printer;
  for (int listing = 0; listing < 3; ++listing) {
    SCOPED_TRACE(listing);
    EXPECT_FALSE(printer.end_line());
    printer.end_job();
    EXPECT_FALSE(printer.write("        Body"));
    EXPECT_FALSE(printer.end_line());
    printer.end_job();
  }
}

}  // namespace
}  // namespace vormik
