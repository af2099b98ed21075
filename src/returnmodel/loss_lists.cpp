/*
 * Empties, tests, copies, writes and reads the rows of the four loss and interest lists, and gives
 * three of the lists a duplicate key and test rows. The reader takes values by position, so the
 * LeesRegel of a row must follow the order of its SchrijfRegel. MaakLeeg and Kopieer assign a
 * whole row at once; a fault marker or list pointer that has to stay with the target row is saved
 * before that assignment and put back after it.
 */
#include "returnmodel/loss_lists.h"

#include "returnmodel/row_field_helpers.h"

namespace halvorin {

using rijveld::Cap;
using rijveld::LeegNaTrim;

namespace {

constexpr std::int32_t kResteertVanaf = 2019000;  // "Resteert" of a subsidiary row is stored from 2019001 on

// Test rows: a fixed fiscal number and book year, amounts counting up from 100000 in field order.
constexpr const char* kTestFinummer = "123456782";
constexpr const char* kTestBegin = "01012019";
constexpr const char* kTestEinde = "31122019";

} // namespace

// ---- Subsidiaries' losses ---------------------------------------------------------------------------------

void TCFDochterRec::MaakLeeg()
{
    *this = TCFDochterRec();
}

// The fault markers do not count, so a row that holds nothing but a marker is still empty. A
// negative amount makes the row filled.
bool TCFDochterRec::IsLeeg() const
{
    return LeegNaTrim(NaamDochter) && LeegNaTrim(FinrDochter) && LeegNaTrim(Vraagteken) &&
           LeegNaTrim(Boekjaarbegin) && LeegNaTrim(boekjaareind) && Verrekening == 0 && Resteert == 0;
}

bool TCFDochterRec::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(NaamDochter, "NaamDochter");
    s.WriteStringXML(FinrDochter, "FinrDochter");
    s.WriteStringXML(Vraagteken, "Vraagteken");
    s.WriteStringXML(Boekjaarbegin, "Boekjaarbegin");
    s.WriteStringXML(boekjaareind, "boekjaareind");
    s.WriteFloatXML("Verrekening", Verrekening);
    s.WriteIntegerXML(FoutBoekjaar, "FoutBoekjaar");
    // The test is strictly greater: version 2019000 has no Resteert, 2019001 has. LeesRegel must
    // use the same test, or the values after it shift.
    if (s.SchrijfVersie > kResteertVanaf) s.WriteFloatXML("Resteert", Resteert);
    return true;
}

bool TCFDochterRec::LeesRegel(TLijstLezer& l)
{
    // The text is read first and cut afterwards, so an overlong name loses its tail without
    // disturbing the next value.
    NaamDochter = Cap(l.ReadString(), 40);
    FinrDochter = Cap(l.ReadString(), 40);
    Vraagteken = Cap(l.ReadString(), 4);
    Boekjaarbegin = Cap(l.ReadString(), 8);
    boekjaareind = Cap(l.ReadString(), 8);
    Verrekening = l.ReadFloat();
    FoutBoekjaar = l.ReadInteger();
    // For an older document Resteert keeps what the row already held, which is 0 in a new row.
    if (l.LeesVersie > kResteertVanaf) Resteert = l.ReadFloat();
    return true;
}

void TCFDochterRec::Kopieer(const TCFDochterRec& bron)
{
    // FoutFinummer is not stored and stays with the target row. FoutBoekjaar is stored and does
    // come along from the source.
    const std::int32_t fout = FoutFinummer;
    *this = bron;
    FoutFinummer = fout;
}

// The "~" after each part keeps neighbouring values apart: "1" and "23" cannot give the same key
// as "12" and "3". The name and Resteert are not in the key, so rows that differ only there count
// as duplicates.
std::string TCFDochterList::DubbelSleutel(const TCFDochterRec& r) const
{
    return r.FinrDochter + "~" + r.Boekjaarbegin + "~" + r.boekjaareind + "~" + SleutelBedrag(r.Verrekening) + "~";
}

void TCFDochterList::VulTestgegevens()
{
    Clear();
    long double teller = 100000;
    for (int i = 1; i <= 5; ++i) {
        TCFDochterRec& r = NieuweRegel();
        r.NaamDochter = "Dochter " + std::to_string(i);
        r.FinrDochter = kTestFinummer;
        r.Boekjaarbegin = kTestBegin;
        r.boekjaareind = kTestEinde;
        // The counter runs on across the rows: the first gets 100000 and 100001, the fifth 100008
        // and 100009.
        r.Verrekening = teller++;
        r.Resteert = teller++;
    }
}

// ---- Own losses ------------------------------------------------------------------------------------------

void TCFMoederRec::MaakLeeg()
{
    // The assignment below would reset the pointer to null, and the row would then lose the
    // company's name and number.
    TCFMoederList* lijst = Lijst;
    *this = TCFMoederRec();
    Lijst = lijst;
}

bool TCFMoederRec::IsLeeg() const
{
    return LeegNaTrim(Boekjaarbegin) && LeegNaTrim(boekjaareind) && VerliesDochter == 0 && Verrekening == 0 &&
           Resteert == 0;
}

// Unlike the subsidiary row, Resteert has no version threshold here and comes before FoutBoekjaar.
bool TCFMoederRec::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(Boekjaarbegin, "Boekjaarbegin");
    s.WriteStringXML(boekjaareind, "boekjaareind");
    s.WriteFloatXML("VerliesDochter", VerliesDochter);
    s.WriteFloatXML("Verrekening", Verrekening);
    s.WriteFloatXML("Resteert", Resteert);
    s.WriteIntegerXML(FoutBoekjaar, "FoutBoekjaar");
    return true;
}

bool TCFMoederRec::LeesRegel(TLijstLezer& l)
{
    Boekjaarbegin = Cap(l.ReadString(), 8);
    boekjaareind = Cap(l.ReadString(), 8);
    VerliesDochter = l.ReadFloat();
    Verrekening = l.ReadFloat();
    Resteert = l.ReadFloat();
    FoutBoekjaar = l.ReadInteger();
    return true;
}

void TCFMoederRec::Kopieer(const TCFMoederRec& bron)
{
    // The source may be held by another list, so the target keeps its own. FoutBoekjaar is copied.
    TCFMoederList* lijst = Lijst;
    *this = bron;
    Lijst = lijst;
}

std::string TCFMoederRec::GetBedrijfsnaam() const
{
    // A row outside a list has no company and gives an empty text.
    return Lijst ? Lijst->Bedrijfsnaam : std::string();
}

std::string TCFMoederRec::GetFinummer() const
{
    return Lijst ? Lijst->Finummer : std::string();
}

std::unique_ptr<TCFMoederRec> TCFMoederList::MaakRegel() const
{
    auto regel = std::make_unique<TCFMoederRec>();
    // MaakRegel is const, but the row needs a pointer to a list that can be changed, hence the
    // cast.
    regel->Lijst = const_cast<TCFMoederList*>(this);
    return regel;
}

// The fiscal number comes from the list, where BerekenVerliesverrekening puts it, so it is the
// same for all rows and only the dates and the amount tell them apart.
std::string TCFMoederList::DubbelSleutel(const TCFMoederRec& r) const
{
    return Finummer + "~" + r.Boekjaarbegin + "~" + r.boekjaareind + "~" + SleutelBedrag(r.Verrekening) + "~";
}

void TCFMoederList::VulTestgegevens()
{
    Clear();
    long double teller = 100000;
    for (int i = 1; i <= 5; ++i) {
        TCFMoederRec& r = NieuweRegel();
        r.Boekjaarbegin = kTestBegin;
        r.boekjaareind = kTestEinde;
        r.VerliesDochter = teller++;
        // Verrekening and Resteert last only until BerekenVerliesverrekening runs, which derives
        // both again from VerliesDochter.
        r.Verrekening = teller++;
        r.Resteert = teller++;
    }
}

// ---- Carry-back ------------------------------------------------------------------------------------------

void TCarryBackRec::MaakLeeg()
{
    *this = TCarryBackRec();
}

bool TCarryBackRec::IsLeeg() const
{
    return LeegNaTrim(NaamDochter) && LeegNaTrim(FinrDochter) && LeegNaTrim(Vraagteken) && BelastbaarDochter == 0 &&
           VerliesDochter == 0;
}

bool TCarryBackRec::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(NaamDochter, "NaamDochter");
    s.WriteStringXML(FinrDochter, "FinrDochter");
    s.WriteStringXML(Vraagteken, "Vraagteken");
    s.WriteFloatXML("BelastbaarDochter", BelastbaarDochter);
    s.WriteFloatXML("VerliesDochter", VerliesDochter);
    return true;
}

bool TCarryBackRec::LeesRegel(TLijstLezer& l)
{
    NaamDochter = Cap(l.ReadString(), 40);
    FinrDochter = Cap(l.ReadString(), 40);
    Vraagteken = Cap(l.ReadString(), 4);
    BelastbaarDochter = l.ReadFloat();
    VerliesDochter = l.ReadFloat();
    return true;
}

void TCarryBackRec::Kopieer(const TCarryBackRec& bron)
{
    // The marker belongs to the target's own check and is not taken from the source.
    const std::int32_t fout = FoutFinummer;
    *this = bron;
    FoutFinummer = fout;
}

std::string TCarryBackList::DubbelSleutel(const TCarryBackRec& r) const
{
    return r.FinrDochter + "~" + SleutelBedrag(r.VerliesDochter) + "~";
}

void TCarryBackList::VulTestgegevens()
{
    Clear();
    long double teller = 100000;
    for (int i = 1; i <= 5; ++i) {
        TCarryBackRec& r = NieuweRegel();
        r.NaamDochter = "Dochter " + std::to_string(i);
        r.FinrDochter = kTestFinummer;
        r.BelastbaarDochter = teller++;
        // The first row gets 100000 taxable and a loss of 100001; BerekenCarryBack then lowers
        // that loss to 100000.
        r.VerliesDochter = teller++;
    }
}

// ---- Carried-forward interest ----------------------------------------------------------------------------

void TCarryForwardFeRabRec::MaakLeeg()
{
    *this = TCarryForwardFeRabRec();
}

bool TCarryForwardFeRabRec::IsLeeg() const
{
    return LeegNaTrim(NaamDochter) && LeegNaTrim(BeginBoekjaar) && LeegNaTrim(EindeBoekjaar) &&
           LeegNaTrim(FinrDochter) && LeegNaTrim(Vraagteken) && VerrekeningRente == 0;
}

bool TCarryForwardFeRabRec::SchrijfRegel(TLijstSchrijver& s) const
{
    s.WriteStringXML(NaamDochter, "NaamDochter");
    s.WriteStringXML(BeginBoekjaar, "BeginBoekjaar");
    s.WriteStringXML(EindeBoekjaar, "EindeBoekjaar");
    s.WriteStringXML(FinrDochter, "FinrDochter");
    s.WriteStringXML(Vraagteken, "Vraagteken");
    s.WriteFloatXML("VerrekeningRente", VerrekeningRente);
    return true;
}

bool TCarryForwardFeRabRec::LeesRegel(TLijstLezer& l)
{
    NaamDochter = Cap(l.ReadString(), 40);
    // Dates may take nine characters here and the fiscal number nine, against 8 and 40 in the
    // subsidiary loss row.
    BeginBoekjaar = Cap(l.ReadString(), 9);
    EindeBoekjaar = Cap(l.ReadString(), 9);
    FinrDochter = Cap(l.ReadString(), 9);
    Vraagteken = Cap(l.ReadString(), 4);
    VerrekeningRente = l.ReadFloat();
    return true;
}

void TCarryForwardFeRabRec::Kopieer(const TCarryForwardFeRabRec& bron)
{
    // Neither marker is stored for this row, so both stay with the target.
    const std::int32_t finummer = FoutFinummer;
    const std::int32_t boekjaar = FoutBoekjaar;
    *this = bron;
    FoutFinummer = finummer;
    FoutBoekjaar = boekjaar;
}

} // namespace halvorin
