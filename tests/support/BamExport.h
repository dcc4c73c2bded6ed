#pragma once

#include <string>

namespace tavorin::test {

// A banknote export as the bank serves it: a heading, the columns' names, EUR and USD.
inline const std::string kBamExportEurUsd = "\"Cours des billets de banque\"\n"
                                            "\"Devise\";\"Achat\";\"Vente\"\n"
                                            "\"1 EURO\";10,8123;10,9125\n"
                                            "\"1 DOLLAR U.S.A.\";9,9012;10,0514\n";

} // namespace tavorin::test
