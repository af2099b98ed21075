#include "admin/ui/db_list_export.h"
#include "foundation/service_slots.h"

#include "admin/list_export.h"
#include "admin/ui/db_list.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "foundation/error_routine.h"
#include "foundation/export_places.h"
#include "foundation/private_folder.h"
#include "foundation/processes.h"
#include "foundation/user_interaction.h"

namespace halvorin {

HLV_INGANG(std::function<int(const std::string&)>, LijstExportOpener,
           [](const std::string& bestand) { return OpenMetShell(bestand); });

bool ExporteerLijst(THlvDbLijst& lijst)
{
    if (MessageDialog("Wilt u deze lijst (" + lijst.Caption + ") naar Excel exporteren?", mtConfirmation, mbJaNee,
                      0) == mrNo)
        return false;
    THlvRijenSet* set = lijst.DataSet();
    if (set == nullptr)
        return false;
    // The fields the export shows: the visible columns (not the client-type icon), under their titles.
    std::vector<TLijstKolom> kolommen;
    for (int k = 0; k < lijst.KolomAantal(); ++k) {
        const TGridKolom& kolom = lijst.Kolommen()[static_cast<std::size_t>(k)];
        kolommen.push_back({kolom.VeldNaam, kolom.Titel, kolom.Breedte, kolom.Breedte > 0, kolom.VeldNaam});
    }
    KoppelVeldenAanKolommen(*set, kolommen);
    std::vector<TExportKolom> koppen;
    std::vector<std::string> velden;
    for (const auto& veld : set->Weergave) {
        if (!veld.Zichtbaar)
            continue;
        koppen.push_back({veld.Label, false});
        velden.push_back(veld.Veld);
    }
    std::vector<std::vector<ado::Value>> rijen;
    rijen.reserve(static_cast<std::size_t>(lijst.RijAantal()));
    for (int r = 0; r < lijst.RijAantal(); ++r) {
        std::vector<ado::Value> rij;
        rij.reserve(velden.size());
        for (const std::string& veld : velden) {
            const ado::Value* w = lijst.Veld(r, veld);
            // A name of an accent pair goes out as typed when the list selected its twin.
            const ado::Value* tweeling = w != nullptr && w->kind() == ado::Value::Kind::Text
                                             ? lijst.Veld(r, veld + "_A")
                                             : nullptr;
            rij.push_back(tweeling ? ado::Value(TekstMetAccenten(w->AsText(), tweeling->AsText()))
                                   : w ? *w : ado::Value());
        }
        rijen.push_back(std::move(rij));
    }
    const std::string blad = WerkbladNaam(lijst.Caption);
    // The workbook is the user's to keep: it goes into his documents folder, beside (never over) an earlier
    // export of the same list, and he is told where it went.
    std::string fout = "Geen map voor documenten gevonden";
    const std::string map = BeginMapOfDocumenten();
    const auto naam = VeiligeBestandsnaam(blad.empty() ? std::string("Lijst") : blad);
    bool geschreven = false;
    if (!map.empty()) {
        const std::string bestand = VrijBestand(map, naam ? *naam : std::string("Lijst"), ".xlsx");
        geschreven = SchrijfWerkboek(bestand, blad, koppen, rijen, fout);
        if (geschreven) {
            LijstExportOpener()(bestand);
            MeldOpgeslagen("De lijst", bestand);
        }
    }
    if (!geschreven)
        FoutMelding("Fout bij exporteren naar Excel:\r\n" + fout);
    lijst.BewaarPositie();
    lijst.UitvoerenQuery();
    lijst.HerstelPositie();
    return geschreven;
}

} // namespace halvorin
