/*
 * Tests how the four loss lists tidy, pad, compare and store their rows. These lists start without
 * rows; VulAan adds empty ones up to a requested number, ten by default. Whether a row is empty
 * and whether it counts are separate questions: tidying looks at the first, the duplicate check at
 * the second. Rows of the own losses take their fiscal number from the list they belong to, so
 * that link has to be right again after tidying and after reading.
 */
#include "returnmodel/loss_lists.h"

#include "foundation/memory_stream.h"
#include "list_round_trip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin {
namespace {

using testhulp::LeesLijst;
using testhulp::SchrijfLijst;

TEST(LossLists, TidyingKeepsFilledRowsInOrderAndPaddingBringsBackTenRows)
{
    TCFMoederList lijst;
    lijst.VulAan();
    ASSERT_EQ(lijst.Count(), 10);
    lijst.GetRegel(2).VerliesDochter = 30000;
    lijst.GetRegel(6).Boekjaarbegin = "01012019";
    lijst.VerwijderLegeRegels();
    ASSERT_EQ(lijst.Count(), 2);  // the loss lists append no free row
    EXPECT_EQ(lijst.GetRegel(0).VerliesDochter, 30000);
    EXPECT_EQ(lijst.GetRegel(1).Boekjaarbegin, "01012019");
    lijst.VulAan();
    EXPECT_EQ(lijst.Count(), 10);
    // Every row knows its list, also after tidying.
    lijst.Finummer = "823456787";
    // Row 9 was added by the second padding and the number is set after that, so the row must look
    // it up in the list and not hold a copy.
    EXPECT_EQ(lijst.GetRegel(9).GetFinummer(), "823456787");
}

TEST(LossLists, RowsThatDoNotCountAreNotEmptyButStayOutOfTheDuplicateCheck)
{
    TCFDochterList lijst;
    TCFDochterRec& naamAlleen = lijst.NieuweRegel();
    naamAlleen.NaamDochter = "Dochter";
    TCFDochterRec& tweede = lijst.NieuweRegel();
    tweede.NaamDochter = "Dochter";
    EXPECT_FALSE(naamAlleen.IsLeeg());
    EXPECT_FALSE(naamAlleen.IsGeldig());
    // Both rows have the same name and nothing else, so they are invalid. ZoekDubbel compares only
    // rows that count and therefore finds nothing.
    EXPECT_EQ(lijst.AantalOngeldig(), 2);
    std::string sleutel;
    EXPECT_FALSE(lijst.ZoekDubbel(sleutel));
    lijst.VerwijderLegeRegels();
    EXPECT_EQ(lijst.Count(), 2);

    TCFDochterRec blanco;
    blanco.NaamDochter = "   ";
    blanco.Vraagteken = " ";
    EXPECT_TRUE(blanco.IsLeeg());
}

TEST(LossLists, DuplicateKeys)
{
    // 1000.4 and 999.6 both round to 1000, so the keys are equal although the amounts differ.
    TCFDochterList dochters;
    for (long double bedrag : {1000.4L, 999.6L}) {
        TCFDochterRec& r = dochters.NieuweRegel();
        r.FinrDochter = "823456787";
        r.Boekjaarbegin = "01012019";
        r.boekjaareind = "31122019";
        r.Verrekening = bedrag;
    }
    std::string sleutel;
    EXPECT_TRUE(dochters.ZoekDubbel(sleutel));
    EXPECT_EQ(sleutel, "823456787~01012019~31122019~1000~");

    TCFMoederList eigen;
    eigen.Finummer = "823456787";
    for (int i = 0; i < 2; ++i) {
        TCFMoederRec& r = eigen.NieuweRegel();
        r.Boekjaarbegin = "01012019";
        r.boekjaareind = "31122019";
        r.VerliesDochter = 5000 + i;  // the remaining loss is not part of the key
        r.Verrekening = 2000;
    }
    // The rows were given no fiscal number, so the key starts with the one of the list. sleutel
    // still holds the previous key ending in 1000, which must be replaced by the one ending in
    // 2000.
    EXPECT_TRUE(eigen.ZoekDubbel(sleutel));
    EXPECT_EQ(sleutel, "823456787~01012019~31122019~2000~");
    eigen.GetRegel(1).boekjaareind = "31122018";
    EXPECT_FALSE(eigen.ZoekDubbel(sleutel));

    // For losses carried back the key is only the fiscal number and the loss; the names A and B
    // differ and the rows still match.
    TCarryBackList terug;
    for (const char* naam : {"A", "B"}) {
        TCarryBackRec& r = terug.NieuweRegel();
        r.NaamDochter = naam;
        r.FinrDochter = "823456787";
        r.VerliesDochter = 2500.5L;  // half to even: 2500
    }
    EXPECT_TRUE(terug.ZoekDubbel(sleutel));
    EXPECT_EQ(sleutel, "823456787~2500~");
}

TEST(LossLists, AllFourListsRoundTripAndTheSpareRowIsNotStored)
{
    TCFDochterList dochters;
    dochters.VulTestgegevens();
    TCFMoederList eigen;
    eigen.VulTestgegevens();
    eigen.GetRegel(4).FoutBoekjaar = -1;
    TCarryBackList terug;
    terug.VulTestgegevens();
    terug.EigenRegel.VerliesDochter = 99;
    TCarryForwardFeRabList rente;
    TCarryForwardFeRabRec& r = rente.NieuweRegel();
    r.NaamDochter = "Lid";
    r.BeginBoekjaar = "01012020";
    r.EindeBoekjaar = "31122020";
    r.FinrDochter = "823456787";
    r.Vraagteken = " ? ";
    r.VerrekeningRente = 12345.5L;
    r.FoutFinummer = 1;

    TCFDochterList dochters2;
    ASSERT_TRUE(LeesLijst(dochters2, SchrijfLijst(dochters)));
    TCFMoederList eigen2;
    ASSERT_TRUE(LeesLijst(eigen2, SchrijfLijst(eigen)));
    TCarryBackList terug2;
    ASSERT_TRUE(LeesLijst(terug2, SchrijfLijst(terug)));
    TCarryForwardFeRabList rente2;
    ASSERT_TRUE(LeesLijst(rente2, SchrijfLijst(rente)));

    ASSERT_EQ(dochters2.Count(), 5);
    EXPECT_EQ(dochters2.GetRegel(4).NaamDochter, "Dochter 5");
    EXPECT_EQ(dochters2.GetRegel(4).Verrekening, 100008);
    EXPECT_EQ(dochters2.GetRegel(4).Resteert, 100009);
    ASSERT_EQ(eigen2.Count(), 5);
    EXPECT_EQ(eigen2.GetRegel(4).Resteert, eigen.GetRegel(4).Resteert);
    EXPECT_EQ(eigen2.GetRegel(4).FoutBoekjaar, -1);
    // The row must point at the list that was read into, not at the list it was written from.
    EXPECT_EQ(eigen2.GetRegel(4).Lijst, &eigen2);
    ASSERT_EQ(terug2.Count(), 5);
    EXPECT_EQ(terug2.GetRegel(0).BelastbaarDochter, 100000);
    EXPECT_EQ(terug2.GetRegel(0).VerliesDochter, 100001);
    EXPECT_EQ(terug2.EigenRegel.VerliesDochter, 0);
    ASSERT_EQ(rente2.Count(), 1);
    EXPECT_EQ(rente2.GetRegel(0).VerrekeningRente, 12345.5L);
    EXPECT_EQ(rente2.GetRegel(0).Vraagteken, " ? ");
    EXPECT_EQ(rente2.GetRegel(0).FoutFinummer, 0);  // not stored
}

TEST(LossLists, TheRemainderOfASubsidiaryRowIsSkippedInOlderDocuments)
{
    TCFDochterList dochters;
    TCFDochterRec& r = dochters.NieuweRegel();
    r.NaamDochter = "Dochter";
    r.Verrekening = 10;
    r.Resteert = 20;
    TCFDochterList oud;
    // 2019000 and 2019001 are the two sides of the boundary: the same row loses its remainder in
    // the first and keeps it in the second. Writer and reader must get the same version, as
    // LeesLijst also expects every byte to be used.
    ASSERT_TRUE(LeesLijst(oud, SchrijfLijst(dochters, 2019000), 2019000));
    ASSERT_EQ(oud.Count(), 1);
    EXPECT_EQ(oud.GetRegel(0).Verrekening, 10);
    EXPECT_EQ(oud.GetRegel(0).Resteert, 0);

    TCFDochterList nieuw;
    ASSERT_TRUE(LeesLijst(nieuw, SchrijfLijst(dochters, 2019001), 2019001));
    EXPECT_EQ(nieuw.GetRegel(0).Resteert, 20);
}

TEST(LossLists, ACarriedBackListOfTwelveRowsWithThreeFilledTidiesToThreeThenTen)
{
    TCarryBackList terug;
    terug.VulAan(12);
    terug.GetRegel(1).NaamDochter = "B";
    terug.GetRegel(5).NaamDochter = "F";
    terug.GetRegel(11).VerliesDochter = 7;
    TCarryBackList gelezen;
    ASSERT_TRUE(LeesLijst(gelezen, SchrijfLijst(terug)));
    EXPECT_EQ(gelezen.Count(), 12);  // reading alone does not tidy
    // The order matters: tidying first moves rows 1, 5 and 11 to 0, 1 and 2, and padding then adds
    // seven empty rows to reach ten. Padding first would leave three rows in the end.
    gelezen.VerwijderLegeRegels();
    gelezen.VulAan();
    ASSERT_EQ(gelezen.Count(), 10);
    EXPECT_EQ(gelezen.GetRegel(0).NaamDochter, "B");
    EXPECT_EQ(gelezen.GetRegel(1).NaamDochter, "F");
    EXPECT_EQ(gelezen.GetRegel(2).VerliesDochter, 7);
    EXPECT_TRUE(gelezen.GetRegel(3).IsLeeg());
}

} // namespace
} // namespace halvorin
