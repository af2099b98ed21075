// links: returnmodel foundation
//
// Writing and reading a whole return through the document container: every value array and memo line
// filled, all raw records in use, and 22 detail lists of 50 filled rows each (a sample list of ten
// values per row stands in for each list). Prints the document size as a counter.

#include "returnmodel/return_data.h"
#include "returnmodel/return_document.h"
#include "returnmodel/specification_list.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <array>
#include <string>

namespace halvorin {
namespace {

// One sample row of ten values. SchrijfRegel and LeesRegel form a pair: the writer passes names
// along, the reader asks for values by type only, so a field added to one must be added at the
// same place in the other.
class TBenchRegel final : public TSpecRegel {
public:
    std::string Naam, Nummer, Begin, Einde;
    long double Bedrag1 = 0, Bedrag2 = 0, Bedrag3 = 0, Percentage = 0;
    std::int32_t Getal = 0;
    std::string JaNee;

    // Assigns a freshly built row, so the initialisers of the fields above decide what an empty
    // row holds.
    void MaakLeeg() override { *this = TBenchRegel(); }
    // Only the name and the first amount count: a row with just a Nummer or a Percentage still
    // reports itself as empty.
    bool IsLeeg() const override { return Naam.empty() && Bedrag1 == 0; }
    bool IsGeldig() const override { return Bedrag1 > 0; }
    bool SchrijfRegel(TLijstSchrijver& s) const override
    {
        s.WriteStringXML(Naam, "Naam");
        s.WriteStringXML(Nummer, "Nummer");
        s.WriteStringXML(Begin, "Begin");
        s.WriteStringXML(Einde, "Einde");
        s.WriteFloatXML("Bedrag1", Bedrag1);
        s.WriteFloatXML("Bedrag2", Bedrag2);
        s.WriteFloatXML("Bedrag3", Bedrag3);
        s.WriteFloatXML("Percentage", Percentage);
        s.WriteIntegerXML(Getal, "Getal");
        s.WriteJaNeeXML(JaNee, "JaNee");
        return true;
    }
    // Takes the values back in the order SchrijfRegel put them: four texts, four amounts, the
    // integer, then JaNee, which comes back as a plain string.
    bool LeesRegel(TLijstLezer& l) override
    {
        Naam = l.ReadString();
        Nummer = l.ReadString();
        Begin = l.ReadString();
        Einde = l.ReadString();
        Bedrag1 = l.ReadFloat();
        Bedrag2 = l.ReadFloat();
        Bedrag3 = l.ReadFloat();
        Percentage = l.ReadFloat();
        Getal = l.ReadInteger();
        JaNee = l.ReadString();
        return true;
    }
};

class TBenchLijst final : public TSpecLijst<TBenchRegel> {
public:
    TBenchLijst() : TSpecLijst(TLijstSoort::HuisLijst) {}
};

constexpr int kLijsten = 22;
constexpr int kRijen = 50;

// The detail lists belong to this object, while the other values of the body live in the shared
// return behind Aangifte(). A return must therefore exist before a document is written or read.
class TBenchDocument final : public TXQ_IOBase {
public:
    TBenchDocument() : TXQ_IOBase("V22", "A", {}, {}) { SetProgramVersion(2022001); }
    std::array<TBenchLijst, kLijsten> Lijsten;

protected:
    void PrepareHeader() override { Header().S2 = Aangifte().Strings[1]; }
    // One body serves both directions: the RW calls take their variable by reference and either
    // store it or fill it. The order of the calls is the layout of the document, and the loops
    // take their bounds from the arrays and constants, not from counts read back.
    bool ReadWriteBody() override
    {
        TAangifteData& a = Aangifte();
        std::int32_t n = 60;
        RWCount(n);
        for (auto& s : a.Strings) RWNamedString(s, kTekstCapaciteit, "s");
        RWMarker();
        for (auto& s : a.ExtraTeksten) RWString(s, kTekstCapaciteit);
        for (auto& j : a.JaNee) RWJaNee(j, "j");
        for (auto* reeks : {&a.VpArray, &a.VpVjArray}) {
            for (auto& v : *reeks) RWExtended(v, "v");
        }
        for (auto& v : a.GwwArray) RWExtended(v, "g");
        for (auto& v : a.GwwVjArray) RWExtended(v, "g");
        for (auto& v : a.BiljetArray) RWExtended(v, "b");
        for (auto& rij : a.InvestTotal) {
            for (auto& v : rij) RWExtended(v, "i");
        }
        for (int rij = 1; rij <= kMemoRijen; ++rij) {
            std::int32_t regels = kMemoRegels;
            RWInteger(regels);
            for (int regel = 1; regel <= kMemoRegels; ++regel) {
                RWString(a.Memo(0, rij, regel), kMemoCapaciteit);
                RWString(a.Memo(1, rij, regel), kMemoCapaciteit);
            }
        }
        for (auto& lijst : Lijsten) {
            // Lists have separate calls for reading and writing, so the direction is chosen here.
            // The first list that fails ends the body with false, and nothing after it is handled.
            if (IsReading() ? !lijst.Lees(*Reader()) : !lijst.Schrijf(*Writer())) return false;
        }
        RWMarker();
        for (auto& s : a.EngelsTeksten1) RWString(s, kTekstCapaciteit);
        for (auto& s : a.EngelsTeksten2) RWString(s, kTekstCapaciteit);
        for (auto& s : a.VrijeBijlage) RWString(s, kMemoCapaciteit);
        for (auto& r : a.Bestuurders) {
            std::uint8_t inGebruik = 1;
            RWBoolean(inGebruik);
            RWBlock(r.data(), r.size());
        }
        for (auto& r : a.ABRecords) RWBlock(r.data(), r.size());
        for (auto& r : a.OndRecords) RWBlock(r.data(), r.size());
        return RWMarker();
    }
};

// Creates the shared return and fills it together with the lists of the document; the caller
// releases the return with VrijAangifte. The counter runs on across the groups, so the numbered
// texts and amounts differ from one another.
void VulAlles(TBenchDocument& document)
{
    MaakAangifte();
    TAangifteData& a = Aangifte();
    int teller = 0;
    for (auto& s : a.Strings) s = "Tekst " + std::to_string(++teller);
    // Each \xE9 is one byte outside ASCII, so texts with accented letters are part of the load.
    // The escape stops before the n, which is no hexadecimal digit.
    for (auto& s : a.ExtraTeksten) s = "Extra \xE9\xE9n " + std::to_string(++teller);
    // An odd counter gives "j" and an even one "n", so the answers alternate.
    for (auto& j : a.JaNee) j = (++teller % 2) ? "j" : "n";
    for (auto* reeks : {&a.VpArray, &a.VpVjArray}) {
        for (auto& v : *reeks) v = 1234.56L * ++teller;
    }
    for (auto& v : a.GwwArray) v = ++teller;
    for (auto& v : a.BiljetArray) v = -0.5L * ++teller;
    for (int pagina = 0; pagina < kMemoPaginas; ++pagina) {
        for (int rij = 1; rij <= kMemoRijen; ++rij) {
            for (int regel = 1; regel <= kMemoRegels; ++regel) {
                a.Memo(pagina, rij, regel) = std::string(60, static_cast<char>('a' + regel));
            }
        }
    }
    for (auto& r : a.Bestuurders) ZetRecordTekst(r, bestuurder::AchterNaam, 40, "de Vries");
    for (auto& lijst : document.Lijsten) {
        for (int i = 0; i < kRijen; ++i) {
            TBenchRegel& r = lijst.NieuweRegel();
            r.Naam = "Dochtermaatschappij " + std::to_string(i);
            r.Nummer = "123456782";
            r.Begin = "01012021";
            r.Einde = "31122021";
            // Always above zero, so each row passes IsGeldig and none is empty by IsLeeg. Row 3
            // gets 100003, 0.75 and -3 as its amounts.
            r.Bedrag1 = 100000 + i;
            r.Bedrag2 = 0.25L * i;
            r.Bedrag3 = -i;
            r.Percentage = 12.5L;
            r.Getal = i;
            r.JaNee = "j";
        }
    }
}

// The filling stays outside the timed loop, so only WriteDocument and the size query are measured.
// The size is reported from the last write.
void BM_WriteDocument(benchmark::State& state)
{
    TBenchDocument document;
    VulAlles(document);
    for (auto _ : state) {
        if (!document.WriteDocument()) state.SkipWithError("write failed");
        benchmark::DoNotOptimize(document.Size());
    }
    state.counters["document_bytes"] = static_cast<double>(document.Size());
    VrijAangifte();
}
BENCHMARK(BM_WriteDocument)->Unit(benchmark::kMicrosecond);

void BM_ReadDocument(benchmark::State& state)
{
    TBenchDocument document;
    VulAlles(document);
    document.WriteDocument();
    TMemoryStream blob;
    document.SaveToStream(blob);
    for (auto _ : state) {
        // Resets the return before each read, inside the timed loop, so its cost is part of the
        // measured time.
        InitAangifte();
        if (!document.ReadStream(blob)) state.SkipWithError("read failed");
    }
    state.counters["document_bytes"] = static_cast<double>(blob.Size());
    VrijAangifte();
}
BENCHMARK(BM_ReadDocument)->Unit(benchmark::kMicrosecond);

void BM_WriteToFile(benchmark::State& state)
{
    // Declared before the document, so it is destroyed after it; its destructor removes the folder
    // with the written file.
    QTemporaryDir map;
    TBenchDocument document;
    VulAlles(document);
    const std::string naam = map.path().toStdString() + "/aangifte";
    for (auto _ : state) {
        if (!document.WriteToFile(naam)) state.SkipWithError("file write failed");
    }
    VrijAangifte();
}
BENCHMARK(BM_WriteToFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace halvorin

BENCHMARK_MAIN();
