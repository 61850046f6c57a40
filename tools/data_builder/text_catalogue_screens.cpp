// The front end's texts ("fetext"): the screen titles (several also the
// labels of the buttons that lead to the screens), the screens' own texts
// and the database teams' names.
#include "tools/data_builder/text_catalogue.h"

#include <algorithm>

#include "database/team_names.h"
#include "frontend/front_end_fonts.h"

namespace data_builder {
namespace {

struct ScreenTitle {
  int screen;
  std::array<const char*, kLanguageCount> words;
};

// Screen 38 draws screen 28's title, and screen 20 is never entered, so
// neither has a title of its own. A null word: no translation yet.
const ScreenTitle kScreenTitles[] = {
    {0, {"MAIN MENU", "MENU PRINCIPAL", "HAUPTMENÜ", "MENU PRINCIPALE"}},
    {1, {"PRACTICE", "ENTRAÎNEMENT", "TRAINING", "ALLENAMENTO"}},
    // Titles 1 to 6 are the main menu's buttons too.
    {2, {"SEASON", "SAISON", "SAISON", "STAGIONE"}},
    {3, {"COMPETITIONS", "COMPÉTITIONS", "WETTBEWERBE", "TORNEI"}},
    {4, {"FRIENDLY", "MATCH AMICAL", "TESTSPIEL", "AMICHEVOLE"}},
    {5, {"NETWORK GAME", "PARTIE EN RÉSEAU", "NETZWERKSPIEL", "PARTITA IN RETE"}},
    {6, {"TEAM EDITOR", "ÉDITEUR D'ÉQUIPE", "TEAM-EDITOR", "EDITOR SQUADRE"}},
    {7, {"CONTROLS", "COMMANDES", "STEUERUNG", "CONTROLLI"}},
    {8, {"MATCH PREVIEW", "AVANT-MATCH", "SPIELVORSCHAU", "PREPARTITA"}},
    {9, {"TEAM MANAGEMENT", "GESTION DE L'ÉQUIPE", "MANNSCHAFT", "GESTIONE SQUADRA"}},
    {10, {"FIXTURES", "CALENDRIER", "SPIELPLAN", "CALENDARIO"}},
    {11, {"RESULTS", "RÉSULTATS", "ERGEBNISSE", "RISULTATI"}},
    {12, {"LEAGUE TABLE", "CLASSEMENT", "TABELLE", "CLASSIFICA"}},
    {13, {"SELECT TEAMS", "CHOIX DES ÉQUIPES", "TEAMS WÄHLEN", "SCELTA SQUADRE"}},
    {14, {"PRACTICE", "ENTRAÎNEMENT", "TRAINING", "ALLENAMENTO"}},
    {15, {"MATCH OPTIONS", "OPTIONS DU MATCH", "SPIELOPTIONEN", "OPZIONI PARTITA"}},
    {16, {"SOUND AND DISPLAY", "SON ET AFFICHAGE", "TON UND GRAFIK", "AUDIO E VIDEO"}},
    {17, {"LOAD AND SAVE", "CHARGER ET SAUVEGARDER", "LADEN UND SPEICHERN", "CARICA E SALVA"}},
    {18, {"EXIT", "QUITTER", "BEENDEN", "ESCI"}},
    {19, {"TRANSFER NEWS", "TRANSFERTS", "TRANSFERMARKT", "CALCIOMERCATO"}},
    // Short enough for the title bar.
    {21, {"UP AND DOWN", "MONTÉES", "AUF UND AB", "SU E GIÙ"}},
    {22, {"SEASON TEAMS", "ÉQUIPES DE LA SAISON", "TEAMS DER SAISON", "SQUADRE DELLA STAGIONE"}},
    {23, {"CUP SELECT", "CHOIX DE LA COUPE", "POKAL WÄHLEN", "SCELTA DELLA COPPA"}},
    {24, {"KNOCKOUT ROUND", "TOUR ÉLIMINATOIRE", "K.-O.-RUNDE", "TURNO A ELIMINAZIONE"}},
    {25, {"GROUP TABLES", "CLASSEMENT DES GROUPES", "GRUPPENTABELLEN", "CLASSIFICHE DEI GIRONI"}},
    {26, {"PICK TEAMS", "CHOIX DES ÉQUIPES", "TEAMS AUSWÄHLEN", "SCELTA SQUADRE"}},
    {27, {"COMPETITION TEAMS", "ÉQUIPES DE LA COMPÉTITION", "TEAMS DES WETTBEWERBS",
          "SQUADRE DEL TORNEO"}},
    {28, {"PICK TEAMS", "CHOIX DES ÉQUIPES", "TEAMS AUSWÄHLEN", "SCELTA SQUADRE"}},
    // The teams the players steer; no wording found that reads well yet.
    {29, {"PLAYER TEAMS", nullptr, nullptr, nullptr}},
    {30, {"FIXTURES", "CALENDRIER", "SPIELPLAN", "CALENDARIO"}},
    {31, {"RESULTS", "RÉSULTATS", "ERGEBNISSE", "RISULTATI"}},
    {32, {"LEAGUE TABLE", "CLASSEMENT", "TABELLE", "CLASSIFICA"}},
    {33, {"CUP SIZE", "TAILLE DE LA COUPE", "TURNIERGRÖSSE", "NUMERO DI SQUADRE"}},
    {34, {"SKILL SETUP", "DIFFICULTÉ", "SCHWIERIGKEIT", "DIFFICOLTÀ"}},
    {35, {"BONUS CODES", "CODES BONUS", "BONUSCODES", "CODICI BONUS"}},
    // The preview's team buttons show it too.
    {36, {"SET UP", "RÉGLAGES", "EINSTELLEN", "IMPOSTA"}},
    {37, {"EXIT GAME", "QUITTER LA PARTIE", "SPIEL VERLASSEN", "ESCI DALLA PARTITA"}},
    {39, {"TOP SCORERS", "MEILLEURS BUTEURS", "TORSCHÜTZENLISTE", "CLASSIFICA MARCATORI"}},
    {40, {"SEASON END", "FIN DE SAISON", "SAISONENDE", "FINE STAGIONE"}},
    {41, {"SEASON WINNER", "VAINQUEUR DE LA SAISON", "SAISONSIEGER", "VINCITORE DELLA STAGIONE"}},
    {42, {"DISPLAY MODE FAILED", "ÉCHEC DU MODE VIDÉO", "GRAFIKMODUS FEHLGESCHLAGEN",
          "MODALITÀ VIDEO NON RIUSCITA"}},
    {43, {"COMPETITION WINNER", "VAINQUEUR", "SIEGER", "VINCITORE"}},
    {44, {"MINI LEAGUE SIZE", "TAILLE DU MINI-CHAMPIONNAT", "MINILIGA-GRÖSSE",
          "SQUADRE DEL MINI CAMPIONATO"}},
};

// The match preview's strength bars, one per skill.
const CatalogueText kSkillLabels[] = {
    {1460, "strength bar", {"CONTROL", "CONTRÔLE", "TECHNIK", "TECNICA"}},
    {1461, "strength bar", {"HEADING", "TÊTE", "KOPFBALL", "TESTA"}},
    {1462, "strength bar", {"TACKLING", "TACLE", "ABWEHR", "DIFESA"}},
    {1463, "strength bar", {"SHOOTING", "TIR", "SCHUSS", "TIRO"}},
    {1464, "strength bar", {"PASSING", "PASSE", "PASS", "PASSAGGI"}},
    {1465, "strength bar", {"PACE", "VITESSE", "TEMPO", "VELOCITÀ"}},
};

// The league carousel's names, printed short on the selected league's plate
// before its division; the leagues that share a name are the divisions of
// one league. The codes are the same in every language.
struct LeagueName {
  int id;
  const char* name;
};
const LeagueName kLeagueNames[] = {
    {1507, "ENG"},  {1508, "GER"},  {1509, "SHIRE"}, {1511, "EURO"},  {1515, "NED"},
    {1516, "POR"},  {1517, "BEL"},  {1518, "EAST"},  {1521, "GRE"},   {1522, "SCO"},
    {1523, "RUS"},  {1524, "SWE"},  {1525, "AMER"},  {1528, "DEN"},   {1529, "INTL"},
    {1532, "REST"}, {1537, "STARS"}, {1538, "GOLD"}, {1539, "OWN"}, {1540, "SEAS"},
    {1541, "CODE"},
};

// The league season's and the saved games' own texts: the league table's
// column headings, the season select's buttons, the season's end and the
// load/save screen's slot kinds and questions.
const CatalogueText kSeasonTexts[] = {
    {113, "table heading", {"TEAM", "ÉQUIPE", "VEREIN", "SQUADRA"}},
    {114, "table heading", {"P", "J", "SP", "G"}},
    {115, "table heading", {"W", "G", "S", "V"}},
    {116, "table heading", {"L", "P", "N", "P"}},
    {117, "table heading", {"D", "N", "U", "N"}},
    {118, "table heading", {"F", "BP", "T", "GF"}},
    {119, "table heading", {"A", "BC", "GT", "GS"}},
    {120, "table heading", {"PTS", "PTS", "PKT", "PT"}},
    // The slot's kind, a letter before its name: a cup or other game, a season.
    {156, "saved game kind", {"C", "C", "W", "T"}},
    {157, "saved game kind", {"S", "S", "S", "S"}},
    {173, "season select", {"LEAGUE SEASON", "SAISON", "LIGASAISON", "CAMPIONATO"}},
    {174, "season select", {"CUSTOM SEASON", "SAISON PERSO", "EIGENE SAISON", "STAGIONE LIBERA"}},
    {1596, "season end places", {"RELEGATED", "RELÉGUÉS", "ABSTEIGER", "RETROCESSE"}},
    {1597, "season end places", {"PROMOTED", "PROMUS", "AUFSTEIGER", "PROMOSSE"}},
    // Big, on the champion's panel beside the name.
    {1659, "champion", {"1ST", "1ER", "1.", "1°"}},
    {1688, "delete question", {"DELETE THIS", "SUPPRIMER CETTE", "DIESEN SPIELSTAND", "CANCELLARE QUESTA"}},
    {1689, "delete question", {"SAVED GAME?", "PARTIE ?", "LÖSCHEN?", "PARTITA?"}},
    {1690, "load question", {"LOAD THIS GAME?", "CHARGER CETTE PARTIE ?", "SPIEL LADEN?", "CARICARE LA PARTITA?"}},
    {1691, "save question", {"SAVE OVER THIS GAME?", "ÉCRASER CETTE PARTIE ?", "SPIEL ÜBERSCHREIBEN?",
                             "SOVRASCRIVERE?"}},
};

const CatalogueText kLockedTeam = {
    1692, "locked team", {"LOCKED TEAM", "ÉQUIPE BLOQUÉE", "GESPERRT", "SQUADRA BLOCCATA"}};

TextCatalogue BuildFrontEndCatalogue() {
  TextCatalogue c;
  c.file = "fetext";
  for (const ScreenTitle& t : kScreenTitles)
    c.texts.push_back({kFirstScreenTitleText + t.screen, "screen title", t.words});
  for (const CatalogueText& t : kSkillLabels) c.texts.push_back(t);
  for (const LeagueName& l : kLeagueNames)
    c.texts.push_back({l.id, "league name", {l.name, l.name, l.name, l.name}});
  c.texts.push_back(kLockedTeam);
  for (const CatalogueText& t : kSeasonTexts) c.texts.push_back(t);
  // The names are the game's own, so every language shows them alike; rows
  // no team occupies keep the empty name.
  const TeamNamesBlock names = DefaultTeamNames();
  const auto ids = DefaultTeamNameTextIds();
  for (int team = 0; team < kDatabaseTeamIds; ++team) {
    const int id = ids[static_cast<std::size_t>(team)];
    c.text_count = std::max(c.text_count, id + 1);
    const char* name = names.TeamLongNames[team];
    if (name && *name) c.texts.push_back({id, "team name", {name, name, name, name}});
  }
  std::sort(c.texts.begin(), c.texts.end(),
            [](const CatalogueText& a, const CatalogueText& b) { return a.id < b.id; });
  for (const CatalogueText& t : c.texts) c.text_count = std::max(c.text_count, t.id + 1);
  return c;
}

}  // namespace

const TextCatalogue& FrontEndTextCatalogue() {
  static const TextCatalogue catalogue = BuildFrontEndCatalogue();
  return catalogue;
}

}  // namespace data_builder
