/*
 * Brings stored documents to the screen and chosen files into the database. Showing a document
 * writes it to a private folder, records the path in a list for the whole program and opens it.
 * Storing consults that list, so that a copy viewed earlier can be offered in the file chooser,
 * then settles which document record the file belongs to and hands both to BergBestandAlsDocument.
 * The chooser comes from outside through InstalleerBestandKiezer and must be installed before
 * anything can be stored.
 */
#include "database/document_files.h"

#include "database/connection_messages.h"
#include "foundation/service_slots.h"

#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/field_operations.h"
#include "database/lookups.h"
#include "foundation/error_routine.h"
#include "foundation/ini_file.h"
#include "foundation/memory_stream.h"
#include "foundation/path_texts.h"
#include "foundation/private_folder.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <utility>

namespace halvorin {

// Labels and pattern lists alternate, separated by "|"; the patterns within a list are separated
// by ";". A new kind therefore needs both parts.
const char* const kDocumentFilter =
    "Tekst|*.pdf;*.rtf;*.txt;*.doc;*.docx|Excel|*.xls;*.xlsx|Powerpoint|*.ppt;*.pptx;*.pps;*.ppsx|Webpaginas|*.htm;"
    "*.html|Verzendbestanden|*.xml;*.xbrl;*.edi";

namespace {

// The installed file chooser. While it is null, StoreDocumentInDatabase returns false without a
// message. Nothing here deletes it, so whoever installs it keeps it alive.
HLV_INGANG(TBestandKiezer*, BestandKiezerIngang, nullptr);

// The documents written for viewing, by database and document ID (IDs of two office databases may be equal);
// removed when the program ends.
class TTijdelijkeDocumenten {
public:
    ~TTijdelijkeDocumenten()
    {
        for (const auto& [sleutel, pad] : paden_) {
            // With an error code, a file that is still in use or already gone raises no exception
            // in this destructor, and the loop goes on to the next file.
            std::error_code ec;
            std::filesystem::remove(TekstNaarPad(pad), ec);
        }
    }
    // Keeps one path for each document: showing it again replaces the earlier entry.
    void Voeg(std::int64_t id, const std::string& pad) { paden_[Sleutel(id)] = pad; }
    std::string Pad(std::int64_t id) const
    {
        const auto it = paden_.find(Sleutel(id));
        return it == paden_.end() ? std::string() : it->second;
    }

private:
    static std::pair<std::string, std::int64_t> Sleutel(std::int64_t id)
    {
        // The identity is asked at each call, so after a change of database the same ID leads to
        // another entry. Without a module the text part of the key is empty.
        THlvDataModule* module = GetHlvDataModule();
        return {module ? module->DatabaseIdentiteit() : std::string(), id};
    }
    std::map<std::pair<std::string, std::int64_t>, std::string> paden_;
};

TTijdelijkeDocumenten& TijdelijkeDocumenten()
{
    // Made at the first use and destroyed at the normal end of the program, which is when the
    // files are removed.
    static TTijdelijkeDocumenten lijst;
    return lijst;
}

// The stored name as one plain name: the part after the last separator of either kind, made safe.
std::string BasisNaam(const std::string& naam)
{
    // Looks for both separators whatever the platform, as the name may have been stored on another
    // one: "C:\map\brief.pdf" gives "brief.pdf". When VeiligeBestandsnaam returns no name, the
    // file is called "document".
    const std::size_t pos = naam.find_last_of("/\\");
    const std::string basis = pos == std::string::npos ? naam : naam.substr(pos + 1);
    return VeiligeBestandsnaam(basis).value_or("document");
}

} // namespace

// Returns the earlier chooser, so that a caller can put it back afterwards.
TBestandKiezer* InstalleerBestandKiezer(TBestandKiezer* kiezer)
{
    TBestandKiezer* vorige = BestandKiezerIngang();
    BestandKiezerIngang() = kiezer;
    return vorige;
}

void ShowDocument(std::int64_t documentID)
{
    try {
        TMemoryStream stream;
        std::string melding;
        HlvDocumentenRec rec;
        if (!OpenDocumentInStream(documentID, stream, false, melding, false, rec)) {
            // A document that cannot be read is reported with the text that OpenDocumentInStream
            // supplies; the failures further down go through the exception handler.
            FoutMelding(melding);
            return;
        }
        std::string fout;
        const std::string map = PriveSubmap("documenten", fout);
        if (map.empty())
            throw std::runtime_error(fout);
        // No separator is added here, so the folder text must already end in one.
        const std::string pad = map + BasisNaam(rec.Bestandsnaam);
        std::error_code ec;
        // Takes away an earlier copy with the same name. An error is ignored at this point,
        // because a file that cannot be written makes SaveToFile fail, and that is reported.
        std::filesystem::remove(TekstNaarPad(pad), ec);
        if (!stream.SaveToFile(pad, &fout))
            throw std::runtime_error(fout);
        // Recorded before the file is opened, so that it is also cleaned up when opening fails.
        TijdelijkeDocumenten().Voeg(documentID, pad);
        // Opening gives the file its kind's extension and refuses programs, scripts and launchers.
        OpenDocumentBestand(pad, rec.SoortDocument);
    } catch (const std::exception& e) {
        MeldDatabaseFout("ShowDocument", "Het openen van het document", e.what());
    }
}

bool GetTijdelijkDocumentBestand(std::int64_t documentID, std::string& bestand)
{
    // The path is filled in even when the file has since disappeared, so a caller may use it only
    // after the answer true.
    bestand = TijdelijkeDocumenten().Pad(documentID);
    std::error_code ec;
    return !bestand.empty() && std::filesystem::exists(TekstNaarPad(bestand), ec);
}

std::string BestandNietOpgeslagenMelding(const std::string& bestand)
{
    return "Het bestand\r\n" + bestand + "\r\nis niet (meer) aanwezig of kan niet worden gelezen.\r\n"
           "Het document is niet opgeslagen.";
}

bool IsLeegBestand(const std::string& bestand)
{
    std::error_code ec;
    const std::filesystem::path pad = TekstNaarPad(bestand);
    // A missing file or a folder gives false, and so does a size that cannot be read. Only a
    // regular file of exactly 0 bytes counts as empty, so other trouble does not get the wrong
    // message.
    return std::filesystem::is_regular_file(pad, ec) && std::filesystem::file_size(pad, ec) == 0 && !ec;
}

std::string LeegBestandMelding(const std::string& bestand)
{
    return "Het bestand\r\n" + bestand + "\r\nis leeg (0 bytes).\r\nHet document is niet opgeslagen.";
}

bool StoreDocumentInDatabase(std::int32_t& documentID, const std::vector<std::int32_t>& klantIDs,
                             std::string& bestandsDatum, int capaciteit, std::int64_t hoofdDocumentID)
{
    try {
        THlvDataModule& m = HuidigeModule();
        HlvDocumentenRec oud;
        // ID 0 stands for a new document and is not looked up. An ID that is not found is treated
        // the same way from here on.
        const bool oudBestaat = documentID != 0 && GetDocument(documentID, oud, true);
        std::string startMap, voorkeur;
        // If the copy made for viewing still exists, the chooser starts in its folder with that
        // file as the preferred one. Otherwise voorkeur may hold the path of a vanished file,
        // which is why it is cleared.
        if (oudBestaat && GetTijdelijkDocumentBestand(documentID, voorkeur))
            startMap = StripFileName(voorkeur);
        else
            voorkeur.clear();
        std::string gekozen;
        if (!BestandKiezerIngang() || !BestandKiezerIngang()->Kies("Kies bestand", kDocumentFilter, startMap, voorkeur, gekozen))
            return false;
        // Checked before any question about group or overwriting, so the user does not answer
        // those for a file that will be refused.
        if (IsLeegBestand(gekozen)) {
            MessageDialog(LeegBestandMelding(gekozen), mtWarning, mbOKAlleen, 0);
            return false;
        }
        HlvDocumentenRec rec;
        // The same file name, apart from case, means a new content for the existing record:
        // "BRIEF.DOC" replaces "brief.doc" without a question. Another name is handled as a
        // different document, even when an ID was passed in.
        if (oudBestaat && GelijkZonderHoofdletters(StripPath(gekozen), oud.Bestandsnaam)) {
            rec = oud;
        } else {
            std::string tabel = "Standaardopslagtabel";
            // Only a secured database divides documents over groups. No group gives the current
            // storage table, a single group is taken without asking, and with more the user
            // chooses; a negative answer from MaakKeuze stops the storing.
            if (IsBeveiligdeDatabase(m)) {
                const std::vector<std::string>& groepen = GetDocumentgroepen(m);
                std::string groep;
                if (groepen.size() == 1)
                    groep = groepen[0];
                else if (groepen.size() > 1 && MaakKeuze(std::string("In welke documentgroep wilt u het document zetten?"),
                                                         "Kies documentgroep", groepen, false, -1, groep) < 0)
                    return false;
                tabel = groep.empty() ? GetHuidigeOpslagtabel(m) : OpslagtabelVanDocumentgroep(groep);
            }
            rec.Nieuw = true;
            rec.Blobtabel = tabel;
            rec.Bestandsnaam = StripPath(gekozen);
            if (ZoekDocumentOpNaamBijKlanten(rec, klantIDs, hoofdDocumentID)) {
                const int antwoord = MessageDialog("Een document met de naam\r\n" + rec.Bestandsnaam + "\r\n" +
                                                       "is al aanwezig in de database." + "\r\n" + "\r\n" +
                                                       "Wilt u dit document overschrijven?",
                                                   mtConfirmation, mbJaNeeAnnuleren, 0);
                if (antwoord == mrCancel)
                    return false;
                // Yes leaves rec as it is after the search, so the file goes over the document
                // found. No asks for a free name and resets Nieuw and ID, so that the file gets a
                // record of its own.
                if (antwoord == mrNo) {
                    // The kind of the chosen file, so that the free name is looked for among its own kind.
                    if (rec.SoortDocument.empty()) {
                        TMemoryStream inhoud;
                        inhoud.LoadFromFile(gekozen);
                        // A copy goes into KiesSoortDocument, so rec.Bestandsnaam stays as chosen
                        // whatever happens to the argument.
                        std::string naam = rec.Bestandsnaam;
                        rec.SoortDocument = KiesSoortDocument(naam, inhoud);
                    }
                    rec.Bestandsnaam = UniekeDocumentNaam(rec.Bestandsnaam, rec.SoortDocument);
                    rec.Nieuw = true;
                    rec.ID = 0;
                }
            }
        }
        const bool gelukt =
            BergBestandAlsDocument(gekozen, rec, capaciteit, bestandsDatum, hoofdDocumentID, klantIDs);
        // Until here every return leaves the caller's ID untouched. From here it takes the ID in
        // rec, also when gelukt is false, so callers must go by the return value.
        documentID = rec.ID;
        // The chosen file went away (or cannot be read) after it was chosen: nothing is stored, and the user
        // is told so.
        if (!gelukt)
            MessageDialog(BestandNietOpgeslagenMelding(gekozen), mtWarning, mbOKAlleen, 0);
        return gelukt;
    } catch (const std::exception& e) {
        MeldDatabaseFout("StoreDocumentInDatabase", "Het opslaan van het document in de database", e.what());
        return false;
    }
}

bool StoreDocumentInDatabase(std::int32_t& documentID, const std::vector<std::int32_t>& klantIDs,
                             std::int64_t hoofdDocumentID)
{
    // Receives the file date that the full version reports; callers of this short form do not get
    // it.
    std::string datum;
    return StoreDocumentInDatabase(documentID, klantIDs, datum, 8, hoofdDocumentID);
}

} // namespace halvorin
