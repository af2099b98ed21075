// A return whose participations, shareholders and investment lists are filled and recalculated goes through the
// return document: written, read into a new return and written again, the bytes must be the same.

#include "returnmodel/investment_deductions.h"
#include "returnmodel/list_calculation_hooks.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"

#include <gtest/gtest.h>

namespace halvorin {
namespace {

// The program's stream with a fixed time of writing, so that two writes of one return give the same bytes.
class TVasteTijdStream final : public TXQ_IOStream {
public:
    TVasteTijdStream() : TXQ_IOStream("V22", "A", {}, {}) { SetProgramVersion(kProgrammaVersie); }

protected:
    void PrepareHeader() override
    {
        TXQ_IOStream::PrepareHeader();
        Header().E1 = 44561.5L;
    }
};

class ReturnLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        MaakAangifte();
        KoppelDeelnemingStappen(LijstRekenstappen());
        KoppelAandeelStappen(LijstRekenstappen());
        KoppelInvesteringsStappen(LijstRekenstappen());
    }
    void TearDown() override { VrijAangifte(); }
};

TEST_F(ReturnLists, FilledAndComputedListsRoundTripThroughTheReturnDocumentByteForByte)
{
    TAangifteData& a = Aangifte();
    TAangifteLijsten& l = a.Lijsten;
    l.InvList->VulTestgegevens();
    l.DesList->VulTestgegevens();
    l.IVJList->VulTestgegevens();
    l.AandeelList->VulTestgegevens();
    l.Deelneming->VulTestgegevens(120);
    l.Deelneming->GetRegel(3).Naam = "Deelneming \x80 \xFF";  // bytes above 127 go through UTF-8
    a.VpArray[230] = 60;  // enterprise 1 holds 60 %
    for (int i = 0; i < l.InvList->Count(); ++i) {
        TInvRec& r = l.InvList->GetRegel(i);
        r.InvestBedrag = 10000 + i;
        if (i % 2) r.WelkBedrijf = 0;
    }
    HerberekenStappen(a);  // the whole recalculation, the list steps among it
    l.Deelneming->BouwVerzendlijst();
    ASSERT_NE(l.Deelneming->Balans, 0);
    ASSERT_NE(a.InvestTotal[3][6], 0);
    ASSERT_NE(a.VpArray[320], 0);
    const long double balans = l.Deelneming->Balans;
    const long double totAftrek = l.InvList->GetRegel(0).TotAftrek;
    const int aandeelhouders = l.AandeelList->Count();
    const int vorigeJaren = l.IVJList->Count();

    TVasteTijdStream schrijver;
    TMemoryStream eerste;
    ASSERT_TRUE(schrijver.SaveToStream(eerste));

    InitAangifte();  // new lists: `l` is gone
    TVasteTijdStream lezer;
    ASSERT_TRUE(lezer.ReadStream(eerste));
    const TAangifteLijsten& g = Aangifte().Lijsten;
    EXPECT_EQ(g.Deelneming->Count(), 121);
    EXPECT_EQ(g.Deelneming->GetRegel(3).Naam, "Deelneming \x80 \xFF");
    EXPECT_EQ(g.Deelneming->Balans, balans);
    EXPECT_EQ(g.AandeelList->Count(), aandeelhouders);
    EXPECT_EQ(g.InvList->GetRegel(0).TotAftrek, totAftrek);
    EXPECT_EQ(g.IVJList->Count(), vorigeJaren);

    TMemoryStream tweede;
    ASSERT_TRUE(lezer.SaveToStream(tweede));
    EXPECT_EQ(tweede.Memory(), eerste.Memory());
}

} // namespace
} // namespace halvorin
