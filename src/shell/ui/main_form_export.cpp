// The return as an XML file for the migration to the web service: a database document read without its lock,
// the metadata of the client and the return, and the return's XML mirror written beside it.

#include "shell/ui/main_form.h"

#include "database/client_year_record.h"
#include "database/clients.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/documents.h"
#include "database/lookups.h"
#include "database/queries.h"
#include "database/return_info.h"
#include "foundation/date_routines.h"
#include "foundation/path_texts.h"
#include "foundation/float_routines.h"
#include "foundation/layered_settings.h"
#include "foundation/screen_routines.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "foundation/settings_folders.h"
#include "returnmodel/return_data.h"
#include "returnmodel/main_window_sections.h"
#include "returnmodel/return_document_stream.h"
#include "returnmodel/return_xml_mirror.h"
#include "shell/return_lifecycle.h"

#include <filesystem>

namespace halvorin {

bool TXqHoofdForm::OpenDocumentVoorExport(int docID)
{
    ResetAlles();
    HlvDocumentenRec rec;
    if (docID == 0 || !GetDocument(docID, rec, true))
        return false;
    // The blob into the document stream, the name and the id taken over; no lock is taken.
    OpenDocumentUitDataBase(docID, true);
    // A lock of this user's own that was left behind is cleared; a lock of another workstation stays where
    // it is (that user has the return open and must keep it to himself), and so does one that a running session
    // holds, this program's own included (the return it keeps open while it is uploaded).
    if (rec.LockGebruikerID != 0 && rec.LockGebruikerID == GebruikerID() && !DocumentLockLeeft(docID, GebruikerID()))
        UnLockDocument(docID);
    DocumentInDatabase = true;
    TMemoryStream& stroom = DocumentStream();
    stroom.SetPosition(0);
    if (!stroom_->ReadStream(stroom))
        return false;
    AangiftePeriode = stroom_->AangiftePeriode;
    aangifteRecord_.VergeetAangifteRec();
    aangifteRecord_.KlantID = KlantVanDocument(docID);
    return true;
}

bool TXqHoofdForm::MaakSaasXML(const std::string& docID, const std::string& map, std::string& fout,
                               const std::string& naam)
{
    try {
        InitAangifte();
        std::int32_t id = 0;
        bool geopend = false;
        try {
            geopend = StrToIntCheck(docID, id) && OpenDocumentVoorExport(id);
        } catch (const std::exception&) {
            geopend = false;
        }
        if (!geopend) {
            fout = "Kan bestand " + naam + " [DocID=" + docID + "] niet lezen.";
            return false;
        }

        TXMLMetadata metadata;
        metadata.ProgrammaNaam = Inibestand().pc_Naam;
        metadata.Versienummer = Inibestand().pc_Versienummer;
        metadata.Soort = 2;
        metadata.Datum = VandaagKortTekst();
        metadata.Status = std::to_string(GetHuidigeStatusCode(AangifteID()));

        const std::int32_t klantID = KlantID();
        UitschatveldenRec jaar;
        if (GetUitSchatVeldenUitTabel(klantID, 2021, jaar, JaarTabelNaam(AangiftePeriode)))
            metadata.DatumVerzonden = DatumTekstMetTeken(jaar.AangifteVerzonden, '-');

        HlvKlantenRec klant;
        if (GetKlant(klantID, klant)) {
            if (klant.KlantGUID.empty()) {
                klant.KlantGUID = NieuweStrGUID();
                BergKlant(klant);
            }
            metadata.AangeverGUID = klant.KlantGUID;
        }
        THlvAdoQuery q(4);
        if (SelectBedrijf(q, klantID)) {
            HlvBedrijvenRec bedrijf;
            LeesBedrijf(q, bedrijf);
            metadata.BetaaldBTW = std::to_string(bedrijf.BetaaltBTW);
            metadata.BetaaldVPB = std::to_string(bedrijf.BetaaltVPB);
            metadata.BetaaldLB = std::to_string(bedrijf.BetaaltLB);
        }
        q.Close();

        LaadKlantGegevens();
        const std::string bestand = map + naam + ".SaaS.xml";
        // The notes group of the mirror belongs to the return record of this document.
        const std::int32_t vorigID = HuidigAangifteID();
        HuidigAangifteID() = AangifteID();
        const bool geschreven = stroom_->SaveXmlFile(bestand, metadata);
        HuidigAangifteID() = vorigID;
        if (!geschreven) {
            fout = "Kan bestand " + bestand + " niet maken.";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        fout = e.what();
        return false;
    }
}

void TXqHoofdForm::kqMaakMigratieBestandExecute()
{
    if (!DocumentOpen()) {
        MessageDialog("Open een aangifte te importeren a.u.b.", mtInformation, mbOKAlleen, 0);
        return;
    }
    if (!AlleenLezen())
        Opslaan();
    // Into the user's own data folder: the program's folder is shared by every user and never written.
    const std::string map = MetBackslashes(GetGebruikersMap());
    const std::string naam = ::halvorin::HuidigBestand;
    const std::string bestand = map + naam + ".SaaS.xml";
    std::error_code fout;
    std::filesystem::remove(TekstNaarPad(bestand), fout);
    std::string reden;
    if (MaakSaasXML(std::to_string(DocumentID()), map, reden, naam))
        MessageDialog("Output bestand is " + bestand, mtInformation, mbOKAlleen, 0);
    else
        MessageDialog("Mislukt", mtError, mbOKAlleen, 0);
}

} // namespace halvorin
