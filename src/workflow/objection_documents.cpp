/*
 * Maps a kind of document to the id and date fields of a stage record, and builds the button
 * choice, adding, putting back and trashing on that mapping. Both actions work on the edited copy
 * of the stage (Bewerkt) and do not store the stage itself; its own save does that. An id of zero
 * means that no document is linked, which decides the path in each action.
 */
#include "workflow/objection_documents.h"

#include "database/document_files.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "foundation/error_routine.h"
#include "foundation/path_texts.h"
#include "foundation/user_interaction.h"
#include "workflow/objection_rules.h"

#include <exception>

namespace halvorin {

namespace {

// A date text as the document store gives it: "ddmmyyyy".
constexpr int kDatumLengte = 8;

} // namespace

// Returns a reference into rec, so an assignment through it links or unlinks the document. Any
// kind other than the first two selects the decision.
std::int32_t& BezwaarDocumentID(THlvBezwaarRec& rec, TBezwaarDocument soort)
{
    switch (soort) {
    case bdProForma:
        return rec.ProFormaBezwaarID;
    case bdBezwaarschrift:
        return rec.BezwaarschriftID;
    default:
        return rec.UitspraakID;
    }
}

std::string& BezwaarDocumentDatum(THlvBezwaarRec& rec, TBezwaarDocument soort)
{
    switch (soort) {
    case bdProForma:
        return rec.DatumProForma;
    case bdBezwaarschrift:
        return rec.DatumIngediend;
    default:
        return rec.DatumUitspraak;
    }
}

TDocumentKnoppen BepaalDocumentKnoppen(std::int32_t documentID)
{
    TDocumentKnoppen k;
    if (documentID == 0) {
        k.Toevoegen = true;
        k.ToevoegenTekst = "Voeg toe";
        k.ToevoegenHint = "Document toevoegen aan de database";
        return k;
    }
    k.Toon = true;
    k.Verwijder = true;
    std::string bestand;
    // The same button serves two actions: this second text appears only for a linked document, and
    // VoegBezwaarDocumentToe makes the same test to choose its path.
    if (GetTijdelijkDocumentBestand(documentID, bestand)) {
        k.Toevoegen = true;
        k.ToevoegenTekst = "Zet terug";
        k.ToevoegenHint = "Document " + StripPath(bestand) + " terugplaatsen in de database";
    }
    return k;
}

// The index i is not checked here; it must be 0 to 3.
bool VoegBezwaarDocumentToe(TBezwaarStadia& stadia, int i, TBezwaarDocument soort)
{
    THlvBezwaarRec& r = stadia.Bewerkt[static_cast<std::size_t>(i)];
    const THlvAangifteInfoRec& info = stadia.AangifteInfoRec;
    try {
        const std::int32_t id = BezwaarDocumentID(r, soort);
        std::string bestand;
        HlvDocumentenRec doc;
        std::string datum;
        // Only the file that showing this document wrote goes back; nothing else is read.
        if (id != 0 && GetTijdelijkDocumentBestand(id, bestand) && GetDocument(id, doc, false)) {
            if (BergBestandAlsDocument(bestand, doc, kDatumLengte, datum, info.DocumentID, {info.KlantID}))
                MessageDialog("Document " + StripPath(bestand) + " teruggeplaatst in database", mtInformation,
                              mbOKAlleen, 0);
            else if (IsLeegBestand(bestand))
                MessageDialog(LeegBestandMelding(bestand), mtWarning, mbOKAlleen, 0);
            else
                MessageDialog("Kon document \r\n" + bestand + "\r\nniet terugplaatsen.", mtWarning, mbOKAlleen, 0);
            // Putting back keeps the id and the dates of the stage, so the stage counts as
            // unchanged whether or not the file went back.
            return false;
        }
        // Storing works on a copy of the id, so the stage keeps its old link when storing fails or
        // throws.
        std::int32_t nieuw = id;
        if (!StoreDocumentInDatabase(nieuw, {info.KlantID}, datum, kDatumLengte, info.DocumentID))
            return false;
        BezwaarDocumentID(r, soort) = nieuw;
        std::string& stadiumDatum = BezwaarDocumentDatum(r, soort);
        // The document's date only fills a gap: a filing date that was already entered stays as it
        // is.
        if (stadiumDatum.empty())
            stadiumDatum = datum;
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij toevoegen of terugplaatsen document:\r\n") + e.what());
        return false;
    }
}

bool VerwijderBezwaarDocument(TBezwaarStadia& stadia, int i, TBezwaarDocument soort)
{
    std::int32_t& id = BezwaarDocumentID(stadia.Bewerkt[static_cast<std::size_t>(i)], soort);
    if (id == 0)
        return false;
    HlvDocumentenRec doc;
    // A document that cannot be read skips both the question and the flag, and is only unlinked
    // below.
    if (GetDocument(id, doc, false)) {
        if (MessageDialog("Weet u zeker dat u het document " + doc.Bestandsnaam +
                              " in de prullenbak wilt plaatsten?",
                          mtConfirmation, mbJaNee, 0) != mrYes)
            return false;
        // A flag that could not be set was reported; the link stays, so nothing is lost from view.
        if (!ZetDocumentFlag(id, 0))
            return false;
    }
    // The id is a reference, so this clears the field in the edited stage itself.
    id = 0;
    return true;
}

} // namespace halvorin
