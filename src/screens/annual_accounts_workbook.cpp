#include "screens/annual_accounts_workbook.h"

#include "foundation/float_routines.h"
#include "foundation/kept_characters.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "platform/xls/xls_workbook.h"
#include "screens/annual_accounts_amounts.h"
#include "screens/item_description.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace halvorin {

namespace {

constexpr std::size_t kMaxBladNaam = 28;
// From this many lines (rows and sheets together) on, reading a workbook's sheets shows its progress.
constexpr std::size_t kVoortgangVanaf = 50000;
// The reading of the sheets' lines takes the bar up to this step; the check and the screen's pages the rest.
constexpr std::size_t kLeesStappen = 90;
constexpr const char* kKolommen[8] = {"label", "code", "omsch", "comm_dj", "mutatie_dj", "comm_vj", "mutatie_vj",
                                      "exclusion"};

bool IsWeggelaten(unsigned char c)
{
    static const std::string_view weg = " |!$%^&*()+=:;'<>#.,?/@`\"\\";
    return weg.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string Schoon(std::string_view naam, bool ookHaken)
{
    std::string uit;
    for (unsigned char c : naam)
        if (!IsWeggelaten(c) && !(ookHaken && (c == '[' || c == ']')))
            uit.push_back(static_cast<char>(c));
    return Trim(uit);
}

// A cell as text: a whole number without decimals, another number in plain notation.
std::string CelTekst(const xls::TXlsCel& cel)
{
    switch (cel.soort) {
    case xls::TXlsCel::Soort::Tekst: return cel.tekst;
    case xls::TXlsCel::Soort::Getal:
        if (std::isfinite(cel.getal) && cel.getal == std::trunc(cel.getal) && std::fabs(cel.getal) < 1e18)
            return std::to_string(static_cast<std::int64_t>(cel.getal));
        return FloatToStrPoint(cel.getal);
    default: return {};
    }
}

// An amount cell, read as a pasted figure is (LeesImportBedrag): an empty cell is 0, a number cell is read as its
// decimal text, a text cell as the text.
TImportBedrag CelBedrag(const xls::TXlsCel& cel)
{
    switch (cel.soort) {
    case xls::TXlsCel::Soort::Getal: return LeesImportGetal(cel.getal);
    case xls::TXlsCel::Soort::Tekst: return LeesImportBedrag(cel.tekst);
    default: return LeesImportBedrag({});
    }
}

// The text of an amount cell as the note names it.
std::string BedragTekst(const xls::TXlsCel& cel)
{
    return cel.soort == xls::TXlsCel::Soort::Getal ? ImportGetalTekst(cel.getal) : CelTekst(cel);
}

std::string Bedrag(std::int64_t waarde)
{
    return Trim(FormatInt64Width(waarde, 20));
}

// A list of lines that takes each line once, in the order of first appearance. The lines seen are looked up
// by hash, so that a workbook with hundreds of thousands of errors is listed in one pass. The list is given
// its full room first: the views in the set point into its texts, which must not move.
class TEenmaligeRegels {
public:
    TEenmaligeRegels(std::vector<std::string>& lijst, std::size_t ruimte) : lijst_(lijst)
    {
        lijst_.clear();
        lijst_.reserve(ruimte);
        gezien_.reserve(ruimte);
    }

    void Voeg(const std::string& regel)
    {
        if (gezien_.count(regel) != 0 || lijst_.size() == lijst_.capacity())
            return;
        lijst_.push_back(regel);
        gezien_.insert(lijst_.back());
    }

private:
    std::vector<std::string>& lijst_;
    std::unordered_set<std::string_view> gezien_;
};

} // namespace

const char* const kBladKolomKoppen[kAantalBladKolommen] = {"rij", "code", "label", "omschrijving", "comm_dj",
                                                           "mutatie_dj", "comm_vj", "mutatie_vj", "excl."};

bool TExcelRow::IsLeeg() const
{
    return Trim(omsch).empty() && comm_dj == 0 && mutatie_dj == 0 && comm_vj == 0 && mutatie_vj == 0;
}

// ---- Codes and labels

void TCodeLabel::Voeg(const std::string& code, const std::string& label)
{
    paren_.emplace_back(KleineLettersTekst(Trim(code)), Trim(label));
    gesorteerd_ = false;
}

void TCodeLabel::Sorteer()
{
    std::stable_sort(paren_.begin(), paren_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    gesorteerd_ = true;
}

bool TCodeLabel::Bevat(const std::string& code) const
{
    if (gesorteerd_)
        return std::binary_search(paren_.begin(), paren_.end(), std::make_pair(code, std::string()),
                                  [](const auto& a, const auto& b) { return a.first < b.first; });
    return std::any_of(paren_.begin(), paren_.end(), [&](const auto& p) { return p.first == code; });
}

std::string TCodeLabel::Label(const std::string& code) const
{
    if (gesorteerd_) {
        // The sort is stable: the first of equal codes is the one added first, as the search below finds.
        const auto plek = std::lower_bound(paren_.begin(), paren_.end(), code,
                                           [](const auto& p, const std::string& c) { return p.first < c; });
        return plek != paren_.end() && plek->first == code ? plek->second : std::string();
    }
    for (const auto& [c, label] : paren_)
        if (c == code)
            return label;
    return {};
}

// ---- One sheet

void TExcelTab::LeesNaam(const std::string& naam)
{
    const std::string schoon = Schoon(naam, false);
    if (schoon.size() < 10) {
        Soort = 'j';
        FiscNum.clear();
        Bedrijfsnaam.clear();
        return;
    }
    Soort = static_cast<char>(KleineLetter(static_cast<unsigned char>(schoon[0])));
    FiscNum = schoon.substr(1, 9);
    Bedrijfsnaam = schoon.substr(10);
}

void TExcelTab::ZetNaam(char soort, const std::string& fiscNum, const std::string& naam)
{
    Soort = soort;
    FiscNum = fiscNum.empty() ? "000000000" : fiscNum;
    Bedrijfsnaam = naam.empty() ? "geenNaam" : naam;
}

std::string TExcelTab::BladNaam() const
{
    return Schoon(std::string(1, Soort) + FiscNum + Bedrijfsnaam, true).substr(0, kMaxBladNaam);
}

std::string TExcelTab::Titel() const
{
    return GelezenNaam.empty() ? BladNaam() : GelezenNaam;
}

std::vector<std::vector<std::string>> TExcelTab::Toon(int kolom)
{
    if (Regels.empty())
        return {};
    auto sleutel = [kolom](const TExcelRow& r) -> std::string {
        switch (kolom) {
        case 0: return PadLeftSpaces(std::to_string(r.Rij), 10);
        case 1: return PadLeftSpaces(r.code.substr(0, 10), 10);
        case 2: return KleineLettersTekst(r.label);
        case 3: return KleineLettersTekst(r.omsch);
        case 4: return PadLeftSpaces(std::to_string(r.comm_dj), 20);
        case 5: return PadLeftSpaces(std::to_string(r.mutatie_dj), 20);
        case 6: return PadLeftSpaces(std::to_string(r.comm_vj), 20);
        case 7: return PadLeftSpaces(std::to_string(r.mutatie_vj), 20);
        default: return r.exclusion ? "j" : "";
        }
    };
    std::vector<std::pair<std::string, TExcelRow>> paren;
    for (TExcelRow& r : Regels)
        paren.emplace_back(KleineLettersTekst(sleutel(r)), std::move(r));
    std::stable_sort(paren.begin(), paren.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Regels.clear();
    for (auto& p : paren)
        Regels.push_back(std::move(p.second));

    Aflopend = kolom == LaatsteKolom && !Aflopend;
    LaatsteKolom = kolom;

    std::vector<std::vector<std::string>> uit;
    std::int64_t som[4] = {0, 0, 0, 0};
    int uitgesloten = 0;
    auto regel = [&](const TExcelRow& r) {
        uit.push_back({PadLeftSpaces(std::to_string(r.Rij + 1), 4), r.code, r.label, r.omsch, Bedrag(r.comm_dj),
                       Bedrag(r.mutatie_dj), Bedrag(r.comm_vj), Bedrag(r.mutatie_vj), r.exclusion ? "j" : ""});
        som[0] += r.comm_dj;
        som[1] += r.mutatie_dj;
        som[2] += r.comm_vj;
        som[3] += r.mutatie_vj;
        uitgesloten += r.exclusion ? 1 : 0;
    };
    if (Aflopend)
        std::for_each(Regels.rbegin(), Regels.rend(), regel);
    else
        std::for_each(Regels.begin(), Regels.end(), regel);
    uit.push_back({"", "", "Kolom totaal", "", Bedrag(som[0]), Bedrag(som[1]), Bedrag(som[2]), Bedrag(som[3]),
                   std::to_string(uitgesloten)});
    return uit;
}

// ---- The workbook

TExcelTab& TExcelWorksheet::VoegTabToe()
{
    Tabs.push_back(std::make_unique<TExcelTab>());
    return *Tabs.back();
}

void TExcelWorksheet::Leeg()
{
    Tabs.clear();
}

bool TExcelWorksheet::AlleenLegeRegels() const
{
    for (const auto& tab : Tabs)
        for (const TExcelRow& r : tab->Regels)
            if (!r.IsLeeg())
                return false;
    return true;
}

void TExcelWorksheet::LeesBlad(TExcelTab& tab, const xls::TXlsBlad& blad)
{
    std::map<std::string, std::size_t> kolommen;
    if (!blad.Rijen.empty())
        for (std::size_t k = 0; k < blad.Rijen[0].size(); ++k)
            kolommen.emplace(KleineLettersTekst(Trim(CelTekst(blad.Rijen[0][k]))), k);
    auto kolom = [&](const char* naam) -> const std::size_t* {
        const auto plek = kolommen.find(naam);
        return plek == kolommen.end() ? nullptr : &plek->second;
    };
    const std::size_t* codeKolom = kolom("code");
    if (!codeKolom) {
        Fouten.push_back("Kan kolom code niet vinden in " + tab.Titel());
        return;
    }
    for (std::size_t r = 1; r < blad.Rijen.size(); ++r) {
        const std::string code = KleineLettersTekst(Trim(CelTekst(xls::Cel(blad, r, *codeKolom))));
        if (code.empty())
            continue;
        // A line is named by its record's number in the sheet (the first under the header is 1), in the list as in
        // every message, so that a number names one line, skipped or not, and is found in the workbook.
        const std::string rij = " rij " + std::to_string(r);
        if (!Codes.Bevat(code)) {
            Fouten.push_back("Code \"" + code + "\" is onbekend in " + tab.Titel() + rij);
            continue;
        }
        TExcelRow regel;
        regel.Rij = static_cast<int>(r) - 1;
        regel.code = code;
        regel.label = Codes.Label(code);
        if (const std::size_t* k = kolom("omsch")) {
            // The description as its column keeps it, from the characters the file holds.
            const xls::TXlsCel& cel = xls::Cel(blad, r, *k);
            const std::u32string* bron = xls::Bron(blad, r, *k);
            const TVeldTekst omsch = bron ? VeldTekst(*bron, kItemOmschrijvingSoort, {})
                                          : VeldTekstCp1252(CelTekst(cel), kItemOmschrijvingSoort, {});
            regel.omsch = omsch.gewijzigd ? Trim(omsch.tekst) : omsch.tekst;
            if (omsch.gewijzigd)
                LeesWaarschuwingen.push_back("Omschrijving \"" + regel.omsch + "\" in " + tab.Titel() + rij + ": " +
                                             kOmschrijvingAangepast);
            if (const std::string ingekort = KortOmschrijvingIn(regel.omsch); !ingekort.empty())
                LeesWaarschuwingen.push_back("Omschrijving in " + tab.Titel() + rij + " " + ingekort);
        }
        // The amounts in this order; a cell that is no amount leaves that amount 0 and is named, the rest of the
        // record is read.
        const std::pair<const char*, std::int64_t*> bedragen[] = {
            {"comm_dj", &regel.comm_dj}, {"comm_vj", &regel.comm_vj}, {"mutatie_dj", &regel.mutatie_dj},
            {"mutatie_vj", &regel.mutatie_vj}};
        for (const auto& [naam, doel] : bedragen) {
            const std::size_t* k = kolom(naam);
            if (!k)
                continue;
            const xls::TXlsCel& cel = xls::Cel(blad, r, *k);
            const TImportBedrag bedrag = CelBedrag(cel);
            *doel = bedrag.Waarde;
            if (const std::string notitie = ImportBedragNotitie(BedragTekst(cel), bedrag); !notitie.empty())
                LeesWaarschuwingen.push_back("Kolom " + std::string(naam) + " van " + tab.Titel() + rij + ": "
                                             + notitie);
        }
        if (const std::size_t* k = kolom("exclusion")) {
            const std::string tekst = KleineLettersTekst(Trim(CelTekst(xls::Cel(blad, r, *k))));
            regel.exclusion = tekst == "j";
            if (!tekst.empty() && std::string_view("jn").find(tekst) == std::string_view::npos)
                Fouten.push_back("Exclusion \"" + tekst + "\" is onbekend in " + tab.Titel() + rij);
        }
        tab.Regels.push_back(std::move(regel));
    }
}

bool TExcelWorksheet::LeesWerkmap(const std::string& bestand, std::string& fout, const std::function<void()>& toon)
{
    Fouten.clear();
    LeesWaarschuwingen.clear();
    Waarschuwingen.clear();
    Leeg();
    xls::TXlsWerkmap werkmap;
    if (!xls::LeesWerkmap(bestand, werkmap, fout))
        return false;
    // A workbook of many lines shows the progress over them, in a hundred steps at most: the screen is not
    // asked after every one of thousands of sheets.
    std::size_t regels = 0;
    for (const xls::TXlsBlad& blad : werkmap.Bladen)
        regels += blad.Rijen.size() + 1;
    struct TVoortgang {
        bool getoond;
        ~TVoortgang()
        {
            if (getoond)
                EindeVoortgang();
        }
    } voortgang{regels >= kVoortgangVanaf};
    if (voortgang.getoond)
        InitVoortgang("Inlezen werkbladen...", 100, false);
    // The reader lets nothing out; the sheets' lines may still find no memory for a workbook at the reader's
    // cap. The import dialog shows the reason and stays open.
    try {
        std::size_t gelezen = 0;
        int stap = 0;
        for (const xls::TXlsBlad& blad : werkmap.Bladen) {
            TExcelTab& tab = VoegTabToe();
            tab.GelezenNaam = blad.Naam;
            tab.LeesNaam(blad.Naam);
            if (blad.NaamVervangen)
                LeesWaarschuwingen.push_back("Bladnaam \"" + blad.Naam + "\": " + kTekensVervangen);
            LeesBlad(tab, blad);
            gelezen += blad.Rijen.size() + 1;
            if (voortgang.getoond && static_cast<int>(gelezen * kLeesStappen / regels) != stap) {
                stap = static_cast<int>(gelezen * kLeesStappen / regels);
                ZetVoortgang(stap);
            }
        }
    } catch (const std::exception&) {
        Leeg();
        Fouten.clear();
        LeesWaarschuwingen.clear();
        fout = "Bestand " + bestand +
               " is geen leesbare Excel 97-2003 werkmap (.xls): het bestand is beschadigd.";
        return false;
    }
    for (char soort : {'m', 'f'}) {
        const auto plek = std::find_if(Tabs.begin(), Tabs.end(), [soort](const auto& t) { return t->Soort == soort; });
        if (plek != Tabs.end())
            std::rotate(Tabs.begin(), plek, plek + 1);
    }
    Controleer();
    // The last steps go on on the bar: the check, then what the screen builds of the sheets. Each ends with a turn
    // of the screen under the progress, the last one after everything, so that a click made meanwhile (it waits
    // for that turn) is refused as during the reading, never acted on once the reading is over.
    if (voortgang.getoond)
        ZetVoortgang(static_cast<int>(kLeesStappen + (100 - kLeesStappen) / 2));
    if (toon)
        toon();
    if (voortgang.getoond)
        ZetVoortgang(100);
    return true;
}

bool TExcelWorksheet::Controleer()
{
    const std::size_t n = Tabs.size();
    // Room for every line this check can give: each error and warning, a line per daughter tab, the count
    // line and a line per fiscal number of the return.
    TEenmaligeRegels regels(Waarschuwingen,
                            Fouten.size() + LeesWaarschuwingen.size() + n + 1 + FiscaleNummers.size());
    for (const std::string& regel : Fouten)
        regels.Voeg(regel);
    for (const std::string& regel : LeesWaarschuwingen)
        regels.Voeg(regel);
    // A fiscal number that more than one daughter tab carries is named once, in the order of its first tab.
    // Counted in one pass: a workbook of thousands of sheets must not cost a comparison of every pair.
    std::unordered_map<std::string, std::size_t> aantalPerNummer;
    for (std::size_t i = 1; i < n; ++i)
        ++aantalPerNummer[Tabs[i]->FiscNum];
    for (std::size_t i = 1; i < n; ++i) {
        auto plek = aantalPerNummer.find(Tabs[i]->FiscNum);
        if (plek->second > 1) {
            regels.Voeg("FOUT: Fiscaalnummer " + Tabs[i]->FiscNum +
                        " is door meerdere dochters gebruikt in worksheet.");
            plek->second = 0;
        }
    }
    if (n > 1) {
        if (FiscaleNummers.size() != n)
            regels.Voeg("Aantal jaarstukken is niet het zelfde. In aangifte: " +
                        std::to_string(FiscaleNummers.size()) + " en in worksheet: " + std::to_string(n));
        std::unordered_set<std::string_view> opTabs;
        for (const auto& tab : Tabs)
            opTabs.insert(tab->FiscNum);
        for (const std::string& nummer : FiscaleNummers)
            if (opTabs.count(nummer) == 0)
                regels.Voeg("Worksheet heeft geen gegevens voor jaarstuk met fiscaalnummer " + nummer);
    }
    return Fouten.empty();
}

bool TExcelWorksheet::SchrijfWerkmap(const std::string& bestand, std::string& fout) const
{
    xls::TXlsWerkmap werkmap;
    std::vector<std::string> gemaakt;
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        const TExcelTab& tab = *Tabs[i];
        std::string naam = tab.BladNaam();
        const auto klein = [](const std::string& s) { return KleineLettersTekst(s); };
        if (std::find(gemaakt.begin(), gemaakt.end(), klein(naam)) != gemaakt.end())
            naam += std::to_string(i);
        gemaakt.push_back(klein(naam));
        xls::TXlsBlad blad;
        blad.Naam = naam;
        blad.Rijen.emplace_back();
        for (const char* kop : kKolommen)
            blad.Rijen.back().push_back(xls::TXlsCel::Tekst(kop));
        auto tekst = [](const std::string& s) { return s.empty() ? xls::TXlsCel{} : xls::TXlsCel::Tekst(s); };
        auto getal = [](std::int64_t g) { return xls::TXlsCel::Getal(static_cast<double>(g)); };
        for (const TExcelRow& r : tab.Regels) {
            if (r.IsLeeg())
                continue;
            blad.Rijen.push_back({tekst(r.label), tekst(r.code), tekst(r.omsch), getal(r.comm_dj), getal(r.mutatie_dj),
                                  getal(r.comm_vj), getal(r.mutatie_vj), tekst(r.exclusion ? "j" : "")});
        }
        werkmap.Bladen.push_back(std::move(blad));
    }
    return xls::SchrijfWerkmap(bestand, werkmap, fout);
}

} // namespace halvorin
