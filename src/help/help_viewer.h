#pragma once
#include <string>
#include "shell/console.h"
namespace vormik {
inline constexpr const char* kHelpFooter = "(G)lossary (PgUp) (PgDn) (E)xit";
struct HelpState { int help_entry_page = 0; int glossary_from_options = 0; std::string help_footer; };
void show_help(Console&, HelpState&);
}
