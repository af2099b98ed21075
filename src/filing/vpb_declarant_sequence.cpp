/*
 * Turns two fixed tables of rows into the facts of the declarant's return. WriteDeclFacts
 * publishes the party in gLopend and takes the rows one by one: the condition decides whether a
 * row is offered, its source gives the value from the open return, the party's profit figures or a
 * row function, and the fact kind picks the party's writer. Named sources are resolved to array
 * indexes while writing, so an unknown name raises only when its row is reached. The small
 * functions around the tables give conditions and values that one name cannot express; those that
 * reach the party through LopendePartij work only during a run.
 */
#include "filing/vpb_declarant.h"

#include "database/offices.h"
#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "profit/landbouw.h"
#include "profit/profit_packages.h"
#include "profit/winst_data.h"
#include "returnmodel/return_data.h"
#include "returnmodel/value_names.h"

#include <map>
#include <stdexcept>

namespace halvorin {

// ---------------------------------------------------------------------------------------------------------
// Return entries by name.

namespace {

using K = TFeitSoort;
using V = TVoorwaardeSoort;

using TNaamIndex = std::map<std::string, int, std::less<>>;

// Builds the name table of one array on the first call and keeps it for later ones. The cache is
// keyed by the array alone, so `size` counts only on that first call; a later call with another
// size gets the table already built. The result refers to an entry of a std::map, and such entries
// do not move when other arrays are added, so it stays usable.
const TNaamIndex& NamenVan(TWaardeArray array, int size)
{
    static std::map<TWaardeArray, TNaamIndex> cache;
    // try_emplace adds an empty table only when this array has none yet; `nieuw` is true just that
    // once and lets the loop below fill it.
    auto [it, nieuw] = cache.try_emplace(array);
    // Counting starts at 1, which keeps 0 free as the answer for a name that is not found. Entries
    // without a name are left out and can be reached only by their number. emplace does not
    // overwrite: if indexes 12 and 40 carried the same name, the table would keep 12.
    if (nieuw)
        for (int i = 1; i <= size; ++i) {
            std::string naam = WaardeNaam(array, i);
            if (!naam.empty())
                it->second.emplace(std::move(naam), i);
        }
    return it->second;
}

// Looks a name up without raising. The 0 for "not found" cannot be mistaken for an entry, because
// NamenVan numbers from 1; AmountByName relies on it to go on to the next array. The map's
// std::less<> compares the string_view directly, so no std::string is built for a lookup.
int Zoek(const TNaamIndex& namen, std::string_view name)
{
    auto it = namen.find(name);
    return it == namen.end() ? 0 : it->second;
}

// Passes a found index on and turns 0 into an exception. `soort` is glued to "onbekend" without a
// space, so the caller supplies the ending too: "e vraag" with the name "jn_x" gives "Aangifte:
// onbekende vraag jn_x", while " bedrag" brings its own space.
int Vereist(int index, std::string_view soort, std::string_view name)
{
    if (index == 0)
        throw EHlvFouten("Aangifte: onbekend" + std::string(soort) + " " + std::string(name));
    return index;
}

// The numbers here are the highest index whose name is read. An entry above it stays unknown to
// the lookups by name, so a limit has to grow along when named entries are added beyond it.
const TNaamIndex& JaNeeNamen() { return NamenVan(TWaardeArray::JaNee, 200); }
const TNaamIndex& StringNamen() { return NamenVan(TWaardeArray::Strings, 60); }
// The three amount arrays have separate tables, because AmountByName needs to know which array a
// name was found in before it can read the value with that index.
const TNaamIndex& BiljetNamen() { return NamenVan(TWaardeArray::BiljetArray, 300); }
const TNaamIndex& VpNamen() { return NamenVan(TWaardeArray::VpArray, 500); }
const TNaamIndex& GwwNamen() { return NamenVan(TWaardeArray::GwwArray, 150); }
const TNaamIndex& MemoNamen() { return NamenVan(TWaardeArray::MemoRij, 200); }

} // namespace

int JaNeeIndex(std::string_view name) { return Vereist(Zoek(JaNeeNamen(), name), "e vraag", name); }
int StringIndex(std::string_view name) { return Vereist(Zoek(StringNamen(), name), "e tekst", name); }
int MemoIndex(std::string_view name) { return Vereist(Zoek(MemoNamen(), name), "e toelichting", name); }

// The first array that knows the name wins, in the order form, computation, check. A name that
// occurs in both BiljetArray and VpArray gives the value from BiljetArray, so naming a new form
// entry like an existing computation entry would change what the rows using that name send.
long double AmountByName(std::string_view name)
{
    if (int i = Zoek(BiljetNamen(), name))
        return Aangifte().BiljetArray[i];
    if (int i = Zoek(VpNamen(), name))
        return Aangifte().VpArray[i];
    if (int i = Zoek(GwwNamen(), name))
        return Aangifte().GwwArray[i];
    // Reached only when none of the three arrays knows the name. Index 0 makes Vereist throw, so
    // the return below is never carried out and only completes the function.
    Vereist(0, " bedrag", name);
    return 0;
}

const std::string& JaNeeByName(std::string_view name) { return Aangifte().JaNee[JaNeeIndex(name)]; }

// Looks at the first character only: "j", "J" and "ja" count as yes, while "n", "v" and an empty
// answer do not.
bool IsJaByName(std::string_view name)
{
    const std::string& v = JaNeeByName(name);
    return !v.empty() && (v[0] == 'j' || v[0] == 'J');
}

// Stricter than IsJaByName: "J" and "ja" fail here. The rows choose between the two tests with
// V::GelijkJ and V::IsJa, so swapping one for the other changes for which answers a fact is
// offered.
bool GelijkJByName(std::string_view name) { return JaNeeByName(name) == "j"; }

// ---------------------------------------------------------------------------------------------------------
// Writing the rows.

bool DeclConditie(const TVoorwaarde& v)
{
    switch (v.Soort) {
    case V::Altijd: return true;
    case V::IsJa: return IsJaByName(v.Sleutel);
    case V::GelijkJ: return GelijkJByName(v.Sleutel);
    // The amount is rounded before it is compared, so a fraction that rounds away does not offer
    // the row: 0.4 becomes 0 and the row is skipped, 0.6 becomes 1 and it is offered.
    case V::Positief: return RoundHalfEven(AmountByName(v.Sleutel)) > 0;
    // Called without a null test, so a condition of this kind must carry a function. Building it
    // with Als sets the kind and the function together.
    case V::Functie: return v.Functie();
    }
    // Reached only with a value outside the enumeration; such a row is not offered.
    return false;
}

namespace {

// Takes the first source that the row has: its function, then its profit row, then the amount
// named by Bron. A row that sets none of them would pass a null pointer on as a name, which a
// string_view does not allow, so an amount row needs exactly one source to be clear.
long double RowAmount(const TXBRL_VCust& party, const TDeclFeit& row)
{
    if (row.Bedrag)
        return row.Bedrag(party);
    // Row number 0 is the default and means "no profit row", so only numbers from 1 up can be used
    // as a profit source.
    if (row.WinstRij > 0)
        return party.GetWinst(row.WinstRij, row.WinstSoort);
    return AmountByName(row.Bron);
}

// Gives the text for the kinds Y, T and DT. After the row's own function comes the memo flag,
// which must be tested before the fallback because memo rows are of kind T like ordinary texts.
// Each name is looked up in one array only: a memo name without the flag would end as an unknown
// text, and an answer's name on a T row likewise.
std::string RowText(const TDeclFeit& row)
{
    if (row.Tekst)
        return row.Tekst();
    if (row.Memo)
        return MemoText(MemoIndex(row.Bron));
    if (row.Soort == K::Y)
        return JaNeeByName(row.Bron);
    return Aangifte().Strings[StringIndex(row.Bron)];
}

// A row that is not offered counts as success, so the run goes on to the next one; otherwise the
// result is that of the party's writer. The condition comes before anything else, so neither the
// element nor the value of a skipped row is looked up.
bool WriteRow(TXBRL_VCust& party, const TDeclFeit& row)
{
    const bool offered = DeclConditie(row.Voorwaarde);
    if (!offered)
        return true;
    const int element = VpbElementByName(row.Element);
    // A zero can be forced by the row itself or by its function, which is asked only when the
    // fixed flag is off. The result goes to the amount and decimal kinds; for answers, texts,
    // dates and tuples it has no effect.
    const bool force = row.OokNul || (row.OokNulAls && row.OokNulAls());
    switch (row.Soort) {
    case K::Y: return party.WriteJN(RowText(row), true, row.OnwaarAlsLeeg, element);
    case K::T: return party.WriteText(RowText(row), true, false, element);
    case K::DT: return party.WriteDate(RowText(row), true, element);
    case K::A: return party.WriteAmount(true, element, force, RowAmount(party, row));
    case K::A1: return party.WriteAmountBegin(true, element, force, RowAmount(party, row));
    case K::D1: return party.WriteDecimal1(true, element, force, RowAmount(party, row));
    case K::D2: return party.WriteDecimal2(true, element, force, RowAmount(party, row));
    case K::D2z: return party.WriteDecimal2Padded(true, element, force, RowAmount(party, row));
    // The tuple writer gets the element number as its tuple and does the writing itself. Which
    // list rows produce a tuple is its own decision; the row here only settles whether it is
    // called at all.
    case K::Tuple: return row.Tuple(party, element);
    }
    return false;
}

} // namespace

namespace {
// The party of the run in progress, or null when no run is going on. It is not owned: it points to
// the caller's object and is put back by the guard in WriteDeclFacts before that call ends.
const TXBRL_VCust* gLopend = nullptr;
} // namespace

// Text functions and condition functions take no parameter, so this is their way to the party.
// Outside a run it raises instead of following a null pointer. That also holds for DeclConditie:
// testing a condition such as FiscaleEenheid on its own, without WriteDeclFacts around it, ends in
// this exception.
const TXBRL_VCust& LopendePartij()
{
    if (!gLopend)
        throw std::logic_error("LopendePartij: geen aangever in bewerking");
    return *gLopend;
}

// Makes the party current, writes the rows in table order and stops at the first false. Facts
// written before that row are not taken back here, so a caller that gets false is left with the
// part already written.
bool WriteDeclFacts(TXBRL_VCust& party, std::span<const TDeclFeit> rows)
{
    // Puts the previous party back on each way out: the normal end, a failing write, and an
    // exception from a name that is not found. Because the old value is restored instead of
    // cleared, a run started inside another run hands the outer party back to the outer rows.
    struct Herstel {
        const TXBRL_VCust* vorig = gLopend;
        ~Herstel() { gLopend = vorig; }
    } herstel;
    // Must come after the guard is made. The guard reads gLopend at that moment; the other way
    // round it would save the new party and leave gLopend pointing to it after the call.
    gLopend = &party;
    for (const TDeclFeit& row : rows)
        if (!WriteRow(party, row))
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The sequence from the message type to the taxable amount.

namespace {

// The base of the row builders: it fills the fields shared by the rows and leaves the other
// sources at their defaults. The builders below start from it and pass null as `bron` when a
// profit row or a function supplies the value. Since they are constexpr, the tables are worked out
// at compile time and nothing has to run before the first use.
constexpr TDeclFeit Rij(int s, const char* element, K soort, const char* bron, TVoorwaarde v = {}, bool ookNul = false,
                        bool onwaarAlsLeeg = false)
{
    TDeclFeit r;
    r.Sectie = s;
    r.Element = element;
    r.Soort = soort;
    r.Bron = bron;
    r.Voorwaarde = v;
    r.OokNul = ookNul;
    r.OnwaarAlsLeeg = onwaarAlsLeeg;
    return r;
}

// The flag is what sends the name to the memo table; the row is otherwise an ordinary text row,
// with the memo's complete text as its value.
constexpr TDeclFeit Memo(int s, const char* element, const char* memo, TVoorwaarde v = {})
{
    TDeclFeit r = Rij(s, element, K::T, memo, v);
    r.Memo = true;
    return r;
}

// `rij` must be above 0, since RowAmount reads 0 as "no profit row". `winstSoort` chooses the
// figure of that row: in the tables kind 0 goes with K::A for the end of the period and kind 11
// with K::A1 for its start. The condition and the zero flag have no default, so a row has to state
// both.
constexpr TDeclFeit Winst(int s, const char* element, K soort, int rij, int winstSoort, TVoorwaarde v, bool ookNul)
{
    TDeclFeit r = Rij(s, element, soort, nullptr, v, ookNul);
    r.WinstRij = rij;
    r.WinstSoort = winstSoort;
    return r;
}

// For an amount that has to be computed or that has no name. The function is a plain pointer
// without state of its own and gets the party as its argument, so it does not need LopendePartij.
constexpr TDeclFeit Bedrag(int s, const char* element, K soort, long double (*f)(const TXBRL_VCust&), TVoorwaarde v = {},
                           bool ookNul = false)
{
    TDeclFeit r = Rij(s, element, soort, nullptr, v, ookNul);
    r.Bedrag = f;
    return r;
}

// The kind is a parameter because the same sort of function serves texts and answers: with K::Y
// its result goes to the yes/no writer, with K::T to the text writer. `onwaarAlsLeeg` matters for
// K::Y alone.
constexpr TDeclFeit Tekst(int s, const char* element, K soort, std::string (*f)(), TVoorwaarde v = {},
                          bool onwaarAlsLeeg = false)
{
    TDeclFeit r = Rij(s, element, soort, nullptr, v, false, onwaarAlsLeeg);
    r.Tekst = f;
    return r;
}

// A tuple row has no value, so the source fields stay empty and only the writer is set. Without a
// condition the writer is called for each return and decides by itself whether there is something
// to write.
constexpr TDeclFeit Tuple(int s, const char* element, bool (*f)(TXBRL_VCust&, int), TVoorwaarde v = {})
{
    TDeclFeit r = Rij(s, element, K::Tuple, nullptr, v);
    r.Tuple = f;
    return r;
}

// Takes a finished row and returns a changed copy, so it can be put around any of the builders
// inside a table. It adds to the fixed zero flag and does not replace it: either one is enough to
// have a 0 written.
constexpr TDeclFeit OokNulAls(TDeclFeit r, bool (*f)())
{
    r.OokNulAls = f;
    return r;
}

// Makes a condition that asks a function, leaving the name empty because DeclConditie does not use
// it for this kind.
constexpr TVoorwaarde Als(bool (*f)()) { return {V::Functie, nullptr, f}; }

// Section 1.
std::string MessageType() { return GelijkJByName("jn_cbiljetkeus") ? "83" : "81"; }
// Both answers must be exactly "j"; this opens the two rows on the compensating levy.
bool TegenbewijsVerbonden() { return GelijkJByName("jn_Tegenbewijs") && GelijkJByName("jn_Artikel10bijverbondenLichaam"); }
// Answered means exactly "j" or "n". An empty answer, or any other text, counts as not answered.
bool HeffingBeantwoord()
{
    const std::string& v = JaNeeByName("jn_CompenserendeHeffing");
    return v == "j" || v == "n";
}
// Derived, not asked: having answered the levy question at all is taken as having the knowledge.
// With both opening answers "j", a levy answer "n" gives "j" here and the next row sends the "n";
// an empty levy answer gives "n" here and the next row is not offered.
std::string KennisHeffing() { return HeffingBeantwoord() ? "j" : "n"; }
// Repeats the condition of the knowledge row and adds that there is an answer, so the levy answer
// can appear only beside a knowledge answer of "j".
bool SchuldHeffingGevraagd() { return TegenbewijsVerbonden() && HeffingBeantwoord(); }

// Section 3.
bool ApvGespecificeerd() { return AmountByName("IncSpecAPV") == 1; }

// Section 4: the holding table, row 0 revenues, 1 costs, 2 balance.
const TModelB& ModelB() { return *Aangifte().Lijsten.ModelB; }
// Reads one cell of the holding table; the column is given as a pointer to member.
long double ModelBCel(int rij, long double TModelBData::*kolom)
{
    // A table with fewer rows than asked for gives 0 instead of an access past its end. The
    // balance rows force zeros, so with an empty table they still send 0, while the cost and
    // revenue rows do not ask for that.
    return rij < ModelB().Count() ? ModelB().GetRegel(rij).*kolom : 0;
}
// The row and column are template arguments so that each cell becomes a function of its own
// without captured data. That is what the function pointer in a table row can hold; a lambda that
// captured them could not be stored there.
template <int rij, long double TModelBData::*kolom>
long double Cel(const TXBRL_VCust&) { return ModelBCel(rij, kolom); }
std::string Werkzaamheden() { return ModelB().WerkzaamhedenBinnenConcern; }
std::string Verdrag() { return ModelB().BeroepOpVerdrag; }
std::string Aanwezigheid() { return ModelB().VereistenAanwezigheid; }
// First link of a chain of three questions. This one accepts an answer that starts with "j" or
// "J", like the condition kHoudster; the next two links compare with exactly "j".
bool Houdster() { return IsJaByName("jn_Houdster"); }
// The treaty question makes sense only for a holding whose activities within the group are
// answered "j". If that answer is empty, its own row is written as false and this question is not
// offered.
bool VerdragGevraagd() { return Houdster() && ModelB().WerkzaamhedenBinnenConcern == "j"; }
// Last link: the presence requirements are asked only after a "j" on the treaty question, and
// through VerdragGevraagd only when both earlier links hold as well.
bool AanwezigheidGevraagd() { return VerdragGevraagd() && ModelB().BeroepOpVerdrag == "j"; }
constexpr TVoorwaarde kHoudster = {V::IsJa, "jn_Houdster"};

// Section 6.
bool SendParticipations(TXBRL_VCust& party, int tuple)
{
    // The send list is built just before the tuples are written, so they follow the participations
    // as they are now. The rows that read Restlijst come after this tuple row in the table and
    // therefore see the list as it stands after the build; keep that order.
    Aangifte().Lijsten.Deelneming->BouwVerzendlijst();
    return WriteParticipationTuples(party, tuple);
}
// Opens the explanation row only when there is something in the rest list. Its text states the
// number of entries, so 3 left over gives "Ontbrekende deelnemingen: 3".
bool DeelnemingenWeggelaten() { return !Aangifte().Lijsten.Deelneming->Restlijst.empty(); }
std::string OntbrekendeDeelnemingen()
{
    return "Ontbrekende deelnemingen: " + std::to_string(Aangifte().Lijsten.Deelneming->Restlijst.size());
}

// Section 7.
const TBuitControlled& Controlled() { return *Aangifte().Lijsten.BuitControlled; }
long double ControlledSaldo(const TXBRL_VCust&) { return Controlled().TOTSaldoVoordelenControlled; }
long double ControlledBron(const TXBRL_VCust&) { return Controlled().TOTBuitBronControlledInput; }
long double ControlledGestald(const TXBRL_VCust&) { return Controlled().TOTBuitBronControlledGestaldInput; }
// Shared by three settlement rows, so that they appear together. Once the calculated amount is not
// 0, an amount to transfer or settled amount of 0 is written too. The comparison is on the amount
// before rounding: 0.3 already counts, unlike in NietNul.
bool ControlledTeVerrekenen() { return AmountByName("B_TeVerrrekenenControlledEuro23e2ab") != 0; }
// Two tests, because a list can contain rows and still report itself empty. The tuple row is
// offered only for a list with rows that does not do so.
bool ControlledGevuld() { return Controlled().Count() > 0 && !Controlled().IsLeeg(); }

// Section 8.
long double RenteInObjectVrijstelling(const TXBRL_VCust&) { return AmountByName("Vp_Rab_RenteInObjectVrijstelling"); }
// Needs interest above 0, compared without rounding, and exactly "j" on jn_bentubank. As the row
// that sends jn_bentubank has this condition itself, that answer goes out only when it is "j".
bool MinimumKapitaal() { return AmountByName("vp_mkr_RenteGeldleningen") > 0 && GelijkJByName("jn_bentubank"); }
// Together with MinimumKapitaalCBiljet this divides the minimum capital case in two: the same
// amount vp_mkr_LeverageRation goes to one of two elements, depending on jn_cbiljetkeus. The two
// conditions exclude each other, so in section 8 only one of the two ratio rows is offered.
bool MinimumKapitaalGeenCBiljet() { return MinimumKapitaal() && !GelijkJByName("jn_cbiljetkeus"); }
bool MinimumKapitaalCBiljet() { return MinimumKapitaal() && GelijkJByName("jn_cbiljetkeus"); }
constexpr TVoorwaarde kMinimumKapitaal = {V::Functie, nullptr, MinimumKapitaal};
// The specification per entity needs settled interest that is above 0 after rounding, the same
// test as the total in the row before it, and on top of that a "j" for Jn_FiscaleEenheid.
bool GestaldeRenteEenheid()
{
    return RoundHalfEven(AmountByName("vp_rab_verrekenbareGestaldeRente")) > 0 && GelijkJByName("Jn_FiscaleEenheid");
}

// Section 10.
bool Vermogensvergelijking() { return !(GelijkJByName("jn_cbiljetkeus") && JaNeeByName("jn_CBiljetMeesturenJaarstuk") == "n"); }
// Fails in one case only: jn_cbiljetkeus is "j" and jn_CBiljetMeesturenJaarstuk is "n". An empty
// second answer still lets the rows through. The rows of section 20 use this condition as well as
// those of section 10, so a change here affects both tables.
constexpr TVoorwaarde kVermogen = {V::Functie, nullptr, Vermogensvergelijking};

// Section 12.
long double RestantVerlies(const TXBRL_VCust&) { return Aangifte().VpArray[241]; }
// Used for the set-off and the remainder of this year's loss. The loss itself stands in a row
// without this condition. Rounding applies: a loss of 0.4 offers neither of the two.
constexpr TVoorwaarde kVerliesDitJaar = {V::Positief, "_VL_Dj1VerliesDitjaar"};
// The carry-back per entity needs a "j" for Jn_FiscaleEenheid and an amount above 0, here without
// rounding.
bool CarryBackEenheid() { return GelijkJByName("Jn_FiscaleEenheid") && AmountByName("_verrekendVorigjaar") > 0; }
// Reads the computation array by number, so renumbering VpArray must be followed up here; no
// lookup by name would raise if the entry moved.
bool VerliezenEenheid() { return GelijkJByName("Jn_FiscaleEenheid") && Aangifte().VpArray[191] > 0; }
// Takes the figure from the master profit data of the party that it is given, not from the entries
// of the open return.
long double Kapitaalsprong(const TXBRL_VCust& party) { return party.WinstMaster().SomDeelnVerschilGevoegd(); }

// The order of the rows is the order of writing, so a new row belongs at its place in the sequence
// and not at the end. An element may occur twice with different kinds: InsuranceCalamityReserve
// with K::A sends the end of the period, with K::A1 the start. The compiler does not check the
// names in the rows; a wrong source name on a conditional row raises only for a return that meets
// the condition, so try a changed row with such a return.
constexpr TDeclFeit kSequence[] = {
    Tekst(1, "bd-i:TaxReturnMessageType", K::T, MessageType),
    Rij(1, "bd-i:AssetsAndOrLiabilitiesValuationSystemChangeCorporationTaxExists", K::Y, "jn_stelsel"),
    Rij(1, "bd-i:BusinessActivitiesChangeExists", K::Y, "jn_ActGewijz"),
    Rij(1, "bd-i:BusinessActivitiesDescription", K::T, "_Hoofdactiviteit"),
    Rij(1, "bd-i:BusinessAssetsRandomDepreciationNetherlandsCorporationtaxExists", K::Y, "jn_willafsch"),
    Tuple(1, "bd-t:BusinessAssetsRandomDepreciationNetherlandsSpecification", WriteRandomDepreciationTuples),
    Rij(1, "bd-i:CounterEvidenceSchemeLimitationInterestDeductionApplicationExists", K::Y, "jn_Tegenbewijs"),
    Rij(1, "bd-i:DebtsAffiliatedEntitiesOutsideTaxEntity", K::Y, "jn_Artikel10bijverbondenLichaam", {V::GelijkJ, "jn_Tegenbewijs"}),
    Tekst(1, "bd-i:KnowledgeCompensatingLevyInterestReceiver", K::Y, KennisHeffing, Als(TegenbewijsVerbonden)),
    Rij(1, "bd-i:CompensatingLevyInterestDebtReceiver", K::Y, "jn_CompenserendeHeffing", Als(SchuldHeffingGevraagd)),
    Rij(1, "bd-i:DeductableLossCurrencyParticipationAndParticipatingInterestExemption", K::Y, "jn_AftrekValutaverlies"),
    Rij(1, "bd-i:DisposalConversionDepreciatedReceivableExists", K::Y, "jn_vordering"),
    Rij(1, "bd-i:DisposalSharesParticipatingInterestAtShareMergerOrSplitOffOrMergerExists", K::Y, "jn_vervreemding"),
    Rij(1, "bd-i:DivisionShareCapitalChanged", K::Y, "jn_wijzverdeel"),
    Rij(1, "bd-i:EarnOutSchemeExists", K::Y, "jn_earn_outregeling"),
    Rij(1, "bd-i:LegalActionForeignShareholderOrLegalPersonExists", K::Y, "jn_Vergoeding"),
    Rij(1, "bd-i:LegalActionForeignShareholderOrLegalPersonMaterialImmaterialAssetsPaidAmount", K::A, "b_BuitBetald", {TVoorwaardeSoort::IsJa, "jn_Vergoeding"}),
    Rij(2, "bd-i:ProfitDeterminationAndReserveInsurersDecreeApplicationExists", K::Y, "jn_verzek"),
    Winst(2, "bd-i:InsuranceCalamityReserve", K::A, 99, 0, {TVoorwaardeSoort::IsJa, "jn_verzek"}, true),
    Winst(2, "bd-i:InsuranceCalamityReserve", K::A1, 99, 11, {TVoorwaardeSoort::IsJa, "jn_verzek"}, false),
    Winst(2, "bd-i:InsuranceCalamityReserveAddition", K::A, 99, 5, {TVoorwaardeSoort::IsJa, "jn_verzek"}, false),
    Winst(2, "bd-i:InsuranceCalamityReserveWithdrawal", K::A, 99, 6, {TVoorwaardeSoort::IsJa, "jn_verzek"}, false),
    Rij(2, "bd-i:InvestmentInstitutionsDecreeApplicationExists", K::Y, "jn_beleg", {}, false, true),
    Winst(2, "bd-i:InvestmentFundRoundOffReserveFiscal", K::A, 92, 0, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundRoundOffReserveFiscal", K::A1, 92, 11, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundRoundOffReserveAddition", K::A, 92, 3, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundRoundOffReserveWithdrawal", K::A, 92, 4, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundReInvestmentReserveFiscal", K::A, 91, 0, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundReInvestmentReserveFiscal", K::A1, 91, 11, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundReInvestmentReserveAddition", K::A, 91, 3, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Winst(2, "bd-i:InvestmentFundReInvestmentReserveWithdrawal", K::A, 91, 4, {TVoorwaardeSoort::IsJa, "jn_beleg"}, true),
    Rij(3, "bd-i:BusinessReorganisationOrTransfersLocalFile", K::Y, "jn_RADV"),
    Rij(3, "bd-i:FiscalTransparantEntityBenefit", K::Y, "jn_Transparant"),
    Rij(3, "bd-i:InvestmentDeductionCalculationReinvestementReserveAddition", K::Y, "Jn_InvestHir", {TVoorwaardeSoort::IsJa, "Jn_InvestHir"}),
    Rij(3, "bd-i:InvestmentDeductionCompanyTakeOverLegacy", K::Y, "JN_InvestGerecht", {TVoorwaardeSoort::IsJa, "JN_InvestGerecht"}),
    Rij(3, "bd-i:TrustCapitalCapitalContribution", K::Y, "jn_APVIngebracht"),
    Rij(3, "bd-i:TrustCapitalDirectOrIndirectShareholder", K::Y, "jn_APVAandeelhouder"),
    Rij(3, "bd-i:TrustCapitalOrLegalPersonTransactionPayment", K::Y, "jn_APVTransacties"),
    Tuple(3, "bd-t:TrustCapitalSpecification", WriteTrustCapitalTuples, Als(ApvGespecificeerd)),
    Rij(4, "bd-i:HoldingOrFinancialOrLicenceActivitiesExists", K::Y, "jn_Houdster"),
    Tekst(4, "bd-i:CommercialActivitiesGroupRelatedActivities", K::Y, Werkzaamheden, kHoudster, true),
    Tekst(4, "bd-i:CommercialActivitiesInterestOrRoyaltyGuidelineAppeal", K::Y, Verdrag, Als(VerdragGevraagd), true),
    Tekst(4, "bd-i:CommercialActivitiesRequirementsPresenceNetherlands", K::Y, Aanwezigheid, Als(AanwezigheidGevraagd), true),
    Bedrag(4, "bd-i:LicencingActivitiesCosts", K::A, Cel<1, &TModelBData::Licentie>, kHoudster),
    Bedrag(4, "bd-i:LicencingActivitiesRevenues", K::A, Cel<0, &TModelBData::Licentie>, kHoudster),
    Bedrag(4, "bd-i:HoldingActivitiesCosts", K::A, Cel<1, &TModelBData::Houdster>, kHoudster),
    Bedrag(4, "bd-i:HoldingActivitiesRevenues", K::A, Cel<0, &TModelBData::Houdster>, kHoudster),
    Bedrag(4, "bd-i:FinancingActivitiesCosts", K::A, Cel<1, &TModelBData::Financiering>, kHoudster),
    Bedrag(4, "bd-i:FinancingActivitiesRevenues", K::A, Cel<0, &TModelBData::Financiering>, kHoudster),
    Bedrag(4, "bd-i:ActivitiesOtherCosts", K::A, Cel<1, &TModelBData::Overige>, kHoudster),
    Bedrag(4, "bd-i:OtherActivitiesRevenues", K::A, Cel<0, &TModelBData::Overige>, kHoudster),
    Bedrag(4, "bd-i:BalanceProfitModelB", K::A, Cel<2, &TModelBData::Totaal>, kHoudster, true),
    Bedrag(4, "bd-i:BalanceProfitOnFinancingActivitiesComparisonMethod", K::A, Cel<2, &TModelBData::Financiering>, kHoudster, true),
    Bedrag(4, "bd-i:BalanceProfitOnHoldingActivitiesComparisonMethod", K::A, Cel<2, &TModelBData::Houdster>, kHoudster, true),
    Bedrag(4, "bd-i:BalanceProfitOnLicencingActivitiesComparisonMethod", K::A, Cel<2, &TModelBData::Licentie>, kHoudster, true),
    Bedrag(4, "bd-i:BalanceProfitOnOtherActivitiesComparisonMethod", K::A, Cel<2, &TModelBData::Overige>, kHoudster, true),
    Rij(5, "bd-i:QualificationTaxableProfitExists", K::Y, "jn_Houdsterwinst", {}, false, true),
    Rij(5, "bd-i:RatioEqual", K::D1, "vp_mkr_LeverageRation"),
    Tekst(5, "bd-i:CorporationTaxGeneralDataDescription", K::T, GeneralRemarkText),
    Tuple(5, "bd-t:FunctionalCurrencyOrderSpecification", WriteFunctionalCurrencyTuple),
    Rij(5, "bd-i:FunctionalCurrencySchemeExists", K::Y, "jn_functioneel", {}, false, true),
    Rij(5, "bd-i:HybridMismatchesNonDeductible", K::A, "b_hyb_Aftrek"),
    Rij(5, "bd-i:HybridMismatchesProfitAddition", K::A, "b_hyb_Bijtel"),
    Rij(5, "bd-i:IncomeDoubleConsiderd", K::A, "b_hyb_Dubbel"),
    Rij(5, "bd-i:HybridMismatchesStocksNeutralization", K::A, "b_hyb_saldo"),
    Rij(6, "bd-i:ParticipatingInterestsBenefit", K::A, "b_Deelnem1"),
    Rij(6, "bd-i:ParticipatingInterestsNotQualifiedTaxedBenefitsAmount", K::A, "b_Deelnem2"),
    Rij(6, "bd-i:AdditionConversionPermanentEstablishmentIntoParticipatingInterestTotal", K::A, "b_Deelnem3"),
    Rij(6, "bd-i:LiquidationLossAtShareMergerOrSplitOfOrMergerTotal", K::A, "b_Deelnem4"),
    Rij(6, "bd-i:BenefitNonExemptedAtShareMergerOrSplitOfOrMergerTotal", K::A, "b_Deelnem5"),
    Rij(6, "bd-i:BenefitNonExempted", K::A, "b_deelnemArt13lid17"),
    Rij(6, "bd-i:ParticipatingInterestEngrossmentNotQualifyingTaxedInvestmentAmount", K::A, "b_Deelnem7"),
    Rij(6, "bd-i:ParticipatingInterestExemptionBalance", K::A, "b_SaldoDeelnemingsvrijstelling"),
    Rij(6, "bd-i:ParticipatingInterestNotQualifyingTaxedNegativeBenefitInvestmentAmount", K::A, "b_Deelnem8"),
    Tuple(6, "bd-t:InterestsWithParticipatingInterestSpecification", SendParticipations),
    Tekst(6, "bd-i:ParticipatingInterestCountExceedsNinetynineExplanation", K::T, OntbrekendeDeelnemingen, Als(DeelnemingenWeggelaten)),
    Bedrag(7, "bd-i:BenefitsBalanceMainControlledCompanies", K::A, ControlledSaldo),
    Bedrag(7, "bd-i:BenefitsForeignTaxControlledCompaniesTotal", K::A, ControlledBron),
    Bedrag(7, "bd-i:BenefitsForeignTaxControlledCompaniesTransferredTotalPreviousYear", K::A, ControlledGestald),
    OokNulAls(Rij(7, "bd-i:TaxBenefitsControlledCompaniesCalculatedSettled", K::A, "B_TeVerrrekenenControlledEuro23e2ab"), ControlledTeVerrekenen),
    OokNulAls(Rij(7, "bd-i:TaxBenefitsControlledCompaniesToTransfer", K::A, "b_NietVerrekendControlledEuroLimiet3"), ControlledTeVerrekenen),
    OokNulAls(Rij(7, "bd-i:TaxBenefitsControlledCompaniesSettled", K::A, "B_TeVerrrekenenControlledEuro"), ControlledTeVerrekenen),
    Tuple(7, "bd-t:BenefitsControlledCompaniesSpecification", WriteControlledCompanyTuples, Als(ControlledGevuld)),
    Rij(8, "bd-i:DebtsCostsTotalIncomeStatement", K::A, "Vp_Rab_somkostenschulden"),
    Rij(8, "bd-i:InterestCostsPreviouslyCapitalizedInterest", K::A, "vp_Rab_GeactiveerdeRenteCorrectie"),
    Rij(8, "bd-i:CostsOnDebtsCorrection", K::A, "Vp_Rab_Corrkostenschulden"),
    Rij(8, "bd-i:InterestOnDebtsTotal", K::A, "Vp_rab_saldoKosten"),
    Rij(8, "bd-i:ReceivablesOnRevenuesTotalIncomeStatement", K::A, "Vp_Rab_somopbrengsten"),
    Rij(8, "bd-i:ReceivablesOnRevenuesTotalCorrection", K::A, "Vp_Rab_CorrOpbrengsten"),
    Rij(8, "bd-i:InterestOnReceivablesTotal", K::A, "Vp_rab_saldoOpbrengsten"),
    Rij(8, "bd-i:InterestOnMoneyLoansProductionCostsActivated", K::A, "vp_Rab_GeactiveerdeRenteInitieel"),
    Rij(8, "bd-i:HybridMismatchesInterestNeutralization", K::A, "Vp_Rab_RenteInNeutraliserendeHybride"),
    Bedrag(8, "bd-i:ObjectExemptionInterest", K::A, RenteInObjectVrijstelling),
    Rij(8, "bd-i:InterestBalance", K::A, "Vp_rab_SaldoRenten"),
    Rij(8, "bd-i:ProfitWithoutInterestDeductionLimitation", K::A, "Vp_rab_WinstUItgangspunt"),
    Rij(8, "bd-i:DepreciationsIncomeStatementTotal", K::A, "Vp_Rab_somAfschrijvingen"),
    Rij(8, "bd-i:TangibleAndIntangibleFixedAssetsValuationChanges", K::A, "Vp_rab_Afwaardering"),
    Rij(8, "bd-i:ProfitCorrected", K::A, "Vp_rab_GecorrigeerdeWinst"),
    Rij(8, "bd-i:InterestDeductionSpace", K::A, "vp_rab_HoogsteBEdrag"),
    Rij(8, "bd-i:InterestDeductionLimitation", K::A, "vp_rab_DeelNaVerzendOfStandaard"),
    Rij(8, "bd-i:InterestMinimumCapitalRegimeBankOrInsurer", K::Y, "jn_bentubank", kMinimumKapitaal),
    Rij(8, "bd-i:InterestOnMoneyLoans", K::A, "vp_mkr_RenteGeldleningen", kMinimumKapitaal),
    Rij(8, "bd-i:RatioLeverageOrCapitalBusiness", K::D1, "vp_mkr_LeverageRation", Als(MinimumKapitaalGeenCBiljet)),
    Rij(8, "bd-i:RatioEqual", K::D1, "vp_mkr_LeverageRation", Als(MinimumKapitaalCBiljet)),
    Rij(8, "bd-i:InterestMinimumCapitalRegimeCalculated", K::A, "vp_mkr_RenteUitRation", kMinimumKapitaal),
    Rij(8, "bd-i:InterestNonDeductibleMinimumCapitalRegime", K::A, "vp_mkr_NietAftrekbareRente", kMinimumKapitaal),
    Rij(8, "bd-i:TaxpayerConsiderablePositionChanged", K::Y, "jn_Rab_belangenwijziging"),
    Rij(8, "bd-i:InterestNonDeductiblePeriodBeforeMomentChange", K::A, "vp_rab_DeelVoorBelangenwijzigingVerzend"),
    Rij(8, "bd-i:InterestNonDeductiblePeriodAfterMomentChange", K::A, "vp_rab_DeelNaVerzendOfStandaard"),
    Rij(8, "bd-i:InterestTransferForwardShiftingPreviousYears", K::A, "vp_rab_gestaldeRente"),
    Rij(8, "bd-i:InterestDeductionLimitationConsideredPreviousYears", K::A, "vp_rab_verrekenbareGestaldeRente", {V::Positief, "vp_rab_verrekenbareGestaldeRente"}),
    Tuple(8, "bd-t:InterestToBeSettledPreviousYearsTaxEntitySpecification", WriteCarriedForwardInterestTuples, Als(GestaldeRenteEenheid)),
    Rij(9, "bd-i:ComplianceRequirementsInstitutionsAndVentureCapitalCausingTaxIncreaseAmount", K::A, "b_teBELaf4"),
    Rij(9, "bd-i:ComplianceRequirementsInstitutionsAndVentureCapitalCausingTaxIncreasePercentage", K::D2, "b_percAf4"),
    Rij(9, "bd-i:ComplianceRequirementsInstitutionsAndVentureCapitalTaxAmount", K::A, "b_belaf4"),
    Rij(9, "bd-i:AdvanceLeviesTotal", K::A, "b_voorhef"),
    Rij(9, "bd-i:DividendTaxTotal", K::A, "b_Dividendbel"),
    Rij(9, "bd-i:GamblingtaxTotal", K::A, "b_kansspel"),
    Memo(9, "bd-i:BalanceSheetAssetsDescription", "ToelBalansActiva"),
    Memo(9, "bd-i:BalanceSheetLiabilitiesDescription", "ToelBalansPassiva"),
    Rij(9, "bd-i:BalanceProfitComparisonMethod", K::A, "b_SaldoFW"),
    Rij(10, "bd-i:BusinessCapitalTotalEndFinancialYearForComparisonMethod", K::A, "b_Ondverm_eind", kVermogen, true),
    Rij(10, "bd-i:BusinessCapitalTotalStartFinancialYearForComparisonMethod", K::A, "b_Ondverm_Beg", kVermogen, true),
    Rij(10, "bd-i:CapitalChangesAndWithdrawalsTotal", K::A, "b_terugKap", kVermogen),
    Rij(10, "bd-i:CapitalComparisonDifferenceOfCapitalTotal", K::A, "b_VermVers", kVermogen),
    Memo(10, "bd-i:CapitalComparisonExplanationDescription", "Fiscalewinst", kVermogen),
    Rij(10, "bd-i:CapitalContributionsTotal", K::A, "b_StortKap", kVermogen),
    Rij(10, "bd-i:FinalAssetsAndCapitalWithdrawalsTotal", K::A, "b_vermog_KapOntrek", kVermogen),
    Rij(10, "bd-i:InitialCapitalAndCapitalContributionsTotal", K::A, "b_Saldo1d", kVermogen),
    Rij(11, "bd-i:ExemptedProfitComponentsTotal", K::A, "b_totVrij"),
    Rij(11, "bd-i:ExemptionForIncomeFromForestryActivitiesAgriculturalActivities", K::A, "b_bosb"),
    Rij(11, "bd-i:ProfitExemptionAmountDueToDebtRemission", K::A, "b_kwijtScheld"),
    Rij(11, "bd-i:ProfitSplitOffOrLegalMerger", K::A, "b_winstfusie"),
    Rij(11, "bd-i:ExemptedProfitGovernmentBusiness", K::A, "b_vrijgesteldOverheid"),
    Rij(11, "bd-i:ExemptedProfitComponentsOther", K::A, "b_ovvrij"),
    Rij(11, "bd-i:CostsAndWagesAndPenaltiesNonDeductibleOrSubjectToRestrictedDeductionTotal", K::A, "b_totNAKL"),
    Rij(11, "bd-i:FictitiousPersonnelCostsInstitutionsForGeneralPublicSocialInterestTotal", K::A, "b_Fictieve"),
    Rij(11, "bd-i:ProfitANBIFundRaisingActivities", K::A, "b_AnbiFondswerf"),
    Rij(11, "bd-i:InterestAndRoyaltiesNonDeductiblePaidOrReceivedWithinTheGroupTotal", K::A, "b_Royalty"),
    Rij(11, "bd-i:InterestLoanNonDeductibleTotal", K::A, "b_Rente10a"),
    Rij(11, "bd-i:LoansRelatedArticle10VpbCompensationAndValueChangesAmount", K::A, "b_rente10b"),
    Rij(11, "bd-i:GiftsCulturalBaseCorporationTax", K::A, "b_Culturelegift"),
    Rij(11, "bd-i:GiftsCulturalCentreDeductionIncrease", K::A, "b_verhogingCulturelegift"),
    Rij(11, "bd-i:GiftsDeductionMargin", K::A, "b_RuimteGiften"),
    Rij(11, "bd-i:GiftsDeductibleTotal", K::A, "b_afgiftNIEUW"),
    Rij(11, "bd-i:GiftsOther", K::A, "b_Gewonegift"),
    Rij(12, "bd-i:LossesToBeSetOffThisYearTotal", K::A, "b_VerVerl"),
    Rij(12, "bd-i:LossesToBeSetoffThisYearNotBeingHoldingLosses", K::A, "b_Verrekenbaarverlies"),
    Rij(12, "bd-i:HoldingLossesCorporationTaxActToBeSetoffThisYear", K::A, "b_teverHoudster"),
    Rij(12, "bd-i:LossThisYearInConnectionWithSetoff", K::A, "_VL_Dj1VerliesDitjaar"),
    Rij(12, "bd-i:SetoffLossThisTaxYear", K::A, "_verrekendVorigjaar", kVerliesDitJaar),
    Bedrag(12, "bd-i:RemainderLossThisTaxYear", K::A, RestantVerlies, kVerliesDitJaar),
    Tuple(12, "bd-t:BackwardLossesToBeSettledTaxEntitySpecification", WriteCarryBackTuples, Als(CarryBackEenheid)),
    Tuple(12, "bd-t:LossesToBeSettledTaxEntityThisFinancialYearSpecification", WriteLossesThisYearTuples, Als(VerliezenEenheid)),
    Rij(12, "bd-i:TaxableProfitChangeInterestsCount", K::A, "b_BelWinstVoorsplitsing", {TVoorwaardeSoort::IsJa, "jn_Belangenwijziging"}),
    Rij(12, "bd-i:TaxableProfit", K::A, "b_belwinst", {}, true),
    Rij(12, "bd-i:CorporationTaxTaxableAmount", K::A, "b_TEBelasten", {}, true),
    Bedrag(12, "bd-i:CapitalLeapParentAtTimeOfJoinAllSubsidiariesTotal", K::A, Kapitaalsprong),
};

} // namespace

// The span refers to a table with static storage, so the caller may keep it and pass it on without
// copying.
std::span<const TDeclFeit> DeclarantSequenceFirstHalf() { return kSequence; }

// ---------------------------------------------------------------------------------------------------------
// The sequence from the non-deductible costs to the non-resident return.

namespace {

// Section 13 and 14.
bool ReliefOutside(TXBRL_VCust& party, int tuple) { return WriteDoubleTaxationReliefTuples(party, tuple, false); }
// Like ReliefOutside it only fixes the last argument: a tuple row can hold a function of party and
// tuple, and the writer shared by the two relief lists needs a third value to choose between them.
bool ReliefInnovation(TXBRL_VCust& party, int tuple) { return WriteDoubleTaxationReliefTuples(party, tuple, true); }
// A total over the rows of the relief list outside the innovation box that count (the rows its tuples send).
template <long double TBuitVerrekeningData::*kolom>
long double ReliefTotal(const TXBRL_VCust&)
{
    // Only rows that are valid add to the total, which keeps it equal to the sum over the tuples.
    // With rows of 100, 40 and 60 of which the second is not valid, the result is 160; an empty
    // list gives 0.
    const TBuitExInnov& lijst = Aangifte().Lijsten.BuitenBelast->BuitExInnov;
    long double som = 0;
    for (int i = 0; i < lijst.Count(); ++i)
        if (lijst.GetRegel(i).IsGeldig())
            som += lijst.GetRegel(i).*kolom;
    return som;
}

// Section 15.
template <long double TBuitLaag::*totaal>
long double BuitLaag(const TXBRL_VCust&) { return *Aangifte().Lijsten.BuitLaag.*totaal; }
// As with the controlled companies, having rows is not enough: the list must also not report
// itself as empty before its tuples are offered.
bool BuitLaagGevuld() { return Aangifte().Lijsten.BuitLaag->Count() > 0 && !Aangifte().Lijsten.BuitLaag->IsLeeg(); }
// Read by its number in the check array, so it has to be adapted by hand when that array is
// renumbered.
long double Gww142(const TXBRL_VCust&) { return Aangifte().GwwArray[142]; }
// Tests the amount as a whole number: 0.3 rounds to 0 and gives false, -2 gives true. A tiny rest
// from the computation therefore does not force a group of zeros.
bool NietNul(const char* naam) { return RoundHalfEven(AmountByName(naam)) != 0; }
// One amount decides for the three settlement rows of foreign business profit. If it is 500 while
// the amount to transfer is 0, that 0 is written as well, so the calculation is sent complete.
bool OokNul_b_VerrekeningBuitenlandsewinst() { return NietNul("b_VerrekeningBuitenlandsewinst"); }

// Section 16: the agriculture list of the master package.
const TLandbouw& Landbouw() { return LopendePartij().WinstData().GetLandbouw(); }
// The answer comes from the agriculture list in the party's profit data and not from the return's
// answers, so the row cannot use a name. It is offered only through IsLandbouwbedrijf, which means
// that a "n" or an empty answer is left out instead of being sent.
std::string Landbouwbedrijf() { return Landbouw().jnAGR; }
// The same first-character test as IsJaByName, written out because that function can read only the
// answers of the return.
bool IsLandbouwbedrijf() { const std::string& v = Landbouw().jnAGR; return !v.empty() && (v[0] == 'j' || v[0] == 'J'); }

// Section 17.
constexpr TVoorwaarde kInnovatie = {V::IsJa, "jn_InnovatieBox"};
long double SaldoDrempelEB(const TXBRL_VCust&) { return Aangifte().Lijsten.Innovatiebox->SaldoDrempelEB; }
long double Biljet194(const TXBRL_VCust&) { return Aangifte().BiljetArray[194]; }
// The threshold balance is of use only when no benefit above the threshold remains. A rounded
// benefit of 0 or less offers the row, which then also writes a 0; a benefit of 250 leaves it out.
bool DrempelSaldoGevraagd()
{
    return IsJaByName("jn_InnovatieBox") && RoundHalfEven(AmountByName("B_InnovatieboxSaldoNietInAanmerking")) <= 0;
}

// Section 18 and 25.
// The company's name is the first of the name-and-address fields.
std::string Bedrijfsnaam()
{
    // Finds the name field by its label instead of assuming that it is first, then uses the index
    // stored with it to read the text from the return. The rows for BusinessName and
    // LegalPersonName both use this result.
    for (const TNawVeld& veld : kNawBedrijf)
        if (std::string_view(veld.Naam) == "Bedrijfsnaam")
            return Aangifte().Strings[veld.Index];
    // Without a field of that label the result is an empty text; this lookup does not raise,
    // unlike those by name.
    return {};
}

// Section 19 and 20.
bool OokNul_b_DeelBerekend() { return NietNul("b_DeelBerekend"); }
// One element takes the sum of two entries, which a row with a single source name cannot give: 120
// and 30 are sent as 150.
long double Vpb35ab(const TXBRL_VCust&) { return AmountByName("_35a") + AmountByName("_35b"); }
// Lets a different amount decide about the zero: when the gifts come to more than 0 after
// rounding, the other profit distributions are written even if they are 0.
bool OokNul_Pos_b_afgiftNIEUW() { return RoundHalfEven(AmountByName("b_afgiftNIEUW")) > 0; }

// Section 21.
bool FiscaleEenheid() { return LopendePartij().WinstData().IsFiscaleEenheid(); }
// Derived from the profit data, so the result is "j" or "n" and never empty. The conditions in
// sections 8 and 12 test the answer Jn_FiscaleEenheid instead; the rows of section 21 follow this
// source.
std::string FiscaleEenheidJN() { return FiscaleEenheid() ? "j" : "n"; }
// Guards the questions on subsidiaries. Most of these rows also turn an empty answer into false,
// and this condition keeps those false answers out of the return of a company without a fiscal
// unity.
constexpr TVoorwaarde kEenheid = {V::Functie, nullptr, FiscaleEenheid};

// Section 22: the other fiscal reserves are profit rows 90, 91, 92, 98 and 99; kind 3 adds, kind 4 withdraws.
template <bool toevoeging>
long double OverigeReserves(const TXBRL_VCust& party)
{
    // The template argument chooses the direction, so one body serves the addition row and the
    // withdrawal row and both cover the same profit rows. Additions of 10 on row 90 and 5 on row
    // 98, with nothing on the others, give 15.
    long double som = 0;
    for (int rij : {90, 91, 92, 98, 99})
        som += party.GetWinst(rij, toevoeging ? 3 : 4);
    return som;
}
// Accepts "v" beside an answer starting with "j" or "J". The other rows that depend on
// jn_Belangenwijziging use V::IsJa, so for "v" only the row on the previous year's loss is
// offered.
bool BelangenwijzigingOfV() { return IsJaByName("jn_Belangenwijziging") || JaNeeByName("jn_Belangenwijziging") == "v"; }

// Section 25.
// A telephone number as digits only, at most 14.
std::string Telefoon(const std::string& tekst) { return AlleenCijfers(tekst).substr(0, 14); }
std::string LeveranciersCode() { return kSoftwareLeveranciersCode; }
std::string PakketNaam() { return kSoftwarePakketNaam; }
// The version belongs to the message being built, so it is read from the party's builder, whereas
// the package name is a constant.
std::string PakketVersie() { return LopendePartij().VpbBuilder().BerichtInfo().SoftwarePackageVersion; }
std::string LeveranciersNummer() { return kSoftwareLeveranciersNummer; }
// Reads a signatory text by its entry name; a misspelt name raises through StringIndex.
std::string Ond(const char* naam) { return Aangifte().Strings[StringIndex(naam)]; }
// Initials and surname must both contain more than spaces. The four signatory rows share this
// test, so a half-filled signatory sends no function or telephone number either.
bool OndertekenaarGevuld() { return !Trim(Ond("_Ond_Voorletter")).empty() && !Trim(Ond("_Ond_AchterNaam")).empty(); }
std::string OndertekenaarTelefoon() { return Telefoon(Ond("_Ond_Telefoon")); }
// The consultant's details come from the message data of the party's builder, while those of the
// signatory come from the texts of the return.
const TXbrlAdviseur& Adviseur() { return LopendePartij().VpbBuilder().BerichtInfo().Adviseur; }
// Guards the initials, prefix and surname. The rows for the consultant's telephone number and the
// two numbers do not use it and can be sent without a name.
bool AdviseurNaamGevuld() { return !Trim(Adviseur().Voorletters).empty() && !Trim(Adviseur().Achternaam).empty(); }
// Trimming comes first, so leading spaces do not use up the ten characters that are kept. A
// shorter text passes unchanged, since substr from position 0 accepts any length.
std::string AdviseurVoorletters() { return Trim(Adviseur().Voorletters).substr(0, 10); }
std::string AdviseurVoorvoegsel() { return Trim(Adviseur().Voorvoegsel).substr(0, 10); }
std::string AdviseurAchternaam() { return Adviseur().Achternaam; }
// Goes through the same cleaning as the signatory's number: "012-345 67 89" becomes "0123456789".
std::string AdviseurTelefoon() { return Telefoon(Adviseur().Telefoon); }
std::pair<std::string, std::string> AdviseurNummers()
{
    std::pair<std::string, std::string> nummers;
    // The choice between the office's number and the consultant's own is made in one place and
    // fills both members of the pair. The two functions below each take one of them, so the
    // numbers sent by their rows come from the same rule.
    KiesBECONnummers(LopendePartij().VpbBuilder().BerichtInfo().KantoorBecon, Adviseur().Nummer, nummers.first,
                     nummers.second);
    return nummers;
}

std::string EersteAdviseurNummer() { return AdviseurNummers().first; }
std::string TweedeAdviseurNummer() { return AdviseurNummers().second; }

// Section 26.
constexpr TVoorwaarde kCBiljet = {V::GelijkJ, "jn_cbiljetkeus"};

// Continues in writing order after the first table. The section numbers matter here: there is no
// section 24, because the annual accounts go between the rows of 23 and those of 25, so a new row
// needs the right number as well as the right place. Rows that share a zero function belong
// together: with b_DeelBerekend at 800 and b_DeelWentelen at 0, the 0 is written beside the 800.
// The rows of section 26 all require exactly "j" for jn_cbiljetkeus.
constexpr TDeclFeit kSequence2[] = {
    Tuple(13, "bd-t:CostsWagesNonDeductibleOrLimitedExemptedSpecification", WriteNonDeductibleCostTuples),
    Rij(13, "bd-i:DisinvestmentAdditionAmount", K::A, "b_desinv"),
    Rij(13, "bd-i:ObjectExemptionForeignBusinessProfit", K::A, "b_objectvrijstelling"),
    Rij(13, "bd-i:LossEngrossmentLowTaxationForeignInvestmentCompany", K::A, "b_verliesbrutering"),
    Tuple(13, "bd-t:ObjectExemptionForeignBusinessProfitsSpecification", WriteObjectExemptionTuples),
    Rij(13, "bd-i:TaxReductionsTotal", K::A, "b_AlleBelastingVerminderingen"),
    Rij(13, "bd-i:TaxationElsewhereDeduction", K::A, "b_ToTElders"),
    Rij(13, "bd-i:TaxationElsewhereTotal", K::A, "b_TotEldersBruto"),
    Rij(13, "bd-i:TaxationElsewhereProportionalityMethodAbroadTotal", K::A, "b_EldersEvEnr"),
    Rij(13, "bd-i:TaxationElsewhereSetoffMethodAbroadTotal", K::A, "b_EldersVerBron"),
    Tekst(13, "bd-i:TaxationElsewhereProportionalityMethodAbroadDescription", K::T, OvergangText),
    Tekst(13, "bd-i:TaxationElsewhereSetoffMethodAbroadDescription", K::T, VerrekeningText),
    Tuple(13, "bd-t:TransitionalArrangementsExemptedDueToForeignProfitsSpecification", WriteTransitionalArrangementTuples),
    Rij(14, "bd-i:CostsDeductionForeignTaxInsteadOfOffset", K::Y, "jn_Art15_18Art36_38NietToep"),
    Rij(14, "bd-i:DoubleTaxationAvoidanceSetoffMethodWaiveJointMethod", K::Y, "jn_AfzienVerrGezMethode"),
    Rij(14, "bd-i:DoubleTaxationAvoidanceSetoffMethodDividendInterestRoyaltiesCorporationTax", K::A, "BuitBronbelastMaximaalEvenredigheidNormaal"),
    Rij(14, "bd-i:DoubleTaxationAvoidanceSetoffMethodForeignTaxDividendInterestRoyaltiesOtherTotal", K::A, "BuitBronBElastNaLandencheckNormaalS"),
    Rij(14, "bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxRoyaltiesForeignTax", K::A, "BuitBronbelastMaximaalEvenredigheidRoyaltie"),
    Rij(14, "bd-i:DoubleTaxationAvoidanceSettlementInnovationBoxRoyaltiesForeignTaxTotal", K::A, "BuitBronBElastNaLandencheckroyaltie"),
    Bedrag(14, "bd-i:DoubleTaxationAvoidanceSetoffMethodNonRecoverableTaxTotal", K::A, ReliefTotal<&TBuitVerrekeningData::BuitBelNietVerrekenbaar>),
    Bedrag(14, "bd-i:DoubleTaxationAvoidanceSetoffMethodCarryForwardTotal", K::A, ReliefTotal<&TBuitVerrekeningData::Stalling2>),
    Tuple(14, "bd-t:DoubleTaxationAvoidanceSetoffMethodSpecification", ReliefOutside),
    Tuple(14, "bd-t:DoubleTaxationAvoidanceSettlementInnovationBoxSpecification", ReliefInnovation),
    Rij(15, "bd-i:SetoffActualLeviedTaxRequest", K::Y, "jn_VerrBelastingLaAgBelWinst"),
    Bedrag(15, "bd-i:ProfitLowTaxationInvestmentCompanyEuroFunctionalCurrencyTotal", K::A, BuitLaag<&TBuitLaag::TotWinstEuroFuntValLaagBelWinst>),
    Bedrag(15, "bd-i:ForwardShiftingForeignResultNegativeNotSettled", K::A, BuitLaag<&TBuitLaag::TotNEglaagbelWinst>),
    Bedrag(15, "bd-i:ActualLeviedForeignTax", K::A, BuitLaag<&TBuitLaag::TotBuitenlLaagBelWinstBelasting>),
    Bedrag(15, "bd-i:ForwardShiftingForeignTaxNotSettled", K::A, Gww142),
    OokNulAls(Rij(15, "bd-i:ForeignBusinessProfitSettledCalculated", K::A, "b_VerrekeningBuitenlandsewinst"), OokNul_b_VerrekeningBuitenlandsewinst),
    OokNulAls(Rij(15, "bd-i:ForeignBusinessProfitSettledToTransfer", K::A, "b_OverTeBrengenVerrekening"), OokNul_b_VerrekeningBuitenlandsewinst),
    OokNulAls(Rij(15, "bd-i:TaxForeignBusinessProfitSettled", K::A, "b_totaalVerrekendebelastingOWinst"), OokNul_b_VerrekeningBuitenlandsewinst),
    Tuple(15, "bd-t:DoubleTaxationAvoidanceForeignProfitSetoffMethodSpecification", WriteLowTaxedInvestmentTuples, Als(BuitLaagGevuld)),
    Rij(15, "bd-i:EliminationLoss", K::A, "b_EliminatieVerliesBoekjaar", {V::IsJa, "jn_Belangenwijziging"}),
    Winst(15, "bd-i:EqualizationReserveCostAddition", K::A, 93, 5, {}, false),
    Winst(15, "bd-i:EqualizationReserveWithdrawalCost", K::A, 93, 6, {}, false),
    Tekst(16, "bd-i:AgriculturalActivitiesExist", K::Y, Landbouwbedrijf, Als(IsLandbouwbedrijf)),
    Tuple(16, "bd-t:AgriculturalActivitiesSpecification", WriteAgricultureTuple),
    Tuple(16, "bd-t:NationalAgriculturalStandardsDeviationSpecification", WriteAgricultureDeviationTuples),
    Rij(17, "bd-i:InnovationBoxUsed", K::Y, "jn_InnovatieBox", kInnovatie),
    Rij(17, "bd-i:InnovationBoxStatementAgreement", K::Y, "jn_InnovatieboxVaststellingsovereenkomst", kInnovatie),
    Rij(17, "bd-i:InnovationBoxFlatRateArrangementExists", K::Y, "Jn_InnovatieBoxforfaitVerzend", kInnovatie),
    Rij(17, "bd-i:InnovationBoxBenefit", K::A, "B_InnovatieboxSaldoNietInAanmerking", kInnovatie),
    Bedrag(17, "bd-i:InnovationBoxBalanceThresholdEndFinancialYear", K::A, SaldoDrempelEB, Als(DrempelSaldoGevraagd), true),
    Bedrag(17, "bd-i:InnovationBoxBenefitsExceedingThreshold", K::A, Biljet194, kInnovatie, true),
    Rij(18, "bd-i:InvestmentSchemesTotal", K::A, "b_saldoinvestaftrekNieuw"),
    Rij(18, "bd-i:InvestmentAllowanceEnvironmentalAndEnergyThisFinancialYearTotal", K::A, "b_EnergieMilieu"),
    Rij(18, "bd-i:InvestmentAllowanceSmallScaleCaribeanKingdomOfTheNetherlandsThisFinancialYear", K::A, "b_KSTaftrekAnt"),
    Rij(18, "bd-i:InvestmentAllowanceSmallScaleNetherlandsThisFinancialYear", K::A, "b_KSTaftrekNed"),
    Rij(18, "bd-i:InvestmentAllowancesPreviousYearsTotal", K::A, "b_investVorigjr"),
    Rij(18, "bd-i:InvestmentAllowanceThisFinancialYearTotal", K::A, "b_somInvestaftrek"),
    Tuple(18, "bd-t:BusinessAssetEnvironmentalEnergyInvestmentSpecification", WriteEnvironmentalInvestmentTuples),
    Tuple(18, "bd-t:LandDisposalSpecification", WriteLandDisposalTuples),
    Tekst(18, "bd-i:BusinessName", K::T, Bedrijfsnaam),
    OokNulAls(Rij(19, "bd-i:ParticipatingInterestSetoffCalculatedAmount", K::A, "b_DeelBerekend"), OokNul_b_DeelBerekend),
    OokNulAls(Rij(19, "bd-i:ParticipatingInterestSetoffToTransferToNextYear", K::A, "b_DeelWentelen"), OokNul_b_DeelBerekend),
    OokNulAls(Rij(19, "bd-i:ParticipatingInterestSettled", K::A, "b_DeelVerek"), OokNul_b_DeelBerekend),
    Rij(19, "bd-i:PaymentsEnsuingFromArticlesOfAssociationEtcRegulationsTotal", K::A, "_34"),
    Tuple(19, "bd-t:PenaltiesNonDeductibleSpecification", WritePenaltyTuples),
    Rij(19, "bd-i:PensionOrEarlyRetirementProvisionCausingTaxIncreaseAmount", K::A, "b_teBElAf3"),
    Rij(19, "bd-i:PensionOrEarlyRetirementProvisionTaxAmount", K::A, "b_belAf3"),
    Rij(19, "bd-i:PensionSchemeNewOrChangedExists", K::Y, "jn_pensioen"),
    Rij(19, "bd-i:PensionClaimReducedExists", K::Y, "jn_pensioenMinder"),
    Rij(19, "bd-i:ProfitAfterMomentChangeInterests", K::A, "b_belwinstNawijziging", {V::IsJa, "jn_Belangenwijziging"}),
    Memo(19, "bd-i:ProfitAndLossDescription", "ToelResultatenrek"),
    Rij(19, "bd-i:ProfitBeforeMomentChangeInterests", K::A, "b_BelWinstvoorwijziging", {V::IsJa, "jn_Belangenwijziging"}),
    Rij(20, "bd-i:CorporationTaxNonDeductibleAmountsTotal", K::A, "_TotNietaf", kVermogen),
    Rij(20, "bd-i:SupervisoryDirectorsFeesBalanceNonDeductiblePart", K::A, "_31", kVermogen),
    Rij(20, "bd-i:CapitalProvisionPaymentsNonDeductiblePart", K::A, "_33", kVermogen),
    Bedrag(20, "bd-i:CorporationTaxWithdrawnFromEquityCapital", K::A, Vpb35ab, kVermogen),
    Rij(20, "bd-i:ForeignTaxAmountThisFinancialYearAppliedDoubleTaxAvoidance", K::A, "_35c", kVermogen),
    Rij(20, "bd-i:CostsUponTaxEntityPurchaseRemainingSharesSubsidiaryInTaxEntityTotal", K::A, "_AandeelKost", kVermogen),
    Rij(20, "bd-i:ResultTemporarilyPurchasedSharesEmployeeOptionsTotal", K::A, "_TijdAandeel", kVermogen),
    OokNulAls(Rij(20, "bd-i:ProfitDistributionOtherNonDeductibleAmount", K::A, "_30", kVermogen), OokNul_Pos_b_afgiftNIEUW),
    Rij(20, "bd-i:ProfitDistributionsByCooperationsNonDeductibelPart", K::A, "_29", kVermogen),
    Tuple(20, "bd-t:ProfitDistributionsSubjectToDividendTaxSpecification", WriteDividendTaxTuples, kVermogen),
    Rij(20, "bd-i:ProfitDistributionsSubjectToDividendTaxTotalAmount", K::A, "_WinstDel", kVermogen),
    Rij(20, "bd-i:ProfitSharingBonusesNonDeductiblePart", K::A, "_32", kVermogen),
    Winst(21, "bd-i:ReinvestmentReserveAddition", K::A, 96, 3, {}, false),
    Winst(21, "bd-i:ReinvestmentReserveWithdrawal", K::A, 96, 4, {}, false),
    Memo(21, "bd-i:RequestExplicitDecisionTaxAdministrationDescription", "Expliciete_Uitspraak", {V::IsJa, "jn_expliciete_uitspraak"}),
    Rij(21, "bd-i:RequestExplicitDecisionTaxAdministrationExists", K::Y, "jn_expliciete_uitspraak"),
    Tekst(21, "bd-i:TaxReturnConcernsTaxEntity", K::Y, FiscaleEenheidJN),
    Rij(21, "bd-i:JoiningExistingSubsidiariesExists", K::Y, "jn_Art15vpb_1", kEenheid, false, true),
    Rij(21, "bd-i:RemovalSubsidiariesExists", K::Y, "jn_Art15vpb_2", kEenheid, false, true),
    Rij(21, "bd-i:SubsidiariesTerminationDissolutionSettlementSubsidiariesExists", K::Y, "jn_Art15vpb_3", kEenheid, false, true),
    Rij(21, "bd-i:RequestTransferLossesDisjoinedSubsidiaryExists", K::Y, "jn_Art15vpb_4", kEenheid, false, true),
    Rij(21, "bd-i:RequestTransferForwardShiftingInterestDisjoinedSubsidiary", K::Y, "Jn_Art15ahb", kEenheid),
    Rij(21, "bd-i:RequestNonDivisionUnitTaxPurposesUponLegalMerger", K::Y, "jn_Art15vpb_6", kEenheid, false, true),
    Rij(21, "bd-i:RequestTransferLossesAcquiringLegalPerson", K::Y, "jn_Art15vpb_7", kEenheid, false, true),
    Rij(21, "bd-i:RequestTransferForwardInterestChangeSubsidiary", K::Y, "JN_VoortwentelenSaldiArt17_4Besluit", kEenheid),
    Rij(21, "bd-i:RequestNonDivisionUnitTaxPurposesUponDisappearingSubsidiaryLegalMerger", K::Y, "jn_Art15vpb_8", kEenheid, false, true),
    Rij(21, "bd-i:RequestTransferLossesDisappearingSubsidiaryAcquringParty", K::Y, "jn_Art15vpb_9", kEenheid, false, true),
    Rij(21, "bd-i:RequestTransferForwardInterestDisappearingSubsidiaryAcquringParty", K::Y, "Jn_VoortSaldiFusie", kEenheid),
    Rij(21, "bd-i:RequestTransferDistributionLosses", K::Y, "jn_Art15vpb_10", kEenheid, false, true),
    Tekst(21, "bd-i:TaxEntityGeneralDataDescription", K::T, FiscalUnityRemarkText, kEenheid),
    Rij(22, "bd-i:SeafaringProfitFinancialStatementExchange", K::A, "b_ScheepvrtJaarstuk"),
    Rij(22, "bd-i:SeafaringProfitTonnage", K::A, "vp_scheepvrtBT"),
    Rij(22, "bd-i:SeafaringProfitFinancialStatementMinusProfitTonnage", K::A, "b_ScheepvrtCorrectie"),
    Tuple(22, "bd-t:SeafaringProfitSpecification", WriteShipTuples),
    Rij(22, "bd-i:ReservesAdditionTotal", K::A, "b_totToe"),
    Rij(22, "bd-i:ReservesBalanceChange", K::A, "b_SalTO"),
    Bedrag(22, "bd-i:ReservesOtherAddition", K::A, OverigeReserves<true>),
    Bedrag(22, "bd-i:ReservesOtherWithdrawal", K::A, OverigeReserves<false>),
    Rij(22, "bd-i:ReservesWithdrawalTotal", K::A, "b_totONt"),
    Rij(22, "bd-i:RightGivingEntitlementToPeriodicPaymentsCausingTaxIncreaseAmount", K::A, "b_Tebelaf5"),
    Rij(22, "bd-i:RightGivingEntitlementToPeriodicPaymentsTaxAmount", K::A, "b_belaf5"),
    Rij(22, "bd-i:SetoffLossConstraintTransferYear", K::Y, "jn_BelangenwijzigingVerzend"),
    Rij(22, "bd-i:SettlementLossPreviousFinancialYear", K::A, "b_InputatieVErliesVorigjaar", Als(BelangenwijzigingOfV)),
    Tuple(23, "bd-t:ShareholderSpecification", WriteShareholderTuples),
    Tuple(23, "bd-t:SubsidiariesJoiningTaxEntitySpecification", WriteSubsidiaryJoiningTuples),
    Tuple(23, "bd-t:SubsidiariesRemovalTaxEntitySpecification", WriteSubsidiaryRemovalTuples),
    Rij(23, "bd-i:TaxAccordingToOrdinaryRate", K::A, "b_BelafNormal"),
    Rij(23, "bd-i:TaxAmountBalance", K::A, "b_Belasting"),
    Rij(23, "bd-i:TaxAmountElsewhereTaxedBalance", K::A, "b_belVoorEl"),
    Tuple(23, "bd-t:TaxEntityTerminationDissolutionSettlementSubsidiariesSpecification", WriteSubsidiaryDissolvedTuples),
    Tekst(25, "bd-i:SoftwareSupplierCode", K::T, LeveranciersCode),
    Tekst(25, "bd-i:SoftwarePackageName", K::T, PakketNaam),
    Tekst(25, "bd-i:SoftwarePackageVersion", K::T, PakketVersie),
    Tekst(25, "bd-i:SoftwareVendorAccountNumber", K::T, LeveranciersNummer),
    Rij(25, "bd-i:IncomeTaxReturnSignatureFunctionSignatory", K::T, "_Ond_Functie", Als(OndertekenaarGevuld)),
    Rij(25, "bd-i:IncomeTaxReturnSignatureInitials", K::T, "_Ond_Voorletter", Als(OndertekenaarGevuld)),
    Rij(25, "bd-i:IncomeTaxReturnSignatureSurname", K::T, "_Ond_AchterNaam", Als(OndertekenaarGevuld)),
    Tekst(25, "bd-i:IncomeTaxReturnSignatureTelephoneNumber", K::T, OndertekenaarTelefoon, Als(OndertekenaarGevuld)),
    Tuple(25, "bd-t:ProfessionalAssociationForTaxServiceProvidersSpecification", WriteProfessionalAssociationTuple),
    Tekst(25, "bd-i:LegalPersonName", K::T, Bedrijfsnaam),
    Tekst(25, "bd-i:TaxConsultantInitials", K::T, AdviseurVoorletters, Als(AdviseurNaamGevuld)),
    Tekst(25, "bd-i:TaxConsultantPrefix", K::T, AdviseurVoorvoegsel, Als(AdviseurNaamGevuld)),
    Tekst(25, "bd-i:TaxConsultantSurname", K::T, AdviseurAchternaam, Als(AdviseurNaamGevuld)),
    Tekst(25, "bd-i:TaxConsultantTelephoneNumber", K::T, AdviseurTelefoon),
    Tekst(25, "bd-i:TaxConsultantNumber", K::T, EersteAdviseurNummer),
    Tekst(25, "bd-i:IntermediaryTaxConsultantNumber", K::T, TweedeAdviseurNummer),
    Rij(26, "bd-i:DoubleTaxationAvoidanceFixedEstablishment", K::Y, "jn_GobainBesluit", kCBiljet),
    Rij(26, "bd-i:TaxableIncomeSubstantialInterestNetherlandsPartnership", K::A, "b_CbiljetABwinstCalc", kCBiljet),
    Rij(26, "bd-i:BusinessProfitImmovableProperty", K::A, "b_CBiljetWinstOnroer", kCBiljet),
    Rij(26, "bd-i:BusinessProfitSharesRightsNetherlandsDrivenCompany", K::A, "b_CbiljetWinstRechtenAandelen", kCBiljet),
    Rij(26, "bd-i:BusinessProfitDebtReceivableNetherlandsPartnershipSubstantialInterest", K::A, "b_CBiljetWinstSchuldVordering", kCBiljet),
    Rij(26, "bd-i:BusinessProfitActivitiesExecutiveCommisionarNetherlandsLegalPerson", K::A, "b_CBiljetWinstWerkBestuurder", kCBiljet),
    Rij(26, "bd-i:BusinessProfitActivitiesNorthSeeAquiringArea", K::A, "b_CBiljetWinstWerkzaamNoordzee", kCBiljet),
    Rij(26, "bd-i:BusinessProfitOtherNetherlandsDrivenCompany", K::A, "b_CBiljetWinstOverig", kCBiljet),
    Rij(26, "bd-i:TaxableProfitNetherlandsDrivenCompany", K::A, "b_CBiljetWinstTotaal", kCBiljet),
    Tuple(26, "bd-t:NetherlandsDrivenPartsOfCompaniesSpecification", WriteDutchBusinessPartTuples, kCBiljet),
    Tuple(26, "bd-t:SubstantialInterestInNetherlandsPartnershipsSpecification", WriteSubstantialInterestTuples, kCBiljet),
    Tuple(26, "bd-t:ExecutiveSpecification", WriteExecutiveTuples, kCBiljet),
};

} // namespace

// Returns the complete table, sections 23 and 25 included, so a caller that needs the annual
// accounts in between has to divide the span itself, by `Sectie`. Passing it whole to
// WriteDeclFacts would write both parts without a break.
std::span<const TDeclFeit> DeclarantSequenceSecondHalf() { return kSequence2; }

} // namespace halvorin
