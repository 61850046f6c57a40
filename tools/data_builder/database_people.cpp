// Player names: a first name from the style's list and a surname built from
// the style's stems and endings, so names sound of their country without
// being anyone's.
#include "tools/data_builder/database_people.h"

#include <vector>

namespace data_builder {
namespace {

// One style's raw material for names plus its skin tone figures. The tables in WordsOf fill it by
// position, so the field order here must match their braces: two swapped word lists, or the two
// ints swapped, would still compile. The pointers refer to string literals, which live as long as
// the program, so nothing here is owned or freed.
struct StyleWords {
  // None of the three lists may be empty, because PickWord takes a remainder by the list's size.
  // Order matters too: a pick is an index, so moving, adding or removing a word changes the names
  // that the same seed gives.
  std::vector<const char*> first;
  // The front of the surname, joined to an ending with nothing put in between, so any space or
  // hyphen has to be part of the word itself.
  std::vector<const char*> stems;
  // An empty string is a valid entry and leaves the stem as the whole surname. Avoid having one in
  // both stems and endings of the same style, or a surname could come out empty.
  std::vector<const char*> endings;
  // The usual tone, 0..3. No table below has 2 here, so 2 can turn up only as another tone.
  int skin;
  // A percentage, 0..100; nothing in this file draws against it, it is only handed out by
  // StyleMixedTonePercent.
  int mixed;
};

// Finds the word table of a style. The tables are function statics: the first call builds all of
// them, whichever style it asks for, and later calls only run the switch. The returned reference
// therefore stays valid until the program ends, and callers may hold on to it without copying.
const StyleWords& WordsOf(NameStyle style) {
  // The largest choice of surnames: 18 stems by 12 endings make 216 pairs, and with 20 first names
  // 4320 full names.
  static const StyleWords kEN{{"Jack", "Tom", "Lee", "Gary", "Mark", "Danny", "Chris", "Paul", "Steve", "Wayne", "Neil", "Craig", "Dean", "Jamie", "Ryan", "Scott", "Kevin", "Ian", "Carl", "Ben"},
                              {"Ash", "Brad", "Cop", "Dal", "Fen", "Hart", "Kell", "Mor", "Pen", "Rad", "Shel", "Thorn", "Wal", "Yar", "Bram", "Crow", "Hol", "Lang"},
                              {"ley", "ton", "ham", "wood", "field", "worth", "ridge", "by", "ford", "well", "more", "stone"}, 0, 15};
  static const StyleWords kIE{{"Sean", "Liam", "Ciaran", "Declan", "Rory", "Owen", "Gareth", "Rhys", "Callum", "Fraser", "Euan", "Niall", "Dylan", "Kieran"},
                              {"Mac", "O'Br", "Mc", "Llew", "Dun", "Kil", "Gal", "Fitz", "Bry", "Mor"},
                              {"lachan", "ady", "ennan", "ellyn", "garvie", "ough", "ally", "ogue", "ane", "orrow"}, 0, 5};
  static const StyleWords kDE{{"Jens", "Uwe", "Stefan", "Jurgen", "Dirk", "Lars", "Markus", "Thorsten", "Ralf", "Sven", "Kai", "Oliver", "Matthias", "Bernd"},
                              {"Brenn", "Hof", "Kessel", "Lind", "Mahl", "Ober", "Rein", "Schwa", "Stein", "Wend", "Zell", "Falk", "Gross"},
                              {"mann", "er", "bach", "hofer", "berg", "inger", "ecker", "meier", "ler", "hardt"}, 0, 8};
  static const StyleWords kES{{"Javier", "Sergio", "Alvaro", "Raul", "Ivan", "Pablo", "Diego", "Ruben", "Jorge", "Alberto", "Miguel", "Dani"},
                              {"Garr", "Ferr", "Mend", "Alc", "Ord", "Bel", "Quint", "Sanch", "Torr", "Ibar"},
                              {"ido", "ez", "oza", "ana", "uela", "ero", "ales", "aga", "iz", "ente"}, 0, 8};
  static const StyleWords kLA{{"Juan", "Carlos", "Matias", "Diego", "Facundo", "Hernan", "Luis", "Cristian", "Nicolas", "Jose", "Andres", "Fabian"},
                              {"Galv", "Orteg", "Riqu", "Sosa", "Vill", "Acost", "Benit", "Quir", "Mor", "Lug"},
                              {"an", "ez", "elme", "ino", "ada", "ena", "ales", "oni", "ero", "uez"}, 1, 30};
  // Portugal, Brazil and Angola all map to this style, so a change to the words or to the tone
  // figures 1 and 40 reaches all three.
  static const StyleWords kPT{{"Joao", "Tiago", "Rui", "Nuno", "Bruno", "Paulo", "Marcelo", "Rafael", "Fabio", "Leandro", "Everton", "Ronaldo"},
                              {"Carv", "Ferr", "Rib", "Sous", "Mour", "Pint", "Teix", "Alm", "Cost", "Barb"},
                              {"alho", "eira", "inho", "ao", "edo", "ares", "osa", "ida", "elo", "ante"}, 1, 40};
  static const StyleWords kIT{{"Marco", "Luca", "Paolo", "Andrea", "Stefano", "Fabio", "Davide", "Simone", "Massimo", "Roberto", "Gianluca", "Matteo"},
                              {"Bern", "Cast", "Ferr", "Lomb", "Marc", "Pell", "Ross", "Sant", "Vent", "Zan", "Gall", "Ricc"},
                              {"ini", "etti", "one", "ari", "ucci", "ello", "ato", "ese", "otti", "ardi"}, 0, 5};
  static const StyleWords kFR{{"Laurent", "Thierry", "Didier", "Fabien", "Olivier", "Sylvain", "Yannick", "Cedric", "Nicolas", "Julien", "Bruno", "Eric"},
                              {"Bouch", "Dela", "Fourn", "Gall", "Lem", "Mart", "Rouss", "Vall", "Chab", "Dur"},
                              {"ard", "ier", "eau", "ot", "ois", "and", "elle", "ant", "et", "in"}, 0, 25};
  // Here the stem is a prefix with its own trailing space and the ending is the capitalised name:
  // "van der " + "Berg" gives "van der Berg". The empty stem, one in five, gives plain "Berg".
  // Surnames can thus hold spaces, and code that splits a full name at a space would cut them
  // wrongly.
  static const StyleWords kNL{{"Jan", "Pieter", "Dennis", "Ruud", "Marco", "Ronald", "Frank", "Wim", "Arjen", "Bas", "Kees", "Edwin"},
                              {"van der ", "de ", "van ", "ter ", ""},
                              {"Berg", "Meulen", "Vliet", "Hoek", "Laan", "Broek", "Velde", "Wijk", "Boer", "Graaf"}, 0, 15};
  static const StyleWords kSC{{"Lars", "Anders", "Henrik", "Magnus", "Ole", "Erik", "Jonas", "Mikkel", "Stig", "Tore", "Niklas", "Rasmus"},
                              {"Berg", "Lund", "Dahl", "Holm", "Strand", "Nord", "Sol", "Ek", "Fjell", "Vik"},
                              {"gren", "qvist", "sen", "strom", "berg", "lund", "by", "heim", "stad", "rud"}, 0, 5};
  static const StyleWords kFI{{"Jari", "Mika", "Sami", "Antti", "Teemu", "Jussi", "Pasi", "Kimmo"},
                              {"Lait", "Kosk", "Niem", "Halo", "Rant", "Virt", "Saar", "Hein"},
                              {"inen", "onen", "ala", "anen", "o", "io"}, 0, 3};
  // The empty ending lets a stem stand alone, as in "Nowak".
  static const StyleWords kSL{{"Pavel", "Tomasz", "Marek", "Jakub", "Petr", "Krzysztof", "Milan", "Radek", "Lukas", "Jan", "Piotr", "Ondrej"},
                              {"Nowak", "Kowal", "Sedl", "Dvor", "Wisn", "Hrub", "Zel", "Kras", "Brz", "Mal"},
                              {"ski", "ak", "ek", "czyk", "ik", "owski", "acek", "ny", "ec", ""}, 0, 3};
  static const StyleWords kHU{{"Laszlo", "Zoltan", "Gabor", "Tamas", "Istvan", "Attila", "Peter", "Sandor"},
                              {"Kov", "Szab", "Nagy", "Tot", "Var", "Hor", "Bal", "Fek"},
                              {"acs", "o", "ath", "h", "ga", "eti", "azs", "ete"}, 0, 3};
  // "escu" is listed twice to double its weight: 2 of the 8 endings, so a quarter of the surnames
  // end in it. Removing the seeming duplicate would shift the other picks as well.
  static const StyleWords kRO{{"Ionut", "Adrian", "Florin", "Marius", "Dorin", "Cosmin", "Gheorghe", "Bogdan"},
                              {"Pop", "Ion", "Stan", "Dumitr", "Radu", "Munt", "Consta", "Lup"},
                              {"escu", "escu", "ea", "ache", "oiu", "anu", "u", "ica"}, 0, 3};
  static const StyleWords kRU{{"Sergei", "Dmitri", "Alexei", "Igor", "Andrei", "Oleg", "Yuri", "Viktor", "Pavel", "Nikolai", "Maxim", "Roman"},
                              {"Kuzn", "Volk", "Sokol", "Orl", "Bely", "Zhuk", "Grom", "Lebed", "Moroz", "Rybak"},
                              {"ov", "ev", "in", "enko", "sky", "ovich", "uk", "kin", "ets", "chuk"}, 0, 3};
  static const StyleWords kBK{{"Goran", "Zoran", "Dragan", "Nenad", "Milos", "Darko", "Ivica", "Bojan", "Dejan", "Vladimir"},
                              {"Petr", "Jov", "Mark", "Stoj", "Kov", "Nik", "Mil", "Rad", "Bab", "Sav"},
                              {"ovic", "anovic", "ic", "evic", "inic", "oski", "aj", "ac"}, 0, 3};
  static const StyleWords kGR{{"Nikos", "Giorgos", "Kostas", "Dimitris", "Yannis", "Vasilis", "Stelios", "Christos"},
                              {"Papa", "Karag", "Theod", "Anast", "Kyri", "Mavr", "Sotir", "Vlach"},
                              {"poulos", "ounis", "akis", "idis", "ou", "os", "atos", "iadis"}, 0, 5};
  static const StyleWords kTR{{"Mehmet", "Hakan", "Emre", "Burak", "Serkan", "Tolga", "Ozan", "Arda", "Murat", "Volkan"},
                              {"Yil", "Kara", "Ak", "Demir", "Cel", "Ozt", "Tas", "Gun", "Ars", "Kurt"},
                              {"maz", "dag", "soy", "ik", "urk", "oglu", "kaya", "er", "lan", "ay"}, 0, 10};
  static const StyleWords kAR{{"Ahmed", "Khalid", "Youssef", "Omar", "Karim", "Tarek", "Hassan", "Samir", "Nabil", "Walid", "Majid", "Fahad"},
                              {"Al-Ham", "El Mas", "Ben Sal", "Haj", "Bou", "Al-Qah", "El Gam", "Mans", "Zah", "Nas"},
                              {"adi", "ri", "ah", "ani", "our", "tani", "el", "awi", "ir", "ouli"}, 1, 35};
  static const StyleWords kAF{{"Emmanuel", "Samuel", "Kwame", "Moussa", "Ibrahim", "Joseph", "Patrick", "Didier", "Yaw", "Sunday", "Abdoulaye", "Victor"},
                              {"Ok", "Adeb", "Mens", "Diak", "Tour", "Kon", "Ess", "Nwa", "Bam", "Sis"},
                              {"onkwo", "ayo", "ah", "ite", "ate", "ien", "oko", "ogu", "ba", "ssoko"}, 3, 20};
  static const StyleWords kJP{{"Hiroshi", "Takeshi", "Kenji", "Daisuke", "Yuki", "Shinji", "Kazuya", "Tomoaki", "Ryo", "Naoki"},
                              {"Naka", "Yama", "Taka", "Mori", "Fuji", "Kawa", "Ishi", "Matsu", "Hashi", "Sato"},
                              {"mura", "moto", "hashi", "gawa", "shita", "da", "no", "zaki", "oka", "be"}, 1, 3};
  // The stems are whole surnames, so the only ending is empty. It must stay in the list: PickWord
  // needs at least one entry, and its draw is still taken. With 8 first names and 8 surnames there
  // are just 64 full names, so repeats come quickly.
  static const StyleWords kKR{{"Min-ho", "Seung-ho", "Kyung-tae", "Jae-won", "Sang-woo", "Young-min", "Hyun-jun", "Tae-hee"},
                              {"Kim", "Lee", "Park", "Choi", "Jung", "Kang", "Cho", "Yoon"},
                              {""}, 1, 3};
  // Stems are bare initials that need an ending to be a name: "Zh" + "ang" gives "Zhang". Thailand
  // uses this style too, hence first names such as "Somchai".
  static const StyleWords kCN{{"Wei", "Jun", "Hao", "Lei", "Peng", "Bo", "Tao", "Chen", "Somchai", "Anan"},
                              {"Zh", "W", "L", "Ch", "H", "Y", "X", "S"},
                              {"ang", "ao", "iu", "en", "ong", "u", "ing", "an"}, 1, 3};
  static const StyleWords kBA{{"Tomas", "Mindaugas", "Andris", "Arturas", "Darius", "Janis", "Edgaras", "Maris"},
                              {"Kaz", "Petr", "Zem", "Ber", "Jank", "Val", "Ozol", "Kal"},
                              {"auskas", "aitis", "ins", "ulis", "evicius", "s", "nieks", "enas"}, 0, 3};
  // Every NameStyle has a case and there is no default, so a compiler that warns about unhandled
  // enumerators can point out a newly added style.
  switch (style) {
    case NameStyle::AF: return kAF;
    case NameStyle::AR: return kAR;
    case NameStyle::BA: return kBA;
    case NameStyle::BK: return kBK;
    case NameStyle::CN: return kCN;
    case NameStyle::DE: return kDE;
    case NameStyle::EN: return kEN;
    case NameStyle::ES: return kES;
    case NameStyle::FI: return kFI;
    case NameStyle::FR: return kFR;
    case NameStyle::GR: return kGR;
    case NameStyle::HU: return kHU;
    case NameStyle::IE: return kIE;
    case NameStyle::IT: return kIT;
    case NameStyle::JP: return kJP;
    case NameStyle::KR: return kKR;
    case NameStyle::LA: return kLA;
    case NameStyle::NL: return kNL;
    case NameStyle::PT: return kPT;
    case NameStyle::RO: return kRO;
    case NameStyle::RU: return kRU;
    case NameStyle::SC: return kSC;
    case NameStyle::SL: return kSL;
    case NameStyle::TR: return kTR;
  }
  // Reached only by a value that is none of the enumerators; English words then stand in, and the
  // function never runs off its end without a result.
  return kEN;
}

// Picks one word with exactly one draw from the generator, whatever the list's length, even for a
// list of one. Editing one list therefore doesn't shift the draws that follow within a name.
template <typename T>
const char* PickWord(Random& random, const std::vector<T>& words) {
  // The remainder keeps the index in range: a draw of 45 on the 20 English first names gives 45 %
  // 20 = 5, "Danny". A word listed twice is twice as likely.
  return words[random.Below(static_cast<std::uint32_t>(words.size()))];
}

}  // namespace

// Takes three draws for each name, in the order first name, ending, stem, and leaves the generator
// advanced for the caller's next use. The same generator state and style give the same name.
// Nothing here remembers earlier names, so two calls may return the same one.
PersonName MakePersonName(Random& random, NameStyle style) {
  const StyleWords& words = WordsOf(style);
  PersonName name;
  name.first = PickWord(random, words.first);
  // The ending is drawn first, as the names have always been drawn; one draw
  // a statement, so every compiler draws them in that order.
  const char* ending = PickWord(random, words.endings);
  // The stem becomes a std::string first because two plain character pointers can't be added.
  // Ending "ton" and stem "Ash" give "Ashton".
  name.surname = std::string(PickWord(random, words.stems)) + ending;
  return name;
}

// A plain table lookup without a draw, so asking for a tone doesn't disturb the sequence of names.
int StyleSkinTone(NameStyle style) { return WordsOf(style).skin; }
// Ranges from 3 to 40 in the present tables; as with the tone itself, any roll against it is left
// to the caller.
int StyleMixedTonePercent(NameStyle style) { return WordsOf(style).mixed; }

}  // namespace data_builder
