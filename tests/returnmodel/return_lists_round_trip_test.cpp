// A return whose participations, shareholders and investment lists are filled and computed is written list
// after list, in the order of the return document, read into a new return and written again: the bytes must
// be the same.

#include "returnmodel/investment_deductions.h"
#include "returnmodel/return_data.h"

#include "list_round_trip.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvorin {
namespace {

std::vector<std::uint8_t> SchrijfLijsten(TAangifteData& a)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.SchrijfVersie = testhulp::kHuidigeVersie;
    TAangifteLijsten& l = a.Lijsten;
    EXPECT_TRUE(l.InvList->Schrijf(schrijver));
    EXPECT_TRUE(l.DesList->Schrijf(schrijver));
    EXPECT_TRUE(l.IVJList->Schrijf(schrijver));
    EXPECT_TRUE(l.AandeelList->Schrijf(schrijver));
    EXPECT_TRUE(l.Deelneming->Schrijf(schrijver));
    return stream.Memory();
}

void LeesLijsten(TAangifteData& a, const std::vector<std::uint8_t>& bytes)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    stream.SetPosition(0);
    TXqReader lezer(stream, 4096);
    lezer.LeesVersie = testhulp::kHuidigeVersie;
    TAangifteLijsten& l = a.Lijsten;
    EXPECT_TRUE(l.InvList->Lees(lezer));
    EXPECT_TRUE(l.DesList->Lees(lezer));
    EXPECT_TRUE(l.IVJList->Lees(lezer));
    EXPECT_TRUE(l.AandeelList->Lees(lezer));
    EXPECT_TRUE(l.Deelneming->Lees(lezer));
    EXPECT_EQ(lezer.Rest(), 0);
}

TEST(ReturnLists, FilledAndComputedListsRoundTripByteForByte)
{
    TAangifteData bron;
    InitAangifte(bron);
    TAangifteLijsten& l = bron.Lijsten;
    l.InvList->VulTestgegevens();
    l.DesList->VulTestgegevens();
    l.IVJList->VulTestgegevens();
    l.AandeelList->VulTestgegevens();
    l.Deelneming->VulTestgegevens(120);
    l.Deelneming->GetRegel(3).Naam = "Deelneming \x80 \xFF";  // bytes above 127 go through UTF-8
    bron.VpArray[230] = 60;  // enterprise 1 holds 60 %
    for (int i = 0; i < l.InvList->Count(); ++i) {
        TInvRec& r = l.InvList->GetRegel(i);
        r.InvestBedrag = 10000 + i;
        if (i % 2) r.WelkBedrijf = 0;
    }
    BerekenInvesteringen(bron);
    l.AandeelList->Bereken();
    l.Deelneming->Bereken();
    ASSERT_NE(l.Deelneming->Balans, 0);
    ASSERT_NE(bron.InvestTotal[3][6], 0);

    const auto bytes = SchrijfLijsten(bron);
    TAangifteData doel;
    InitAangifte(doel);
    LeesLijsten(doel, bytes);
    EXPECT_EQ(doel.Lijsten.Deelneming->Count(), 121);
    EXPECT_EQ(doel.Lijsten.Deelneming->GetRegel(3).Naam, "Deelneming \x80 \xFF");
    EXPECT_EQ(doel.Lijsten.Deelneming->Balans, l.Deelneming->Balans);
    EXPECT_EQ(doel.Lijsten.AandeelList->Count(), l.AandeelList->Count());
    EXPECT_EQ(doel.Lijsten.InvList->GetRegel(0).TotAftrek, l.InvList->GetRegel(0).TotAftrek);
    EXPECT_EQ(SchrijfLijsten(doel), bytes);

    // Reading replaces what a list held.
    LeesLijsten(doel, bytes);
    EXPECT_EQ(doel.Lijsten.Deelneming->Count(), 121);
    EXPECT_EQ(doel.Lijsten.InvList->Count(), l.InvList->Count());
}

} // namespace
} // namespace halvorin
