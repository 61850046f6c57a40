// The country of every database team (PCTeams.bin record order) and the naming
// style of every nation; the national teams are records 380 + nation.
#include "tools/data_builder/database_nations.h"

namespace data_builder {

const NameStyle kNationStyles[kNations] = {
    NameStyle::EN,  // 0 England
    NameStyle::IE,  // 1 Scotland
    NameStyle::IE,  // 2 Wales
    NameStyle::IE,  // 3 Northern Ireland
    NameStyle::IE,  // 4 Ireland
    NameStyle::FR,  // 5 France
    NameStyle::DE,  // 6 Germany
    NameStyle::IT,  // 7 Italy
    NameStyle::ES,  // 8 Spain
    NameStyle::PT,  // 9 Portugal
    NameStyle::NL,  // 10 Netherlands
    NameStyle::NL,  // 11 Belgium
    NameStyle::DE,  // 12 Switzerland
    NameStyle::DE,  // 13 Austria
    NameStyle::SC,  // 14 Denmark
    NameStyle::SC,  // 15 Sweden
    NameStyle::SC,  // 16 Norway
    NameStyle::FI,  // 17 Finland
    NameStyle::SC,  // 18 Iceland
    NameStyle::SL,  // 19 Poland
    NameStyle::SL,  // 20 Czech Republic
    NameStyle::SL,  // 21 Slovakia
    NameStyle::HU,  // 22 Hungary
    NameStyle::RO,  // 23 Romania
    NameStyle::RU,  // 24 Bulgaria
    NameStyle::GR,  // 25 Greece
    NameStyle::TR,  // 26 Turkey
    NameStyle::RU,  // 27 Russia
    NameStyle::RU,  // 28 Ukraine
    NameStyle::RU,  // 29 Belarus
    NameStyle::BK,  // 30 Croatia
    NameStyle::BK,  // 31 Serbia
    NameStyle::BK,  // 32 Slovenia
    NameStyle::BK,  // 33 Bosnia
    NameStyle::BK,  // 34 Macedonia
    NameStyle::BK,  // 35 Albania
    NameStyle::EN,  // 36 Israel
    NameStyle::GR,  // 37 Cyprus
    NameStyle::BA,  // 38 Lithuania
    NameStyle::BA,  // 39 Latvia
    NameStyle::FI,  // 40 Estonia
    NameStyle::RU,  // 41 Georgia
    NameStyle::RU,  // 42 Armenia
    NameStyle::RO,  // 43 Moldova
    NameStyle::FR,  // 44 Luxembourg
    NameStyle::IT,  // 45 Malta
    NameStyle::SC,  // 46 Faroe Islands
    NameStyle::TR,  // 47 Azerbaijan
    NameStyle::PT,  // 48 Brazil
    NameStyle::LA,  // 49 Argentina
    NameStyle::LA,  // 50 Uruguay
    NameStyle::LA,  // 51 Paraguay
    NameStyle::LA,  // 52 Chile
    NameStyle::LA,  // 53 Colombia
    NameStyle::LA,  // 54 Peru
    NameStyle::LA,  // 55 Ecuador
    NameStyle::LA,  // 56 Bolivia
    NameStyle::LA,  // 57 Venezuela
    NameStyle::LA,  // 58 Mexico
    NameStyle::EN,  // 59 USA
    NameStyle::EN,  // 60 Canada
    NameStyle::LA,  // 61 Costa Rica
    NameStyle::EN,  // 62 Jamaica
    NameStyle::LA,  // 63 Honduras
    NameStyle::EN,  // 64 Trinidad
    NameStyle::LA,  // 65 El Salvador
    NameStyle::LA,  // 66 Guatemala
    NameStyle::LA,  // 67 Panama
    NameStyle::AF,  // 68 Nigeria
    NameStyle::AF,  // 69 Cameroon
    NameStyle::AF,  // 70 Ghana
    NameStyle::AF,  // 71 Ivory Coast
    NameStyle::AF,  // 72 Senegal
    NameStyle::AR,  // 73 Morocco
    NameStyle::AR,  // 74 Tunisia
    NameStyle::AR,  // 75 Egypt
    NameStyle::AR,  // 76 Algeria
    NameStyle::AF,  // 77 South Africa
    NameStyle::AF,  // 78 Zambia
    NameStyle::AF,  // 79 Zimbabwe
    NameStyle::AF,  // 80 Mali
    NameStyle::AF,  // 81 Guinea
    NameStyle::AF,  // 82 Kenya
    NameStyle::PT,  // 83 Angola
    NameStyle::JP,  // 84 Japan
    NameStyle::KR,  // 85 South Korea
    NameStyle::CN,  // 86 China
    NameStyle::AR,  // 87 Saudi Arabia
    NameStyle::AR,  // 88 Iran
    NameStyle::AR,  // 89 UAE
    NameStyle::AR,  // 90 Kuwait
    NameStyle::AR,  // 91 Qatar
    NameStyle::EN,  // 92 Australia
    NameStyle::EN,  // 93 New Zealand
    NameStyle::CN,  // 94 Thailand
    NameStyle::RU,  // 95 Uzbekistan
};

const std::uint8_t kTeamNation[524] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    6, 6, 6, 6, 6, 6, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9, 9,
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11,
    11, 11, 11, 11, 11, 11, 11, 11, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
    13, 13, 13, 13, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26, 26,
    26, 26, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27,
    27, 27, 27, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 48,
    48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48,
    48, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49, 49,
    49, 49, 49, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,
    14, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
    24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
    46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67,
    68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89,
    90, 91, 92, 93, 94, 95, 12, 16, 19, 20, 22, 23, 30, 31, 28, 24, 4, 2, 17, 36, 21, 32, 37,
    3, 18, 33, 41, 38, 39, 40, 58, 59, 50, 52, 53, 51, 54, 55, 84, 85, 86, 87, 88, 92, 68, 69,
    70, 73, 75, 74, 77, 72, 71, 61,
};

}  // namespace data_builder
