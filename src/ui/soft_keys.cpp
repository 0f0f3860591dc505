#include "ui/soft_keys.h"

#include <array>
#include <string>

namespace vormik {
namespace {

struct SoftKey {
  int key;
  char letter;
};
constexpr std::array<SoftKey, 5> kSoftKeys = {{{1, 'H'}, {2, 'X'}, {3, 'G'}, {8, 'R'}, {10, 'Q'}}};

}  // namespace

void assign_prompt_soft_keys(Console& console) {
  for (const auto& k : kSoftKeys) console.set_soft_key(k.key, std::string{k.letter, '\r'});
}

void assign_letter_soft_keys(Console& console) {
  for (const auto& k : kSoftKeys) console.set_soft_key(k.key, std::string(1, k.letter));
}

void clear_soft_keys(Console& console) {
  for (const auto& k : kSoftKeys) console.set_soft_key(k.key, "");
}

}  // namespace vormik
