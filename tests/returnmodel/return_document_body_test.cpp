/*
 * Tests how a return is written to a document and read back, down to the single byte. VulAangifte
 * fills the return in memory, a stream with a fixed time and a chosen version writes it, and the
 * tests then read it back, compare it with bytes built by a separate encoder, or edit the bytes
 * before reading. The return is shared by writer and reader, so tests that check values after a
 * read first call InitAangifte; otherwise values left from the write would pass as read. The
 * tables of thresholds and versions drive the tests for older and refused documents.
 */
#include "returnmodel/main_window_sections.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"

#include "foundation/extended_bytes.h"
#include "foundation/text_encoding.h"
#include "profit/willek_list.h"
#include "profit/winst_data.h"
#include "returnmodel/controlled_entities.h"
#include "returnmodel/cost_and_dividend_lists.h"
#include "returnmodel/foreign_lists.h"
#include "returnmodel/holding_table.h"
#include "returnmodel/innovation_box.h"
#include "returnmodel/investment_lists.h"
#include "returnmodel/participations.h"
#include "returnmodel/shareholders.h"
#include "returnmodel/ships_and_private_assets.h"
#include "returnmodel/withholding_relief.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace halvorin::bodytest {

using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps line-end bytes as they are. A file that can't be opened gives an empty result
// rather than an error, so callers first assert that the write succeeded.
Bytes LeesBestand(const std::string& pad)
{
    std::ifstream in(TekstNaarPad(pad), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream of the program with a fixed time of writing, so that two writes of the same return give the same
// bytes, and with a program version of choice, so that documents of older versions can be made.
class TVasteTijdStream : public TXQ_IOStream {
public:
    // The version is both the one that decides which groups are written and the one stored in the
    // document. Without a section writer the document ends in a single false byte for the attached
    // sections.
    explicit TVasteTijdStream(std::int32_t versie = kProgrammaVersie, TSectieLezer lezer = {},
                              TSectieSchrijver schrijver = {})
        : TXQ_IOStream("V22", "A", std::move(lezer), std::move(schrijver))
    {
        SetProgramVersion(versie);
    }

protected:
    void PrepareHeader() override
    {
        // The base class goes first, so that the header it fills in does not replace the fixed
        // time again.
        TXQ_IOStream::PrepareHeader();
        Header().E1 = 44561.5L;
    }
};

// Puts an amount inside a raw byte record, in the byte form of the document and not that of the
// platform's long double. There is no length check: veld must have room for a whole
// TExtendedBytes.
void ZetBedrag(std::uint8_t* veld, long double waarde)
{
    const TExtendedBytes bytes = ExtendedNaarBytes(waarde);
    std::copy(bytes.begin(), bytes.end(), veld);
}

// A return with values in every group of the document.
void VulAangifte(TAangifteData& a)
{
    // Text in memory is Windows-1252. The byte E9 has its high bit set, which makes this text take
    // the UTF-8 form in the document, while plain ASCII texts take the short one.
    a.Strings[1] = "Caf\xE9 De Hoek B.V.";
    a.Strings[4] = "123456782";
    // Here and below the last index of an array is often filled, so that a loop that stops one too
    // early shows up.
    a.Strings[60] = "laatste";
    a.ExtraTeksten[63] = "Werkplaats";
    a.ExtraTeksten[100] = "x";
    a.JaNee[1] = "j";
    a.JaNee[2] = "j";
    a.JaNee[87] = "n";
    a.JaNee[200] = "c";
    a.VpArray[1] = 1234.56L;
    a.VpArray[230] = 0.25L;
    a.VpVjArray[1] = -7;
    a.VpVjArray[500] = -0.1L;
    a.GwwArray[150] = 3;
    a.GwwVjArray[50] = 4;
    a.BiljetArray[61] = 1e15L;
    a.BiljetArray[300] = 5;
    a.InvestTotal[1][1] = 1;
    a.InvestTotal[3][99] = 3;
    a.Memo(0, 1, 1) = "Stelsel regel";
    a.Memo(1, 200, 20) = std::string(70, 'm');
    a.EngelsTeksten1[60] = "E1";
    a.EngelsTeksten2[100] = "English";
    a.VrijeBijlage[1] = "vrij 1";
    a.VrijeBijlage[60] = std::string(70, 'v');

    ZetRecordTekst(a.Bestuurders[1], bestuurder::AchterNaam, 40, "de Vries");
    a.Bestuurders[1][1] = 0xAB;    // unnamed spans are kept as stored
    a.Bestuurders[1][348] = 0xCD;
    ZetBedrag(&a.Bestuurders[1][bestuurder::SalarisMetTantieme], 56000);
    // This director has a number but no name and must still count as in use, so the record is
    // stored.
    ZetRecordTekst(a.Bestuurders[39], bestuurder::Sofi, 10, "111222333");
    ZetRecordTekst(a.ABRecords[20], abrecord::NaamVennootschap, 70, "Holding B.V.");
    ZetRecordTekst(a.OndRecords[1], ondrecord::NaamOnd, 70, "Werkplaats");

    // Every detail list, left in the state that a read leaves it in (free rows, padding).
    TAangifteLijsten& l = a.Lijsten;
    l.InvList->VulTestgegevens();
    l.DesList->NieuweRegel().Omschr = "Oude bus";
    l.IVJList->NieuweRegel().Omschr = "Loods";
    l.AandeelList->VulTestgegevens();
    l.Deelneming->VulTestgegevens(5);
    l.Innovatiebox->VulTestgegevens();
    l.ModelB->VulTestgegevens();
    l.ModelC->VulTestgegevens();
    l.ModelC->VerwijderLegeRegels();
    l.BuitOvergang->VulTestgegevens();
    l.BuitenBelast->BuitExInnov.VulTestgegevens();
    l.BuitenBelast->BuitInnov.VulTestgegevens();
    l.BuitenBelast->Bereken();
    l.BuitLaag->VulTestgegevens();
    l.ObjVrij->VulTestgegevens();
    l.ObjVrij->BerekenTotaal();
    TWillekAfsc& rij = *l.WillekList->NieuweRij();
    rij.Omsch = "Machine";
    rij.Boekwaarde = 1000;
    rij.Afgeschreven = 400;
    l.BoeteLijst->VulTestgegevens();
    l.NietAfLijst->VulTestgegevens();
    l.DivTaxList->VulTestgegevens();
    l.CarryBackList->VulTestgegevens();
    l.CFDochterList->VulTestgegevens();
    l.CFMoederList->VulTestgegevens();
    // Row 0 exists already, because a new list is padded with ten rows. Rows of these lists count
    // from 0, unlike the arrays and records above.
    l.CarryForwardFeRabList->GetRegel(0).NaamDochter = "Rente";
    l.CarryForwardFeRabList->GetRegel(0).VerrekeningRente = 30;
    // The order matters: removing the empty rows closes gaps between filled ones, and VulAan then
    // pads the list to ten again. The other way round, the padding would be removed at once.
    l.CarryBackList->VerwijderLegeRegels();
    l.CarryBackList->VulAan();
    l.CFDochterList->VerwijderLegeRegels();
    l.CFDochterList->VulAan();
    l.CFMoederList->VerwijderLegeRegels();
    l.CFMoederList->VulAan();
    l.BuitControlled->VulTestgegevens();
    l.BuitControlled->Bereken(0.25L);
    l.Apv->VulTestgegevens();
    l.Apv->VerwijderLegeRegels();
    // Memo hands out plain string references, so the stored line counts do not follow the text.
    // They are counted after the last memo assignment.
    TelMemoRegels(a);
}

class ReturnBody : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If this fails, the test body is skipped but TearDown still runs; releasing a return that
        // was never made does no harm.
        ASSERT_TRUE(map_.isValid());
        MaakAangifte();
    }
    void TearDown() override
    {
        // The ID and the note source live outside the return, so releasing it does not reset them
        // and they would carry over into the next test.
        HuidigAangifteID() = 0;
        NotitieBron() = {};
        VrijAangifte();
    }
    // Gives a path without an extension. WriteToFile adds it, so "eerste" becomes "eerste.V22A",
    // while LoadFile needs the full name.
    std::string Naam(const std::string& naam) const { return PadNaarTekst(map_.path().toStdString()) + "/" + naam; }

    // Removes the directory and the files in it when the fixture is destroyed.
    QTemporaryDir map_;
};

TEST_F(ReturnBody, AFilledReturnRoundTripsFileToMemoryToFileByteForByte)
{
    VulAangifte(Aangifte());
    THlvWinstData winst;
    std::vector<std::string> notities{"eerste notitie", "Caf\xE9"};
    TVasteTijdStream schrijver(kProgrammaVersie, {}, MaakSectieSchrijver(winst, notities));
    schrijver.AangiftePeriode = 12;
    ASSERT_TRUE(schrijver.WriteToFile(Naam("eerste")));
    const Bytes eerste = LeesBestand(Naam("eerste.V22A"));
    // Copies the values without the lists. The copy is taken after the write because saving may
    // itself change a value: it normalises the fiscal number in place.
    const TAangifteWaarden opgeslagen = Aangifte();

    InitAangifte();
    // Separate objects for reading, so that profit data and notes can reach the second file only
    // by way of the first.
    THlvWinstData gelezenWinst;
    std::vector<std::string> gelezenNotities;
    TVasteTijdStream lezer(kProgrammaVersie, MaakSectieLezer(gelezenWinst, gelezenNotities, Aangifte()),
                           MaakSectieSchrijver(gelezenWinst, gelezenNotities));
    ASSERT_TRUE(lezer.LoadFile(Naam("eerste.V22A")));
    ASSERT_TRUE(lezer.ReadDocument());
    // The cast limits the comparison to the plain values. The lists are checked by the samples
    // below and, in full, by the second file.
    EXPECT_TRUE(static_cast<const TAangifteWaarden&>(Aangifte()) == opgeslagen);
    EXPECT_EQ(lezer.AangiftePeriode, 12);
    EXPECT_EQ(gelezenNotities, notities);
    const TAangifteLijsten& l = Aangifte().Lijsten;
    EXPECT_FALSE(l.Apv->IsLeeg());
    EXPECT_FALSE(l.CFMoederList->IsLeeg());
    EXPECT_EQ(l.CarryForwardFeRabList->GetRegel(0).VerrekeningRente, 30);
    ASSERT_GE(l.WillekList->Count(), 1);
    EXPECT_EQ(l.WillekList->GetAfsc(0)->Omsch, "Machine");

    // Written from what was just read, including the sections. Anything lost or changed in reading
    // would show as a byte difference; the fixed time keeps the headers equal.
    ASSERT_TRUE(lezer.WriteToFile(Naam("tweede")));
    EXPECT_EQ(LeesBestand(Naam("tweede.V22A")), eerste);
}

TEST_F(ReturnBody, TheFiscalNumberIsNormalisedAndRecordsOutOfUseAreOneFalseByte)
{
    TAangifteData& a = Aangifte();
    // The points go and a zero is put in front to reach nine digits. That zero comes from the
    // save: NormaliseerFiscaalNummer leaves a text of eight digits at eight.
    a.Strings[4] = "1234.56.78";
    ZetRecordTekst(a.Bestuurders[2], bestuurder::Adres, 40, "alleen een adres");  // not in use
    TVasteTijdStream stream;
    TMemoryStream blob;
    ASSERT_TRUE(stream.SaveToStream(blob));
    EXPECT_EQ(a.Strings[4], "012345678");
    // No record in use: each table is its count, one false byte per record and the marker.
    Bytes tabellen{2, 39};
    // In these bytes 2 announces a one-byte integer, here the count 39, 8 is false, and 6, 1, 7E
    // is the one-character text "~" that serves as marker.
    tabellen.insert(tabellen.end(), 39, 8);
    for (const std::uint8_t b : {6, 1, 0x7E, 2, 20}) tabellen.push_back(b);
    tabellen.insert(tabellen.end(), 20, 8);
    for (const std::uint8_t b : {6, 1, 0x7E, 2, 20}) tabellen.push_back(b);
    tabellen.insert(tabellen.end(), 20, 8);
    for (const std::uint8_t b : {6, 1, 0x7E, 8}) tabellen.push_back(b);  // then: no attached sections
    const Bytes geschreven = blob.Memory();
    // Without this check, stepping back from the end by the size of the expected tail could pass
    // the start of the data.
    ASSERT_GE(geschreven.size(), tabellen.size());
    EXPECT_TRUE(std::equal(tabellen.begin(), tabellen.end(), geschreven.end() - tabellen.size()));

    InitAangifte();
    ASSERT_TRUE(stream.ReadStream(blob));
    EXPECT_EQ(Aangifte().Strings[4], "012345678");
    // A record that is not in use loses what was typed into it: the address was never written, and
    // the number 2 below comes from InitAangifte, not from the document.
    EXPECT_EQ(LeesRecordTekst(Aangifte().Bestuurders[2], bestuurder::Adres, 40), "");
    EXPECT_EQ(Aangifte().Bestuurders[2][bestuurder::Nummer], 2);
}

// An encoder of the document's values of its own, to check the written bytes against.
class TVerwacht {
public:
    Bytes Data;

    // Uses the narrowest of one, two or four bytes, with type byte 2, 3 or 4 in front and the low
    // byte first. So 60 becomes 2, 3C and 500 becomes 3, F4, 01, while 200 already needs two bytes
    // because the range is signed.
    void Geheel(std::int32_t n)
    {
        // Shifting the unsigned value gives the two's complement bytes of negative numbers: -7 is
        // written as 2, F9.
        const auto w = static_cast<std::uint32_t>(n);
        const int breedte = (n >= -128 && n <= 127) ? 1 : (n >= -32768 && n <= 32767) ? 2 : 4;
        Data.push_back(breedte == 1 ? 2 : breedte == 2 ? 3 : 4);
        for (int i = 0; i < breedte; ++i) Data.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    }
    // Plain text up to 255 bytes gets type 6 and a one-byte length, longer plain text type 12 and
    // a four-byte length. Text with a high byte gets type 20, also with four length bytes however
    // short it is. The length is that of the converted bytes: "Caf\xE9" is four characters but
    // counts as 5.
    void Tekst(const std::string& tekst)
    {
        const bool hoog = std::any_of(tekst.begin(), tekst.end(), [](char c) { return c & 0x80; });
        const std::string bytes = hoog ? Cp1252ToUtf8(tekst) : tekst;
        if (!hoog && bytes.size() <= 255) {
            Data.push_back(6);
            Data.push_back(static_cast<std::uint8_t>(bytes.size()));
        } else {
            Data.push_back(hoog ? 20 : 12);
            for (int i = 0; i < 4; ++i) Data.push_back(static_cast<std::uint8_t>(bytes.size() >> (8 * i)));
        }
        Data.insert(Data.end(), bytes.begin(), bytes.end());
    }
    // 64-bit significand with its leading bit, then 15 bits of exponent (bias 16383) and the sign.
    void Bedrag(long double x)
    {
        Data.push_back(5);
        std::uint64_t significand = 0;
        unsigned hoog = std::signbit(x) ? 0x8000u : 0u;
        if (x != 0) {
            int e = 0;
            // frexp gives a fraction from 0.5 up to 1, so scaling by 2^64 puts its leading bit in
            // bit 63. The format reads the significand as 1.x, hence e - 1: for 0.25 the fraction
            // is 0.5 and e is -1, which gives exponent -2 + 16383 = 3FFD hex. Zero skips this and
            // keeps significand and exponent at 0.
            const long double m = std::frexp(std::fabs(x), &e);
            significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
            hoog |= static_cast<unsigned>(e - 1 + 16383);
        }
        for (int i = 0; i < 8; ++i) Data.push_back(static_cast<std::uint8_t>(significand >> (8 * i)));
        Data.push_back(static_cast<std::uint8_t>(hoog));
        Data.push_back(static_cast<std::uint8_t>(hoog >> 8));
    }
    void Marker() { Data.insert(Data.end(), {6, 1, '~'}); }
    void Toevoegen(const Bytes& bytes) { Data.insert(Data.end(), bytes.begin(), bytes.end()); }
    // A count, then the elements from index 1 on.
    template <typename Array>
    void Teksten(int aantal, const Array& array)
    {
        Geheel(aantal);
        for (int i = 1; i <= aantal; ++i) Tekst(array[i]);
    }
    template <typename Array>
    void Bedragen(int aantal, const Array& array)
    {
        Geheel(aantal);
        for (int i = 1; i <= aantal; ++i) Bedrag(array[i]);
    }
    // A count, then per record a boolean and, when it is true, the record's bytes; then the marker.
    template <typename Tabel>
    void Records(int aantal, const Tabel& tabel, std::size_t grootte, std::initializer_list<int> inGebruik)
    {
        Geheel(aantal);
        for (int i = 1; i <= aantal; ++i) {
            // The record's bytes go into the document unchanged, so its size in memory is part of
            // the file format.
            EXPECT_EQ(tabel[i].size(), grootte);
            // The records in use are named by the test and not asked from the program, so that the
            // rule for being in use is tested as well.
            const bool gebruikt = std::find(inGebruik.begin(), inGebruik.end(), i) != inGebruik.end();
            Data.push_back(gebruikt ? 9 : 8);
            if (gebruikt) Data.insert(Data.end(), tabel[i].begin(), tabel[i].end());
        }
        Marker();
    }
};

// Lets a list write itself, so the comparison covers the list's place in the document and not its
// inner layout. The version must equal that of the document stream, since what is written can
// depend on it.
template <typename Lijst>
Bytes LijstBytes(Lijst& lijst)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.SchrijfVersie = kProgrammaVersie;
    EXPECT_TRUE(lijst.Schrijf(schrijver));
    return stream.Memory();
}

TEST_F(ReturnBody, TheDocumentHoldsItsGroupsInTheFixedOrder)
{
    TAangifteData& a = Aangifte();
    VulAangifte(a);
    a.Strings[2] = std::string(41, 's');  // written as it is; only a read cuts it to the capacity
    ZetRecordTekst(a.Bestuurders[2], bestuurder::Adres, 40, "alleen een adres");  // not in use
    a.Lijsten.NietAfLijst->Clear();  // so that the two cost lists differ
    TVasteTijdStream stream;
    stream.AangiftePeriode = 40;
    TMemoryStream blob;
    ASSERT_TRUE(stream.SaveToStream(blob));

    // The header is filled during the save, so its values are read from the stream afterwards.
    // This checks their order and encoding, not their content.
    const TDocumentHeader& h = stream.Header();
    TVerwacht v;
    v.Tekst("VaZad");
    // Written out as a number on purpose: a change of kProgrammaVersie makes this test fail until
    // the expected version is adapted.
    v.Geheel(2022001);
    for (const std::string* s : {&h.S1, &h.S2, &h.S3, &h.S4, &h.S5, &h.S6, &h.S7}) v.Tekst(*s);
    v.Geheel(h.I1);
    v.Geheel(h.I2);
    for (const long double e : {h.E1, h.E2, h.E3, h.E4, h.E5, h.E6, h.E7, h.E8, h.E9}) v.Bedrag(e);
    v.Tekst(h.T1);
    v.Geheel(h.T2);
    v.Geheel(h.T3);

    v.Geheel(40);  // the period
    v.Teksten(60, a.Strings);
    v.Marker();
    v.Teksten(100, a.ExtraTeksten);
    v.Marker();
    v.Teksten(200, a.JaNee);
    v.Marker();
    v.Bedragen(500, a.VpArray);
    v.Marker();
    v.Geheel(1);  // first and last index of last year's items
    v.Geheel(500);
    for (int i = 1; i <= 500; ++i) v.Bedrag(a.VpVjArray[i]);
    v.Marker();
    v.Bedragen(150, a.GwwArray);
    v.Marker();
    v.Bedragen(50, a.GwwVjArray);
    v.Marker();
    v.Bedragen(300, a.BiljetArray);
    v.Marker();
    v.Geheel(99);  // investment totals: per column its three rows
    for (int j = 1; j <= 99; ++j) {
        for (int rij = 1; rij <= 3; ++rij) v.Bedrag(a.InvestTotal[rij][j]);
    }
    v.Marker();
    v.Geheel(200);  // memo grid: per row its line count, then each line in Dutch and in English
    for (int rij = 1; rij <= 200; ++rij) {
        v.Geheel(20);
        for (int k = 1; k <= 20; ++k) {
            v.Tekst(a.Memo(0, rij, k));
            v.Tekst(a.Memo(1, rij, k));
        }
    }
    v.Marker();

    TAangifteLijsten& l = a.Lijsten;
    // The order of these entries is the order in the document. No marker separates the lists; one
    // follows after the last.
    for (const Bytes& lijst :
         {LijstBytes(*l.InvList), LijstBytes(*l.DesList), LijstBytes(*l.IVJList), LijstBytes(*l.AandeelList),
          LijstBytes(*l.Deelneming), LijstBytes(*l.Innovatiebox), LijstBytes(*l.ModelB), LijstBytes(*l.ModelC),
          LijstBytes(*l.BuitOvergang), LijstBytes(*l.BuitenBelast), LijstBytes(*l.BuitLaag),
          LijstBytes(*l.ObjVrij)}) {
        v.Toevoegen(lijst);
    }
    {
        // WillekList is written by WriteData and not by Schrijf, so LijstBytes can't take it. Its
        // place between ObjVrij and BoeteLijst is what splits the loop in two.
        TMemoryStream stream;
        THlvWriter schrijver(stream);
        schrijver.SchrijfVersie = kProgrammaVersie;
        ASSERT_TRUE(l.WillekList->WriteData(schrijver));
        v.Toevoegen(stream.Memory());
    }
    for (const Bytes& lijst :
         {LijstBytes(*l.BoeteLijst), LijstBytes(*l.NietAfLijst), LijstBytes(*l.DivTaxList),
          LijstBytes(*l.CarryBackList), LijstBytes(*l.CFDochterList), LijstBytes(*l.CFMoederList),
          LijstBytes(*l.BuitControlled), LijstBytes(*l.CarryForwardFeRabList), LijstBytes(*l.Apv)}) {
        v.Toevoegen(lijst);
    }
    v.Marker();
    v.Teksten(60, a.EngelsTeksten1);
    v.Marker();
    v.Teksten(100, a.EngelsTeksten2);
    v.Marker();
    v.Marker();  // two markers in a row
    v.Teksten(60, a.VrijeBijlage);
    v.Marker();
    // Director 2, who has only an address, is missing from the list of records in use and so takes
    // a single false byte.
    v.Records(39, a.Bestuurders, 597, {1, 39});  // 39 holds only a citizen service number
    v.Records(20, a.ABRecords, 338, {20});
    v.Records(20, a.OndRecords, 298, {1});
    v.Data.push_back(8);  // no attached sections

    const Bytes& geschreven = blob.Memory();
    // The sizes must match first, because mismatch walks the second range for the full length of
    // the first and would run past a shorter one.
    ASSERT_EQ(geschreven.size(), v.Data.size());
    const auto verschil = std::mismatch(geschreven.begin(), geschreven.end(), v.Data.begin());
    EXPECT_EQ(verschil.first, geschreven.end()) << "first difference at byte " << (verschil.first - geschreven.begin());
}

TEST_F(ReturnBody, CountsBeyondTheArraysAreReadAndTheSurplusDropped)
{
    TAangifteData& a = Aangifte();
    a.Strings[60] = "laatste";
    a.VpVjArray[1] = -7;
    a.VpVjArray[500] = 2.5L;
    a.VrijeBijlage[60] = "vrij";
    TelMemoRegels(a);
    const TAangifteWaarden opgeslagen = a;
    TVasteTijdStream stream;
    stream.AangiftePeriode = 40;
    TMemoryStream blob;
    ASSERT_TRUE(stream.SaveToStream(blob));
    Bytes bytes = blob.Memory();

    // The document's head and period, to find the count of the texts after them.
    const TDocumentHeader& h = stream.Header();
    TVerwacht kop;
    kop.Tekst("VaZad");
    kop.Geheel(2022001);
    for (const std::string* t : {&h.S1, &h.S2, &h.S3, &h.S4, &h.S5, &h.S6, &h.S7}) kop.Tekst(*t);
    kop.Geheel(h.I1);
    kop.Geheel(h.I2);
    for (const long double e : {h.E1, h.E2, h.E3, h.E4, h.E5, h.E6, h.E7, h.E8, h.E9}) kop.Bedrag(e);
    kop.Tekst(h.T1);
    kop.Geheel(h.T2);
    kop.Geheel(h.T3);
    kop.Geheel(40);
    // The encoded head is used only for its length, which is the position of the text count in the
    // real document.
    const auto plek = bytes.begin() + static_cast<long>(kop.Data.size());
    // Proves that the position is right before any byte is changed: a one-byte integer with the
    // value 60.
    ASSERT_EQ(Bytes(plek, plek + 2), (Bytes{2, 60}));
    plek[1] = 61;  // 61 texts, one more than the array holds
    const Bytes marker{6, 1, '~'};
    auto m = std::search(plek, bytes.end(), marker.begin(), marker.end());
    // Adds the 61st text, "over", just before the marker. The insert can move the buffer, so the
    // search goes on from the iterator it returns, six bytes further and so back at the marker;
    // plek must not be used after this.
    m = bytes.insert(m, {6, 4, 'o', 'v', 'e', 'r'}) + 6;
    // Three markers on are those after the extra texts, the yes/no answers and this year's
    // amounts. Last year's items start right behind the third.
    for (int i = 0; i < 3; ++i) m = std::search(m + 3, bytes.end(), marker.begin(), marker.end());
    // Last year's items from index 0 to 501 instead of 1 to 500.
    m += 3;
    // First index 1 as 2, 01 and last index 500 as 3, F4, 01. The edits below turn these into 0
    // and 501, both still of the same width, so nothing shifts.
    ASSERT_EQ(Bytes(m, m + 5), (Bytes{2, 1, 3, 0xF4, 1}));
    m[1] = 0;
    m[3] = 0xF5;
    // Indexes 0 and 501 need an amount of their own. The value 11 occurs nowhere else among the
    // items: a reader that dropped the wrong one would put 11 in item 1 instead of -7.
    TVerwacht extra;
    extra.Bedrag(11);
    m = bytes.insert(m + 5, extra.Data.begin(), extra.Data.end());
    m = std::search(m, bytes.end(), marker.begin(), marker.end());
    bytes.insert(m, extra.Data.begin(), extra.Data.end());

    InitAangifte();
    TMemoryStream bron;
    bron.Write(bytes.data(), bytes.size());
    ASSERT_TRUE(stream.ReadStream(bron));
    EXPECT_EQ(Aangifte().Strings[60], "laatste");
    EXPECT_EQ(Aangifte().VpVjArray[1], -7);
    EXPECT_EQ(Aangifte().VpVjArray[500], 2.5L);
    // Everything else as written, apart from the amounts that the innovation box computes when it is read.
    TAangifteWaarden gelezen = Aangifte();
    gelezen.BiljetArray = opgeslagen.BiljetArray;
    EXPECT_TRUE(gelezen == opgeslagen);
}

// A document written with the gates of an older version lacks the groups that later versions added; reading
// it leaves those as the return was initialised.
struct TGroepDrempel {
    // Shown only in the message of a failed check.
    const char* Groep;
    // The first version that writes the group; 0 means that the group is there in all tested
    // versions.
    std::int32_t Vanaf;
    bool (*Gevuld)(const TAangifteData&);
};

// VulAangifte must fill each list named here, or the check that the group is present fails from
// its threshold on. A new group with a threshold needs both a row here and data there.
const TGroepDrempel kDrempels[] = {
    {"InnovatieBox", 2011003, [](const TAangifteData& a) { return !a.Lijsten.Innovatiebox->IsLeeg(); }},
    {"BuitenlandseResultaaten", 2013003, [](const TAangifteData& a) { return !a.Lijsten.ObjVrij->IsLeeg(); }},
    {"WillekeurigeAfschrijvingen", 2010003,
     [](const TAangifteData& a) { return a.Lijsten.WillekList->HasFilledRows(); }},
    {"BoeteLijst", 2014002, [](const TAangifteData& a) { return !a.Lijsten.BoeteLijst->IsLeeg(); }},
    {"NietAfKostLijst", 2014002, [](const TAangifteData& a) { return !a.Lijsten.NietAfLijst->IsLeeg(); }},
    {"Winstuitdelingen", 2010004, [](const TAangifteData& a) { return !a.Lijsten.DivTaxList->IsLeeg(); }},
    {"CarryBack", 2015002, [](const TAangifteData& a) { return !a.Lijsten.CarryBackList->IsLeeg(); }},
    {"CarryForwardDochter", 2015002, [](const TAangifteData& a) { return !a.Lijsten.CFDochterList->IsLeeg(); }},
    {"CarryForwardMoeder", 2015002, [](const TAangifteData& a) { return !a.Lijsten.CFMoederList->IsLeeg(); }},
    {"BuitControlled", 2020001, [](const TAangifteData& a) { return !a.Lijsten.BuitControlled->IsLeeg(); }},
    {"CF_FeRab", 2020001, [](const TAangifteData& a) { return !a.Lijsten.CarryForwardFeRabList->IsLeeg(); }},
    {"APV", 2021001, [](const TAangifteData& a) { return !a.Lijsten.Apv->IsLeeg(); }},
    {"Deelnemingen", 0, [](const TAangifteData& a) { return !a.Lijsten.Deelneming->IsLeeg(); }},
    {"BuitLaag", 0, [](const TAangifteData& a) { return !a.Lijsten.BuitLaag->IsLeeg(); }},
};

TEST_F(ReturnBody, DocumentsOfOlderVersionsReadWithTheGroupsOfTheirVersion)
{
    // Each threshold and the version just below it; the period value is stored from 2009002 on.
    std::vector<std::int32_t> versies{2009001, 2009002};
    for (const TGroepDrempel& d : kDrempels) {
        // Such a group has no version below it to test.
        if (d.Vanaf == 0) continue;
        // For 2015002 this adds 2015001 and 2015002, the last version without the group and the
        // first with it. Groups that share a threshold repeat the pair, which only costs time.
        versies.push_back(d.Vanaf - 1);
        versies.push_back(d.Vanaf);
    }
    for (const std::int32_t versie : versies) {
        SCOPED_TRACE(versie);
        InitAangifte();
        VulAangifte(Aangifte());
        const TAangifteWaarden waarden = Aangifte();
        // The same stream writes and reads, so the reading program has the document's version too.
        // A stream of the current version would refuse these documents because of their year.
        TVasteTijdStream stream(versie);
        stream.AangiftePeriode = 12;
        TMemoryStream blob;
        ASSERT_TRUE(stream.SaveToStream(blob));

        InitAangifte();
        // Reset so that the 12 of the write can't pass as read. A document without a stored period
        // must give 40 instead.
        stream.AangiftePeriode = 0;
        ASSERT_TRUE(stream.ReadStream(blob));
        EXPECT_EQ(stream.FileVersion(), versie);
        EXPECT_EQ(stream.AangiftePeriode, versie >= 2009002 ? 12 : 40);
        for (const TGroepDrempel& d : kDrempels) {
            // Checks both sides: below the threshold the list must be empty, from the threshold on
            // it must be filled.
            EXPECT_EQ(d.Gevuld(Aangifte()), versie >= d.Vanaf) << d.Groep;
        }
        // The loss lists always end with ten rows, filled or not.
        const TAangifteLijsten& l = Aangifte().Lijsten;
        EXPECT_EQ(l.CarryBackList->Count(), 10);
        EXPECT_EQ(l.CFDochterList->Count(), 10);
        EXPECT_EQ(l.CFMoederList->Count(), 10);
        EXPECT_GE(l.CarryForwardFeRabList->Count(), 10);
        // Everything outside the lists reads back whatever the version, apart from the amounts that the
        // innovation box computes from its rows when it is read (older rows lack some of their amounts).
        TAangifteWaarden gelezen = Aangifte();
        gelezen.BiljetArray = waarden.BiljetArray;
        EXPECT_TRUE(gelezen == waarden);
    }
}

TEST_F(ReturnBody, DocumentsOfAnotherYearANewerVersionOrAnUnknownFormatAreRefused)
{
    // Versie is what the document is written with; it is read as 2022001. The first four digits
    // are the year: 2021005 belongs to 2021. A higher version is refused as newer even within the
    // same year, and zero or less is no version at all.
    const struct {
        std::int32_t Versie;
        const char* Melding;
    } gevallen[] = {
        {2023001, "Er is een update nodig om de gegevens te lezen"},
        {2022002, "Er is een update nodig om de gegevens te lezen"},
        {0, "Bestand formaat is niet bekend"},
        {-5, "Bestand formaat is niet bekend"},
        {2021005, "Fout. Data is van het jaar 2021 en niet van 2022"},
        {2015002, "Fout. Data is van het jaar 2015 en niet van 2022"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.Versie);
        InitAangifte();
        TVasteTijdStream oud(g.Versie);
        TMemoryStream blob;
        ASSERT_TRUE(oud.SaveToStream(blob));
        TVasteTijdStream stream;
        try {
            stream.ReadStream(blob);
            // Reached when ReadStream returns at all, whether true or false: for these documents
            // it has to throw, unlike for a damaged body.
            ADD_FAILURE() << "no error";
        } catch (const EHlvFouten& fout) {
            EXPECT_STREQ(fout.what(), g.Melding);
        }
    }
}

TEST_F(ReturnBody, ADamagedBodyGivesFalseAndKeepsWhatWasRead)
{
    Aangifte().Strings[1] = "Naam";
    TVasteTijdStream stream;
    TMemoryStream blob;
    ASSERT_TRUE(stream.SaveToStream(blob));
    Bytes bytes = blob.Memory();
    // The marker after the texts: 06 01 7E; turn the first one after the company name into another text.
    const std::string naam = "Naam";
    auto plek = std::search(bytes.begin(), bytes.end(), naam.begin(), naam.end());
    ASSERT_NE(plek, bytes.end());
    const Bytes marker{6, 1, '~'};
    auto m = std::search(plek, bytes.end(), marker.begin(), marker.end());
    ASSERT_NE(m, bytes.end());
    // The result is still a well-formed text of one character, so nothing shifts and only the
    // comparison with the marker can notice the damage.
    m[2] = '!';
    InitAangifte();
    TMemoryStream beschadigd;
    beschadigd.Write(bytes.data(), bytes.size());
    EXPECT_FALSE(stream.ReadStream(beschadigd));
    // A failed read is not rolled back: the texts before the bad marker stay in the return, so
    // after false the caller has a partly filled one.
    EXPECT_EQ(Aangifte().Strings[1], "Naam");

    // Cut short inside the body: false, never a read past the end.
    for (std::size_t lengte : {bytes.size() - 1, bytes.size() / 2}) {
        TMemoryStream kort;
        // Cut from the undamaged document. One byte less takes away just the final false byte for
        // the attached sections, and even that must make the read fail.
        kort.Write(blob.Memory().data(), lengte);
        EXPECT_FALSE(stream.ReadStream(kort));
    }
}

} // namespace halvorin::bodytest
