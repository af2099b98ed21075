/*
 * Holds the answers and row lists of an agricultural enterprise, derives totals, yes/no flags and
 * a text from them, and searches the rows for duplicates. TLandbouw combines four lists of
 * described amounts with one parcel list, and its Bereken refreshes what is derived from them.
 * Assign, WisSpecificaties and VulTestWaarden finish with Bereken and IsFilled starts with it,
 * while Clear resets the fields directly. The parcel list points back to its TLandbouw because its
 * duplicate search reads flags that Bereken sets, so recalculate before searching.
 */
#include "profit/landbouw.h"

#include "profit/profit_rounding.h"
#include "profit/profit_text.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <set>

namespace halvorin {

using profit_rounding::RoundHalfEven;
using profit_text::IsBlank;
using profit_text::IsJ;
using profit_text::Trim;

namespace {

std::string LowerAscii(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char above 127 can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The first key met for the second time, compared without regard to case.
bool EersteDubbele(const std::vector<std::string>& keys, std::string& sleutel)
{
    std::set<std::string> gezien;
    for (const std::string& key : keys) {
        // insert reports false when the lowered key was already there. sleutel then gets the later
        // key in its own case: "Stal~100~" followed by "stal~100~" yields "stal~100~".
        if (!gezien.insert(LowerAscii(key)).second) {
            sleutel = key;
            return true;
        }
    }
    return false;
}

} // namespace

bool TOmschBedrag::IsEmpty() const
{
    return Bedrag == 0 && IsBlank(Omsch);
}

TOmschBedrag* TOmschBedragList::GetRij(int index) const
{
    return static_cast<TOmschBedrag*>(GetItem(index));
}

// The list owns the new row. MaxRijen is not checked here; only Opschonen pads up to it.
TOmschBedrag* TOmschBedragList::NieuweRij()
{
    auto* row = new TOmschBedrag();
    Add(row);
    return row;
}

// Blank rows go first and new ones are then added at the end, so the filled rows close up in their
// old order. With 3 filled rows among 10, 7 go and 96 are added.
void TOmschBedragList::Opschonen()
{
    profit_lists::DeleteWhere<TOmschBedrag>(*this, [](const TOmschBedrag* row) { return row->IsEmpty(); });
    while (Count() < MaxRijen) NieuweRij();
    BerekenTotaal();
}

void TOmschBedragList::BerekenTotaal()
{
    Totaal = 0;
    for (auto* row : Rows()) Totaal += row->Bedrag;
}

// Asks for both a description and an amount, where HasFilledRows accepts either one: a row with
// amount 50 and no text counts there but not here.
int TOmschBedragList::AantalGevuld() const
{
    return static_cast<int>(std::count_if(Rows().begin(), Rows().end(), [](const auto& row) {
        return !IsBlank(row->Omsch) && row->Bedrag != 0;
    }));
}

bool TOmschBedragList::HasFilledRows() const
{
    return std::any_of(Rows().begin(), Rows().end(), [](const auto& row) { return !row->IsEmpty(); });
}

void TOmschBedragList::Clear()
{
    THlvObjectList::Clear();
    Totaal = 0;
}

void TOmschBedragList::Assign(const TOmschBedragList& source)
{
    // Clearing first would empty the source when a list is assigned to itself.
    if (&source == this) return;
    Clear();
    for (const auto* row : source.Rows()) *NieuweRij() = *row;
    BerekenTotaal();
}

bool TOmschBedragList::ZoekDubbele(std::string& sleutel) const
{
    std::vector<std::string> keys;
    for (auto* row : Rows()) {
        if (row->IsEmpty()) continue;
        // Cents drop out of the key, so rows with the same text and the amounts 100.20 and 100.40
        // both become "text~100~" and count as duplicates.
        keys.push_back(row->Omsch + "~" + profit_lists::HeelBedragTekst(RoundHalfEven(row->Bedrag)) + "~");
    }
    return EersteDubbele(keys, sleutel);
}

bool TKadasRec::IsEmpty() const
{
    return xAankoopPrijs == 0 && VervremPrijs == 0 && BoekVremd == 0 && Perceel.empty() && EngPerceel.empty() &&
           Sectie.empty() && EngSectie.empty() && Maat.empty() && EngMaat.empty() && DatumKoop.empty() &&
           Verzend.empty();
}

// Prefers VervremPrijs and falls back on xAankoopPrijs when it is zero: 0 and 1000 give 1000, 1500
// and 1000 give 1500.
long double TKadasRec::Prijs() const
{
    return VervremPrijs != 0 ? VervremPrijs : xAankoopPrijs;
}

long double TKadasRec::BoekwaardeVervreemding() const
{
    return VervremPrijs != 0 ? BoekVremd : 0;
}

TKadasRec* TAVGList::GetPerceel(int index) const
{
    return static_cast<TKadasRec*>(GetItem(index));
}

TKadasRec* TAVGList::NieuweRij()
{
    auto* row = new TKadasRec();
    row->Owner = this;
    Add(row);
    return row;
}

void TAVGList::Opschonen()
{
    profit_lists::DeleteWhere<TKadasRec>(*this, [](const TKadasRec* row) { return row->IsEmpty(); });
    // AantalRijen is capped at the remaining rows plus one, within 1 to MaxRijen: with 5 rows
    // left, 10 becomes 6 while 3 stays 3. This must precede the padding, which raises Count to
    // MaxRijen.
    AantalRijen = std::clamp(std::min(AantalRijen, Count() + 1), 1, MaxRijen);
    while (Count() < MaxRijen) NieuweRij();
    BijwerkenVerzend();
}

void TAVGList::BijwerkenVerzend()
{
    for (auto* row : Rows()) {
        // IsEmpty also looks at Verzend, so the old flag has to go first, or a row emptied since
        // then would still look filled.
        row->Verzend.clear();
        if (row->IsEmpty()) continue;
        const bool compleet =
            !IsBlank(row->Perceel) && !IsBlank(row->Sectie) && !IsBlank(row->Maat) && !IsBlank(row->DatumKoop);
        row->Verzend = compleet ? "j" : "n";
    }
}

int TAVGList::AantalTeVerzenden()
{
    BijwerkenVerzend();
    return static_cast<int>(std::count_if(Rows().begin(), Rows().end(), [](const auto& row) { return IsJ(row->Verzend); }));
}

bool TAVGList::HasFilledRows() const
{
    return std::any_of(Rows().begin(), Rows().end(), [](const auto& row) { return !row->IsEmpty(); });
}

void TAVGList::Clear()
{
    THlvObjectList::Clear();
}

void TAVGList::Assign(const TAVGList& source)
{
    if (&source == this) return;
    Clear();
    for (const auto* row : source.Rows()) {
        TKadasRec* copy = NieuweRij();
        *copy = *row;
        // The row copy also brings the source's Owner, which would tie this row to the other list.
        copy->Owner = this;
    }
    AantalRijen = source.AantalRijen;
}

bool TAVGList::ZoekDubbele(std::string& sleutel) const
{
    // TLandbouw::Bereken sets both flags, so without an owner, or as long as no parcel is ready to
    // send, the answer is false.
    if (Owner == nullptr || !Owner->jnAVG || !IsJ(Owner->IsVervreemdAgr)) return false;
    std::vector<std::string> keys;
    for (auto* row : Rows()) {
        if (row->IsEmpty()) continue;
        keys.push_back(row->DatumKoop + "~" + row->Maat + "~" + row->Perceel + "~" + row->Sectie + "~" +
                       profit_lists::HeelBedragTekst(RoundHalfEven(row->VervremPrijs)) + "~" +
                       profit_lists::HeelBedragTekst(RoundHalfEven(row->BoekVremd)) + "~");
    }
    return EersteDubbele(keys, sleutel);
}

std::string AardNaam(const std::string& code)
{
    static const char* const names[] = {"akkerbouw",
                                        "bloembollen en knollenkwekerij",
                                        "groentekwekerij",
                                        "pluimvee en gevogeltefokkerij",
                                        "rundvee en kleinveefokkerij",
                                        "varkensfokkerij",
                                        "overig"};
    // The length is tested before the character, so an empty code never reaches code[0]. After
    // that "3" gives index 2, "groentekwekerij".
    if (code.size() != 1 || code[0] < '1' || code[0] > '7') return {};
    return names[code[0] - '1'];
}

TLandbouw::TLandbouw() : AVGList(this) {}

void TLandbouw::Clear()
{
    jnALT = jnAVG = HeeftExtraLijst1 = HeeftExtraLijst2 = HeeftExtraLijst3 = false;
    for (std::string* text : {&IsInBelgie, &IsInDuitsland, &IsInBelgieDuits, &IsVervreemdAanBoer,
                              &jnVervreemdOnrZaken, &jnVervreemdOnrZakenAfbFiscRes, &jnAGR, &ArdOnder1, &ArdOnder2,
                              &IsStallGesloop, &IsVervreemdAgr, &ArdTekst, &NaamOnderneming})
        text->clear();
    ALTList.Clear();
    AVGList.Clear();
    AVGList.AantalRijen = 1;
    ExtraLijst1.Clear();
    ExtraLijst2.Clear();
    ExtraLijst3.Clear();
}

void TLandbouw::Assign(const TLandbouw& source)
{
    if (&source == this) return;
    jnALT = source.jnALT;
    jnAVG = source.jnAVG;
    HeeftExtraLijst1 = source.HeeftExtraLijst1;
    HeeftExtraLijst2 = source.HeeftExtraLijst2;
    HeeftExtraLijst3 = source.HeeftExtraLijst3;
    IsInBelgie = source.IsInBelgie;
    IsInDuitsland = source.IsInDuitsland;
    IsInBelgieDuits = source.IsInBelgieDuits;
    IsVervreemdAanBoer = source.IsVervreemdAanBoer;
    jnVervreemdOnrZaken = source.jnVervreemdOnrZaken;
    jnVervreemdOnrZakenAfbFiscRes = source.jnVervreemdOnrZakenAfbFiscRes;
    jnAGR = source.jnAGR;
    ArdOnder1 = source.ArdOnder1;
    ArdOnder2 = source.ArdOnder2;
    IsStallGesloop = source.IsStallGesloop;
    IsVervreemdAgr = source.IsVervreemdAgr;
    ArdTekst = source.ArdTekst;
    NaamOnderneming = source.NaamOnderneming;
    ALTList.Assign(source.ALTList);
    AVGList.Assign(source.AVGList);
    ExtraLijst1.Assign(source.ExtraLijst1);
    ExtraLijst2.Assign(source.ExtraLijst2);
    ExtraLijst3.Assign(source.ExtraLijst3);
    // Works out the flags, totals and ArdTekst again from the copied rows, so these results
    // replace the values copied above.
    Bereken();
}

// The flags start at false and only a yes in jnAGR lets the lists raise them; totals and Verzend
// are refreshed in either case. Without that yes, IsVervreemdAgr keeps the value it had.
void TLandbouw::Bereken()
{
    jnALT = jnAVG = HeeftExtraLijst1 = HeeftExtraLijst2 = HeeftExtraLijst3 = false;
    AVGList.BijwerkenVerzend();
    ALTList.BerekenTotaal();
    ExtraLijst1.BerekenTotaal();
    ExtraLijst2.BerekenTotaal();
    ExtraLijst3.BerekenTotaal();
    if (IsJ(jnAGR)) {
        jnALT = ALTList.AantalGevuld() > 0;
        jnAVG = AVGList.AantalTeVerzenden() > 0;
        IsVervreemdAgr = jnAVG ? "j" : "";
        HeeftExtraLijst2 = ExtraLijst2.HasFilledRows();
        HeeftExtraLijst3 = ExtraLijst3.HasFilledRows();
        HeeftExtraLijst1 = ExtraLijst1.HasFilledRows();
    }
    ArdTekst.clear();
    if (IsJ(jnAGR)) {
        const std::string first = AardNaam(ArdOnder1);
        const std::string second = AardNaam(ArdOnder2);
        // Two known kinds are joined, so "1" and "7" give "akkerbouw en overig". A single known
        // kind stands alone, and with none the text stays empty.
        if (!first.empty() && !second.empty())
            ArdTekst = first + " en " + second;
        else
            ArdTekst = first.empty() ? second : first;
    }
}

// Not const, since it recalculates first. The HasFilledRows calls are needed beside the flags:
// without a yes in jnAGR the flags are all false, though rows may still hold data.
bool TLandbouw::IsFilled()
{
    Bereken();
    return !jnAGR.empty() || !ArdOnder1.empty() || !ArdOnder2.empty() || jnALT || jnAVG || HeeftExtraLijst1 ||
           HeeftExtraLijst2 || HeeftExtraLijst3 || !IsInBelgie.empty() || !IsInDuitsland.empty() ||
           !jnVervreemdOnrZaken.empty() || !jnVervreemdOnrZakenAfbFiscRes.empty() || ALTList.HasFilledRows() ||
           AVGList.HasFilledRows() || ExtraLijst1.HasFilledRows() || ExtraLijst2.HasFilledRows() ||
           ExtraLijst3.HasFilledRows();
}

bool TLandbouw::HasAardOnderneming() const
{
    return IsJ(jnAGR) && !Trim(ArdOnder1 + ArdOnder2).empty();
}

// Returns a message when jnAGR and the kinds contradict each other, or an empty text when they
// agree. Spaces alone do not count as a kind.
std::string TLandbouw::Controle() const
{
    const bool heeftAard = !Trim(ArdOnder1 + ArdOnder2).empty();
    if (IsJ(jnAGR) && !heeftAard) return "Aard onderneming is niet ingevuld";
    if (!IsJ(jnAGR) && heeftAard) return "Aard onderneming is ingevuld";
    return {};
}

// Keeps jnAGR, ArdOnder1 and ArdOnder2, from which the closing Bereken builds ArdTekst again.
void TLandbouw::WisSpecificaties()
{
    IsInBelgie.clear();
    IsInDuitsland.clear();
    jnVervreemdOnrZaken.clear();
    jnVervreemdOnrZakenAfbFiscRes.clear();
    IsVervreemdAgr.clear();
    ArdTekst.clear();
    NaamOnderneming.clear();
    ALTList.Clear();
    AVGList.Clear();
    ExtraLijst1.Clear();
    ExtraLijst2.Clear();
    ExtraLijst3.Clear();
    Bereken();
}

void TLandbouw::VulTestWaarden()
{
    jnAGR = IsInBelgie = IsInDuitsland = jnVervreemdOnrZaken = jnVervreemdOnrZakenAfbFiscRes = IsVervreemdAgr = "j";
    ArdOnder1 = "1";
    ArdOnder2 = "2";
    std::random_device seed;
    NaamOnderneming = "Onderneming" + std::to_string(std::uniform_int_distribution<int>(0, 24)(seed));
    for (TOmschBedragList* list : {&ALTList, &ExtraLijst1, &ExtraLijst2, &ExtraLijst3}) {
        list->Clear();
        for (int n = 0; n < 21; ++n) {
            TOmschBedrag* row = list->NieuweRij();
            row->Omsch = "Omsc " + std::to_string(n);
            row->OmschEng = "Omsc Eng " + std::to_string(n);
            row->Bedrag = 100.0L * (n + 1);
        }
    }
    AVGList.Clear();
    for (int n = 0; n < 21; ++n) {
        TKadasRec* row = AVGList.NieuweRij();
        row->xAankoopPrijs = 1000.0L * (n + 1);
        row->VervremPrijs = 1500.0L * (n + 1);
        row->BoekVremd = 900.0L * (n + 1);
        row->Perceel = "Perceel " + std::to_string(n);
        row->Sectie = "Sectie " + std::to_string(n);
        row->Maat = std::to_string(10 * (n + 1));
        row->DatumKoop = "01012000";
    }
    AVGList.AantalRijen = 21;
    Bereken();
}

} // namespace halvorin
