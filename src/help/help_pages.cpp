#include "help/help_pages.h"

#include "text/cp437.h"

namespace vormik {
namespace {

// The pages as written in the source (UTF-8); converted to code page 437 once.
std::array<HelpPage, kHelpPageCount> source_pages() {
  return {{
    {"╡ OVERVIEW ╞", "H1", 78, 0,
     {
         "",  // row 2
         "    VORMIK.EXE is simple in execution yet commands an incredible degree of",  // row 3
         "    mathematical power in computing precise altitudes and azimuths of all",  // row 4
         "    Navigational bodies from a selected location and time, plus Sun data.",  // row 5
         "",  // row 6
         "    Key features are summarized here:",  // row 7
         "     ■  Time Options are manifold, including computation of optimal morning",  // row 8
         "        and evening twilights; Standard, Daylight and Greenwich Mean Times.",  // row 9
         "     ■  Outputs include defined twilight transition times and sunrise/sunset.",  // row 10
         "",  // row 11
         "",  // row 12
         "",  // row 13
         "     ■  Selectable ~Limiters~ set a ~window~ of interest; examples:",  // row 14
         "          o Azimuth - if one wants to look mainly to the South and West,",  // row 15
         "             set Zn limits to scan sector of interest only; avoids clutter!",  // row 16
         "          o Magnitude - since stars of magnitude 2 and higher are seldom",  // row 17
         "             useful unless far-off-shore, set your desired cut-off point.",  // row 18
         "          o Altitude - similarly, set a minimum Hs line of interest.",  // row 19
         "     ■  By-pass redundantly inputted data when implementing a series of",  // row 20
         "        searches.  (Command: BP)",  // row 21
         "",  // row 22
         "                     And others that you will discover!",  // row 23
     }},
    {"╡ FUNCTIONS ╞", "H2", 78, 0,
     {
         "",  // row 2
         "    For these Help screens only: PgUp/PgDn, or (E)xit....to return.",  // row 3
         "    A Glossary begins at screen H7 and may be keyed up now if desired",  // row 4
         "                   with G, and at Command [ ] Points later.",  // row 5
         "    Command Inputs are indicated by square [ ] brackets.",  // row 6
         "                   Local options are shown below (L25) by elipses ( ).",  // row 7
         "",  // row 8
         "    INPUTTING CONVENTIONS:",  // row 9
         "    Generally input data as you see it displayed.  BUT, there are",  // row 10
         "    some CAVEATS! and some FEATURES to ease the chore.",  // row 11
         "              ALPHA characters may be Upper or Lower case.",  // row 12
         "              Ignore displayed symbols...used in output only.",  // row 13
         "              NOTE esp: N/S, W/E are independent entry fields.",  // row 14
         "    IMPORTANT Numerics:  You MUST enter all of the expected characters,",  // row 15
         "              including _interspersed_zeros in month and minutes.",  // row 16
         "              FULL FIELDS, ONLY.  Examples:",  // row 17
         "              Date     6 JUN               6 06      or 606",  // row 18
         "              Time      9h 8m 9s           9 08 09   or  60809",  // row 19
         "                       17h                17 00 00   or 170000",  // row 20
         "                             -7s                -7",  // row 21
         "              Arcs     121deg 6min          121 06   or  12106",  // row 22
         "                        38deg 9.1min         38 09.1 or   3809.1",  // row 23
     }},
    {"╡ NUMERICS ╞", "H3", 78, 7,
     {
         "",  // row 2
         "    COMPRESSED may be used for DATE, TIME and DEG-MIN.M",  // row 3
         "               eg: date 10 11  {10 NOV}  may be entered as 1011.",  // row 4
         "               Note that nautical convention applies.",  // row 5
         "",  // row 6
         "    DEFAULT YEAR is 1988.",  // row 7
         "                           For any other (1950-2049) simply enter",  // row 8
         "               the year in full in the same field normally used for",  // row 9
         "               day and month.  It is transformed to its proper place",  // row 10
         "               and the original day/month is restored.",  // row 11
         "               The day/month field is highlighted as a reminder of its",  // row 12
         "               dual function.  To change year, enter new year FIRST.",  // row 13
         "               For years beyond 2000, add a fifth logic digit. eg: 20110",  // row 14
         "",  // row 15
         "    AUTOMATIC re-formatting is implemented for clarity.",  // row 16
         "",  // row 17
         "    ALL DATA entries are validated for type and length as entered.",  // row 18
         "",  // row 19
         "    PRINTER OPERATION is enabled by PR at command points, allowing long",  // row 20
         "               continuous listings headed only by brief capsule references",  // row 21
         "               of date, time mode and time.  LPT 1 is the output line.",  // row 22
     }},
    {"╡ VALIDATION ╞", "H4", 78, 0,
     {
         "",  // row 2
         "    VALIDATION of data is confirmed or not at Validate ?  [[ ]].",  // row 3
         "    Notice the quaduple brackets.",  // row 4
         "             This gives it SPECIAL STATUS........",  // row 5
         "",  // row 6
         "    A KEYED INPUT PRIOR to ENTER must be given here for the program to",  // row 7
         "    proceed and thus precludes accidental over-run.",  // row 8
         "            Y  or any symbol key near the main ENTER pad will suffice.",  // row 9
         "            N  returns the cursor to the beginning of data fields",  // row 10
         "               for corrections or redefinition.",  // row 11
         "            1  | Returns the cursor to the top of respective columns",  // row 12
         "            2  | for data editing and skips the input prompts",  // row 13
         "            3  | in all others, for faster response.",  // row 14
         "            4  | Column 4 encompasses the ~Limiters~ only.",  // row 15
         "",  // row 16
         "",  // row 17
         "",  // row 18
         "",  // row 19
         "    SYMBOLS:       » = Single-key entry",  // row 20
         "                   ≈ = approximate  (magnitudes only)",  // row 21
     }},
    {"╡ COMMAND OPTIONS ╞", "H5", 78, 0,
     {
         "",  // row 2
         "   Many user options are available at various Command [ ] points.  ",  // row 3
         "   This summary expands the call codes indicated on line 24 and may be ",  // row 4
         "   recalled by e(X)plain.  Note that those with ~*~ are preparation switches.",  // row 5
         "",  // row 6
         "       (Y)es  (N)o         (K)ill beep  (at prompts)   /   (UK) Un-Kill beeps",  // row 7
         "   <F1>(H) = HELP!  | <F8> (R)estart    (at opening screen, resets variables)",  // row 8
         "                    | <F10>(Q)uit       (return to DOS)",  // row 9
         "",  // row 10
         "       (KB)  - Kill screen Borders.                    /   (UKB) Un-kill KB",  // row 11
         "               (Use when non-graphics printer is on-line for screen prints)",  // row 12
         "       (BP)  - By-pass some data inputs, after setting. /  (KBP) kills BP",  // row 13
         "       (PR)  - Set printer option On.  Provides continuous abbreviated print",  // row 14
         "       (PRO) -  ~     ~      ~    Off. ",  // row 15
         "",  // row 16
         "   <F3>(G)   - Glossary of abbreviations",  // row 17
         "",  // row 18
         " col/(1-2-3-4) - re-entry columns for data revision/correction",  // row 19
         "",  // row 20
         "   <F2>(X)   - eXplain commands...this listing",  // row 21
     }},
    {"╡ ABOUT ACCURACY & OTHER ╞", "H6", 78, 0,
     {
         "",  // row 2
         "    GENERAL:",  // row 3
         "    All system computations are implemented in DOS double-precision (14-",  // row 4
         "    digits) utilizing recognized formulae.  Rounding to 0.1 is effective in",  // row 5
         "    the display of data only.",  // row 6
         "",  // row 7
         "",  // row 8
         "",  // row 9
         "",  // row 10
         "    -------------------------------------------------------------------------",  // row 11
     }},
    {"╡ GLOSSARY OF ABBREVIATIONS ╞", "End.....H7", 70, 0,
     {
         "",  // row 2
         "      Civil        Twilight: morning beginning/evening ending time  (-6°)",  // row 3
         "      Date         DD MM YYYY, nautical convention",  // row 4
         "      DRL          Dead reckoning latitude",  // row 5
         "      DRLo         Dead reckoning longitude",  // row 6
         "      ET           Evening twilight  (optimal mid-point in this program, -9°)",  // row 7
         "      G,GMT        Greenwich Mean Time  (also UT1)",  // row 8
         "      Hc           Computed altitude of the body",  // row 9
         "      HE           Height of Eye, above sea-level",  // row 10
         "      Ho           Observed altitude, all corrections applied",  // row 11
         "      hs           Altitude above the horizon, measured by sextant",  // row 12
         "      IC           Index Correction, due to minor mis-alignment of sextant",  // row 13
         "      L, Lat       Latitude",  // row 14
         "      LHAτ         Local Hour Angle of Aries",  // row 15
         "      LL           Lower Limb of Sun or Moon",  // row 16
         "      Lo, Lon      Longitude",  // row 17
         "      MT           Morning twilight  (optimal mid-point in this program, -9°)",  // row 18
         "      Nautical     Twilight: morning beginning/evening ending time  (-12°)",  // row 19
         "      Sunrise/set  (center of Sun 50' below celestial horizon)",  // row 20
         "      ZD           Zone Description  (+/- whole hours from GMT)",  // row 21
         "      ZT           Zone Time",  // row 22
         "      Zn           Azimuth (0-360°), relative to true North",  // row 23
     }},  }};
}

}  // namespace

const std::array<HelpPage, kHelpPageCount>& help_pages() {
  static const std::array<HelpPage, kHelpPageCount> pages = [] {
    auto list = source_pages();
    for (auto& page : list) {
      page.title = cp437(page.title);
      page.tag = cp437(page.tag);
      for (auto& row : page.rows) row = cp437(row);
    }
    return list;
  }();
  return pages;
}

const HelpPage& help_page(int number) {
  const int index = number >= 1 && number <= kHelpPageCount ? number - 1 : 0;
  return help_pages()[static_cast<size_t>(index)];
}

}  // namespace vormik
