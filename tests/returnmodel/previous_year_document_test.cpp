// Last year's return document read into the previous-year set and carried over into the open return.

#include "foundation/house_base.h"
#include "foundation/memory_stream.h"
#include "foundation/user_interaction.h"
#include "returnmodel/previous_year.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_document_stream.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace halvorin {
namespace {

// A return stream that writes documents of a chosen version, as last year's program did.
class TOudeStream : public TXQ_IOStream {
public:
    explicit TOudeStream(std::int32_t versie) : TXQ_IOStream("V21", "A", {}, {}) { SetProgramVersion(versie); }
};

class PreviousYearDocument : public ::testing::Test {
protected:
    void SetUp() override { MaakAangifte(); }
    void TearDown() override { VrijAangifte(); }

    // Last year's return, written as a document of the given version.
    static TMemoryStream VorigJaarDocument(std::int32_t versie = 2021005)
    {
        InitAangifte();
        TAangifteData& a = Aangifte();
        a.Strings[1] = "Halvorin B.V.";
        a.Strings[4] = "12345678";
        a.Strings[7] = "01012021";
        a.Strings[8] = "31122021";
        a.VpArray[241] = 9001;
        a.Memo(0, 1, 1) = "memo";
        TCFMoederRec& verlies = a.Lijsten.CFMoederList->GetRegel(0);
        verlies.Boekjaarbegin = "01012019";
        verlies.boekjaareind = "31122019";
        verlies.Resteert = 5001;
        TBuitOvergangData& overgang = a.Lijsten.BuitOvergang->NieuweRegel();
        overgang.LandCode = "BEL";
        overgang.NStalling = 2500;
        TInvRec& inv = a.Lijsten.InvList->NieuweRegel();
        inv.Omschr = "Machine";
        inv.TotAftrek = 801;
        inv.VolgAftrek = 801;
        a.Lijsten.Innovatiebox->NieuweRegel().Omsch = "Octrooi";
        TOudeStream oud(versie);
        TMemoryStream blob;
        EXPECT_TRUE(oud.SaveToStream(blob));
        InitAangifte();
        return blob;
    }
};

TEST_F(PreviousYearDocument, LastYearsDocumentIsReadIntoTheSetAndCarriedOver)
{
    TMemoryStream blob = VorigJaarDocument();
    TXQ_IOStream stroom("V22", "A", {}, {});
    TXQConv conv(&stroom);
    Aangifte().Strings[1] = "wordt opnieuw begonnen";

    ASSERT_TRUE(stroom.ReadPreviousYearStream(blob, false, 2));
    EXPECT_FALSE(stroom.PreviousYearMode());
    EXPECT_EQ(stroom.Omrekenfactor, 2);  // set aside during the read, then restored
    const TAangifteData& vorig = conv.VorigJaar();
    EXPECT_EQ(vorig.Strings[1], "Halvorin B.V.");
    EXPECT_EQ(vorig.Lijsten.Innovatiebox->Count(), 1);
    EXPECT_EQ(vorig.MemoRegelAantal(0, 1), 0);  // the line counts of last year's memo are not recomputed

    TAangifteData& a = Aangifte();
    EXPECT_EQ(a.Strings[1], "Halvorin B.V.");
    EXPECT_EQ(a.Strings[4], "012345678");
    EXPECT_EQ(a.Strings[7], "01012022");
    EXPECT_EQ(a.Strings[8], "31122022");
    EXPECT_EQ(a.Lijsten.Innovatiebox->Count(), 0);
    // The read carries over without the factor.
    EXPECT_EQ(a.Lijsten.CFMoederList->GetRegel(0).VerliesDochter, 5001);
    EXPECT_EQ(a.Lijsten.CFMoederList->GetRegel(1).Boekjaarbegin, "01012021");
    EXPECT_EQ(a.Lijsten.CFMoederList->GetRegel(1).VerliesDochter, 9001);
    ASSERT_EQ(a.Lijsten.BuitOvergang->Count(), 1);
    EXPECT_EQ(a.Lijsten.BuitOvergang->GetRegel(0).Gestald, 2500);
    // The carried row, and the empty entry row that the recalculation after the carry-over keeps at the end.
    ASSERT_EQ(a.Lijsten.IVJList->Count(), 2);
    EXPECT_EQ(a.Lijsten.IVJList->GetRegel(0).VolgAftrek, 801);

    // Once the new document exists, the carry-over that counts is made with the factor.
    InitAangifte();
    ASSERT_TRUE(stroom.ApplyPreviousYear(false));
    EXPECT_EQ(a.Lijsten.CFMoederList->GetRegel(0).VerliesDochter, 2501);  // 2500.5 away from zero
    EXPECT_EQ(a.Lijsten.CFMoederList->GetRegel(1).VerliesDochter, 4501);
    EXPECT_EQ(a.Lijsten.IVJList->GetRegel(0).VolgAftrek, 401);
    EXPECT_EQ(a.VpArray[357], 2);
}

TEST_F(PreviousYearDocument, ADocumentOfAnotherYearIsRefusedWithTheYearMessage)
{
    const struct {
        std::int32_t versie;
        const char* melding;
    } gevallen[] = {
        {2022001, "Fout. Data is van het jaar 2022 en niet van 2021"},
        {2020001, "Fout. Data is van het jaar 2020 en niet van 2021"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.versie);
        TMemoryStream blob = VorigJaarDocument(g.versie);
        TXQ_IOStream stroom("V22", "A", {}, {});
        TXQConv conv(&stroom);
        try {
            stroom.ReadPreviousYearStream(blob, false, 3);
            ADD_FAILURE() << "no error";
        } catch (const EHlvFouten& fout) {
            EXPECT_STREQ(fout.what(), g.melding);
        }
        EXPECT_EQ(stroom.LeesReden(), g.melding);
        EXPECT_FALSE(stroom.PreviousYearMode());
        EXPECT_EQ(stroom.Omrekenfactor, 3);
        EXPECT_EQ(Aangifte().Lijsten.BuitOvergang->Count(), 0);  // nothing was carried over
    }
}

// A body that broke off showed the reader's English "General error reading: Stream read error" in a box of its
// own; the caller says why in Dutch.
TEST_F(PreviousYearDocument, AReadErrorInsideTheBodyGivesFalseWithItsReasonAndNoMessage)
{
    TMemoryStream blob = VorigJaarDocument();
    blob.SetSize(blob.Size() - 30);  // cut off inside the record tables
    blob.SetPosition(0);
    TXQ_IOStream stroom("V22", "A", {}, {});
    TXQConv conv(&stroom);
    ScopedRecordingInteraction opname;

    EXPECT_FALSE(stroom.ReadPreviousYearStream(blob, false, 2));
    EXPECT_EQ(opname->Meldingen().size(), 0u);
    EXPECT_EQ(stroom.LeesReden(), "Het bestand is beschadigd of onvolledig en kan niet worden gelezen.");
    EXPECT_FALSE(stroom.PreviousYearMode());
    EXPECT_EQ(stroom.Omrekenfactor, 2);
    EXPECT_EQ(Aangifte().Lijsten.BuitOvergang->Count(), 0);  // no carry-over after a failed read
}

TEST_F(PreviousYearDocument, FromAFileWhoseHeaderIsClearedAfterwards)
{
    QTemporaryDir map;
    ASSERT_TRUE(map.isValid());
    const std::string naam = map.filePath("vorig.V21A").toStdString();
    ASSERT_TRUE(VorigJaarDocument().SaveToFile(naam));
    TXQ_IOStream stroom("V22", "A", {}, {});
    TXQConv conv(&stroom);

    EXPECT_FALSE(stroom.ReadPreviousYearFile(naam + "x", false, 0));  // no file: false, nothing changed
    EXPECT_EQ(Aangifte().Strings[1], "");

    ASSERT_TRUE(stroom.ReadPreviousYearFile(naam, true, 0));
    EXPECT_EQ(Aangifte().Strings[1], "Halvorin B.V.");
    EXPECT_EQ(Aangifte().Strings[8], "31122021");  // a long book year keeps last year's dates
    EXPECT_EQ(stroom.Header().S2, "");
    EXPECT_EQ(stroom.Header().HeaderAanwezig, 0);
    // What the file's header said stays readable beside the stream's cleared header, until the next read.
    EXPECT_EQ(stroom.VorigJaarHeader().S2, "Halvorin B.V.");
    EXPECT_EQ(stroom.VorigJaarHeader().HeaderAanwezig, 1);
    {
        // Another program's document: a text value of another signature.
        std::ofstream(map.filePath("kapot.V21A").toStdString(), std::ios::binary) << "\x06\x05" "Ander";
    }
    EXPECT_FALSE(stroom.ReadPreviousYearFile(map.filePath("kapot.V21A").toStdString(), false, 0));
    EXPECT_EQ(stroom.VorigJaarHeader(), TDocumentHeader{});
}

TEST_F(PreviousYearDocument, WithoutAPreviousYearSetNothingIsRead)
{
    TMemoryStream blob = VorigJaarDocument();
    TXQ_IOStream stroom("V22", "A", {}, {});
    {
        TXQConv conv(&stroom);
    }
    EXPECT_EQ(stroom.VorigJaarSet, nullptr);  // the set went with its conversion object
    EXPECT_FALSE(stroom.ReadPreviousYearStream(blob, false, 0));
}

} // namespace
} // namespace halvorin
