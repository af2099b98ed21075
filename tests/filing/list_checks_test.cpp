// The checks of the detail lists: ships, investments, disinvestments, shareholders, participations, the rows
// that will not be sent, foreign income, interest, innovation box and holding activities, and the duplicate
// rows of every list in the two modes.

#include "checker_fixture.h"

#include "profit/herinv_list.h"
#include "profit/landbouw.h"
#include "profit/willek_list.h"
#include "returnmodel/investment_deductions.h"

namespace halvorin {
namespace {

using namespace checker_test;
using testing::ZetBedrag;
using testing::ZetJaNee;

// Fills the lists of a return, runs the checker and compares the findings, each a code with its
// text, against the expected ones. Most tests hand Gevallen a table of cases: a name, a function
// that changes the return, and the findings wanted in order. Every case starts from a fresh
// return, so row numbers in the texts begin at 1 again. Helpers such as Aandeelhouder and
// Deelneming add a row that passes, after which a case spoils one part of it. The ten-thousands
// digit of a code is its severity, which the duplicate test relies on.
class ListChecks : public Checker {
protected:
    // The lists as the entry screens leave them: no empty row before the filled ones.
    void SetUp() override
    {
        // The base goes first because the lists cleared below belong to the return that it sets
        // up.
        Checker::SetUp();
        L().ModelC->Clear();
        L().InvList->Clear();
        L().DesList->Clear();
        L().IVJList->Clear();
        L().AandeelList->Clear();
        L().Deelneming->Clear();
    }
    // Static, so that the case functions without a capture can call it. It looks the return up at
    // each call, and so reaches the one in use when the case runs.
    static TAangifteLijsten& L() { return Aangifte().Lijsten; }
};

TEST_F(ListChecks, CleanReturnAndFiscalUnityGiveNothing)
{
    Run();
    EXPECT_EQ(Regels(), Verwacht{});
    Maak(3);
    // Findings do not pile up over runs: Regels() gives those of the latest Run, so one test can
    // check, change the return and check again.
    Run();
    EXPECT_EQ(Regels(), Verwacht{});
}

TEST_F(ListChecks, Ships)
{
    // A ship row is judged once something is filled in, and then each of its missing fields gives
    // its own finding. The last three cases leave the rows alone and compare the yes/no answer
    // with the amount: one without the other is wrong, both together pass.
    Gevallen({
        {"een lege regel", [] { L().ModelC->NieuweRegel(); }, {}},
        {"alleen een naam",
         [] {
             // The empty first row gives no findings but keeps its place in the numbering, so the
             // ship below is reported as number 2.
             L().ModelC->NieuweRegel();
             L().ModelC->NieuweRegel().NaamSchip = "Zeester";
         },
         {{99011, "Zeescheepvaart: Periode is niet ingevuld van schip nummer 2"},
          {99011, "Zeescheepvaart: Percent deelname is niet ingevuld van schip nummer 2"},
          {99011, "Zeescheepvaart: Tonnage is niet ingevuld van schip nummer 2"}}},
        {"alleen een tonnage", [] { L().ModelC->NieuweRegel().Tonnage = 500; },
         {{99011, "Zeescheepvaart: Naamscheep is niet ingevuld van schip nummer 1"},
          {99011, "Zeescheepvaart: Periode is niet ingevuld van schip nummer 1"},
          {99011, "Zeescheepvaart: Percent deelname is niet ingevuld van schip nummer 1"}}},
        {"ja zonder bedrag", [] { ZetJaNee("jn_spModelC", "j"); },
         {{99011, "Scherm opsomming specificaties onjuist (zeescheepvaartaftrek)"}}},
        {"bedrag zonder ja", [] { ZetBedrag("INgSpecModelC", 5000); },
         {{99011, "Scherm opsomming specificaties onjuist (zeescheepvaartaftrek)"}}},
        {"ja met bedrag", [] { ZetJaNee("jn_spModelC", "j"); ZetBedrag("INgSpecModelC", 5000); }, {}},
    });
}

TInvRec& Investering(const char* datum)
{
    // The row is complete but for what the caller chooses: the date comes in as an argument, and
    // the returned reference lets a case add a category or a number.
    TInvRec& r = Aangifte().Lijsten.InvList->NieuweRegel();
    r.Omschr = "Machine";
    r.DatumInvest = datum;
    r.InvestBedrag = 50000;
    return r;
}

TEST_F(ListChecks, Investments)
{
    // The date must have eight characters: 1012021 lacks the leading zero of the day and is
    // refused, 01012021 passes. The last two cases write the row count straight into
    // BiljetArray[198], without making rows, to test the limit: 99 passes and 100 is an error.
    Gevallen({
        {"datum van zeven tekens", [] { Investering("1012021"); },
         {{97001, "Fout datum formaat [1012021] bij Datum investeren Machine"}}},
        {"datum van acht tekens", [] { Investering("01012021"); }, {}},
        {"categorie zonder meldingsnummer", [] { Investering("01012021").Milieucategorie = "1"; },
         {{97001, "Energie/milieu-investeringsaftrek meldingsnummer is nog niet ingevuld bij investering Machine"}}},
        // The investment step marks the energy row's number: it wants "E" and nine digits.
        {"fout energienummer",
         [] {
             TInvRec& r = Investering("01012021");
             r.Milieucategorie = "4";
             // Nine digits, but the wrong letter in front, so the letter alone makes the number
             // wrong.
             r.MiaMeldingsNummer = "M123456789";
             // Must come after the fields are filled, because it judges the number as it stands at
             // that moment and leaves the mark the checker reports.
             BerekenInvesteringsaftrek(Aangifte());
         },
         {{97001, "Foutief meldingsnummer energie/milieu-investeringsaftrek [M123456789] bij investering Machine\r\n (vul in E "
                  "met 9 cijfers)"}}},
        {"goed energienummer",
         [] {
             TInvRec& r = Investering("01012021");
             r.Milieucategorie = "4";
             r.MiaMeldingsNummer = "E123456789";
             // Run here too, so that the empty result means the number was judged and accepted,
             // not that nobody looked at it.
             BerekenInvesteringsaftrek(Aangifte());
         },
         {}},
        {"99 milieuregels", [] { Aangifte().BiljetArray[198] = 99; }, {}},
        {"100 milieuregels", [] { Aangifte().BiljetArray[198] = 100; },
         {{97001, "Aantal regels milieu/energie-investeringen :  100 (maximaal = 99, voeg regels samen)"}}},
    });
}

// Totals of the investments with an incomplete disinvestment row and an incomplete row of earlier years.
void OnvolledigeTotalen()
{
    ZetBedrag("b_KSTaftrekNed", 1000);
    // The warnings about incomplete rows hang on this total: the case "zonder totalen" sets it
    // back to 0 and the same rows then give nothing.
    ZetBedrag("vp_InvTotaalNedKST", 1000);
    TDesRec& des = Aangifte().Lijsten.DesList->NieuweRegel();
    des.Omschr = "Auto";
    // A year within the accepted range, so the row is faulted for its missing amount and not for
    // its date.
    des.DatumInvest = "2018";
    // A date and nothing else: enough to make the row non-empty, too little to make it count.
    Aangifte().Lijsten.IVJList->NieuweRegel().DatumInvest = "01012019";
}

TEST_F(ListChecks, InvestmentTotalsAndDisinvestmentYears)
{
    // Returns a function instead of adding the row at once, because the row may only be made when
    // its case runs. The inner function copies the pointer, which stays valid since the years are
    // string literals.
    const auto desinvestering = [](const char* jaar) {
        return [jaar] {
            TDesRec& r = Aangifte().Lijsten.DesList->NieuweRegel();
            r.Omschr = "Pand";
            r.InvestBedrag = 1000;
            r.DatumInvest = jaar;
        };
    };
    // The year cases test both edges of the accepted range: 2016 and 2021 pass, 2015 and 2022 do
    // not. Text that is no number, such as 20x7, gets the same finding and is shown as typed.
    Gevallen({
        {"onvolledige regels", OnvolledigeTotalen,
         {{27002, "Desinvesteringen: 1 regel(s) niet compleet ingevuld/tellen niet mee"},
          {87003, "Investeringen voorgaande jaren: 1 regel(s) niet compleet ingevuld/tellen niet mee"}}},
        // The totals not taken over: only the first warning, on page code 2 (no page to go to).
        {"totalen niet overgenomen", [] { OnvolledigeTotalen(); ZetJaNee("jn_Testbelast", "j"); },
         {{20002, "Investeringen: gekozen voor het niet overnemen van de totaalbedragen uit de specificatie investeringsaftrek "
                  "(anders dan milieu/energie) "}}},
        {"zonder totalen", [] { OnvolledigeTotalen(); ZetBedrag("vp_InvTotaalNedKST", 0); }, {}},
        {"2015", desinvestering("2015"), {{97002, "Onjuist jaar van investeren (2015) bij desinvesteringsbijtelling"}}},
        {"2016", desinvestering("2016"), {}},
        {"2021", desinvestering("2021"), {}},
        {"2022", desinvestering("2022"), {{97002, "Onjuist jaar van investeren (2022) bij desinvesteringsbijtelling"}}},
        {"geen getal", desinvestering("20x7"), {{97002, "Onjuist jaar van investeren (20x7) bij desinvesteringsbijtelling"}}},
    });
}

// A shareholder that counts: a person without citizen service number, with an address and shares.
TAandeelData& Aandeelhouder(const char* huisnummer = "12")
{
    TAandeelData& r = Aangifte().Lijsten.AandeelList->NieuweRegel();
    r.Naam = "Jan";
    r.StraatNaam = "Dorpsstraat";
    r.HuisNum = huisnummer;
    r.Woonplaats = "Hoorn";
    r.Landcode = "NLD";
    // The row needs its shares to count: with a nominal value of 0 the second pass reports it as a
    // shareholder without shares and as not sent.
    r.NominaleWaarde = 1000;
    r.Perc = 50;
    return r;
}

TEST_F(ListChecks, ShareholdersFirstPass)
{
    // A poor address gives a warning only, and the row is still sent. A missing town or a wrong
    // BSN gives two findings: the error itself and, at the end, the count of rows not sent. House
    // numbers may run to 99999. Negative interest is reported per row, with a point between
    // thousands: -1500 is shown as -1.500.
    Gevallen({
        {"volledig", [] { Aandeelhouder(); }, {}},
        {"huisnummer 99999", [] { Aandeelhouder("99999"); }, {}},
        {"huisnummer 100000", [] { Aandeelhouder("100000"); },
         {{89000, "Adres aandeelhouder nummer 1 onvolledig/foutief. Naam: Jan   adres:Dorpsstraat 100000"}}},
        // An empty house number is incomplete, but passes the digits rule.
        {"geen huisnummer", [] { Aandeelhouder(""); },
         {{89000, "Adres aandeelhouder nummer 1 onvolledig/foutief. Naam: Jan   adres:Dorpsstraat"}}},
        {"negatieve rente", [] { Aandeelhouder().OntvangenRente = -1500; Aandeelhouder().BetaaldeRente = -2; },
         {{99000, "Door aandeelhouders ontvangen rente mag niet negatief zijn: -1.500"},
          {99000, "Door aandeelhouders betaalde rente mag niet negatief zijn: -2"}}},
        {"geen woonplaats", [] { Aandeelhouder().Woonplaats = ""; },
         {{99000, "Onjuiste naam/plaats specificatie aandeelhouder nummer 1    Naam: Jan   plaats:???   land:NLD"},
          {89000, "Aandeelhouders: 1 regel(s) is/zijn niet verstuurd (bijv. incompleet)"}}},
        {"bedrijfsnummer als BSN", [] { Aandeelhouder().FiscNumAandeelhouder = "800000006"; },
         {{99000, "BSN aandeelhouder nummer 1. BSN: 800000006 is niet van een persoon (Zoved)"},
          {89000, "Aandeelhouders: 1 regel(s) is/zijn niet verstuurd (bijv. incompleet)"}}},
        {"ongeldig BSN", [] { Aandeelhouder().FiscNumAandeelhouder = "123"; },
         {{99000, "Ongeldig BSN aandeelhouder nummer 1. BSN: 123"},
          {89000, "Aandeelhouders: 1 regel(s) is/zijn niet verstuurd (bijv. incompleet)"}}},
        {"geldig BSN zonder adres",
         [] {
             TAandeelData& r = Aandeelhouder("");
             // The number passes the eleven test: 9+8+7+12+10+8+9+6-3 = 66, a multiple of 11. With
             // a valid BSN the address is not asked for, so the empty street and house number give
             // no finding. 800000006 in the case above also passes the sum (72-6 = 66), but is
             // refused as not belonging to a person.
             r.FiscNumAandeelhouder = "111222333";
             r.StraatNaam = "";
         },
         {}},
    });
}

TEST_F(ListChecks, ShareholdersSecondPass)
{
    // The part of the texts that the first two cases share. It holds the name, street, house
    // number and town from Aandeelhouder(), so a change there must be made here too.
    const std::string adres = "Jan   adres:Dorpsstraat 12,   woonplaats: Hoorn";
    // The percentage is checked even on a row that does not count: -1 with no shares gives the
    // percentage error, then the remark about shares of 0, then the count of rows not sent. The
    // order of these three is part of the expectation.
    Gevallen({
        {"percentage boven 100",
         [] {
             // Just over the limit of 100, and with a fraction to show that the text uses a comma
             // and two decimals: 100,50.
             Aandeelhouder().Perc = 100.5L;
             // Set only to be seen in the text, as 18.000; the next case leaves it out and reads
             // 0.
             ZetBedrag("_OVM_gestortKap", 18000);
         },
         {{99000, "Aandeel percentage onjuist 1 Naam: " + adres + " percentage:100,50 en gestort kapitaal is 18.000"}}},
        {"percentage van een regel die niet telt", [] { Aandeelhouder().Perc = -1; Aandeelhouder().NominaleWaarde = 0; },
         {{99000, "Aandeel percentage onjuist 1 Naam: " + adres + " percentage: -1,00 en gestort kapitaal is 0"},
          {29000, "Aandeelhouders: Er zijn 1 aandeelhouder(s) met aandeel van 0 bij einde boekjaar"},
          {89000, "Aandeelhouders: 1 regel(s) is/zijn niet verstuurd (bijv. incompleet)"}}},
        {"lange straat en toevoeging",
         [] {
             TAandeelData& r = Aandeelhouder();
             // 27 characters with the spaces, over the limit of 24.
             r.StraatNaam = "Burgemeester Van Der Straat";
             // Five characters with the space, one over the limit of 4. Both findings come from
             // the same row, so the first does not stop the second.
             r.ToevNum = "bis A";
         },
         {{99000, "Straatnaam aandeelhouder is langer dan 24 letters. Naam: Jan   adres:Burgemeester Van Der Straat 12 bis A,   "
                  "woonplaats: Hoorn"},
          {99000, "Huisnummer toevoeging aandeelhouder is langer dan 4 letters. Naam: Jan woonplaats: Hoorn Huisnummer "
                  "toevoeging:bis A"}}},
        {"huisnummer met letter", [] { Aandeelhouder("12a"); },
         {{99000, "Huisnummer mag alleen met een getal ingevuld worden: [12a] van Jan   adres:Dorpsstraat 12a,   woonplaats: Hoorn"}}},
    });
}

TEST_F(ListChecks, ShareholdersInformalCapital)
{
    // Makes a shareholder whose informal capital is filled in completely and returns its address,
    // so that each case can spoil one part. The row lives in the list of the return, so the
    // pointer stays good after the function ends.
    const auto informeel = [] {
        TAandeelData& r = Aandeelhouder();
        r.IsInformeel = "j";
        r.OmVangInformeelKapitaal = 5000;
        // Only the second reason is filled, and that is enough for the opinion to count as given.
        r.RedenInformeelKapitaal2 = "Zakelijk";
        r.MoederMij = {};
        r.MoederMij.Naam = "Moeder NV";
        r.MoederMij.Adres = "Kade 1";
        r.MoederMij.Plaats = "Gent";
        r.MoederMij.Land = "BEL";
        // With "n" here at least one legal person must be named, as the case "geen rechtspersoon"
        // shows by emptying the only one.
        r.HeeftVoordeelvanAandeelhouder = "n";
        r.Persoon1.Naam = "Bevoordeler BV";
        // The check goes by this stored status and does not judge the address itself: the person
        // has a name and no address, and still passes.
        r.Persoon1.Status = kStatusCompleet;
        return &r;
    };
    // The cases take informeel by reference, which is sound because Gevallen runs them before this
    // test function ends.
    Gevallen({
        {"volledig", [&] { informeel(); }, {}},
        {"zonder bedrag en mening",
         [&] {
             TAandeelData& r = *informeel();
             // The reason stays filled. One missing part is enough for the finding, whose text
             // names the amount and the opinion together.
             r.OmVangInformeelKapitaal = 0;
         },
         {{99000, "Specificatie aandeelhouders Jan. Vul de specificatie correct in bij Informeel kapitaal: Bedrag, uw mening, "
                  "volgnummer: 1"}}},
        {"moeder onvolledig en zonder land",
         [&] {
             TAandeelData& r = *informeel();
             // An incomplete address and a missing country are separate findings, so emptying both
             // gives two. Their texts carry the name of the parent company, Moeder NV, where the
             // finding on the amount names the shareholder, Jan.
             r.MoederMij.Adres = "";
             r.MoederMij.Land = "";
         },
         {{99000, "Specificatie aandeelhouders Moeder NV. Vul de specificatie correct in bij Informeel kapitaal: Gegevens "
                  "uiteindelijke moedermaatschappij, volgnummer: 1"},
          {99000, "Specificatie aandeelhouders Moeder NV. Vul de specificatie correct in bij Informeel kapitaal: Landcode "
                  "uiteindelijke moedermij, volgnummer: 1"}}},
        {"moeder telt niet met BSN",
         [&] {
             TAandeelData& r = *informeel();
             r.FiscNumAandeelhouder = "111222333";
             // With a valid BSN the parent company is not asked for, so emptying it gives no
             // finding. The rest of the specification stays complete.
             r.MoederMij = {};
         },
         {}},
        {"geen rechtspersoon", [&] { informeel()->Persoon1 = {}; },
         {{99000, "Specificatie aandeelhouders Jan. Vul in bij specificatie Informeel kapitaal: Gegevens van tenminste 1 "
                  "rechtspersoon die bevoordeling heeft gedaan, volgnummer: 1"}}},
        {"personen met staat 3 en 2",
         [&] {
             TAandeelData& r = *informeel();
             // Each status has its own text, and the person's place goes into it: 1 for the wrong
             // country, 3 for the incomplete address. The second person is empty and is passed
             // over without a finding.
             r.Persoon1.Status = kStatusLandOngeldig;
             r.Persoon3.Naam = "Derde BV";
             r.Persoon3.Status = kStatusAdresOnvolledig;
         },
         {{99000, "Specificatie aandeelhouder Jan. In specificatie informele kapitaalstorting: foute landcode bij rechtspersoon 1, "
                  "volgnummer:1"},
          {99000, "Specificatie aandeelhouder Jan. In specificatie informele kapitaalstorting: incomplete adresgegevens bij "
                  "rechtspersoon 3, volgnummer:1"}}},
    });
}

TEST_F(ListChecks, AtMost99Shareholders)
{
    // Every row holds 50 percent, 4950 together, and no finding follows: the percentage is judged
    // per row and not over the list. The rows are also all equal, and that gives nothing either.
    for (int i = 0; i < 99; ++i)
        Aandeelhouder();
    Run();
    EXPECT_EQ(Regels(), Verwacht{});
    // Joins the 99 rows already there and makes 100, the first number over the limit.
    Aandeelhouder();
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{99000, "Er worden maximaal 99 aandeelhouders verzonden. Aantal aandeelhouders = 100"}}));
}

// A participation that counts: a foreign company with its address.
TDeelnemingData& Deelneming()
{
    TDeelnemingData& r = Aangifte().Lijsten.Deelneming->NieuweRegel();
    r.Naam = "Deel NV";
    r.Adres = "Kade 1";
    r.Plaats = "Gent";
    r.Land = "BEL";
    r.Nominal = 1000;
    // A full holding keeps the row well clear of the 5 % rule, so a case that means to test that
    // rule has to lower it.
    r.Aandeel = 100;
    return r;
}

TEST_F(ListChecks, Participations)
{
    const auto verkapt = [] {
        // Builds on a complete participation and fills in the disguised dividend, so that the
        // cases below only need to take parts away.
        TDeelnemingData& r = Deelneming();
        r.IsVerkapt_dividend = "j";
        r.OmVangVerkapt = 700;
        r.RedenVerkapteUitkering3 = "Onzakelijke prijs";
        r.MoederMij.Naam = "Top NV";
        r.MoederMij.Adres = "Plein 2";
        r.MoederMij.Plaats = "Brussel";
        r.MoederMij.Land = "BEL";
        // With "j" no legal person has to be named, which is why none is filled here. The two
        // cases that set it to "n" do bring the persons into play.
        r.HeeftVoordeelLatenOntgaan = "j";
        return &r;
    };
    // The fiscal number is compared without its points: 8000.00.006 equals 800000006, the
    // company's own number, while the text shows it as typed. The 5 % rule takes the limit itself
    // as enough: 4,99 is named and 5 is not.
    Gevallen({
        {"volledig", [] { Deelneming(); }, {}},
        {"eigen fiscaal nummer, anders geschreven", [] { Deelneming().Finum = "8000.00.006"; },
         {{98000, "Specificatie deelnemingen Deel NV heeft zelfde fiscaal nummer als onderneming [8000.00.006]. Volgnummer:1"}}},
        {"ander fiscaal nummer", [] { Deelneming().Finum = "800000018"; }, {}},
        // The exemption asks a holding of 5 % or more: below it the row is named, at 5 % nothing is said.
        {"belang van 3 %", [] { Deelneming().Aandeel = 3; },
         {{88000, "Specificatie deelnemingen Deel NV. Aandelenbezit 3,00 % is minder dan 5 %: de deelnemingsvrijstelling "
                  "vraagt een belang van ten minste 5 %, volgnummer:1"}}},
        {"belang van 4,99 % op de tweede regel",
         [] {
             // A row in order comes first, so that the finding has to carry number 2 and not
             // simply 1.
             Deelneming();
             Deelneming().Aandeel = 4.99L;
         },
         {{88000, "Specificatie deelnemingen Deel NV. Aandelenbezit 4,99 % is minder dan 5 %: de deelnemingsvrijstelling "
                  "vraagt een belang van ten minste 5 %, volgnummer:2"}}},
        {"belang van 5 %", [] { Deelneming().Aandeel = 5; }, {}},
        {"geen adres", [] { Deelneming().Adres = ""; },
         {{98000, "adres deelneming nummer 1 onvolledig/foutief. Naam: Deel NV"}}},
        {"voeging en liquidatie zonder datum",
         [] {
             TDeelnemingData& r = Deelneming();
             // Differs from the company's own number, so the case is left with the two missing
             // dates.
             r.Finum = "800000018";
             // A capital here and a small letter below: both are taken as yes.
             r.IsGevoegd = "J";
             r.IsLiquideerd = "j";
         },
         {{98000, "Specificatie deelnemingen Deel NV vul datum voeging/ontvoeging in [800000018]. Volgnummer:1"},
          {98000, "Specificatie deelnemingen Deel NV vul datum liquidatie in [800000018]. Volgnummer:1"}}},
        {"negatieve bedragen",
         [] {
             TDeelnemingData& r = Deelneming();
             // The three amounts are checked apart from each other, so one row gives three
             // findings, in the order claim, debt, interest received.
             r.Vordering = -10;
             r.Schuld = -20;
             r.RenteVorderingOntvangen = -3000;
         },
         {{98000, "Specificatie deelnemingen Deel NV. Bedrag vordering op deelneming mag niet negatief zijn: [-10]. Volgnummer:1"},
          {98000, "Specificatie deelnemingen Deel NV. Bedrag Schuld op deelneming mag niet negatief zijn: [-20]. Volgnummer:1"},
          {98000, "Specificatie deelnemingen Deel NV. Bedrag ontvangen rente op deelneming mag niet negatief zijn: [-3.000]. "
                  "Volgnummer:1"}}},
        // An amount and only the third reason: complete.
        {"verkapt dividend volledig", [&] { verkapt(); }, {}},
        {"verkapt dividend leeg",
         [&] {
             TDeelnemingData& r = *verkapt();
             // The amount, the parent company and the legal persons are all spoiled at once. An
             // empty parent gives two findings, one for its data and one for its country code,
             // which brings the total to four.
             r.OmVangVerkapt = 0;
             r.MoederMij = {};
             // Turns the need for a legal person on; with the "j" of the helper the fourth finding
             // would not come.
             r.HeeftVoordeelLatenOntgaan = "n";
         },
         {{98000, "Specificatie deelnemingen Deel NV. Vul de specificatie correct in bij Verkapte dividenden: Bedrag, uw mening, "
                  "volgnummer:1"},
          {98000, "Specificatie deelnemingen Deel NV. Vul de specificatie correct in bij Verkapte dividenden: Gegevens uiteindelijke "
                  "moedermaatschappij, volgnummer:1"},
          {98000, "Specificatie deelnemingen Deel NV. Vul de specificatie correct in bij Verkapte dividenden: Landcode uiteindelijke "
                  "moedermij, volgnummer1"},
          {98000, "Specificatie deelnemingen Deel NV. Vul in bij specificatie verkapte dividenden: Gegevens van tenminste 1 "
                  "rechtspersoon die voordeel heeft laten ontgaan, volgnummer:1"}}},
        {"rechtspersonen met staat 2 en 3",
         [&] {
             TDeelnemingData& r = *verkapt();
             r.HeeftVoordeelLatenOntgaan = "n";
             // The first person stays empty. A named person in second place is enough to meet the
             // demand for at least one, so only the two statuses are reported.
             r.Persoon2.Naam = "Twee BV";
             r.Persoon2.Status = kStatusAdresOnvolledig;
             r.Persoon3.Naam = "Drie BV";
             r.Persoon3.Status = kStatusLandOngeldig;
         },
         {{98000, "Specificatie deelnemingen Deel NV. In specificatie verkapte dividenden: incomplete adresgegevens bij "
                  "rechtspersoon 2, volgnummer:1"},
          {98000, "Specificatie deelnemingen Deel NV. In specificatie verkapte dividenden: foute landcode bij rechtspersoon 3, "
                  "volgnummer:1"}}},
    });
}

TEST_F(ListChecks, AtMost99ParticipationsCounted)
{
    for (int i = 0; i < 99; ++i)
        Deelneming();
    Deelneming().Naam = "";  // does not count
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{88000, "Deelnemingen: 1 regel(s) worden niet verstuurd (bijv. incompleet)"}}));
    // Now 101 rows, of which 100 count. The text says 100, so the limit is held against the
    // counting rows only; the limit itself is 98 rows and one collective record, 99 together.
    Deelneming();
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{88000, "Deelnemingen: 1 regel(s) worden niet verstuurd (bijv. incompleet)"},
                                {28000, "Er worden maximaal 98 + verzamelrecord deelnemingen verzonden. Aantal deelnemingen = 100"}}));
}

// Each row gets a single field, a description or a country code. That is enough to make it
// non-empty and too little to make it count, so it must turn up in the number of rows not sent.
TEST_F(ListChecks, RowsNotSent)
{
    // Each list with one row that holds something but does not count.
    Gevallen({
        {"willekeurige afschrijving", [] { L().WillekList->NieuweRij()->Omsch = "Bus"; },
         {{89013, "Specificatie willekeurig afschrijvingen: 1 regel(s) worden niet verstuurd"}}},
        {"boetes", [] { L().BoeteLijst->NieuweRegel().EngOmsch = "Fine"; },
         {{89014, "Specificatie Van aftrek uitgesloten boetes: 1 regel(s) worden niet verstuurd"}}},
        {"niet aftrekbaar", [] { L().NietAfLijst->NieuweRegel().EngOmsch = "Costs"; },
         {{89015, "Specificatie Overige kosten die niet of gedeeltelijk aftrekbaar zijn: 1 regel(s) worden niet verstuurd"}}},
        {"overgangsregeling", [] { L().BuitOvergang->NieuweRegel().LandCode = "BEL"; },
         {{89002, "Overgangsregeling vrijstelling wegens buitenlandse winst: 1 regel(s) is/zijn niet verstuurd"}}},
        {"bronbelasting", [] { L().BuitenBelast->BuitExInnov.NieuweRegel().LandCode = "BEL"; },
         {{89003, "Verrekening bronbelasting exclusief royalty's in innovatiebox: 1 regel(s) is/zijn niet verstuurd"}}},
        {"royalty's", [] { L().BuitenBelast->BuitInnov.NieuweRegel().LandCode = "BEL"; },
         {{89004, "Verrekening bronbelasting royalty's in innovatiebox: 1 regel(s) is/zijn niet verstuurd"}}},
        {"laagbelast", [] { L().BuitLaag->NieuweRegel().LandCode = "BEL"; },
         {{89005, "Verrekening wegens buitenlandse laagbelaste beleggingsonderneming: 1 regel(s) is/zijn niet verstuurd"}}},
        {"gecontroleerd", [] { L().BuitControlled->NieuweRegel().LandCode = "BEL"; },
         {{89008, "Voordelen uit hoofde van gecontroleerde lichamen: 1 regel(s) is/zijn niet verstuurd"}}},
        {"objectvrijstelling", [] { L().ObjVrij->NieuweRegel().LandCode = "XQZ"; },
         {{89009, "Objectvrijstelling voor buitenlandse ondernemingswinsten: 1 regel(s) is/zijn niet verstuurd"}}},
    });
}

// The reinvestment rows not sent are those of the package active when the run began.
TEST_F(ListChecks, ReinvestmentRowsOfThePackageActiveAtTheStart)
{
    Maak(3);
    // The row goes into package 1 while another package is active, so the first run has nothing to
    // report.
    winst->GivePackage(1)->HerInvList.NieuweRij()->Omsch = "Schuur";
    Run();
    EXPECT_EQ(Regels(), Verwacht{});
    // Nothing but the active package changes between the two runs, so the new finding can only
    // come from that.
    winst->ActivateSlave(1);
    Run();
    EXPECT_EQ(Regels(), (Verwacht{{84168, "Specificatie herinvesteringen: 1 regel(s) worden niet verstuurd"}}));
    // A run must leave the same package active as it found.
    EXPECT_EQ(winst->ActiveSlaveIndex(), 1);
}

TEST_F(ListChecks, ForeignIncomeInterestInnovationBoxAndHolding)
{
    // Like desinvestering above, returns the function that fills the case. Only the answer about
    // the documents differs: "n" gives an error that they must still be sent, "j" a remark that
    // they have been.
    const auto houdster = [](const char* documenten) {
        return [documenten] {
            ZetJaNee("jn_Houdster", "j");
            TModelB& b = *Aangifte().Lijsten.ModelB;
            b.WerkzaamhedenBinnenConcern = "j";
            b.BeroepOpVerdrag = "j";
            b.VereistenAanwezigheid = "n";
            ZetJaNee("jn_benodigdeDocumentenModelB", documenten);
        };
    };
    Gevallen({
        {"rente bij belangenwijziging",
         [] {
             // The conflict needs the answer and both amounts.
             ZetJaNee("jn_Rab_belangenwijziging", "j");
             ZetBedrag("vp_Rab_RuimteBijWisseling", 10);
             ZetBedrag("vp_rab_DeelVoorBelangenwijzigingVerzend", 10);
         },
         {{99019, "Samenloop niet-aftrekbare rente pre-belangenwisseling en ruimte voor stalling is niet mogelijk"}}},
        {"rente splitsing",
         [] {
             ZetBedrag("Vp_FouteFInummersRAB", 1);
             ZetBedrag("Vp_fouteDatumRAB", 2);
             // Shown as -1234: without the decimals, padded with spaces and, unlike other amounts,
             // without a point between the thousands.
             ZetBedrag("Vp_SOmResteertDochtersRAB", -1234.4L);
         },
         {{99019, "Fout finummer bij splitsing gestalde generieke renteaftrekbeperking Fiscale Eenheid"},
          {99019, "Foute boekjaardatum(s) bij splitsing gestalde generieke renteaftrekbeperking Fiscale Eenheid"},
          {99019, "Verrekende gestalde generieke renteaftrekbeperking bij Fiscale Eenheid niet (compleet) aan dochters/moeder "
                  "toegerekend        -1234"}}},
        {"overrule", [] { ZetBedrag("B_ipElders2Bron", 5); }, {{89006, "Overrule veld(en) gebruikt bij Elders belast"}}},
        {"laagbelast zonder belasting en met verlies",
         [] {
             // No tax is filled in, and the negative amount below makes it a loss. Each gives its
             // own finding, the first an error and the second a warning.
             ZetJaNee("jn_VerrBelastingLaAgBelWinst", "j");
             ZetBedrag("b_verliesbruteringover", -5);
         },
         {{99006, "Gekozen voor verrekening van geheven belasting bij buitenlandse laagbelaste beleggingsondernemingen, maar geen "
                  "daadwerkelijk geheven belasting ingevuld."},
          {89006, "Gekozen voor verrekening van geheven belasting bij buitenlandse laagbelaste beleggingsondernemingen, maar er is "
                  "sprake van verlies."}}},
        {"laagbelast met belasting",
         [] {
             ZetJaNee("jn_VerrBelastingLaAgBelWinst", "j");
             // The total is set directly, without making rows, because the check looks at the
             // total.
             Aangifte().Lijsten.BuitLaag->TotBuitenlLaagBelWinstBelasting = 400;
         },
         {}},
        {"elders belast zonder toelichting",
         [] {
             ZetBedrag("b_EldersEvEnr", 100);
             ZetBedrag("b_EldersVerBron", 100);
             // Fills the explanation for the withholding tax, so that only the one for the
             // exemption method is still missing.
             Aangifte().Memo(0, MemoIndex("ToelEldersBelastBronbel"), 3) = "Zie bijlage";
         },
         {{99007, "Eigen toelichting (op berekening) vrijstellingsmethode invullen"}}},
        {"elders belast per bijlage",
         [] {
             ZetBedrag("b_EldersEvEnr", 100);
             // An explanation sent as an attachment takes the place of the typed one, so the same
             // amount as above gives nothing.
             ZetJaNee("PrintVerzendEldersBelast", "b");
         },
         {}},
        {"innovatiebox forfait",
         [] {
             ZetJaNee("jn_InnovatieBox", "j");
             ZetJaNee("Jn_InnovatieBoxforfaitInput", "j");
             // Gives the first finding, and the amount below the second. The closing remark about
             // the agreement comes because that question is not answered yet.
             Aangifte().Lijsten.Innovatiebox->ExplVerliezen = 10;
             ZetBedrag("B_InnovatieboxNietInAanmerking", 1);
         },
         {{89012, "Innovatiebox: Bij exploitatieverliezen geen toepassing forfait "},
          {89012, "Innovatiebox: Bij verlies geen toepassing forfait "},
          {29012, "Voor toepassing van de innovatiebox is soms een (nieuwe) vaststellingsovereenkomst nodig "}}},
        {"innovatiebox forfait verzonden",
         [] {
             ZetJaNee("jn_InnovatieBox", "j");
             ZetJaNee("Jn_InnovatieBoxforfaitInput", "j");
             // With the fixed-rate choice also sent, the same amount as in the case above no
             // longer gives the loss finding. The answer below takes away the remark about the
             // agreement.
             ZetJaNee("Jn_InnovatieBoxforfaitVerzend", "j");
             ZetJaNee("jn_InnovatieboxVaststellingsovereenkomst", "j");
             ZetBedrag("B_InnovatieboxNietInAanmerking", 1);
         },
         {}},
        {"houdster zonder documenten", houdster("n"),
         {{99010, "Per post/mail verzenden van informatie nodig t.b.v. Houdsteractiviteiten, zie help bij Model B."}}},
        {"houdster met documenten", houdster("j"),
         {{29010, "Informatie benodigd bij Houdsteractiviteiten (model B) is per post of mail verzonden."}}},
        {"houdster saldo",
         [] {
             ZetJaNee("jn_Houdster", "j");
             Aangifte().Lijsten.ModelB->GetRegel(0).Houdster = 5000;
             // Needed after the row is filled, because the check compares the total of the list,
             // 5.000, with the 4.000 set below.
             Aangifte().Lijsten.ModelB->BerekenTotalen();
             ZetBedrag("b_SaldoFW", 4000);
         },
         {{99010, "Verschil in Saldo fiscale winstberekening model B 5.000 en Belastbare winst volgens Aangifte 1h 4.000"}}},
    });
}

// Doubles every row of a list, so that each counting row has an equal one after it.
template <typename Lijst>
void Verdubbel(Lijst& lijst)
{
    // Count() is read before the list grows, so a list of 3 goes to 6.
    testing::VulAanTot(lijst, 2 * lijst.Count());
}

struct DubbelGeval {
    const char* wat;
    // Gets the profit data because the agricultural lists belong to a profit package; the other
    // cases work on the lists of the return and ignore it.
    std::function<void(THlvWinstData&)> zet;
    int code;
    std::string tekst;  // the text before the list's description
};

TEST_F(ListChecks, DuplicateRowsOfEveryList)
{
    const DubbelGeval gevallen[] = {
        {"willekeurig",
         [](THlvWinstData&) {
             // Filled by hand and then copied whole into a second row, so that the two agree in
             // every field.
             TWillekAfsc& r = *L().WillekList->NieuweRij();
             r.Omsch = "Bus";
             r.Boekwaarde = 100;
             r.Afgeschreven = 10;
             *L().WillekList->NieuweRij() = r;
         },
         99013, "Meerdere specificatie willekeurige afschrijvingen met hetzelfde inhoud: "},
        {"boetes", [](THlvWinstData&) { L().BoeteLijst->VulTestgegevens(); Verdubbel(*L().BoeteLijst); }, 99014,
         "Meerdere specificatie Van aftrek uitgesloten boetes met hetzelfde inhoud: "},
        {"niet aftrekbaar", [](THlvWinstData&) { L().NietAfLijst->VulTestgegevens(); Verdubbel(*L().NietAfLijst); }, 99015,
         "Meerdere specificatie Overige kosten die niet of gedeeltelijk aftrekbaar zijn met hetzelfde inhoud: "},
        {"objectvrijstelling", [](THlvWinstData&) { L().ObjVrij->VulTestgegevens(); Verdubbel(*L().ObjVrij); }, 99009,
         "Meerdere specificatie objectvrijstelling elders belast met hetzelfde inhoud: "},
        {"overgang", [](THlvWinstData&) { L().BuitOvergang->VulTestgegevens(); Verdubbel(*L().BuitOvergang); }, 99002,
         "Meerdere specificatie overgangsregeling elders belast met hetzelfde inhoud: "},
        {"bronbelasting",
         [](THlvWinstData&) { L().BuitenBelast->BuitExInnov.VulTestgegevens(); Verdubbel(L().BuitenBelast->BuitExInnov); }, 99003,
         "Meerdere specificatie inkomsten elders belast met hetzelfde inhoud: "},
        {"royalty's",
         [](THlvWinstData&) { L().BuitenBelast->BuitInnov.VulTestgegevens(); Verdubbel(L().BuitenBelast->BuitInnov); }, 99004,
         "Meerdere specificatie royalty's elders belast met hetzelfde inhoud: "},
        {"innovatiebox",
         [](THlvWinstData&) {
             L().Innovatiebox->VulTestgegevens();
             Verdubbel(*L().Innovatiebox);
             // Comes after the doubling, so that the added rows are calculated along with the
             // first ones.
             L().Innovatiebox->BerekenRegels();
         },
         99012, "Meerdere specificatie innovatiebox met hetzelfde inhoud: "},
        {"investeringen", [](THlvWinstData&) { L().InvList->VulTestgegevens(); Verdubbel(*L().InvList); }, 97001,
         "Meerdere specificatie investeringen met hetzelfde inhoud: "},
        {"landbouwnormen",
         [](THlvWinstData& w) {
             // This list hangs under a profit package and is not reached through L().
             TOmschBedragList& l = w.GivePackage(-1)->Landbouw.ALTList;
             for (int i = 0; i < 2; ++i) {
                 TOmschBedrag& r = *l.NieuweRij();
                 r.Omsch = "Melkquotum";
                 r.Bedrag = 250;
             }
         },
         94172, "Meerdere specificatie landbouw met hetzelfde inhoud: "},
        {"grond",
         [](THlvWinstData& w) {
             TLandbouw& landbouw = w.GivePackage(-1)->Landbouw;
             landbouw.jnAVG = true;
             landbouw.IsVervreemdAgr = "j";
             TAVGList& l = landbouw.AVGList;
             for (int i = 0; i < 2; ++i) {
                 // Both rounds fill in the same values, because rows have to be equal to be
                 // reported.
                 TKadasRec& r = *l.NieuweRij();
                 r.Perceel = "A 123";
                 r.Sectie = "B";
                 r.Maat = "2 ha";
                 r.DatumKoop = "01012000";
                 r.VervremPrijs = 5000;
             }
         },
         94173, "Meerdere specificatie landbouw met hetzelfde inhoud: "},
        {"dividendbelasting", [](THlvWinstData&) { L().DivTaxList->VulTestgegevens(); Verdubbel(*L().DivTaxList); }, 95007,
         "Meerdere specificatie niet aftrekbare kosten met hetzelfde inhoud: "},
        {"schepen", [](THlvWinstData&) { L().ModelC->VulTestgegevens(); Verdubbel(*L().ModelC); }, 99011,
         "Meerdere specificatie zeescheepvaart met hetzelfde inhoud: "},
        {"carry back", [](THlvWinstData&) { L().CarryBackList->VulTestgegevens(); Verdubbel(*L().CarryBackList); }, 95005,
         "Meerdere specificatie verliezen carry back met hetzelfde inhoud: "},
        {"verliezen dochter", [](THlvWinstData&) { L().CFDochterList->VulTestgegevens(); Verdubbel(*L().CFDochterList); }, 95006,
         "Meerdere specificatie verliezen dochter met hetzelfde inhoud: "},
        {"eigen verliezen", [](THlvWinstData&) { L().CFMoederList->VulTestgegevens(); Verdubbel(*L().CFMoederList); }, 95006,
         "Meerdere specificatie verliezen met hetzelfde inhoud: "},
    };
    for (const DubbelGeval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        // The framework calls SetUp once per test, not once per case. Without this call the rows
        // of earlier cases would still be there and could give findings of their own.
        SetUp();
        g.zet(*winst);
        // Looks for a finding with the case's code whose text starts with the given words and goes
        // on after them, so a text without the list's description does not pass. It reads Regels()
        // at each call and so always judges the latest run.
        const auto dubbel = [&] {
            for (const auto& [code, tekst] : Regels())
                if (code == g.code && tekst.rfind(g.tekst, 0) == 0 && tekst.size() > g.tekst.size())
                    return true;
            return false;
        };
        Run(false);
        EXPECT_TRUE(dubbel()) << "lijstmodus";
        // Full mode without an error builds the instance's duplicate-tuple check instead.
        DubbeleTuplesEntry() = [](std::vector<std::string>&) { return true; };
        // Takes away the error that the previous round added below; with it the full run would
        // count as one with an error.
        ExtraBevindingen() = {};
        Run(true);
        // The test rows of a list can bring a serious error of their own. The full run then gives
        // the duplicate rows after all, so their absence is asked only when the first finding is
        // no serious error.
        if (Regels().empty() || Regels()[0].first / 10000 != kErnstFout) {
            EXPECT_FALSE(dubbel()) << "volledig zonder fout";
        }
        // Adds a finding of severity 9 from outside, so that the full run has an error whatever
        // the list holds, and must name the duplicate rows itself.
        ExtraBevindingen() = {{9, 2001, "fout"}};
        Run(true);
        EXPECT_TRUE(dubbel()) << "volledig na een fout";
    }
}

// Participations and shareholders have no duplicate check of their own: equal rows give no warning.
TEST_F(ListChecks, ParticipationsHaveNoDuplicateCheck)
{
    // Two rows alike in every field, and each of them complete, so a finding could only come from
    // comparing them.
    Deelneming();
    Deelneming();
    Run();
    EXPECT_EQ(Regels(), Verwacht{});
}

} // namespace
} // namespace halvorin
