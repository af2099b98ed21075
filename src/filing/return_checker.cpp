/*
 * Runs the registered checks over a return, gathers their messages in a string list and condenses
 * the outcome to 0, 2 or 3. Check groups sit in process-wide lists; BepaalWinstaangiftemag fills
 * these on its first call, runs the page groups, then a duplicate check, then the remaining
 * groups. Each group receives the same TControleRun, which counts messages by severity and finds
 * rows by number. Severity and page travel as one number in the object slot of a list line, and
 * the sorting relies on that number. The routines in the controle namespace are building blocks
 * for the groups: they walk the packages of a fiscal unity and report through AddError.
 */
#include "filing/return_checker.h"
#include "foundation/service_slots.h"

#include "filing/vpb_declarant.h"
#include "filing/xbrl_duplicate_tuples.h"
#include "foundation/date_routines.h"
#include "foundation/float_routines.h"
#include "foundation/house_base.h"
#include "foundation/str_types.h"
#include "foundation/string_list.h"
#include "foundation/warning_list.h"
#include "profit/landbouw.h"
#include "profit/profit_packages.h"
#include "profit/profit_rows.h"
#include "profit/saldo_tree.h"
#include "profit/winst_data.h"
#include "returnmodel/fiscal_tables.h"
#include "returnmodel/return_data.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <memory>

namespace halvorin {

namespace {

// Groups run in the order in which they were registered, and nothing filters out a group that is
// registered twice.
struct TGroepen {
    std::vector<TControleGroep> paginas;
    std::vector<TControleGroep> naDubbeleRegels;
    std::vector<TControleGroep> dubbeleRegels;
};

// Created at the first call, so a registration can come from any start-up code without depending
// on the initialization order of globals.
TGroepen& Groepen()
{
    static TGroepen groepen;
    return groepen;
}

// Used while no environment is installed, so ControleOmgeving can hand out a reference and its
// callers need no null test.
TControleOmgeving& LegeOmgeving()
{
    static TControleOmgeving leeg;
    return leeg;
}

// The call gives the slot itself, so ZetControleOmgeving can assign through it; nullptr means that
// none is installed.
HLV_INGANG(TControleOmgeving*, ControleOmgevingIngang, nullptr);

} // namespace

std::string TControleOmgeving::Vandaag() const { return VandaagTekst(); }

TControleOmgeving& ControleOmgeving() { return ControleOmgevingIngang() ? *ControleOmgevingIngang() : LegeOmgeving(); }

// Only the pointer is kept and nothing here deletes it, so the object has to live until another
// one or nullptr is set.
void ZetControleOmgeving(TControleOmgeving* omgeving) { ControleOmgevingIngang() = omgeving; }

// ControleOmgeving also answers with the empty environment, so this is the way to tell whether a
// real one is present.
bool ControleOmgevingGeinstalleerd() { return ControleOmgevingIngang() != nullptr; }

void RegistreerControleGroep(TControleStap stap, TControleGroep groep)
{
    (stap == TControleStap::Paginas ? Groepen().paginas : Groepen().naDubbeleRegels).push_back(std::move(groep));
}

void RegistreerDubbeleRegelControle(TControleGroep controle) { Groepen().dubbeleRegels.push_back(std::move(controle)); }


// The object pointer holds a number, not an address, and must not be dereferenced. Going through
// intptr_t keeps the conversion at pointer width.
std::int32_t WaarschuwingsCode(const TStringList& lijst, int index)
{
    return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(lijst.Objects(index)));
}

// The counterpart of WaarschuwingsCode. A list that deletes its objects cannot be used here, since
// the pointer does not lead to one.
void VoegWaarschuwingToe(TStringList& lijst, const std::string& tekst, std::int32_t code)
{
    lijst.AddObject(tekst, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(code)));
}

// ---- One run ------------------------------------------------------------------------------------------------

TControleRun::TControleRun(TWaarschuwing& checker, TStringList& lijst, bool volledig)
    : checker_(checker), lijst_(lijst), volledig_(volledig),
      startPakket_(checker.Winst().IsSlaveActive() ? checker.Winst().ActiveSlaveIndex() : -1)
{
}

// Severity and page are packed into one number: ernst 2 on page 45 gives 20045. The page must
// therefore stay from 0 to 9999, or it would run into the severity. A message with another ernst
// than the three below is listed but not counted.
void TControleRun::AddError(int ernst, int pagina, const std::string& tekst)
{
    if (ernst == kErnstInfo)
        ++info_;
    else if (ernst == kErnstWaarschuwing)
        ++waarschuwingen_;
    else if (ernst == kErnstFout)
        ++fouten_;
    VoegWaarschuwingToe(lijst_, tekst, ernst * 10000 + pagina);
}

// Extends the last line of the list, so it has to follow directly on the AddError it belongs to.
// Outside a fiscal unity, or with an empty list, it does nothing.
void TControleRun::VoegNavigatieToe(const std::string& naam)
{
    if (!Winst().IsFiscaleEenheid() || lijst_.Count() == 0)
        return;
    const int laatste = lijst_.Count() - 1;
    lijst_.SetStrings(laatste, lijst_.Strings(laatste) + ". \n\rKies in het jaarstuk EERST de jaarstuk (via de "
                                                         "selectiebalk bovenaan) [" +
                                   naam + "] en blader dan naar de pagina \x85");
}

THlvWinstData& TControleRun::Winst() const { return checker_.Winst(); }

// Gives the row with this number in the package, or null when the package is missing or the number
// is negative. The last step is a lookup that can also come back without a row, so callers test
// the result.
const TLRowData* TControleRun::Rij(int pakket, int nummer) const
{
    const TLWinstPackage* p = Winst().GivePackage(pakket);
    if (!p || nummer < 0)
        return nullptr;
    // The main package's rows are indexed by number once per run; the companies of a fiscal unity hold their
    // rows in the same order, so the main package's position is tried first, as the profit component's own
    // member lookup does.
    if (posities_.empty()) {
        // The index is always built from the main package (-1), whichever package is asked for
        // first.
        const TLWinstPackage* hoofd = Winst().GivePackage(-1);
        posities_.push_back(-1);  // not empty once built
        for (int i = 0; hoofd && i < hoofd->Count(); ++i) {
            const std::string& sleutel = hoofd->GetRowData(i)->VarIdx;
            int nr = 0;
            const auto [eind, fout] = std::from_chars(sleutel.data(), sleutel.data() + sleutel.size(), nr);
            // Accepts only keys in plain decimal form: "12" counts, while "012", "12a" and an
            // empty key do not. Rows left out here are still reachable through the lookup at the
            // end.
            if (fout != std::errc() || eind != sleutel.data() + sleutel.size() || nr < 0 || std::to_string(nr) != sleutel)
                continue;
            if (static_cast<std::size_t>(nr) >= posities_.size())
                posities_.resize(static_cast<std::size_t>(nr) + 1, -1);
            // With duplicate numbers the first row keeps its place.
            if (posities_[static_cast<std::size_t>(nr)] < 0)
                posities_[static_cast<std::size_t>(nr)] = i;
        }
    }
    const int positie = static_cast<std::size_t>(nummer) < posities_.size() ? posities_[static_cast<std::size_t>(nummer)] : -1;
    // The position is only a guess for a company, whose package may be shorter or ordered
    // differently, so both the bounds and the key of the row found are checked.
    if (positie >= 0 && positie < p->Count()) {
        const TLRowData* r = p->GetRowData(positie);
        const std::string& sleutel = r->VarIdx;
        int nr = -1;
        const auto [eind, fout] = std::from_chars(sleutel.data(), sleutel.data() + sleutel.size(), nr);
        // The test on '0' turns away keys with a leading zero, and also "0" itself; those go to
        // the lookup below.
        if (fout == std::errc() && eind == sleutel.data() + sleutel.size() && nr == nummer && sleutel[0] != '0')
            return r;
    }
    return p->GetRowDataByNr(nummer);
}

// ---- The run ------------------------------------------------------------------------------------------------

namespace {

// Makes the package that was active before the run active again.
class TPakketTerug {
public:
    explicit TPakketTerug(THlvWinstData& winst) : winst_(winst), slave_(winst.IsSlaveActive() ? winst.ActiveSlaveIndex() : -1) {}
    ~TPakketTerug()
    {
        if (slave_ >= 0)
            winst_.ActivateSlave(slave_);
        else
            winst_.ActivateMaster();
    }
    TPakketTerug(const TPakketTerug&) = delete;
    TPakketTerug& operator=(const TPakketTerug&) = delete;

private:
    THlvWinstData& winst_;
    // -1 when the main package was active.
    int slave_;
};

// Sorts the list also when a check raises.
class TSorteerAan {
public:
    explicit TSorteerAan(TStringList& lijst) : lijst_(lijst) {}
    ~TSorteerAan() { SorteerWaarschuwingen(lijst_); }
    TSorteerAan(const TSorteerAan&) = delete;
    TSorteerAan& operator=(const TSorteerAan&) = delete;

private:
    TStringList& lijst_;
};

} // namespace

// The result is 0 without warnings or errors, 2 with at least one warning and 3 with at least one
// error. The list is not cleared first: lines already in it are sorted along but do not count for
// the result.
std::uint8_t TWaarschuwing::BepaalWinstaangiftemag(bool volledig, TStringList& lijst, bool metStatus)
{
    // A static initializer runs once per process. The group lists are process-wide, so registering
    // again on a later call would report each finding twice.
    static const bool bedrijfsControles = [] {
        RegistreerBedrijfsControles();
        RegistreerLijstControles();
        RegistreerAangifteControles();
        RegistreerJaarstukControles();
        return true;
    }();
    (void)bedrijfsControles;
    // Both guards come before the run, so they also act when a check throws. Destruction goes in
    // reverse: first the list is sorted, then the earlier package is made active.
    TPakketTerug terug(winst_);
    TSorteerAan sorteer(lijst);
    TControleRun run(*this, lijst, volledig);
    for (const TControleGroep& groep : Groepen().paginas)
        groep(run);
    // Exactly one of the two duplicate checks runs. A full run that has no errors so far takes the
    // tuple check; otherwise the registered checks run. Warnings do not influence the choice.
    if (!volledig || run.Fouten() > 0) {
        for (const TControleGroep& controle : Groepen().dubbeleRegels)
            controle(run);
    } else {
        VoegDubbeleTuplesToe([&run](int ernst, int pagina, const std::string& tekst) { run.AddError(ernst, pagina, tekst); });
    }
    // A check may have left a company active, and the groups that follow must start from the main
    // package.
    winst_.ActivateMaster();
    for (const TControleGroep& groep : Groepen().naDubbeleRegels)
        groep(run);
    std::uint8_t resultaat = 0;
    if (run.Waarschuwingen() > 0)
        resultaat = 2;
    // Tested after the warnings so that an error overrides them.
    if (run.Fouten() > 0)
        resultaat = 3;
    if (metStatus)
        ShowStatusWarning(run);
    return resultaat;
}

// Copies the notes of the environment to the list with the same packing of severity and page as
// AddError, and rates them by the same 0, 2 and 3. It neither sorts nor touches the counters of a
// run.
std::uint8_t TWaarschuwing::VoegNotitiesToe(TStringList& lijst)
{
    const TControleOmgeving& omgeving = ControleOmgeving();
    const TWarningList* notities = omgeving.Notities();
    std::uint8_t resultaat = 0;
    if (!notities)
        return resultaat;
    bool fout = false, waarschuwing = false;
    for (int i = 0; i < notities->Count(); ++i) {
        const TWarningListItem& w = notities->GetWaarschuwing(i);
        // A note without a table-of-contents entry gets page 0.
        const std::int32_t pagina = w.TocIndex >= 0 ? omgeving.PaginaCodeVanToc(w.TocIndex) : 0;
        VoegWaarschuwingToe(lijst, w.Tekst, w.Niveau * 10000 + pagina);
        fout = fout || w.Niveau == kErnstFout;
        waarschuwing = waarschuwing || w.Niveau == kErnstWaarschuwing;
    }
    // Decided after the loop, so an error counts wherever it stands among the notes.
    if (fout)
        resultaat = 3;
    else if (waarschuwing)
        resultaat = 2;
    return resultaat;
}

// Puts the highest code first, so severity goes before page, and within one severity the higher
// page comes first. Lines with the same code go by text.
void SorteerWaarschuwingen(TStringList& lijst)
{
    struct Regel {
        std::string sleutel;  // already lowered, so the sort compares bytes
        std::string tekst;
        std::int32_t code;
    };
    std::vector<Regel> regels;
    regels.reserve(static_cast<std::size_t>(lijst.Count()));
    for (int i = 0; i < lijst.Count(); ++i) {
        const std::int32_t code = WaarschuwingsCode(lijst, i);
        // Subtracting reverses the order: 30012 becomes 999969988 and so precedes 20045, which
        // becomes 999979955. Padding to 12 makes text order equal number order; code 0 gives ten
        // digits and lands last.
        std::string getal = std::to_string(1000000000 - code);
        if (getal.size() < 12)
            getal.insert(0, 12 - getal.size(), ' ');
        std::string sleutel = getal + lijst.Strings(i);
        // The cast matters because std::tolower is undefined for negative values, which bytes
        // above 127 can be in a plain char.
        for (char& c : sleutel)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        regels.push_back({std::move(sleutel), lijst.Strings(i), code});
    }
    // Ordinal comparison without regard to case (the keys are lowered once above); equal keys keep their order.
    const auto kleiner = [](const Regel& a, const Regel& b) { return a.sleutel < b.sleutel; };
    std::stable_sort(regels.begin(), regels.end(), kleiner);
    // The list can be emptied here because regels holds its own copies of texts and codes.
    lijst.Clear();
    for (const Regel& r : regels)
        VoegWaarschuwingToe(lijst, r.tekst, r.code);
}

// ---- Local routines -----------------------------------------------------------------------------------------

namespace controle {

// An empty or blank text also gives true, so a caller that needs a number has to test for
// emptiness itself.
bool AlleenCijfers(const std::string& tekst)
{
    const std::string t(Trim(tekst));
    return std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}

// An index outside 1 to 200 counts as "no" instead of reading beyond the answers. Only a lowercase
// "j" is a yes.
bool IsJaVraag(int index) { return index >= 1 && index <= 200 && Aangifte().JaNee[index] == "j"; }

std::string BedragTekst(long double bedrag)
{
    // NaN and infinity cannot be converted to an integer.
    if (!std::isfinite(bedrag))
        return "0";
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const long double afgerond = RoundHalfEven(bedrag);
    // Converting a value outside the 64-bit range is undefined behaviour, so the amount is capped
    // at 9.2e18, just below the limit of about 9.22e18.
    if (afgerond >= 9.2e18L || afgerond <= -9.2e18L)
        return std::to_string(static_cast<long long>(afgerond > 0 ? 9.2e18L : -9.2e18L));
    return std::string(Trim(FormatInt64Width(static_cast<std::int64_t>(afgerond), 18)));
}

// True when answer and amount agree: "j" needs an amount, any other answer, also an empty one,
// needs none. "j" with 0 gives false, and so does "n" with 250. The sign plays no part, and the
// margin of 0.01 absorbs rounding remainders.
bool JaMetBedrag(const std::string& antwoord, long double bedrag)
{
    return antwoord == "j" ? std::fabs(bedrag) > 0.01L : std::fabs(bedrag) < 0.01L;
}

std::string PakketLabel(const THlvWinstData& winst, int pakket)
{
    if (pakket < 0)
        return Aangifte().Strings[1] + " (" + Aangifte().Strings[4] + ")";
    return winst.GetNaam(pakket) + " (" + winst.GetFiscNr(pakket) + ")";
}

// Empty outside a fiscal unity. Within one, package 0 is the parent company and higher numbers are
// subsidiaries.
std::string FEVoorvoegsel(const THlvWinstData& winst, int pakket)
{
    if (!winst.IsFiscaleEenheid())
        return {};
    if (pakket < 0)
        return "Fiscale eenheid: ";
    return (pakket == 0 ? "Moedermaatschappij " : "Dochtermaatschappij ") + winst.GetNaam(pakket) + ": ";
}

// Returns true when an error was added, so true means wrong. At most one error comes out of a
// call, because an invalid country ends it at once.
bool ControleerNaamPlaatsLand(TControleRun& run, int pagina, const std::string& naam, const std::string& plaats,
                              const std::string& land, const std::string& voorvoegsel)
{
    // The code test sees a copy of at most 40 characters; the message and the blank test use the
    // full text.
    std::string code = land.substr(0, 40);
    if (!IsGeldigeLandCode(code, true, true, true)) {
        run.AddError(kErnstFout, pagina, "Onjuist land specificatie. Gebruik Ctrl+L voor landcode. Land: " + land);
        return true;
    }
    const auto leeg = [](const std::string& t) { return Trim(t).empty(); };
    if (!leeg(naam) && !leeg(plaats) && !leeg(land))
        return false;
    const auto of = [&](const std::string& t) { return leeg(t) ? std::string("???") : t; };
    run.AddError(kErnstFout, pagina,
                 "Onjuiste naam/plaats specificatie " + voorvoegsel + "    Naam: " + of(naam) + "   plaats:" +
                     of(plaats) + "   land:" + of(land));
    return true;
}

bool HeeftBeleggingsReserve(const THlvWinstData& winst)
{
    // A missing row counts as zero, and a negative amount also counts as a reserve.
    for (int rij : {91, 92}) {
        const TLRowData* r = winst.GetRowDataByNr(rij);
        if (r && r->GetFiscaal() != 0)
            return true;
    }
    return false;
}

std::string MeldingsLetter(const std::string& categorie) { return categorie == "4" ? "E" : "M"; }

namespace {

// Every package: -1 (the consolidated fiscal unity or the company itself), then the companies.
template <typename Doe>
void VoorElkPakket(const THlvWinstData& winst, Doe doe)
{
    for (int p = -1; p < winst.SlaveCount(); ++p)
        doe(p);
}

// Closes the bracket that the message texts open, so a text put before it has to end in "(".
std::string Bedrag(long double b) { return BedragTekst(b) + ")."; }

} // namespace

namespace {

// The figures of a row in every package, from -1 on: the consolidated row's sum over the companies gives each
// company's own figures on the way, so every company's row is summed once.
class TRijCijfers {
public:
    TRijCijfers(const TControleRun& run, int rij)
    {
        // Without a main row the members keep their initial values, and Van falls back on the row
        // passed to it for the companies.
        if (const TLRowData* r = run.Rij(-1, rij))
            hoofd_ = r->GetCijfersMetLeden(leden_);
    }
    // r is the row of package p.
    TLRowData::TCijfers Van(int p, const TLRowData& r) const
    {
        if (p < 0)
            return hoofd_;
        // The stored figures are used only if they were taken from this very row; otherwise the
        // row is summed itself.
        if (static_cast<std::size_t>(p) < leden_.size() && leden_[static_cast<std::size_t>(p)].Rij == &r)
            return leden_[static_cast<std::size_t>(p)].Cijfers;
        return r.GetCijfers();
    }

private:
    TLRowData::TCijfers hoofd_;
    std::vector<TLRowData::TLidCijfers> leden_;
};

} // namespace

// Reports an error for each negative figure of the row, package by package. A row missing from any
// package throws and thereby ends the whole run, so the row number has to exist everywhere.
void WinstDataNietNegatief(TControleRun& run, bool commercieelOokFE, int rij, int pagina)
{
    const THlvWinstData& winst = run.Winst();
    const TRijCijfers cijfers(run, rij);
    VoorElkPakket(winst, [&](int p) {
        const TLRowData* r = run.Rij(p, rij);
        if (!r)
            throw EHlvFouten("_WinstDataNietNegatief: Kan index niet vinden:" + std::to_string(rij));
        // The name is only made for a warning: most rows of a large fiscal unity give none.
        const auto fout = [&](const char* wat, long double bedrag) {
            if (bedrag < 0)
                run.AddError(kErnstFout, pagina,
                             r->Omschrijving + "[" + PakketLabel(winst, p) + "]" + wat + Bedrag(bedrag));
        };
        // All figures in one pass over the items and the members (a consolidated row sums every company).
        const TLRowData::TCijfers c = cijfers.Van(p, *r);
        // The commercial figures of package -1 are tested only when the caller asks for it; those
        // of the companies are always tested.
        if (p >= 0 || commercieelOokFE) {
            fout(" commercieel dit jaar mag niet negatief zijn (", c.Commerc);
            fout(" commercieel vorig jaar mag niet negatief zijn (", c.CommVJ);
        }
        fout(" kosten/nominaal waarde mag niet negatief zijn (", r->GetKostenIn());
        fout(" fiscaal dit jaar mag niet negatief zijn (", c.Fiscaal);
        fout(" fiscaal vorig jaar mag niet negatief zijn (", c.FiscaalVJ);
    });
}

void SaldoDataNietNegatief(TControleRun& run, bool commercieelOokFE, int saldo, int pagina, const std::string& naam)
{
    const THlvWinstData& winst = run.Winst();
    VoorElkPakket(winst, [&](int p) {
        // As with the rows, a missing balance throws instead of being skipped.
        const TSaldoData* s = winst.GiveSaldo(p, saldo);
        if (!s)
            throw EHlvFouten("_SaldoDataNietNegatief: Kan index niet vinden:" + std::to_string(saldo));
        if (p >= 0 || commercieelOokFE) {
            const auto fout = [&](const char* wat, long double bedrag) {
                if (bedrag < 0)
                    run.AddError(kErnstFout, pagina,
                                 (winst.IsFiscaleEenheid() ? winst.GetNaam(p) + ": " : std::string()) + naam + "[" +
                                     PakketLabel(winst, p) + "]" + wat + Bedrag(bedrag));
            };
            fout(" commercieel dit jaar mag niet negatief zijn (", s->Commerc);
            fout(" commercieel vorig jaar mag niet negatief zijn (", s->CommVJ);
        }
        if (s->Fiscaal < 0)
            run.AddError(kErnstFout, pagina, naam + " fiscaal mag niet negatief zijn (" + Bedrag(s->Fiscaal));
        if (s->FiscaalVJ < 0)
            run.AddError(kErnstFout, pagina, naam + " fiscaal vorig jaar mag niet negatief zijn (" + Bedrag(s->FiscaalVJ));
    });
}

// Gives warnings rather than errors, so on its own a negative movement brings the result to 2, not
// 3.
void ReserveNietNegatief(TControleRun& run, int rij, int pagina)
{
    const THlvWinstData& winst = run.Winst();
    const TRijCijfers cijfers(run, rij);
    VoorElkPakket(winst, [&](int p) {
        const TLRowData* r = run.Rij(p, rij);
        if (!r)
            throw EHlvFouten("_ReserveNietNegatief: Kan index niet vinden:" + std::to_string(rij));
        const auto waarschuwing = [&](const char* wat, long double bedrag) {
            if (bedrag < 0)
                run.AddError(kErnstWaarschuwing, pagina,
                             r->Omschrijving + "[" + PakketLabel(winst, p) + "]" + wat + Bedrag(bedrag));
        };
        const TLRowData::TCijfers c = cijfers.Van(p, *r);
        waarschuwing(" toevoeging mag niet negatief zijn (", c.Toevoeg);
        waarschuwing(" onttrekking mag niet negatief zijn (", c.Onttrek);
    });
}

void BiljetNietNegatief(TControleRun& run, int index, int pagina, const std::string& naam)
{
    // The index is used unchecked and has to be valid for BiljetArray.
    const long double bedrag = Aangifte().BiljetArray[index];
    if (bedrag < 0)
        run.AddError(kErnstFout, pagina, naam + " mag niet negatief zijn (" + Bedrag(bedrag));
}

void AlleenAgrariers(TControleRun& run, int pagina, const std::vector<int>& rijen)
{
    const THlvWinstData& winst = run.Winst();
    VoorElkPakket(winst, [&](int p) {
        for (int rij : rijen) {
            const TLRowData* r = run.Rij(p, rij);
            // Unlike in the checks for negative amounts, a missing row is simply passed over.
            if (!r)
                continue;
            // Judged item by item and not by the total; one item that is not empty is enough for
            // the error.
            bool gevuld = false;
            for (int i = 0; i < r->Count(); ++i)
                gevuld = gevuld || !r->GetItem(i)->IsEmpty();
            if (!gevuld)
                continue;
            const std::string voor = winst.IsFiscaleEenheid() ? PakketLabel(winst, p) + ": " : std::string();
            // \xEB is a single Windows-1252 byte. The escape ends at the "r" because that is no
            // hexadecimal digit; a following letter from a to f would be absorbed into it.
            run.AddError(kErnstFout, pagina,
                         voor + r->Omschrijving + " is alleen voor agrari\xEBrs. Zie \"\\Jaarstukken\\Agrarische onderneming\"");
        }
    });
}

void LandbouwControle(TControleRun& run, int pagina)
{
    THlvWinstData& winst = run.Winst();
    VoorElkPakket(winst, [&](int p) {
        const TLWinstPackage* pakket = winst.GivePackage(p);
        if (!pakket)
            return;
        // An empty text means that there is nothing to report, so a package gives at most one
        // error here.
        const std::string tekst = pakket->Landbouw.Controle();
        if (tekst.empty())
            return;
        run.AddError(kErnstFout, pagina, (winst.IsFiscaleEenheid() ? PakketLabel(winst, p) + ": " : std::string()) + tekst);
    });
}

void KostenRestwaardeControle(TControleRun& run, int pakket, int rij, int pagina, bool metRestwaarde)
{
    // Acts on the main package only; for a company the call does nothing.
    if (pakket >= 0)
        return;
    const THlvWinstData& winst = run.Winst();
    const TLRowData* r = run.Rij(pakket, rij);
    // Without a fiscal amount the row needs no cost or residual value, so blanks in it are not
    // reported.
    if (!r || r->GetFiscaal() == 0)
        return;
    const std::string naam = r->Omschrijving + (winst.IsFiscaleEenheid() ? "[" + PakketLabel(winst, pakket) + "]" : std::string());
    if (r->GetKostenIn() == 0)
        run.AddError(kErnstWaarschuwing, pagina, naam + ": Kosten niet ingevuld (nulbedrag wordt verzonden).");
    if (metRestwaarde && r->GetRestwaardeIn() == 0)
        run.AddError(kErnstWaarschuwing, pagina, naam + ": Restwaarde niet ingevuld (nulbedrag wordt verzonden).");
    // Only rows 444 and 445 are tested for a floor value, and this does not depend on
    // metRestwaarde.
    if ((rij == 444 || rij == 445) && r->GetBodemwaardeIn() == 0)
        run.AddError(kErnstWaarschuwing, pagina, naam + ": Bodemwaarde niet ingevuld (nulbedrag wordt verzonden).");
}

} // namespace controle

} // namespace halvorin
