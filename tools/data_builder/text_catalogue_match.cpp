// The match's texts ("gametext"): what the pause menu, the match panels and
// the captions draw by text id. The menus show capitals only, so the wording
// is written in capitals.
#include "tools/data_builder/text_catalogue.h"

#include <iterator>

namespace data_builder {
namespace {

// The restart caption of restart code r (the low four bits of the code, so
// both teams' codes share it) is text 39 + r.
constexpr int kFirstRestartText = 39;

// The rows must stay in rising id order, as the catalogue takes its text count from the last one.
// Ids may have gaps, such as 12 and 20, but an id must keep its meaning because the pages draw by
// number. The wordings stand in the order English, French, German, Italian; a list cut short
// leaves null pointers at its end, for which WordsIn() gives the English. Some words appear under
// two ids, such as PASSES under 54 and 67, so a change to one does not reach the other.
const CatalogueText kMatchTexts[] = {
    // The ten user views of the camera page; views 4 and 5 carry texts 6 and 5.
    {1, "camera view 0", {"TV VIEW", "VUE TÉLÉ", "TV-ANSICHT", "VISTA TV"}},
    {2, "camera view 1", {"END VIEW", "VUE DANS L'AXE", "LÄNGSANSICHT", "VISTA LONGITUDINALE"}},
    {3, "camera view 2", {"PITCHSIDE", "BORD DU TERRAIN", "SPIELFELDRAND", "BORDOCAMPO"}},
    {4, "camera view 3", {"OVERHEAD", "VUE PLONGEANTE", "VOGELPERSPEKTIVE", "VISTA DALL'ALTO"}},
    {5, "camera view 5", {"TOP DOWN", "VUE DE DESSUS", "DRAUFSICHT", "VISTA AEREA"}},
    {6, "camera view 4", {"LOW END VIEW", "VUE BASSE", "TIEFE ANSICHT", "VISTA BASSA"}},
    {7, "camera view 6", {"GRANDSTAND", "TRIBUNE", "TRIBÜNE", "TRIBUNA"}},
    {8, "camera view 7", {"ACTION", "ACTION", "AKTION", "AZIONE"}},
    {9, "camera view 8", {"CLOSE UP", "GROS PLAN", "NAHAUFNAHME", "PRIMO PIANO"}},
    {10, "camera view 9", {"CRANE", "GRUE", "KRAN", "GRU"}},
    {11, "pause menu heading and paused caption", {"PAUSED", "PAUSE", "PAUSE", "PAUSA"}},
    // The four substitution rows share the 468-unit rows with the others: the
    // French says "changement", which leaves the cancelling rows room.
    {13, "pause menu: home substitution",
     {"HOME SUBSTITUTION", "CHANGEMENT DOMICILE", "AUSWECHSLUNG HEIM", "SOSTITUZIONE CASA"}},
    {14, "pause menu: home substitution requested",
     {"CANCEL HOME SUBSTITUTION", "ANNULER CHANGEMENT DOMICILE",
      "AUSWECHSLUNG HEIM ABBRECHEN", "ANNULLA SOSTITUZIONE CASA"}},
    {15, "pause menu: away substitution",
     {"AWAY SUBSTITUTION", "CHANGEMENT EXTÉRIEUR", "AUSWECHSLUNG GAST",
      "SOSTITUZIONE OSPITI"}},
    {16, "pause menu: away substitution requested",
     {"CANCEL AWAY SUBSTITUTION", "ANNULER CHANGEMENT EXTÉRIEUR",
      "AUSWECHSLUNG GAST ABBRECHEN", "ANNULLA SOSTITUZIONE OSPITI"}},
    {17, "team management heading for a substitution",
     {"MAKE A SUBSTITUTION", "EFFECTUER UN REMPLACEMENT", "SPIELER AUSWECHSELN",
      "EFFETTUA UNA SOSTITUZIONE"}},
    {18, "team management: substitute already used",
     {"USED", "UTILISÉ", "EINGESETZT", "UTILIZZATO"}},
    {19, "pause menu: instant replay", {"INSTANT REPLAY", "RALENTI", "WIEDERHOLUNG", "REPLAY"}},
    {21, "pause menu: home team management",
     {"HOME TEAM MANAGEMENT", "GESTION ÉQUIPE DOMICILE", "HEIMMANNSCHAFT",
      "GESTIONE SQUADRA DI CASA"}},
    {22, "pause menu: away team management",
     {"AWAY TEAM MANAGEMENT", "GESTION ÉQUIPE EXTÉRIEUR", "GASTMANNSCHAFT",
      "GESTIONE SQUADRA OSPITE"}},
    {23, "team management heading", {"TEAM TACTICS", "TACTIQUE", "TAKTIK", "TATTICA"}},
    // The formation button of the team management page, by formation.
    {26, "formation 1", {"4-4-2", "4-4-2", "4-4-2", "4-4-2"}},
    {27, "formation 0", {"4-4-1-1", "4-4-1-1", "4-4-1-1", "4-4-1-1"}},
    {28, "formation 10", {"4-3-3 ATTACK", "4-3-3 OFFENSIF", "4-3-3 OFFENSIV", "4-3-3 OFFENSIVO"}},
    {29, "formation 2", {"4-3-3", "4-3-3", "4-3-3", "4-3-3"}},
    {30, "formation 5", {"3-5-2", "3-5-2", "3-5-2", "3-5-2"}},
    {31, "formation 9", {"3-4-3", "3-4-3", "3-4-3", "3-4-3"}},
    {32, "formation 11", {"4-2-4", "4-2-4", "4-2-4", "4-2-4"}},
    {33, "formation 3", {"4-5-1", "4-5-1", "4-5-1", "4-5-1"}},
    {34, "formation 6", {"5-2-3", "5-2-3", "5-2-3", "5-2-3"}},
    {35, "formation 4", {"5-3-2", "5-3-2", "5-3-2", "5-3-2"}},
    {36, "formation 7", {"5-4-1", "5-4-1", "5-4-1", "5-4-1"}},
    {37, "formation 8", {"5-1-4", "5-1-4", "5-1-4", "5-1-4"}},
    // Restart captions of the clock panel's banner, restart codes 1..11.
    {kFirstRestartText + 1, "restart caption: kick-off",
     {"KICK OFF", "COUP D'ENVOI", "ANSTOSS", "CALCIO D'INIZIO"}},
    {kFirstRestartText + 2, "restart caption: goal kick",
     {"GOAL KICK", "SIX MÈTRES", "ABSTOSS", "RINVIO DAL FONDO"}},
    {kFirstRestartText + 3, "restart caption: throw-in",
     {"THROW IN", "TOUCHE", "EINWURF", "RIMESSA LATERALE"}},
    {kFirstRestartText + 4, "restart caption: corner",
     {"CORNER", "CORNER", "ECKBALL", "CALCIO D'ANGOLO"}},
    {kFirstRestartText + 5, "restart caption: free kick",
     {"FREE KICK", "COUP FRANC", "FREISTOSS", "CALCIO DI PUNIZIONE"}},
    {kFirstRestartText + 6, "restart caption: indirect free kick",
     {"INDIRECT FREE KICK", "COUP FRANC INDIRECT", "INDIREKTER FREISTOSS",
      "PUNIZIONE INDIRETTA"}},
    {kFirstRestartText + 7, "restart caption: penalty",
     {"PENALTY", "PENALTY", "ELFMETER", "CALCIO DI RIGORE"}},
    {kFirstRestartText + 8, "restart caption: goal", {"GOAL!", "BUT !", "TOR!", "GOL!"}},
    {kFirstRestartText + 9, "restart caption: keeper's ball",
     {"KEEPER'S BALL", "BALLON AU GARDIEN", "TORWARTBALL", "PALLA AL PORTIERE"}},
    {kFirstRestartText + 10, "restart caption: match start",
     {"WALK OUT", "ENTRÉE DES JOUEURS", "EINLAUF", "INGRESSO IN CAMPO"}},
    {kFirstRestartText + 11, "restart caption: shoot-out decided",
     {"SHOOT-OUT DECIDED", "TIRS AU BUT TERMINÉS", "ELFMETERSCHIESSEN ENTSCHIEDEN",
      "RIGORI DECISI"}},
    {52, "pause menu: match statistics",
     {"MATCH STATISTICS", "STATISTIQUES DU MATCH", "SPIELSTATISTIK", "STATISTICHE PARTITA"}},
    {53, "score panel title", {"SCORE", "SCORE", "SPIELSTAND", "RISULTATO"}},
    // Rows of the statistics page.
    {54, "statistics: passes", {"PASSES", "PASSES", "PÄSSE", "PASSAGGI"}},
    {55, "statistics: shots", {"SHOTS", "TIRS", "SCHÜSSE", "TIRI"}},
    {56, "statistics: challenges won",
     {"CHALLENGES WON", "DUELS GAGNÉS", "GEW. ZWEIKÄMPFE", "CONTRASTI VINTI"}},
    {57, "statistics: corners", {"CORNERS", "CORNERS", "ECKBÄLLE", "CALCI D'ANGOLO"}},
    {59, "statistics: fouls", {"FOULS", "FAUTES", "FOULS", "FALLI"}},
    {60, "statistics: bookings", {"BOOKINGS", "AVERTISSEMENTS", "GELBE KARTEN", "AMMONIZIONI"}},
    {61, "statistics: sendings off",
     {"SENDINGS OFF", "EXPULSIONS", "PLATZVERWEISE", "ESPULSIONI"}},
    {62, "statistics: offsides", {"OFFSIDES", "HORS-JEU", "ABSEITS", "FUORIGIOCO"}},
    {63, "statistics: possession", {"POSSESSION", "POSSESSION", "BALLBESITZ", "POSSESSO PALLA"}},
    // The player statistics panel.
    {67, "player statistics: passes", {"PASSES", "PASSES", "PÄSSE", "PASSAGGI"}},
    {68, "player statistics: passes completed",
     {"PASSES COMPLETED", "PASSES RÉUSSIES", "ANGEKOMMENE PÄSSE", "PASSAGGI RIUSCITI"}},
    {69, "player statistics: passes leading to a shot",
     {"KEY PASSES", "PASSES DÉCISIVES", "TORSCHUSSVORLAGEN", "PASSAGGI CHIAVE"}},
    {71, "player statistics: shots", {"SHOTS", "TIRS", "SCHÜSSE", "TIRI"}},
    {72, "player statistics: shots on target", {"ON TARGET", "CADRÉS", "AUFS TOR", "IN PORTA"}},
    {73, "player statistics and statistics page: goals", {"GOALS", "BUTS", "TORE", "GOL"}},
    {75, "booking panel: booked", {"BOOKED", "AVERTI", "VERWARNT", "AMMONITO"}},
    {76, "booking panel: sent off", {"SENT OFF", "EXPULSÉ", "PLATZVERWEIS", "ESPULSO"}},
    {77, "booking panel title", {"BOOKING", "CARTON", "KARTE", "CARTELLINO"}},
    {78, "pause menu: controllers", {"CONTROLLERS", "COMMANDES", "STEUERUNG", "CONTROLLI"}},
    {79, "pause menu: camera", {"CAMERA", "CAMÉRA", "KAMERA", "TELECAMERA"}},
    {80, "pause menu: resume",
     {"RESUME MATCH", "REPRENDRE LE MATCH", "WEITERSPIELEN", "RIPRENDI LA PARTITA"}},
    {81, "pause menu: quit and quit panel title",
     {"QUIT MATCH", "QUITTER LE MATCH", "SPIEL BEENDEN", "ABBANDONA LA PARTITA"}},
    {82, "quit and match over panels: confirm", {"YES", "OUI", "JA", "SÌ"}},
    {83, "quit and match over panels: cancel", {"NO", "NON", "NEIN", "NO"}},
    {91, "player statistics panel title: passing",
     {"PASSING", "PASSES", "PASSSPIEL", "PASSAGGI"}},
    {92, "player statistics panel title: shooting",
     {"SHOOTING", "TIRS", "TORSCHÜSSE", "TIRI"}},
    // A controller row's control mode 0..3.
    {94, "controller page: control mode 0", {"MODE 1", "MODE 1", "MODUS 1", "MODALITÀ 1"}},
    {95, "controller page: control mode 1", {"MODE 2", "MODE 2", "MODUS 2", "MODALITÀ 2"}},
    {96, "controller page: control mode 2", {"MODE 3", "MODE 3", "MODUS 3", "MODALITÀ 3"}},
    {97, "controller page: control mode 3", {"MODE 4", "MODE 4", "MODUS 4", "MODALITÀ 4"}},
    {101, "team management: defensive setting",
     {"DEFENSIVE", "DÉFENSIF", "DEFENSIV", "DIFENSIVO"}},
    {102, "team management: balanced setting",
     {"BALANCED", "ÉQUILIBRÉ", "AUSGEGLICHEN", "EQUILIBRATO"}},
    {103, "team management: attacking setting",
     {"ATTACKING", "OFFENSIF", "OFFENSIV", "OFFENSIVO"}},
    {104, "team management: man marking off",
     {"ZONAL MARKING", "MARQUAGE DE ZONE", "RAUMDECKUNG", "MARCATURA A ZONA"}},
    {105, "team management: man marking on",
     {"MAN MARKING", "MARQUAGE INDIVIDUEL", "MANNDECKUNG", "MARCATURA A UOMO"}},
    {106, "team management: passing setting off",
     {"SHORT PASSING", "JEU COURT", "KURZPASSSPIEL", "GIOCO CORTO"}},
    {107, "team management: passing setting on",
     {"LONG BALL", "JEU LONG", "LANGE BÄLLE", "LANCI LUNGHI"}},
    {108, "match over panel title",
     {"PLAY AGAIN?", "REJOUER ?", "NOCHMAL SPIELEN?", "RIGIOCARE?"}},
    {122, "substitution panel title",
     {"SUBSTITUTION", "REMPLACEMENT", "AUSWECHSLUNG", "SOSTITUZIONE"}},
    {126, "injury panel title", {"INJURY", "BLESSURE", "VERLETZUNG", "INFORTUNIO"}},
    // The injury panel: three injuries, each by its severity 0..2.
    {128, "injury panel: ankle, slight",
     {"ANKLE KNOCK", "COUP À LA CHEVILLE", "KNÖCHELPRELLUNG", "COLPO ALLA CAVIGLIA"}},
    {129, "injury panel: ankle, moderate",
     {"TWISTED ANKLE", "ENTORSE À LA CHEVILLE", "VERSTAUCHTER KNÖCHEL",
      "DISTORSIONE ALLA CAVIGLIA"}},
    {130, "injury panel: ankle, serious",
     {"BROKEN ANKLE", "CHEVILLE CASSÉE", "KNÖCHELBRUCH", "FRATTURA ALLA CAVIGLIA"}},
    {131, "injury panel: knee, slight",
     {"KNEE KNOCK", "COUP AU GENOU", "KNIEPRELLUNG", "COLPO AL GINOCCHIO"}},
    {132, "injury panel: knee, moderate",
     {"KNEE STRAIN", "ENTORSE DU GENOU", "KNIEZERRUNG", "DISTORSIONE AL GINOCCHIO"}},
    {133, "injury panel: knee, serious",
     {"TORN KNEE LIGAMENT", "RUPTURE DES LIGAMENTS", "BÄNDERRISS IM KNIE",
      "ROTTURA DEI LEGAMENTI"}},
    {134, "injury panel: thigh, slight",
     {"DEAD LEG", "CONTUSION À LA CUISSE", "OBERSCHENKELPRELLUNG", "CONTUSIONE ALLA COSCIA"}},
    {135, "injury panel: thigh, moderate",
     {"PULLED HAMSTRING", "ÉLONGATION", "ZERRUNG", "STIRAMENTO"}},
    {136, "injury panel: thigh, serious",
     {"TORN HAMSTRING", "DÉCHIRURE MUSCULAIRE", "MUSKELFASERRISS", "STRAPPO MUSCOLARE"}},
    {143, "message panel title", {"MESSAGE", "MESSAGE", "NACHRICHT", "MESSAGGIO"}},
    {144, "message panel: a network player left",
     {"HAS LEFT THE GAME", "A QUITTÉ LA PARTIE", "HAT DAS SPIEL VERLASSEN",
      "HA LASCIATO LA PARTITA"}},
    {145, "message panel: waiting for a network player",
     {"WAITING FOR PLAYER", "EN ATTENTE DU JOUEUR", "WARTE AUF SPIELER",
      "IN ATTESA DEL GIOCATORE"}},
    {146, "demonstration match caption",
     {"DEMO MATCH", "MATCH DE DÉMONSTRATION", "DEMOSPIEL", "PARTITA DIMOSTRATIVA"}},
    {147, "controller page heading",
     {"CONTROLLER SELECT", "CHOIX DES COMMANDES", "STEUERUNG WÄHLEN", "SCELTA CONTROLLI"}},
};

}  // namespace

// Gives every caller the same catalogue. TextCatalogues() keeps the address of the result, so this
// must go on returning a reference to an object that outlives the call, not a copy or a local one.
const TextCatalogue& MatchTextCatalogue() {
  // Filled once, on the first call, by a lambda that runs on the spot. This allows the object to
  // be const although it is put together in several steps, and the language guarantees that the
  // setup runs once even if threads make the first call together.
  static const TextCatalogue catalogue = [] {
    TextCatalogue c;
    // The same name the fitting test hands to TextFont to load these texts, so the two have to
    // agree.
    c.file = "gametext";
    // Copies the rows in table order. The copies still point to the table's string literals, which
    // last as long as the program, so no wording has to be freed or kept alive. The whole table is
    // taken, so a new row needs no change here.
    c.texts.assign(std::begin(kMatchTexts), std::end(kMatchTexts));
    // Counts ids, not rows: the last id, 147, gives 148, which covers 0..147 with the gaps
    // included. This is right only while the last row has the highest id. If the row for 147 were
    // moved further up, the last id would be 146 and the count 147, and text 147 would fall
    // outside the range. The table must also not be empty, as back() needs an element.
    c.text_count = c.texts.back().id + 1;
    return c;
  }();
  return catalogue;
}

}  // namespace data_builder
