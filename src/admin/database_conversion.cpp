#include "admin/database_conversion.h"

#include "admin/return_file_conversion.h"
#include "database/data_module.h"
#include "database/database_rights.h"
#include "database/document_groups.h"
#include "database/document_links.h"
#include "database/documents.h"
#include "database/lookups.h"
#include "database/sql_builder.h"
#include "foundation/accents.h"
#include "foundation/memory_stream.h"
#include "foundation/path_texts.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/previous_year.h"
#include "returnmodel/return_document_stream.h"
#include "shell/return_lifecycle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace halvorin {

namespace {

constexpr const char* kCrLf = "\r\n";

// The current storage table of the data module, made the row's for the time of one document and always
// put back: a new document lands in the document group of last year's.
class TOpslagtabelWissel {
public:
    TOpslagtabelWissel(THlvDataModule& module, const std::string& tabel)
        : module_(module), oud_(module.HuidigeOpslagtabel)
    {
        SetHuidigeOpslagtabel(module_, tabel);
    }
    ~TOpslagtabelWissel() { module_.HuidigeOpslagtabel = oud_; }
    TOpslagtabelWissel(const TOpslagtabelWissel&) = delete;
    TOpslagtabelWissel& operator=(const TOpslagtabelWissel&) = delete;

private:
    THlvDataModule& module_;
    std::string oud_;
};

// BatchModus and VerwerkingBezig for the length of a run.
class TBatchVlaggen {
public:
    TBatchVlaggen(TDbConversieHoofdForm& hoofd, bool batchModus) : hoofd_(hoofd)
    {
        hoofd_.ZetBatch(batchModus, true);
    }
    ~TBatchVlaggen() { hoofd_.ZetBatch(false, false); }
    TBatchVlaggen(const TBatchVlaggen&) = delete;
    TBatchVlaggen& operator=(const TBatchVlaggen&) = delete;

private:
    TDbConversieHoofdForm& hoofd_;
};

// Last year's blob decoded into the previous-year set; an error on the way counts as a failed read.
// Last year's document from its blob into the return; a failure leaves in `reden` why, in words for the user.
bool LeesVorigJaarBlob(TXQ_IOStream& stroom, const TConvDBInfo& rij, bool langBoekjaar, long double koers,
                       std::string& reden)
{
    TMemoryStream blob;
    try {
        if (!LaadBlob(rij.Blobtabel, rij.BlobID, blob)) {
            reden = "Het opgeslagen document is leeg.";
            return false;
        }
    } catch (const std::exception& e) {
        // The database's own message says why the blob could not be read.
        reden = e.what();
        return false;
    }
    try {
        blob.SetPosition(0);
        if (stroom.ReadPreviousYearStream(blob, langBoekjaar, koers))
            return true;
    } catch (const std::exception&) {
        // The stream keeps why; the reader's own error is no text for the user.
    }
    reden = LeesFoutReden(stroom);
    return false;
}

bool NeemOver(TXQ_IOStream& stroom, bool langBoekjaar)
{
    try {
        return stroom.ApplyPreviousYear(langBoekjaar);
    } catch (const std::exception&) {
        return false;
    }
}

// The documents one by one; a factor refused stops the run.
void ConverteerReeks(TDbConversieHoofdForm& hoofd, const std::vector<TConvDBInfo*>& rijen, bool langBoekjaar,
                     bool batchModus, const TConversieRunStappen& stappen, TConversieRunUitkomst& uitkomst)
{
    for (TConvDBInfo* rij : rijen) {
        long double koers = 0;
        if (stappen.VraagKoers && !stappen.VraagKoers(*rij, koers)) {
            uitkomst.Gestopt = true;
            break;
        }
        if (ConverteerDocument(hoofd, *rij, koers, langBoekjaar) == TConversieUitkomst::Dubbel && batchModus)
            uitkomst.Dubbel.push_back(rij->Bestandsnaam);
        ++uitkomst.Verwerkt;
        if (stappen.NaDocument)
            stappen.NaDocument(*rij);
    }
}

} // namespace

std::string BouwSelectieDitJaar(THlvDataModule& module)
{
    const std::string kolommen =
        SqlFieldList("HlvKlantenDocumenten", {"KlantID", "DocumentID"}) + ", " +
        SqlFieldList("HlvAangifte", {"Periode"}) + ", " +
        SqlFieldList("HlvDocumenten", {"ID", "Flag", "Blobtabel", "BlobID", "SoortDocument", "Bestandsnaam",
                                       "DatumMutatie", "AlleenLezen", "LockGebruikerID"});
    std::string bron = SqlJoin("HlvKlantenDocumenten", 1, "HlvDocumenten",
                               SqlEqStr("HlvKlantenDocumenten.DocumentID", "HlvDocumenten.ID", false));
    bron = SqlJoin(bron, 1, "HlvAangifte", SqlEqStr("HlvAangifte.DocumentID", "HlvDocumenten.ID", false));
    std::string opslag;
    OpslagtabelFilter(module, opslag);
    const std::string conditie = SqlAnd(
        {SqlAnd({opslag, SqlEqStr("SoortDocument", kSoortDitJaar, true)}), SqlEqInt("HlvDocumenten.Flag", 1)});
    return " SELECT " + kolommen + kCrLf + " FROM " + bron + kCrLf + SqlWhere(conditie) + kCrLf +
           " ORDER BY Bestandsnaam";
}

std::string BouwSelectieVorigJaar(THlvDataModule& module)
{
    return BouwDocumentSelectie(module, "HlvKlanten", kSoortVorigJaar, true);
}

std::string ConversieSleutel(std::int32_t klantID, std::int32_t periode)
{
    std::string klant = std::to_string(klantID);
    if (klant.size() < 12)
        klant.insert(0, 12 - klant.size(), ' ');
    return klant + "|" + std::to_string(periode);
}

std::vector<TConvDBInfo> LeesConversieDocumenten(THlvDataModule& module, const std::function<void()>& perRij)
{
    std::vector<std::pair<std::string, std::int32_t>> ditJaar;
    {
        const ado::QueryResult res = module.OpenVerbinding().Query(BouwSelectieDitJaar(module));
        const int klant = res.ColumnIndex("KlantID");
        const int document = res.ColumnIndex("DocumentID");
        const int periode = res.ColumnIndex("Periode");
        if (klant < 0 || document < 0 || periode < 0)
            throw std::runtime_error("Veld KlantID, DocumentID of Periode ontbreekt");
        ditJaar.reserve(res.rows.size());
        for (const auto& rij : res.rows)
            ditJaar.emplace_back(ConversieSleutel(static_cast<std::int32_t>(rij[klant].AsInteger()),
                                                  static_cast<std::int32_t>(rij[periode].AsInteger())),
                                 static_cast<std::int32_t>(rij[document].AsInteger()));
    }
    // Sorted by key only, so that the search finds the first of equal keys as the list has them.
    std::stable_sort(ditJaar.begin(), ditJaar.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto zoek = [&](std::int32_t klantID, std::int32_t periode) -> std::int32_t {
        const std::string sleutel = ConversieSleutel(klantID, periode);
        const auto it = std::lower_bound(ditJaar.begin(), ditJaar.end(), sleutel,
                                         [](const auto& paar, const std::string& s) { return paar.first < s; });
        return it != ditJaar.end() && it->first == sleutel ? it->second : 0;
    };
    std::vector<TConvDBInfo> rijen = LeesDocumentRijen(module, BouwSelectieVorigJaar(module), perRij);
    for (TConvDBInfo& r : rijen) {
        r.ConversieID = zoek(r.KlantID, 40);
        r.ConversieIDExtra = zoek(r.KlantID, 41);
    }
    return rijen;
}

std::int32_t HuidigeConversie(const TConvDBInfo& rij, bool langBoekjaar)
{
    return langBoekjaar ? rij.ConversieIDExtra : rij.ConversieID;
}

std::string ConversieSorteerSleutel(const TConvDBInfo& r, int kolom, bool langBoekjaar)
{
    // Names sort as their plain column sorts: without accents.
    const std::string naam = RemoveAccents(r.Bedrijfsnaam);
    const std::string basis = IsGeconverteerd(r, langBoekjaar) ? "Geconverteerd" : " ";
    switch (kolom) {
    case 0: return r.Gekozen ? basis + naam + r.FiNummer : basis;
    case 1: return r.Blobtabel + naam + r.FiNummer;
    case 2: return r.Klantnummer + naam;
    case 3: return r.Bestandsnaam + r.FiNummer;
    case 4: return naam;
    case 5: return r.FiNummer;
    case 6: return r.Gebruikersnaam;
    case 7: return std::to_string(std::llround(r.DatumMutatie * 1e11));
    default: return basis;
    }
}

std::vector<int> SorteerConversieRijen(const std::vector<TConvDBInfo>& rijen, int kolom, bool oplopend,
                                       bool langBoekjaar)
{
    std::vector<std::string> sleutels;
    sleutels.reserve(rijen.size());
    for (const TConvDBInfo& r : rijen)
        sleutels.push_back(ConversieSorteerSleutel(r, kolom, langBoekjaar));
    return SorteerOpSleutels(sleutels, oplopend);
}

std::string ConversieInformatie(const TConvDBInfo& r, bool langBoekjaar)
{
    const std::int32_t id = HuidigeConversie(r, langBoekjaar);
    if (id <= 0)
        return std::string(kSoortDitJaar) + " aangifte voor " + r.Bedrijfsnaam + " is nog niet gemaakt.\n\r";
    HlvDocumentenRec document;
    LeesDocumentInfo(id, document);
    return std::string(kSoortDitJaar) + " aangifte voor " + r.Bedrijfsnaam + " bestaat al.\n\rDe documentnaam is :" +
           document.Bestandsnaam + ", opgeslagen in groep " + DocumentgroepVanOpslagtabel(r.Blobtabel);
}

std::string ConversieVraag(int aantal)
{
    return "Converteer de geselecteerde (" + std::to_string(aantal) + ") aangiftes van vorig jaar naar dit jaar?";
}

std::string ConversieLijstKop()
{
    return PadRightSpaces("Klantnummer", 15) + "_" + PadRightSpaces("Finummer", 10) + "_" +
           PadRightSpaces("Naam onderneming", 50) + "_" + PadRightSpaces("Bestandsnaam", 15);
}

std::string ConversieLijstRegel(const TConvDBInfo& r)
{
    return PadRightSpaces(r.Klantnummer, 15) + "_" + PadRightSpaces(r.FiNummer, 10) + "_" +
           PadRightSpaces(r.Bedrijfsnaam, 50) + "_" + PadRightSpaces(r.Bestandsnaam, 15);
}

void DrukConversieLijst(const std::vector<const TConvDBInfo*>& items)
{
    std::vector<std::string> regels;
    regels.reserve(items.size());
    for (const TConvDBInfo* r : items)
        regels.push_back(ConversieLijstRegel(*r));
    DrukLijstPerPagina(ConversieLijstKop(), regels);
}

TConversieUitkomst ConverteerDocument(TDbConversieHoofdForm& hoofd, const TConvDBInfo& rij, long double koers,
                                      bool langBoekjaar)
{
    hoofd.ResetAlles();
    TOpslagtabelWissel opslag(hoofd.DataModule(), rij.Blobtabel);
    const std::string naam = ConversieAangifteNaam(rij.Bestandsnaam, langBoekjaar);
    hoofd.ZetDocumentUitDatabase();

    THlvWinstData& winst = hoofd.WinstData();
    TConvInfo info;
    TXQConv::InitConvInfo(info);
    winst.BeginConversion(info, langBoekjaar, [](THlvWinstData& w) { TXQConv::KopieerWinstPakketten(w); },
                          koers != 0 ? koers : 1);
    TWinstConversieEinde einde(winst);
    TXQ_IOStream& stroom = hoofd.AangifteStroom();
    if (std::string reden; !LeesVorigJaarBlob(stroom, rij, langBoekjaar, koers, reden)) {
        NietConverteren(rij.Bestandsnaam, reden);
        return TConversieUitkomst::Overgeslagen;
    }
    const std::int32_t periode = langBoekjaar ? 41 : 40;

    const std::int32_t eerder = GetConversieDocumentDJ(rij.DocumentID);
    if (eerder != 0 && BestaatDocument(eerder, false)) {
        if (MessageDialog("Het document " + rij.Bestandsnaam + "  ten behoeve van " + kCrLf + rij.Bedrijfsnaam +
                              " is al eerder geconverteerd." + kCrLf +
                              "Wilt u het bestaande aangiftedocument overschrijven?",
                          mtConfirmation, mbJaNee, 0) != mrYes)
            return TConversieUitkomst::Overgeslagen;
        // The earlier document keeps its own name: saving under last year's file name would rename it.
        HlvDocumentenRec document;
        LeesDocumentInfo(eerder, document);
        hoofd.ZetHuidigDocument(eerder, KlantVanDocument(eerder), ZonderExtensie(document.Bestandsnaam), periode);
        try {
            hoofd.ControleerDubbelDocument();
        } catch (const std::exception&) {
            hoofd.WisHuidigDocument();
            return TConversieUitkomst::Dubbel;
        }
        hoofd.ZetStatus(kStatusOverschreven);
        // A return whose current status is 2900 counts as deleted when it is looked up; the fresh conversion's
        // status after it keeps the overwritten return live, with 2900 in its history.
        hoofd.ZetStatus(kStatusGeconverteerd);
    } else if (!hoofd.NieuwDocumentDB(naam, rij.KlantID, kStatusGeconverteerd, periode)) {
        return TConversieUitkomst::Overgeslagen;
    }

    if (!NeemOver(stroom, langBoekjaar)) {
        NietConverteren(rij.Bestandsnaam, kNietOvergenomen);
        return TConversieUitkomst::Overgeslagen;
    }
    einde.Beeindig();
    hoofd.LaadKlantGegevens();
    hoofd.Opslaan();
    hoofd.WerkStatusBij();
    UpdateConversie(rij.DocumentID, hoofd.HuidigDocumentID());
    return TConversieUitkomst::Geconverteerd;
}

TConversieRunUitkomst ConverteerAangiften(TDbConversieHoofdForm& hoofd, const std::vector<TConvDBInfo*>& rijen,
                                          bool langBoekjaar, const TConversieRunStappen& stappen)
{
    TConversieRunUitkomst uitkomst;
    const bool batchModus = rijen.size() > 5;
    {
        TBatchVlaggen vlaggen(hoofd, batchModus);
        ConverteerReeks(hoofd, rijen, langBoekjaar, batchModus, stappen, uitkomst);
    }
    // Returns skipped without a question are named at the end, so that none is left out unnoticed.
    if (!uitkomst.Dubbel.empty())
        ToonResultatenLijst(uitkomst.Dubbel, "Conversie uit vorig jaar");
    return uitkomst;
}

} // namespace halvorin
