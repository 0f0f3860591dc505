#include "star_designations.h"

#include <map>

namespace accuracy {

std::optional<std::string> star_designation(const std::string& almanac_name) {
  // Designations rather than names: the catalogue has two stars called Menkar.
  static const std::map<std::string, std::string> designations = {
      {"Polaris", "alUMi"}, {"Sirius", "alCMa"}, {"Canopus", "alCar"},
      {"Rigil Kentaurus", "alCen"}, {"Vega", "alLyr"}, {"Arcturus", "alBoo"},
      {"Capella", "alAur"}, {"Rigel", "beOri"}, {"Betelgeuse", "alOri"},
      {"Procyon", "alCMi"}, {"Achernar", "alEri"}, {"Altair", "alAql"},
      {"Hadar", "beCen"}, {"Acrux", "alCru"}, {"Aldebaran", "alTau"},
      {"Antares", "alSco"}, {"Pollux", "beGem"}, {"Spica", "alVir"},
      {"Deneb", "alCyg"}, {"Fomalhaut", "alPsA"}, {"Regulus", "alLeo"},
      {"Adhara", "epCMa"}, {"Gacrux", "gaCru"}, {"Alioth", "epUMa"},
      {"Avior", "epCar"}, {"Bellatrix", "gaOri"}, {"Shaula", "laSco"},
      {"Alnilam", "epOri"}, {"Elnath", "beTau"}, {"Miaplacidus", "beCar"},
      {"Alkaid", "etUMa"}, {"Atria", "alTrA"}, {"Mirfak", "alPer"},
      {"Dubhe", "alUMa"}, {"Kaus Australis", "epSgr"}, {"Nunki", "siSgr"},
      {"Peacock", "alPav"}, {"Rasalhague", "alOph"}, {"Al Na'ir", "alGru"},
      {"Alphard", "alHya"}, {"Alpheratz", "alAnd"}, {"Denebola", "beLeo"},
      {"Diphda", "beCet"}, {"Hamal", "alAri"}, {"Kochab", "beUMi"},
      {"Suhail", "laVel"}, {"Alphecca", "alCrB"}, {"Menkent", "thCen"},
      {"Ankaa", "alPhe"}, {"Eltanin", "gaDra"}, {"Enif", "epPeg"},
      {"Schedar", "alCas"}, {"Markab", "alPeg"}, {"Sabik", "etOph"},
      {"Gienah", "gaCrv"}, {"Menkar", "alCet"}, {"Zubenelgenubi", "al-2Lib"},
      {"Acamar", "th-1Eri"},
  };
  const auto found = designations.find(almanac_name);
  if (found == designations.end()) return std::nullopt;
  return found->second;
}

}  // namespace accuracy
