#pragma once

// The dialogs of the administration and of the sending report that the main form runs around the return's
// life: each is reached through one entry with the parameter and result it needs, installed by the library
// that owns the dialog (the program wires them at start-up). Without one the step answers as after Cancel.

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace halvorin {

class TStringList;

// "Wizard nieuwe aangifte": name, client and period in; after OK (1) the chosen ones out.
struct TNieuwDbParameters {
    std::string Naam;
    std::int32_t KlantID = 0;
    std::int32_t Periode = 40;
    std::int32_t NieuweKlantID = 0;  // the client the wizard's company dialog stored as a new one; 0: none
};
using TNieuweAangifteWizard = std::function<int(QWidget* eigenaar, TNieuwDbParameters& parameters)>;
TNieuweAangifteWizard& NieuweAangifteWizard();

// "Maken nieuwe aangifte" (file mode): the proposed folder and name in, the chosen ones out; true after OK.
using TNieuwBestandDialoog = std::function<bool(QWidget* eigenaar, std::string& map, std::string& naam)>;
TNieuwBestandDialoog& NieuwBestandDialoog();

// "Kies aangifte": the chosen document's ID, 0 when nothing was chosen.
using TDocumentKiezer = std::function<std::int32_t(QWidget* eigenaar)>;
TDocumentKiezer& DocumentKiezer();

// "Snel zoeken": the modal result (1 search, 2 stop, 4 or 5 the chooser) with the value and the field.
using TSnelZoekDialoog = std::function<int(QWidget* eigenaar, std::string& waarde, std::string& veld)>;
TSnelZoekDialoog& SnelZoekDialoog();

// "Bedrijfsgegevens" for the client, document and period; the client as the dialog left it. 1 after OK.
using TBedrijfsgegevensDialoog = std::function<int(QWidget* eigenaar, std::int32_t& klantID, std::int32_t documentID,
                                                   std::int32_t periode)>;
TBedrijfsgegevensDialoog& BedrijfsgegevensDialoog();

// "Document eigenschappen" of a document; 1 after OK.
using TDocumentEigenschappenDialoog = std::function<int(QWidget* eigenaar, std::int32_t documentID)>;
TDocumentEigenschappenDialoog& DocumentEigenschappenDialoog();

// "Waarschuwing": the warnings (each line's object its code) and the worst level in; the chosen warning's page
// code (without its level) out, -1 when none was chosen.
using TWaarschuwingenDialoog = std::function<int(QWidget* eigenaar, const TStringList& lijst, int niveau)>;
TWaarschuwingenDialoog& WaarschuwingenDialoog();

} // namespace halvorin
