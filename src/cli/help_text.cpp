#include "cli/help_text.h"

#include <algorithm>

#include "notation/text_width.h"

namespace vormik {
namespace {

// `line` and the words of `text`, wrapped at kHelpWidth onto lines that start
// with `indent` blanks.
void write_wrapped(std::ostream& out, std::string line, std::string_view text, std::size_t indent) {
  bool first_word = true;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    if (!first_word && text_width(line) + 1 + text_width(word) > kHelpWidth) {
      out << line << '\n';
      line = std::string(indent, ' ');
      first_word = true;
    }
    line += (first_word ? "" : " ") + std::string(word);
    first_word = false;
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  out << line << '\n';
}

}  // namespace

void write_help_option(std::ostream& out, const std::string& usage, std::string_view help) {
  std::string line = "  " + usage;
  line.resize(std::max(line.size() + 2, kHelpColumn), ' ');  // the usage is ASCII
  write_wrapped(out, line, help, kHelpColumn);
}

void write_help_paragraph(std::ostream& out, std::string_view text) { write_wrapped(out, {}, text, 0); }

}  // namespace vormik
