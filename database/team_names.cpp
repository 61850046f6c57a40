// The long and short names of the 524 database teams in PCTeams.bin record order:
// clubs of made-up towns in the style of their country, and the national teams.
#include "database/team_names.h"

// Position is the key: the record number selects the row, so inserting or removing a row in the
// middle shifts every later team onto another name. Too many rows will not compile, but too few
// compile and leave null names at the end. Club short names are the town name up to 12 characters,
// then its first three letters in capitals: Gableborough fits, Lindenborough becomes LIN. Country
// names switch to a code above 10 characters. Codes can repeat, as SAI does in records 106, 108
// and 123, so a short name cannot identify a team.
const TeamNameText kDatabaseTeamNames[kTeamFileRecordCount] = {
    {"Brentdale Athletic", "Brentdale"},  // 0
    {"Castercombe Athletic", "Castercombe"},  // 1
    {"Brackfield Wanderers", "Brackfield"},  // 2
    {"Alderdale Park", "Alderdale"},  // 3
    {"Heronborough Albion", "Heronborough"},  // 4
    {"Brackwell Athletic", "Brackwell"},  // 5
    {"Gablebridge United", "Gablebridge"},  // 6
    {"Wendham Athletic", "Wendham"},  // 7
    {"Nettlefield Wanderers", "Nettlefield"},  // 8
    {"Vellstead Rovers", "Vellstead"},  // 9
    {"Marlstead Park", "Marlstead"},  // 10
    {"Holtwick Rangers", "Holtwick"},  // 11
    {"Nettleby Rangers", "Nettleby"},  // 12
    {"Holtby County", "Holtby"},  // 13
    {"Fernford Town", "Fernford"},  // 14
    {"Vellwick City", "Vellwick"},  // 15
    {"Quarnby Town", "Quarnby"},  // 16
    {"Rookborough Town", "Rookborough"},  // 17
    {"Fernstead Rangers", "Fernstead"},  // 18
    {"Umberford Rangers", "Umberford"},  // 19
    {"TSV Waldried", "Waldried"},  // 20
    {"Eintracht Hohenbrunn", "Hohenbrunn"},  // 21
    {"FC Grundorf", "Grundorf"},  // 22
    {"VfB Grunheim", "Grunheim"},  // 23
    {"Eintracht Dornhausen", "Dornhausen"},  // 24
    {"Fortuna Steinberg", "Steinberg"},  // 25
    {"Fortuna Weisstal", "Weisstal"},  // 26
    {"Fortuna Weissberg", "Weissberg"},  // 27
    {"Fortuna Hohenhausen", "Hohenhausen"},  // 28
    {"TSV Rosental", "Rosental"},  // 29
    {"Borussia Mitteltal", "Mitteltal"},  // 30
    {"Eintracht Kaltenfeld", "Kaltenfeld"},  // 31
    {"FC Waldburg", "Waldburg"},  // 32
    {"Eintracht Waldhausen", "Waldhausen"},  // 33
    {"Fortuna Weissburg", "Weissburg"},  // 34
    {"VfB Rosenau", "Rosenau"},  // 35
    {"TSV Oberstadt", "Oberstadt"},  // 36
    {"SC Falkenhof", "Falkenhof"},  // 37
    {"Rookcombe Rovers", "Rookcombe"},  // 38
    {"Kestlemouth Town", "Kestlemouth"},  // 39
    {"Brentwell Park", "Brentwell"},  // 40
    {"Gorseley Rovers", "Gorseley"},  // 41
    {"Alderby Athletic", "Alderby"},  // 42
    {"Gablewell Wanderers", "Gablewell"},  // 43
    {"Dunnmouth Rovers", "Dunnmouth"},  // 44
    {"Drayley City", "Drayley"},  // 45
    {"Drayby Athletic", "Drayby"},  // 46
    {"Fernhurst Rangers", "Fernhurst"},  // 47
    {"Kestlebridge City", "Kestlebridge"},  // 48
    {"Nettlemouth Athletic", "Nettlemouth"},  // 49
    {"Tarnton Park", "Tarnton"},  // 50
    {"Cranby Athletic", "Cranby"},  // 51
    {"Gabledale Albion", "Gabledale"},  // 52
    {"Sallowwell Rangers", "Sallowwell"},  // 53
    {"Umberton County", "Umberton"},  // 54
    {"Lindenborough Albion", "LIN"},  // 55
    {"Pellowmouth United", "Pellowmouth"},  // 56
    {"Umberhurst Park", "Umberhurst"},  // 57
    {"Kestlefield Town", "Kestlefield"},  // 58
    {"Mireton Wanderers", "Mireton"},  // 59
    {"Gableborough City", "Gableborough"},  // 60
    {"Sallowley Athletic", "Sallowley"},  // 61
    {"Real Torrelavega", "Torrelavega"},  // 62
    {"Deportivo Alcanmonte", "Alcanmonte"},  // 63
    {"Deportivo Sierracilla", "Sierracilla"},  // 64
    {"Real Torredosa", "Torredosa"},  // 65
    {"Racing Montecastro", "Montecastro"},  // 66
    {"Sporting Alcancilla", "Alcancilla"},  // 67
    {"CF Benitejo", "Benitejo"},  // 68
    {"UD Zaraverde", "Zaraverde"},  // 69
    {"UD Cabotejo", "Cabotejo"},  // 70
    {"Atletico Rondalavega", "Rondalavega"},  // 71
    {"Real Torreverde", "Torreverde"},  // 72
    {"Deportivo Puertoblanca", "Puertoblanca"},  // 73
    {"Real Caborrubia", "Caborrubia"},  // 74
    {"Racing Cabomayor", "Cabomayor"},  // 75
    {"Sporting Olmomayor", "Olmomayor"},  // 76
    {"CF Caboblanca", "Caboblanca"},  // 77
    {"Real Zaramayor", "Zaramayor"},  // 78
    {"CD Puertotejo", "Puertotejo"},  // 79
    {"Deportivo Puertomonte", "Puertomonte"},  // 80
    {"Atletico Fuentelavega", "Fuentelavega"},  // 81
    {"AC Colleleone", "Colleleone"},  // 82
    {"Sporting Monteleone", "Monteleone"},  // 83
    {"Sporting Portoponte", "Portoponte"},  // 84
    {"US Valponte", "Valponte"},  // 85
    {"US Monteponte", "Monteponte"},  // 86
    {"Portosorra Calcio", "Portosorra"},  // 87
    {"Pietrafranco Calcio", "Pietrafranco"},  // 88
    {"Sporting Fiumeponte", "Fiumeponte"},  // 89
    {"Sporting Castelrosso", "Castelrosso"},  // 90
    {"Pro Valrosso", "Valrosso"},  // 91
    {"Sporting Portonovo", "Portonovo"},  // 92
    {"Portorosso Calcio", "Portorosso"},  // 93
    {"AC Valmare", "Valmare"},  // 94
    {"Sporting Montemarina", "Montemarina"},  // 95
    {"Unione Portomarina", "Portomarina"},  // 96
    {"Virtus Villabella", "Villabella"},  // 97
    {"AC Valdolfo", "Valdolfo"},  // 98
    {"US Pietramare", "Pietramare"},  // 99
    {"Virtus Serrasorra", "Serrasorra"},  // 100
    {"Colleponte Calcio", "Colleponte"},  // 101
    {"US Rocsorra", "Rocsorra"},  // 102
    {"Sporting Valsorra", "Valsorra"},  // 103
    {"AC Montealta", "Montealta"},  // 104
    {"US Collebella", "Collebella"},  // 105
    {"SC Saint-Aurbrie", "SAI"},  // 106
    {"SC Portvignes", "Portvignes"},  // 107
    {"Racing Saint-Aursur-Lyre", "SAI"},  // 108
    {"Racing Villeroc", "Villeroc"},  // 109
    {"US Montroc", "Montroc"},  // 110
    {"Stade Pontvignes", "Pontvignes"},  // 111
    {"Racing Marbois", "Marbois"},  // 112
    {"Stade Portbrie", "Portbrie"},  // 113
    {"AS Vallieu", "Vallieu"},  // 114
    {"AS Beaulieu", "Beaulieu"},  // 115
    {"Racing Montbois", "Montbois"},  // 116
    {"SC Rochebois", "Rochebois"},  // 117
    {"Racing Valbois", "Valbois"},  // 118
    {"AS Saint-Aurlac", "Saint-Aurlac"},  // 119
    {"Olympique Chateaulieu", "Chateaulieu"},  // 120
    {"Racing Pontlieu", "Pontlieu"},  // 121
    {"Racing Beauchamp", "Beauchamp"},  // 122
    {"SC Saint-Aurbois", "SAI"},  // 123
    {"EA Villechamp", "Villechamp"},  // 124
    {"Stade Chateaumont", "Chateaumont"},  // 125
    {"US Bellebrie", "Bellebrie"},  // 126
    {"EA Fontville", "Fontville"},  // 127
    {"Stade Rochemare", "Rochemare"},  // 128
    {"EA Villefort", "Villefort"},  // 129
    {"Gorsefield County", "Gorsefield"},  // 130
    {"Yarldale United", "Yarldale"},  // 131
    {"Ormwick Athletic", "Ormwick"},  // 132
    {"Draydale Wanderers", "Draydale"},  // 133
    {"Holtwell Rangers", "Holtwell"},  // 134
    {"Fernby Town", "Fernby"},  // 135
    {"Alderwick Park", "Alderwick"},  // 136
    {"Dunncombe Albion", "Dunncombe"},  // 137
    {"Wendcombe Wanderers", "Wendcombe"},  // 138
    {"Pellowwick Town", "Pellowwick"},  // 139
    {"Fernborough Rangers", "Fernborough"},  // 140
    {"Yarlstead County", "Yarlstead"},  // 141
    {"Yarlfield Park", "Yarlfield"},  // 142
    {"Mirewick Rangers", "Mirewick"},  // 143
    {"Kestleby United", "Kestleby"},  // 144
    {"Yarlham County", "Yarlham"},  // 145
    {"Ferndale Albion", "Ferndale"},  // 146
    {"Nettlecombe Rangers", "Nettlecombe"},  // 147
    {"Holtdale Rovers", "Holtdale"},  // 148
    {"Gablewick Athletic", "Gablewick"},  // 149
    {"Pellowdale Athletic", "Pellowdale"},  // 150
    {"Fallowwick Park", "Fallowwick"},  // 151
    {"Elverhurst Town", "Elverhurst"},  // 152
    {"Vellton County", "Vellton"},  // 153
    {"Sparta Zandbroek", "Zandbroek"},  // 154
    {"Sparta Hoogbroek", "Hoogbroek"},  // 155
    {"FC Noordbroek", "Noordbroek"},  // 156
    {"VV Broekkerk", "Broekkerk"},  // 157
    {"Sparta Molendam", "Molendam"},  // 158
    {"Broekstede Boys", "Broekstede"},  // 159
    {"VV Ridderstede", "Ridderstede"},  // 160
    {"Go Ahead Zandhoven", "Zandhoven"},  // 161
    {"SV Dijkhoven", "Dijkhoven"},  // 162
    {"FC Noordmeer", "Noordmeer"},  // 163
    {"Go Ahead Vlierhout", "Vlierhout"},  // 164
    {"Go Ahead Broekbroek", "Broekbroek"},  // 165
    {"FC Bergkerk", "Bergkerk"},  // 166
    {"Hooglinde Boys", "Hooglinde"},  // 167
    {"Sparta Zandstede", "Zandstede"},  // 168
    {"Molenkerk Boys", "Molenkerk"},  // 169
    {"Sparta Vlierlinde", "Vlierlinde"},  // 170
    {"VV Veendorp", "Veendorp"},  // 171
    {"Desportivo Rio Verde", "Rio Verde"},  // 172
    {"SC Ponte Clara", "Ponte Clara"},  // 173
    {"Uniao Monte do Mar", "Monte do Mar"},  // 174
    {"Desportivo Ponte Verde", "Ponte Verde"},  // 175
    {"Academica Porto Nova", "Porto Nova"},  // 176
    {"Academica Lagoa do Sul", "Lagoa do Sul"},  // 177
    {"Atletico Bela Verde", "Bela Verde"},  // 178
    {"Desportivo Campo Clara", "Campo Clara"},  // 179
    {"Sporting Nova Formosa", "Nova Formosa"},  // 180
    {"SC Lagoa Real", "Lagoa Real"},  // 181
    {"Desportivo Porto Branca", "Porto Branca"},  // 182
    {"EC Nova Nova", "Nova Nova"},  // 183
    {"Atletico Porto Verde", "Porto Verde"},  // 184
    {"Academica Vila da Serra", "VIL"},  // 185
    {"FC Serra do Mar", "Serra do Mar"},  // 186
    {"SC Campo do Sul", "Campo do Sul"},  // 187
    {"Uniao Serra Formosa", "SER"},  // 188
    {"Desportivo Campo Branca", "Campo Branca"},  // 189
    {"SC Ridderhout", "Ridderhout"},  // 190
    {"Sparta Ridderveld", "Ridderveld"},  // 191
    {"SC Bergbroek", "Bergbroek"},  // 192
    {"Sparta Noordveld", "Noordveld"},  // 193
    {"SC Bergstede", "Bergstede"},  // 194
    {"Oosterveld Boys", "Oosterveld"},  // 195
    {"Sparta Haardam", "Haardam"},  // 196
    {"VV Molenmeer", "Molenmeer"},  // 197
    {"Go Ahead Bergmeer", "Bergmeer"},  // 198
    {"SC Ridderhoven", "Ridderhoven"},  // 199
    {"SV Berglinde", "Berglinde"},  // 200
    {"Bergveld Boys", "Bergveld"},  // 201
    {"Molenlinde Boys", "Molenlinde"},  // 202
    {"VV Molenveld", "Molenveld"},  // 203
    {"VV Haarlinde", "Haarlinde"},  // 204
    {"Go Ahead Dijkkerk", "Dijkkerk"},  // 205
    {"Sparta Zandhout", "Zandhout"},  // 206
    {"RKC Haarveld", "Haarveld"},  // 207
    {"VfB Altenau", "Altenau"},  // 208
    {"Eintracht Weissbach", "Weissbach"},  // 209
    {"SC Oberbach", "Oberbach"},  // 210
    {"Fortuna Eisenried", "Eisenried"},  // 211
    {"VfB Weisshof", "Weisshof"},  // 212
    {"FC Lindenfeld", "Lindenfeld"},  // 213
    {"Eintracht Dornbach", "Dornbach"},  // 214
    {"Fortuna Falkenheim", "Falkenheim"},  // 215
    {"SC Neuhausen", "Neuhausen"},  // 216
    {"Eintracht Rosenried", "Rosenried"},  // 217
    {"TSV Steintal", "Steintal"},  // 218
    {"Fortuna Altenberg", "Altenberg"},  // 219
    {"Eintracht Mittelstadt", "Mittelstadt"},  // 220
    {"FC Rosenbrunn", "Rosenbrunn"},  // 221
    {"SC Steindorf", "Steindorf"},  // 222
    {"FC Kaltenberg", "Kaltenberg"},  // 223
    {"FC Lichtenburg", "Lichtenburg"},  // 224
    {"FC Lindenburg", "Lindenburg"},  // 225
    {"Uzunkale FK", "Uzunkale"},  // 226
    {"Golbel Genclik", "Golbel"},  // 227
    {"Golkent Genclik", "Golkent"},  // 228
    {"Denizkale Idman Yurdu", "Denizkale"},  // 229
    {"Bayova Genclik", "Bayova"},  // 230
    {"Golkale Belediye", "Golkale"},  // 231
    {"Kiziltepespor", "Kiziltepe"},  // 232
    {"Alakoy FK", "Alakoy"},  // 233
    {"Golovaspor", "Golova"},  // 234
    {"Denizdere Gucu", "Denizdere"},  // 235
    {"Aktepespor", "Aktepe"},  // 236
    {"Goldere Genclik", "Goldere"},  // 237
    {"Korubelspor", "Korubel"},  // 238
    {"Kizilovaspor", "Kizilova"},  // 239
    {"Akbel FK", "Akbel"},  // 240
    {"Akyurtspor", "Akyurt"},  // 241
    {"Golkoy Belediye", "Golkoy"},  // 242
    {"Taskent Genclik", "Taskent"},  // 243
    {"Uzuntepe Idman Yurdu", "Uzuntepe"},  // 244
    {"Denizova Belediye", "Denizova"},  // 245
    {"Aris Petrovrysi", "Petrovrysi"},  // 246
    {"Iraklis Petrochori", "Petrochori"},  // 247
    {"AO Kastronisi", "Kastronisi"},  // 248
    {"Ethnikos Thalonisi", "Thalonisi"},  // 249
    {"Aris Neogia", "Neogia"},  // 250
    {"Athletic Kastropolis", "Kastropolis"},  // 251
    {"Doxa Petropolis", "Petropolis"},  // 252
    {"Athletic Kastroneri", "Kastroneri"},  // 253
    {"AE Katolimni", "Katolimni"},  // 254
    {"PAS Palaiogia", "Palaiogia"},  // 255
    {"Athletic Palaiochori", "Palaiochori"},  // 256
    {"Doxa Anopolis", "Anopolis"},  // 257
    {"PAS Thalopolis", "Thalopolis"},  // 258
    {"Aris Lefkovrysi", "Lefkovrysi"},  // 259
    {"Athletic Lefkonisi", "Lefkonisi"},  // 260
    {"Ethnikos Anogia", "Anogia"},  // 261
    {"PAS Lefkogia", "Lefkogia"},  // 262
    {"Doxa Thalolimni", "Thalolimni"},  // 263
    {"Llanrhos Athletic", "Llanrhos"},  // 264
    {"Torloch Town", "Torloch"},  // 265
    {"Ardnaird Rovers", "Ardnaird"},  // 266
    {"Dunrhos Rovers", "Dunrhos"},  // 267
    {"Inverloch Athletic", "Inverloch"},  // 268
    {"Inverlenny Town", "Inverlenny"},  // 269
    {"Balclach Thistle", "Balclach"},  // 270
    {"Morrhos United", "Morrhos"},  // 271
    {"Strathlenny Town", "Strathlenny"},  // 272
    {"Strathbrae Harps", "Strathbrae"},  // 273
    {"Zenit Velikets", "Velikets"},  // 274
    {"Rotor Krasnooye", "Krasnooye"},  // 275
    {"Krylya Beloinsk", "Beloinsk"},  // 276
    {"Rotor Beloorsk", "Beloorsk"},  // 277
    {"Krylya Zavolets", "Zavolets"},  // 278
    {"Torpedo Zelenino", "Zelenino"},  // 279
    {"Lokomotiv Beloograd", "Beloograd"},  // 280
    {"Torpedo Sosnoye", "Sosnoye"},  // 281
    {"Metallurg Beloovo", "Beloovo"},  // 282
    {"Lokomotiv Zelenodar", "Zelenodar"},  // 283
    {"Dinamo Zelenorsk", "Zelenorsk"},  // 284
    {"Rotor Sosnets", "Sosnets"},  // 285
    {"Lokomotiv Rechnyansk", "Rechnyansk"},  // 286
    {"Zenit Velikovo", "Velikovo"},  // 287
    {"Lokomotiv Rechninsk", "Rechninsk"},  // 288
    {"Torpedo Staroavsk", "Staroavsk"},  // 289
    {"Torpedo Zavolavsk", "Zavolavsk"},  // 290
    {"Rotor Lesnoinsk", "Lesnoinsk"},  // 291
    {"Spartak Ozerovo", "Ozerovo"},  // 292
    {"Dinamo Rechnodar", "Rechnodar"},  // 293
    {"Ekvik IF", "Ekvik"},  // 294
    {"IK Ostertorp", "Ostertorp"},  // 295
    {"Solness FK", "Solness"},  // 296
    {"FF Nordtorp", "Nordtorp"},  // 297
    {"Nordlund SK", "Nordlund"},  // 298
    {"AIK Fjellby", "Fjellby"},  // 299
    {"Skoglund FK", "Skoglund"},  // 300
    {"Fjellvik IF", "Fjellvik"},  // 301
    {"Haghavn BK", "Haghavn"},  // 302
    {"Dalsund IF", "Dalsund"},  // 303
    {"Hagby FK", "Hagby"},  // 304
    {"AIK Solstad", "Solstad"},  // 305
    {"Lindness BK", "Lindness"},  // 306
    {"AIK Nordfors", "Nordfors"},  // 307
    {"Bjornhavn BK", "Bjornhavn"},  // 308
    {"IFK Osterberg", "Osterberg"},  // 309
    {"Hagsund SK", "Hagsund"},  // 310
    {"IK Dalberg", "Dalberg"},  // 311
    {"Sporting Monte Nova", "Monte Nova"},  // 312
    {"Atletico Vila do Sul", "Vila do Sul"},  // 313
    {"SC Bela Formosa", "Bela Formosa"},  // 314
    {"Desportivo Nova Alegre", "Nova Alegre"},  // 315
    {"Sporting Porto Formosa", "POR"},  // 316
    {"Desportivo Nova do Sul", "Nova do Sul"},  // 317
    {"Academica Lagoa do Mar", "Lagoa do Mar"},  // 318
    {"Sporting Rio Alegre", "Rio Alegre"},  // 319
    {"Academica Monte da Serra", "MON"},  // 320
    {"SC Santa Formosa", "SAN"},  // 321
    {"Atletico Vila do Mar", "Vila do Mar"},  // 322
    {"EC Serra Nova", "Serra Nova"},  // 323
    {"Desportivo Ponte do Sul", "Ponte do Sul"},  // 324
    {"EC Lagoa Branca", "Lagoa Branca"},  // 325
    {"EC Santa Alegre", "Santa Alegre"},  // 326
    {"Atletico Lagoa Formosa", "LAG"},  // 327
    {"Atletico Bela Nova", "Bela Nova"},  // 328
    {"Atletico Serra da Serra", "SER"},  // 329
    {"Sporting Rio Real", "Rio Real"},  // 330
    {"Sporting Alto da Serra", "ALT"},  // 331
    {"Atletico Porto Clara", "Porto Clara"},  // 332
    {"Uniao Alto Formosa", "Alto Formosa"},  // 333
    {"SC Ponte Real", "Ponte Real"},  // 334
    {"EC Alto Nova", "Alto Nova"},  // 335
    {"CD Rio Claado", "Rio Claado"},  // 336
    {"Union Villa Maredo", "Villa Maredo"},  // 337
    {"CD Sierraina", "Sierraina"},  // 338
    {"Independiente Las Palado", "Las Palado"},  // 339
    {"Atletico Sierraedo", "Sierraedo"},  // 340
    {"Deportivo Villa Marado", "Villa Marado"},  // 341
    {"Deportivo Las Palina", "Las Palina"},  // 342
    {"Club Cerroado", "Cerroado"},  // 343
    {"CD Los Oloso", "Los Oloso"},  // 344
    {"Racing Cerroera", "Cerroera"},  // 345
    {"CD Las Palales", "Las Palales"},  // 346
    {"Independiente Bahiaoso", "Bahiaoso"},  // 347
    {"Independiente Cerroillo", "Cerroillo"},  // 348
    {"Racing Monte Verano", "Monte Verano"},  // 349
    {"Estudiantes San Loroso", "San Loroso"},  // 350
    {"CD Puerto Alita", "Puerto Alita"},  // 351
    {"Deportivo Los Olina", "Los Olina"},  // 352
    {"Deportivo Las Palillo", "Las Palillo"},  // 353
    {"Independiente Cerroales", "Cerroales"},  // 354
    {"CD Valleina", "Valleina"},  // 355
    {"Independiente Rio Claano", "Rio Claano"},  // 356
    {"CD Sierraenzo", "Sierraenzo"},  // 357
    {"Union Bahiaedo", "Bahiaedo"},  // 358
    {"Racing Rio Claillo", "Rio Claillo"},  // 359
    {"Hagfors BK", "Hagfors"},  // 360
    {"IK Fjellhavn", "Fjellhavn"},  // 361
    {"Havvik FK", "Havvik"},  // 362
    {"Strandstad BK", "Strandstad"},  // 363
    {"Strandfors SK", "Strandfors"},  // 364
    {"AIK Strandhavn", "Strandhavn"},  // 365
    {"AIK Fjellfors", "Fjellfors"},  // 366
    {"Strandby FK", "Strandby"},  // 367
    {"IK Hagberg", "Hagberg"},  // 368
    {"Stranddal BK", "Stranddal"},  // 369
    {"Osterdal FK", "Osterdal"},  // 370
    {"Soldal BK", "Soldal"},  // 371
    {"Skogholm FK", "Skogholm"},  // 372
    {"Hagvik IF", "Hagvik"},  // 373
    {"IFK Vikby", "Vikby"},  // 374
    {"Hagdal BK", "Hagdal"},  // 375
    {"FF Granvik", "Granvik"},  // 376
    {"Granberg FK", "Granberg"},  // 377
    {"FF Gransund", "Gransund"},  // 378
    {"Fjellberg BK", "Fjellberg"},  // 379
    {"England", "England"},  // 380
    {"Scotland", "Scotland"},  // 381
    {"Wales", "Wales"},  // 382
    {"Northern Ireland", "NIR"},  // 383
    {"Ireland", "Ireland"},  // 384
    {"France", "France"},  // 385
    {"Germany", "Germany"},  // 386
    {"Italy", "Italy"},  // 387
    {"Spain", "Spain"},  // 388
    {"Portugal", "Portugal"},  // 389
    {"Netherlands", "NED"},  // 390
    {"Belgium", "Belgium"},  // 391
    {"Switzerland", "SUI"},  // 392
    {"Austria", "Austria"},  // 393
    {"Denmark", "Denmark"},  // 394
    {"Sweden", "Sweden"},  // 395
    {"Norway", "Norway"},  // 396
    {"Finland", "Finland"},  // 397
    {"Iceland", "Iceland"},  // 398
    {"Poland", "Poland"},  // 399
    {"Czech Republic", "CZE"},  // 400
    {"Slovakia", "Slovakia"},  // 401
    {"Hungary", "Hungary"},  // 402
    {"Romania", "Romania"},  // 403
    {"Bulgaria", "Bulgaria"},  // 404
    {"Greece", "Greece"},  // 405
    {"Turkey", "Turkey"},  // 406
    {"Russia", "Russia"},  // 407
    {"Ukraine", "Ukraine"},  // 408
    {"Belarus", "Belarus"},  // 409
    {"Croatia", "Croatia"},  // 410
    {"Serbia", "Serbia"},  // 411
    {"Slovenia", "Slovenia"},  // 412
    {"Bosnia", "Bosnia"},  // 413
    {"Macedonia", "Macedonia"},  // 414
    {"Albania", "Albania"},  // 415
    {"Israel", "Israel"},  // 416
    {"Cyprus", "Cyprus"},  // 417
    {"Lithuania", "Lithuania"},  // 418
    {"Latvia", "Latvia"},  // 419
    {"Estonia", "Estonia"},  // 420
    {"Georgia", "Georgia"},  // 421
    {"Armenia", "Armenia"},  // 422
    {"Moldova", "Moldova"},  // 423
    {"Luxembourg", "Luxembourg"},  // 424
    {"Malta", "Malta"},  // 425
    {"Faroe Islands", "FRO"},  // 426
    {"Azerbaijan", "Azerbaijan"},  // 427
    {"Brazil", "Brazil"},  // 428
    {"Argentina", "Argentina"},  // 429
    {"Uruguay", "Uruguay"},  // 430
    {"Paraguay", "Paraguay"},  // 431
    {"Chile", "Chile"},  // 432
    {"Colombia", "Colombia"},  // 433
    {"Peru", "Peru"},  // 434
    {"Ecuador", "Ecuador"},  // 435
    {"Bolivia", "Bolivia"},  // 436
    {"Venezuela", "Venezuela"},  // 437
    {"Mexico", "Mexico"},  // 438
    {"USA", "USA"},  // 439
    {"Canada", "Canada"},  // 440
    {"Costa Rica", "Costa Rica"},  // 441
    {"Jamaica", "Jamaica"},  // 442
    {"Honduras", "Honduras"},  // 443
    {"Trinidad", "Trinidad"},  // 444
    {"El Salvador", "SLV"},  // 445
    {"Guatemala", "Guatemala"},  // 446
    {"Panama", "Panama"},  // 447
    {"Nigeria", "Nigeria"},  // 448
    {"Cameroon", "Cameroon"},  // 449
    {"Ghana", "Ghana"},  // 450
    {"Ivory Coast", "CIV"},  // 451
    {"Senegal", "Senegal"},  // 452
    {"Morocco", "Morocco"},  // 453
    {"Tunisia", "Tunisia"},  // 454
    {"Egypt", "Egypt"},  // 455
    {"Algeria", "Algeria"},  // 456
    {"South Africa", "RSA"},  // 457
    {"Zambia", "Zambia"},  // 458
    {"Zimbabwe", "Zimbabwe"},  // 459
    {"Mali", "Mali"},  // 460
    {"Guinea", "Guinea"},  // 461
    {"Kenya", "Kenya"},  // 462
    {"Angola", "Angola"},  // 463
    {"Japan", "Japan"},  // 464
    {"South Korea", "KOR"},  // 465
    {"China", "China"},  // 466
    {"Saudi Arabia", "KSA"},  // 467
    {"Iran", "Iran"},  // 468
    {"UAE", "UAE"},  // 469
    {"Kuwait", "Kuwait"},  // 470
    {"Qatar", "Qatar"},  // 471
    {"Australia", "Australia"},  // 472
    {"New Zealand", "NZL"},  // 473
    {"Thailand", "Thailand"},  // 474
    {"Uzbekistan", "Uzbekistan"},  // 475
    {"Borussia Rosenberg", "Rosenberg"},  // 476
    {"IK Fjelllund", "Fjelllund"},  // 477
    {"Ruch Zlatnik", "Zlatnik"},  // 478
    {"Sparta Krasnnik", "Krasnnik"},  // 479
    {"Dozsa Ujhapatak", "Ujhapatak"},  // 480
    {"Rapid Valeaoara", "Valeaoara"},  // 481
    {"NK Kraane", "Kraane"},  // 482
    {"Sloga Slavgrad", "Slavgrad"},  // 483
    {"Spartak Zavolino", "Zavolino"},  // 484
    {"Metallurg Sosnino", "Sosnino"},  // 485
    {"Dunloch Rovers", "Dunloch"},  // 486
    {"Strathmoy Athletic", "Strathmoy"},  // 487
    {"TPS Saarilahti", "Saarilahti"},  // 488
    {"Cranstead Athletic", "Cranstead"},  // 489
    {"Dinamo Rybiny", "Rybiny"},  // 490
    {"FK Veljevo", "Veljevo"},  // 491
    {"PAS Agiavrysi", "Agiavrysi"},  // 492
    {"Morclach Athletic", "Morclach"},  // 493
    {"Hagtorp IF", "Hagtorp"},  // 494
    {"Dinamo Belina", "Belina"},  // 495
    {"Lokomotiv Gornino", "Gornino"},  // 496
    {"FK Vaidzis", "Vaidzis"},  // 497
    {"FK Daupils", "Daupils"},  // 498
    {"Peltolahti PS", "Peltolahti"},  // 499
    {"Union Bahiaano", "Bahiaano"},  // 500
    {"Sallowford City", "Sallowford"},  // 501
    {"Union Sierraera", "Sierraera"},  // 502
    {"Atletico Valleado", "Valleado"},  // 503
    {"Atletico Puerto Alenzo", "PUE"},  // 504
    {"Club Las Paledo", "Las Paledo"},  // 505
    {"Estudiantes Cerrooso", "Cerrooso"},  // 506
    {"Racing Valleillo", "Valleillo"},  // 507
    {"Kitagawa Ventus", "Kitagawa"},  // 508
    {"Namgang FC", "Namgang"},  // 509
    {"Qingning FC", "Qingning"},  // 510
    {"Nadi Dar Safa", "Dar Safa"},  // 511
    {"Ras Safa SC", "Ras Safa"},  // 512
    {"Wendby Wanderers", "Wendby"},  // 513
    {"Nkwembe Rangers", "Nkwembe"},  // 514
    {"Kasandu Heroes", "Kasandu"},  // 515
    {"Nkwekro Stars", "Nkwekro"},  // 516
    {"Shabab Jebel Amar", "Jebel Amar"},  // 517
    {"Ras Zahra SC", "Ras Zahra"},  // 518
    {"Ahli Jebel Kabir", "Jebel Kabir"},  // 519
    {"Kolawa United", "Kolawa"},  // 520
    {"Uyombe Lions", "Uyombe"},  // 521
    {"Obawa Stars", "Obawa"},  // 522
    {"CD Los Olano", "Los Olano"},  // 523
};

// Turns the table from record order into team id order, so that callers can index names directly
// by id. The result initialises the global TeamNames at program start. The name table holds only
// pointers to string literals and is therefore ready before any start-up code runs; giving it
// entries computed at run time would lose that guarantee. Calling the function again builds a
// fresh block and leaves TeamNames as it is, including any names that were pointed elsewhere
// since.
TeamNamesBlock DefaultTeamNames() {
  // The braces set every pointer to null. The loop then replaces each one, because its bound is
  // also the length of both arrays.
  TeamNamesBlock names{};
  // The loop walks team ids, not records. There are more ids than records, so walking the 524
  // records instead would leave the ids without a team at null.
  for (int team = 0; team < kTeamIdCount; ++team) {
    // This test decides whether the map entry for the id may be used as a record number. It is
    // taken once, so the long and short names of an id are either both filled or both empty.
    const bool occupied = IsOccupiedTeamRow(team);
    // Two steps lead to the name: the id gives a record number through TeamSlotMap, and that
    // number selects the row. If an occupied id maps to 383, its long name is Northern Ireland and
    // its short name NIR. The map is read only for occupied ids, since the conditional skips the
    // branch not chosen. Other ids get an empty string and not null, so code that prints or
    // measures a name needs no null check. The pointers lead to literals that last for the whole
    // run, so nobody may free them or write through them.
    names.TeamLongNames[team] = occupied ? kDatabaseTeamNames[TeamSlotMap[static_cast<std::size_t>(team)]].long_name : "";
    // The lookup must match the one above, or an id would show one team's long name beside
    // another's short name.
    names.TeamShortNames[team] = occupied ? kDatabaseTeamNames[TeamSlotMap[static_cast<std::size_t>(team)]].short_name : "";
  }
  // Returning by value hands over the pointers, not the text, so each copy of the block shares the
  // same strings. Pointing an entry of one copy at another text leaves the other copies unchanged,
  // but the new text has to outlive every use of that entry.
  return names;
}
