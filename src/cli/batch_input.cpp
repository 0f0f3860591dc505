#include "cli/batch_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "cli/input_file.h"
#include "cli/plan_options.h"
#include "notation/csv_fields.h"

namespace vormik {
namespace {

std::string lower_case(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

}  // namespace

BatchInput::~BatchInput() {
  if (fd_ >= 0) ::close(fd_);
}

bool BatchInput::open(const std::string& name, std::istream& in, std::ostream& err) {
  const auto refuse = [&err](const std::string& message) {
    usage_error(err, message);
    return false;
  };
  std::streambuf* source = in.rdbuf();
  int fd = STDIN_FILENO;
  if (name != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec))
      return refuse("--batch " + quoted_value(name) + ": " + unreadable_file_text(name));
    fd_ = fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return refuse("--batch " + quoted_value(name) + ": " + unreadable_file_text(name));
    source = file_.emplace(fd).rdbuf();
  }
  if (source == nullptr) return refuse("--batch -: no standard input");
  struct stat input{};
  row_by_row_ = ::fstat(fd, &input) != 0 || !S_ISREG(input.st_mode);
  reader_.emplace(*source);
  std::string_view line;
  bool too_long = false;
  const bool header = reader_->next(line, too_long);
  if (too_long) return refuse("--batch: the header line is too long");
  if (!header || line.empty())
    return refuse("--batch " + quoted_value(name) + ": no header line naming the columns");
  return read_columns(line, err);
}

bool BatchInput::read_columns(std::string_view header, std::ostream& err) {
  std::vector<std::string> header_names;
  size_t count = 0;
  if (!split_csv_line(header, header_names, count, kMaxBatchColumns)) {
    usage_error(err, "--batch: the header must be a CSV record of up to " + std::to_string(kMaxBatchColumns) +
                              " columns, some of " + plan_column_list());
    return false;
  }
  std::string ignored;
  for (size_t i = 0; i < count; ++i) {
    const PlanFieldName* field = plan_field_by_column(lower_case(header_names[i]));
    if (field != nullptr && names(field->field)) {
      usage_error(err, "--batch: the column " + quoted_value(header_names[i]) + " is named twice in the header");
      return false;
    }
    if (field == nullptr) ignored += (ignored.empty() ? "" : ", ") + quoted_value(header_names[i]);
    columns_.push_back(field);
  }
  if (!ignored.empty())
    err << "vormik: --batch: ignoring the column" << (ignored.find(", ") != std::string::npos ? "s " : " ")
        << ignored << "; the inputs are " << plan_column_list() << '\n';
  return true;
}

bool BatchInput::names(PlanField field) const {
  for (const PlanFieldName* c : columns_)
    if (c != nullptr && c->field == field) return true;
  return false;
}

bool BatchInput::next(BatchRow& row) {
  std::string_view line;
  bool too_long = false;
  do {
    if (!reader_->next(line, too_long)) return false;
  } while (!too_long && line.find_first_not_of(" \t") == std::string_view::npos);  // a blank line is no row
  row.number = ++rows_;
  row.problem.clear();
  size_t count = 0;
  if (too_long)
    row.problem = "longer than " + std::to_string(kMaxBatchLineBytes) + " bytes";
  else if (!split_csv_line(line, row.fields, count, columns_.size() + 1))
    row.problem = "not a CSV record (a quote out of place, or too many fields)";
  else if (count != columns_.size())
    row.problem = std::to_string(count) + " fields where the header names " + std::to_string(columns_.size());
  return true;
}

}  // namespace vormik
