// links: returnmodel foundation
//
// Feeds arbitrary bytes to the return document reader: signature, version and header, then a body that uses
// every typed operation the way the return's body does (counts of elements that follow, texts, j/n values,
// amounts, specification lists (a sample list and two loss lists of the return), raw records behind their in-use flag, markers). A damaged document must be
// refused with the reader's error or a false result: never a crash, a read past the end or a hang.

#include "returnmodel/return_data.h"
#include "returnmodel/return_document.h"
#include "returnmodel/specification_list.h"

#include <cstddef>
#include <cstdint>

namespace halvorin {
namespace {

class TFuzzRegel final : public TSpecRegel {
public:
    std::string Naam;
    long double Bedrag = 0;
    std::int32_t Getal = 0;

    void MaakLeeg() override { *this = TFuzzRegel(); }
    bool IsLeeg() const override { return Naam.empty() && Bedrag == 0 && Getal == 0; }
    bool IsGeldig() const override { return Bedrag > 0; }
    bool SchrijfRegel(TLijstSchrijver& s) const override
    {
        s.WriteStringXML(Naam, "Naam");
        s.WriteFloatXML("Bedrag", Bedrag);
        s.WriteIntegerXML(Getal, "Getal");
        return true;
    }
    bool LeesRegel(TLijstLezer& l) override
    {
        Naam = l.ReadString();
        if (Naam.size() > 40) Naam.resize(40);
        Bedrag = l.ReadFloat();
        if (l.LeesVersie > 2019000) Getal = l.ReadInteger();
        return true;
    }
};

class TFuzzLijst final : public TSpecLijst<TFuzzRegel> {
public:
    TFuzzLijst() : TSpecLijst(TLijstSoort::ObjectLijst) {}

protected:
    bool LegeRegelNaOpruimen() const override { return false; }
    void NaLezen() override
    {
        VerwijderLegeRegels();
        VulAan();
    }
};

class TFuzzDocument final : public TXQ_IOBase {
public:
    TFuzzDocument() : TXQ_IOBase("V22", "A", {}, {}) { SetProgramVersion(2022001); }
    TFuzzLijst Lijst;

protected:
    void PrepareHeader() override {}
    bool ReadWriteBody() override
    {
        TAangifteData& a = Aangifte();
        std::int32_t aantal = 60;
        RWCount(aantal);
        for (std::int32_t i = 1; i <= aantal; ++i) {
            std::string tekst;
            RWNamedString(tekst, kTekstCapaciteit, "s");
            if (i <= 60) a.Strings[i] = tekst;  // a surplus is read and dropped
        }
        if (!RWMarker()) return false;
        aantal = 200;
        RWCount(aantal);
        for (std::int32_t i = 1; i <= aantal; ++i) {
            std::string antwoord;
            RWJaNee(antwoord, "j");
            if (i <= 200) a.JaNee[i] = antwoord;
        }
        aantal = 500;
        RWCount(aantal);
        for (std::int32_t i = 1; i <= aantal; ++i) {
            long double waarde = 0;
            RWExtended(waarde, "v");
            if (i <= 500) a.VpArray[i] = waarde;
        }
        if (!Lijst.Lees(*Reader())) return false;
        if (!a.Lijsten.CFDochterList->Lees(*Reader())) return false;
        if (!a.Lijsten.CarryBackList->Lees(*Reader())) return false;
        aantal = kAantalBestuurders;
        RWCount(aantal);
        for (std::int32_t i = 1; i <= aantal; ++i) {
            std::uint8_t inGebruik = 0;
            RWBoolean(inGebruik);
            if (!inGebruik) continue;
            TBestuurderRecord record{};
            RWBlock(record.data(), record.size());
            if (i <= kAantalBestuurders) a.Bestuurders[i] = record;
        }
        return RWMarker();
    }
};

} // namespace
} // namespace halvorin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace halvorin;
    MaakAangifte();
    TFuzzDocument document;
    document.Write(data, size);
    try {
        document.ReadDocument();
    } catch (const EHlvFouten&) {
        // The reader's error for a damaged document, or the system's message for an unreadable version.
    }
    return 0;
}
