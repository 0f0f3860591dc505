// The listing's figures, bit for bit: Hc, Zn and Hs of all 64 bodies on a few
// hundred varied inputs, against digests recorded from the star places and the
// reduction as they were first written, each body computed on its own with
// nothing shared between the bodies. A change of the code that moves any
// figure by a single bit fails here.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "sights/sight_list.h"
#include "support/varied_inputs.h"

namespace vormik {
namespace {

struct Figures {
  double hc, zn, hs;
};

// Every listed body (all 64 pass these inputs' limiters), in listing order.
std::vector<Figures> listing(const InputSet& in) {
  std::vector<Figures> out;
  const SightList list = compute_sights(in, ListingState{});
  for (const SightRow& row : list.listed()) out.push_back({row.reduction.hc, row.reduction.zn, row.reduction.hs});
  return out;
}

// FNV-1a over the bits of every figure.
std::uint64_t digest(const std::vector<Figures>& figures) {
  std::uint64_t h = 0xcbf29ce484222325u;
  for (const Figures& f : figures)
    for (const double x : {f.hc, f.zn, f.hs}) {
      std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
      for (int i = 0; i < 8; ++i, bits >>= 8) h = (h ^ (bits & 0xff)) * 0x100000001b3u;
    }
  return h;
}

constexpr int kInputCount = 300;
const std::string kDigestFile = std::string(VORMIK_TEST_DIR) + "/sights/listing_digests.txt";

std::vector<std::uint64_t> recorded_digests() {
  std::ifstream file(kDigestFile);
  std::vector<std::uint64_t> digests;
  std::string line;
  while (std::getline(file, line)) digests.push_back(std::stoull(line, nullptr, 16));
  return digests;
}

// VORMIK_RECORD_LISTING_DIGESTS=1 writes the digests anew (after a deliberate
// change of the formulas).
TEST(ListingDigests, EveryListingMatchesItsRecordedDigest) {
  const std::vector<InputSet> inputs = testing::varied_inputs(kInputCount);
  if (std::getenv("VORMIK_RECORD_LISTING_DIGESTS")) {
    std::ofstream file(kDigestFile);
    for (const InputSet& in : inputs) file << std::hex << digest(listing(in)) << "\n";
    GTEST_SKIP() << "recorded " << kDigestFile;
  }
  const std::vector<std::uint64_t> recorded = recorded_digests();
  ASSERT_EQ(recorded.size(), inputs.size()) << kDigestFile;
  int full_listings = 0;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::vector<Figures> figures = listing(inputs[i]);
    EXPECT_EQ(digest(figures), recorded[i]) << "input set " << i;
    full_listings += figures.size() == 64;
  }
  EXPECT_GT(full_listings, kInputCount * 9 / 10);  // the rest have no twilight mid-point
}

}  // namespace
}  // namespace vormik
