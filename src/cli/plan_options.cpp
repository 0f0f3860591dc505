#include "cli/plan_options.h"

#include <array>
#include <utility>

#include "cli/batch_reader.h"
#include "cli/command_line.h"

namespace vormik {
namespace {

using O = PlanOptions;

bool take_help(O& o, std::string_view, std::string&) {
  o.help = true;
  return true;
}

bool take_no_saved(O& o, std::string_view, std::string&) {
  o.saved = SavedInputs::None;
  return true;
}

bool take_format_of_plan(O& o, std::string_view value, std::string& why) {
  return take_format(o.format, value, kTextCsvJson, "plan", why);
}

bool take_almanac(O& o, std::string_view value, std::string& why) {
  return take_almanac_choice(o.almanac, value, why);
}

bool take_saved(O& o, std::string_view value, std::string& why) {
  if (value.empty()) {
    why = "needs the name of a saved-inputs file";
    return false;
  }
  o.saved = SavedInputs::NamedFile;
  o.saved_file = value;
  return true;
}

bool take_batch(O& o, std::string_view value, std::string& why) {
  if (value.empty()) {
    why = "needs a file name, or - for standard input";
    return false;
  }
  o.batch = std::string(value);
  return true;
}

bool take_best(O& o, std::string_view value, std::string& why) {
  if (value != "2" && value != "3" && value != "4") {
    why = "best sights must be 2, 3 or 4";
    return false;
  }
  o.best.count = value[0] - '0';
  return true;
}

bool take_best_band(O& o, std::string_view value, std::string& why) {
  const std::optional<NumberPair> band = read_number_pair(value);
  if (!band || band->from > band->to || band->to > 90) {
    why = "the Hs band must be LOW-HIGH, 0 to 90 degrees, LOW not above HIGH, as 15-70";
    return false;
  }
  o.best.lowest_hs = band->from;
  o.best.highest_hs = band->to;
  o.best_band_given = true;
  return true;
}

bool take_plot(O& o, std::string_view value, std::string& why) {
  if (value.empty()) {
    why = "needs a file name, or - for standard output";
    return false;
  }
  o.plot = std::string(value);
  return true;
}

template <std::size_t Field>
bool take_field(O& o, std::string_view value, std::string& why) {
  const PlanFieldName& field = kPlanFields[Field];
  FieldSetting setting{&field, {}};
  if (const auto refused = read_plan_field(field.field, value, setting.value)) {
    why = *refused;
    return false;
  }
  o.settings.push_back(std::move(setting));
  return true;
}

template <std::size_t Field>
std::string fill_field(std::string_view help) {
  return plan_field_help(kPlanFields[Field].field, help);
}

// "{}" the columns of a batch file, "{bytes}" its longest line.
std::string fill_batch(std::string_view help) {
  std::string text(help);
  text.replace(text.find("{}"), 2, plan_column_list());
  text.replace(text.find("{bytes}"), 7, std::to_string(kMaxBatchLineBytes));
  return text;
}

constexpr Option<O> kBefore[] = {
    {"", "", "The inputs start from VORMIK22Q.DAT in the current directory when there is\n"
             "one, else from the defaults; then each option sets one input.\n"},
    {"--saved", "FILE", "start from this saved-inputs file", take_saved},
    {"--no-saved", "", "start from the defaults", take_no_saved},
};

constexpr Option<O> kAfter[] = {
    {"", "", ""},
    {"--format", "FORMAT", "text (a line naming the inputs, then the screen's lines; the default), csv (RFC 4180, "
                           "CR LF line ends, a status column) or json (one object)", take_format_of_plan},
    {"--batch", "FILE", "one listing for each row of a CSV file (- reads standard input) whose header names, in "
                        "any case, some of the columns {}; an empty field takes the options' value, another column "
                        "is passed over. CSV gets a row column, JSON a line for each row. A line may hold {bytes} "
                        "bytes; the input is read a line at a time and its length is free.", take_batch,
     kEveryCommand, fill_batch},
    {"--best", "N", "mark the best 2, 3 or 4 bodies for a fix: the azimuths spread most evenly (for 2: nearest 90° "
                    "apart), then the brightest, then altitudes nearest 45°; in daylight (the Sun above -3°) no "
                    "stars", take_best},
    {"--best-hs", "LOW-HIGH", "the Hs band of the best sights' candidates, 0 to 90 degrees (15-70 when not given)", take_best_band},
    {"--plot", "FILE", "draw the sky at the sight time as SVG into FILE (- for standard output, instead of the "
                       "listing)", take_plot},
    {"--almanac", "NAME", "compact (the screen's own formulas; the default) or precise (the precise almanac of "
                          "vormik almanac)", take_almanac},
    {"--help", "", "show this text", take_help},
};

// The rows before the fields, a row for each field of the plan, then the rest.
template <std::size_t... Field>
constexpr auto table_of(std::index_sequence<Field...>) {
  std::array<Option<O>, std::size(kBefore) + sizeof...(Field) + std::size(kAfter)> table{};
  std::size_t n = 0;
  for (const Option<O>& o : kBefore) table[n++] = o;
  ((table[n++] = Option<O>{kPlanFields[Field].option, kPlanFields[Field].value_name, kPlanFields[Field].help,
                           take_field<Field>, kEveryCommand, fill_field<Field>}),
   ...);
  for (const Option<O>& o : kAfter) table[n++] = o;
  return table;
}

constexpr auto kTable = table_of(std::make_index_sequence<kPlanFields.size()>());

}  // namespace

bool PlanOptions::sets(PlanField field) const {
  for (const FieldSetting& s : settings)
    if (s.name->field == field) return true;
  return false;
}

bool take_almanac_choice(AlmanacChoice& almanac, std::string_view value, std::string& why) {
  if (value == "compact") almanac = AlmanacChoice::Compact;
  else if (value == "precise") almanac = AlmanacChoice::Precise;
  else why = "the almanac must be precise or compact";
  return why.empty();
}

std::span<const Option<PlanOptions>> plan_option_table() { return kTable; }

std::optional<PlanOptions> read_plan_options(std::span<const std::string_view> args, std::ostream& err) {
  PlanOptions options;
  if (!read_options(plan_option_table(), {"plan"}, args, options, err)) return std::nullopt;
  if (options.best_band_given && options.best.count == 0) {
    usage_error(err, "--best-hs: the Hs band of the best sights needs --best 2, 3 or 4");
    return std::nullopt;
  }
  if (options.plot && options.batch) {
    usage_error(err, "--plot: a sky plot shows one listing, not a --batch");
    return std::nullopt;
  }
  return options;
}

}  // namespace vormik
