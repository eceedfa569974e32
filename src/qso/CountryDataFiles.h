// The three country data files the program loads at start, in their order and with their flags.
#pragma once

#include <QString>

namespace vq {

class CountryResolver;

// Loads "cty.dat" (flags 0), "country_district.dat" (district) and "country_user.dat"
// (overrides) from `folder`, each only when the one before loaded. Returns false when one of
// them cannot be opened or read; `errorString` (when given) then names that file and the
// system's reason. The caller reports it.
bool LoadCountryDataFiles(CountryResolver& resolver, const QString& folder,
                          QString* errorString = nullptr);

} // namespace vq
