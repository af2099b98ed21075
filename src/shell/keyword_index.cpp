/*
 * Turns three fixed tables into one list of keyword records and tests typed search words against
 * page texts. TkeywordList::Vul empties lijst_ and sends the tables one after another through
 * Voeg, which asks Zoek whether the code is already there. VulToc in the header calls Vul, looks
 * each entry up with Zoek and joins the texts with VoegTrefwoordenToe. The search half keeps no
 * state: ZoekWoorden cuts the typed text into lower-case words, and PastBijZoekWoorden relies on
 * that, because it lowers the case of the page texts but not of the words.
 */
#include "shell/keyword_index.h"

#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "screens/annual_accounts_pages.h"

#include <algorithm>

namespace halvorin {

namespace {

// Code is an int here and is narrowed to 16 bits in Vul, so an entry has to stay at or below 65535
// to keep its value.
struct TVasteTrefwoorden {
    int Code;
    const char* Trefwoorden;
};

// The fixed entries before the annual accounts.
const TVasteTrefwoorden kVoorJaarstuk[] = {
    {2000, ""},
    {2001, "boekjaar~adres~postcode~hoofdactiviteit"},
    {2002, "teamdossier~omrekenkoers"},
    {3000, "Moedermaatschappij~voeging~ontvoeging~maken"},
    {3001, "ontvoeging~tegenbewijsregeling~rente 15a~valutaresultaten~meegeven verliezen"},
    {3002, "juridische splitsing"},
    {3003, "juridische fusie~uitdelingstekorten"},
};

// The annual-accounts entries name pages of that page form's page table by their page numbers, so they
// follow the table.
struct TJaarstukTrefwoorden {
    // Vul adds kJaarstukCodeBasis to this number. It has to stay below 1000, since
    // TKeyRecord::SubForm divides the code by 1000 and would otherwise give the next page form.
    int Pagina;
    const char* Trefwoorden;
};
const TJaarstukTrefwoorden kJaarstuk[] = {
    {jaarstuk::GegevensJaarstuk, ""},
    {jaarstuk::VoegingDochter, ""},
    {jaarstuk::OntvoegingDochter, ""},
    {jaarstuk::OntvoegingVervolg, ""},
    {jaarstuk::Balans, ""},
    {jaarstuk::Sectie1, ""},
    {jaarstuk::Sectie2, ""},
    {jaarstuk::Sectie3, ""},
    {jaarstuk::Sectie4, ""},
    {jaarstuk::Sectie5, ""},
    {jaarstuk::Sectie6, ""},
    {jaarstuk::Sectie7, ""},
    {jaarstuk::Sectie8, "Winstreserves~vennootschapsbelasting~kapitaal~vpb~fiscale reserves~eindvermogen~"
                        "beginvermogen~onttrekking~correctie~aansluiting~opwaardering~mutaties~toevoeging"},
    {jaarstuk::Sectie9, ""},
    {jaarstuk::Sectie10, ""},
    {jaarstuk::WinstEnVerlies, "resultatenrekening~jaarrekening~winstberekening~"},
    {jaarstuk::Sectie12, ""},
    {jaarstuk::Sectie13, ""},
    {jaarstuk::Sectie14, ""},
    {jaarstuk::Sectie15, ""},
    {jaarstuk::Sectie16, ""},
    {jaarstuk::Sectie17, ""},
    {jaarstuk::Sectie18, ""},
    {jaarstuk::Sectie19, ""},
    {jaarstuk::Sectie20, ""},
    {jaarstuk::Sectie21, ""},
    {jaarstuk::Herinvestering, "HIR"},
    {jaarstuk::SchuldOmzetbelasting, "BTW"},
    {jaarstuk::Agrarisch, ""},
    {jaarstuk::VerklaringAgrarisch, ""},
    {jaarstuk::AfwijkingLandbouw, ""},
    {jaarstuk::VervreemdingGrond, ""},
};

// The fixed entries after the annual accounts.
const TVasteTrefwoorden kNaJaarstuk[] = {
    {5000, "opgaaf~vragen~expliciete uitspraak~internationale houdster licentie financiering~"
           "voorlopige aanslag 2022"},
    {5001, "opgaaf~vragen~activiteiten~beleggingsinstellingen~stelsel waardering activa passiva~"
           "winstbepaling verzekeraars~willekeurige afschrijvingen"},
    {5002, "opgaaf~vragen~pensioen~vervreemding~transactie aandeelhouders~valutaverlies deelneming~"
           "verdeling aandeelhouders"},
    {5003, "opgaaf~vragen~earn-outregeling~tegenbewijsregeling~concerntoets~houdsterwinst~houdsterverlies~"
           "vergoedingen buitenlandse maatschappijen"},
    {5004, "apv~afgezonderd particulier vermogen"},
    {5005, "verliesverrekening~carry back~carry forward~verliezen"},
    {5007, "niet-aftrekbaar~winstuitdelingen~dividendbelasting~dividendaangifte~datum~vermomde~openlijke"},
    {5008, "niet-aftrekbaar~cooperaties~winstuitdelingen~vermomde uitdelingen"},
    {5009, "niet-aftrekbaar~beloningen commissarissen~tantiemes~vergoedingen kapitaalverstrekking"},
    {5010, "niet-aftrekbaar~uitkeringen volgens voorschriften~ingekochte aandelen~aankoop aandelen~kosten"},
    {5011, "niet-aftrekbare~onttrekking vennootschapsbelasting~vpb~correctie~buitenlandse~voorgaande jaren"},
    {6000, ""},
    {6001, "Ondernemingsvermogen~Beginvermogen wijkt af~gegevens vorig jaar~Kapitaalsvergelijking~"
           "Vermogensverschil~Terugbetalingen~Stortingen~Landbouwvrijstelling~Bosbouwvrijstelling~~"
           "objectieve vrijstellingen~Kwijtscheldingswinst~Afsplitsing"},
    {6002, "Desinvesteringsbijtelling~KST~energie~milieu~research~zeescheepvaart~fictieve personeelskosten~"
           "boete~niet aftrekbare kosten"},
    {6003, "Mutaties~Toevoegingen~Onttrekkingen~Egalisatiereserve~Exportreserve~Herinvesteringsreserve~"
           "Opwaarderingsreserve~Bestedingsreserve~Assurantie~Risico"},
    {6004, "Niet aftrekbare rente~10a~10b~10d~VIIIc~12b~8c~innovatiebox"},
    {6005, "Deelnemingsvrijstelling~13c~13d~13h~laagbelaste beleggingsdeelnemingen~objectvrijstelling"},
    {6007, "aftrekbare giften~culturele instellingen~houdsterverliezen~belastbaar bedrag~belangenwijziging"},
    {6008, "afwijkend tarief~belasting~vpb~gebroken boekjaar~vermeerdering belasting"},
    {6009, "voorlopige~kansspelbelasting~dividendbelasting~voorlopige aanslag~elders belast~"
           "buitenlandse bronbelasting~laagbelaste beleggingsonderneming~deelnemingsverrekening"},
    {7000, "drempel desinvesteringen~ondernemingen"},
    {7001, "Kleinschaligheidsinvesteringsaftrek~milieuaftrek~energieaftrek~investeringen~in gebruikname~"
           "filminvestering"},
    {7002, "overdrachtsprijs~vervreemding"},
    {7003, "investeringen~oude jaren"},
    {8000, "deelneming~deelnemingen"},
    {9000, "Specificatie 3~aandelenkapitaal"},
    {9001, "elders belast"},
    {9002, "elders belast~overgangsregeling~vrijstelling buitenlandse"},
    {9003, "elders belast~buitenlandse bronbelasting~verrekening"},
    {9004, "elders belast~buitenlandse brongelasting~verrekening~innovatiebox~royalty"},
    {9005, "elders belast~buitenlandse laagbelaste beleggingsonderneming~verliesbrutering"},
    {9006, "Buitenlands~elders belast~overrule"},
    {9007, "Buitenlands~elders belast~toelichting"},
    {9009, "Buitenlands~objectvrijstelling"},
    {9010, "Houdster"},
    {9011, "tonnage"},
    {9013, "Willekeurige_afschrijvingen~Willekeurig~afschrijvingen~Willekeurige"},
    {9014, "Boete~van aftrek uitgesloten boetes~boetes"},
    {9015, "Boete~van aftrek uitgesloten boetes~boetes"},
};

// The annual accounts are page form number 3 (counted from 0).
constexpr int kJaarstukCodeBasis = 4000;

} // namespace

// The lookup comes before the append, since afterwards Zoek would find the new record itself and
// every code would be reported. After a duplicate, Zoek still returns the earlier record, so the
// later keywords do not reach VulToc.
void TkeywordList::Voeg(std::uint16_t code, const std::string& trefwoorden)
{
    if (Zoek(code))
        DebugMelding("TkeywordList.Voeg. Pagina bestaat al " + std::to_string(code));
    lijst_.push_back({code, trefwoorden});
}

// The pointer goes into lijst_, so a later Voeg or Vul can make it invalid. The parameter is an
// int and the stored code is widened for the comparison, so a number outside 16 bits matches
// nothing instead of wrapping to another page.
const TKeyRecord* TkeywordList::Zoek(int code) const
{
    const auto it = std::find_if(lijst_.begin(), lijst_.end(), [code](const TKeyRecord& r) { return r.Code == code; });
    return it == lijst_.end() ? nullptr : &*it;
}

void TkeywordList::Vul()
{
    // Makes a refill repeatable: without it a second call would report each code as present and
    // double the list.
    lijst_.clear();
    for (const auto& v : kVoorJaarstuk)
        Voeg(static_cast<std::uint16_t>(v.Code), v.Trefwoorden);
    // Page number 8 gets code 4000 + 8 = 4008, from which SubForm gives 4008 / 1000 - 1 = 3 and
    // Pagina gives 8.
    for (const auto& j : kJaarstuk)
        Voeg(static_cast<std::uint16_t>(kJaarstukCodeBasis + j.Pagina), j.Trefwoorden);
    for (const auto& v : kNaJaarstuk)
        Voeg(static_cast<std::uint16_t>(v.Code), v.Trefwoorden);
}

// An empty entry takes the keywords without a leading "~": "" and "HIR" give "HIR", while "a~b"
// and "HIR" give "a~b~HIR".
void VoegTrefwoordenToe(std::string& sleutel, const std::string& trefwoorden)
{
    sleutel = sleutel.empty() ? trefwoorden : sleutel + "~" + trefwoorden;
}

// Only the space character ends a word; a tab stays part of it. "Carry Back " gives "carry" and
// "back".
std::vector<std::string> ZoekWoorden(const std::string& tekst)
{
    std::vector<std::string> woorden;
    std::string woord;
    for (char c : tekst) {
        if (c == ' ') {
            // Leading and repeated spaces must not yield an empty word, because an empty word is
            // found in any text and would count as a match.
            if (!woord.empty())
                woorden.push_back(KleineLettersTekst(woord));
            woord.clear();
        } else {
            woord += c;
        }
    }
    // The last word may have no space after it, and the loop then leaves it in woord.
    if (!woord.empty())
        woorden.push_back(KleineLettersTekst(woord));
    return woorden;
}

bool PastBijZoekWoorden(const std::vector<std::string>& woorden, const std::string& caption, const std::string& titel,
                        const std::string& trefwoorden)
{
    // all_of is true for an empty range, so without this test a blank search text would match
    // every page.
    if (woorden.empty())
        return false;
    const std::string c = KleineLettersTekst(caption);
    const std::string t = KleineLettersTekst(titel);
    const std::string k = KleineLettersTekst(trefwoorden);
    return std::all_of(woorden.begin(), woorden.end(), [&](const std::string& w) {
        // Words also match as parts of longer ones, so "aftrek" finds "milieuaftrek", and each
        // word may be found in a different text. The three texts are searched apart, so no match
        // can run from the end of one into the start of the next.
        return c.find(w) != std::string::npos || t.find(w) != std::string::npos || k.find(w) != std::string::npos;
    });
}

} // namespace halvorin
