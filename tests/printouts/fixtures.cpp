/*
 * Builds a complete set of sample data in the program-wide state that the printouts read, and
 * takes it down again when the fixture object goes away. The constructor creates a return, gives
 * it one common set of values, prepares the settings and the profit data, and registers callbacks
 * that hand out the date, the settings and the profit data on request. The fixture's name then
 * selects overrides on top of the common values, so a later write to the same key wins, and the
 * totals are calculated last. Since the return, the current office and the callbacks are shared,
 * two fixtures alive at once would overwrite each other.
 */
#include "printouts/fixtures.h"

#include "database/offices.h"
#include "foundation/layered_settings.h"
#include "printouts/printout_base.h"
#include "profit/winst_data.h"
#include "reports/report_services.h"
#include "shell/recalculation_messages.h"
#include "shell/totals_structure.h"
#include "returnmodel/return_data.h"
#include "returnmodel/value_names.h"

#include <stdexcept>

namespace halvorin::testing {

// Stores an amount under its key: WaardePlek translates the key into an array and an index, and
// the switch writes to that array of the current return. A key that belongs to a text or a yes/no
// answer throws, so a mistyped kind stops the fixture instead of ending up in the wrong array. The
// return must exist before the call.
void ZetBedrag(std::string_view key, long double waarde)
{
    const TWaardePlek plek = WaardePlek(key);
    TAangifteData& a = Aangifte();
    switch (plek.Array) {
    case TWaardeArray::BiljetArray: a.BiljetArray[plek.Index] = waarde; break;
    case TWaardeArray::VpArray: a.VpArray[plek.Index] = waarde; break;
    case TWaardeArray::GwwArray: a.GwwArray[plek.Index] = waarde; break;
    default: throw std::logic_error("geen bedrag: " + std::string(key));
    }
}

// The counterpart of ZetBedrag for text. Yes/no answers are stored as text as well, so the "jn_"
// keys go through here and not through ZetBedrag; a key that leads to an amount throws.
void ZetTekst(std::string_view key, const std::string& waarde)
{
    const TWaardePlek plek = WaardePlek(key);
    TAangifteData& a = Aangifte();
    switch (plek.Array) {
    case TWaardeArray::Strings: a.Strings[plek.Index] = waarde; break;
    case TWaardeArray::ExtraTeksten: a.ExtraTeksten[plek.Index] = waarde; break;
    case TWaardeArray::JaNee: a.JaNee[plek.Index] = waarde; break;
    default: throw std::logic_error("geen tekst: " + std::string(key));
    }
}

namespace {

void Kantoor(bool tweede)
{
    // Start from a fresh office, so that a second call leaves nothing of the first behind. The
    // fiscal unity fixture relies on this: it calls Kantoor(true) after the common Kantoor(false).
    HuidigKantoor = THuidigKantoor();
    HuidigKantoor.Kantoornaam = tweede ? "Fiscaal & Co" : "Halvorin Belastingadviseurs";
    HuidigKantoor.BezoekAdres.StraatPostbus = "Herengracht";
    HuidigKantoor.BezoekAdres.Huisnr = "10";
    // Only the name and this addition to the house number differ between the two offices, which
    // gives printouts an address with and without an addition.
    HuidigKantoor.BezoekAdres.Huisnr2 = tweede ? "bis" : "";
    HuidigKantoor.BezoekAdres.Postcode = "1015 BA";
    HuidigKantoor.BezoekAdres.Plaats = "Amsterdam";
    HuidigKantoor.PostAdres.StraatPostbus = "Postbus";
    HuidigKantoor.PostAdres.Huisnr = "1234";
    HuidigKantoor.PostAdres.Postcode = "1000 AB";
    HuidigKantoor.PostAdres.Plaats = "Amsterdam";
    HuidigKantoor.Telefoon = "020-5551234";
    HuidigKantoor.Fax = "020-5551235";
    HuidigKantoor.BECONnr = "123456";
}

// Adds a new item to the row on every call, so calling it twice for one row gives two items. The
// pointers are dereferenced at once, so the package and the row must already exist in the
// structure. The item is returned by reference to let the caller set further fields, as is done
// for Exclude.
TWinstItem& Item(THlvWinstData& d, int pakket, int rij, long double commerc, long double commVJ = 0,
                 const std::string& omsch = "")
{
    TWinstItem& item = *d.GiveRowData(pakket, rij)->AddItem();
    item.Commerc = commerc;
    item.Comm_VJ = commVJ;
    item.Omsch = omsch;
    return item;
}

// Reserve rows carry an opening balance, an addition and a withdrawal instead of the two amounts
// that Item fills, so they need their own helper.
void Reserve(THlvWinstData& d, int pakket, int rij, long double stand, long double toevoeg, long double onttrek)
{
    TWinstItem& item = *d.GiveRowData(pakket, rij)->AddItem();
    item.StandB = stand;
    item.Toevoeg = toevoeg;
    item.Onttrek = onttrek;
}

// Items in every part of the chart: assets, equity, provisions, debts, income and expenses.
void VulJaarstuk(THlvWinstData& d, int pakket, long double f)
{
    // The factor f scales current and previous year alike, which gives each member of a fiscal
    // unity different amounts in the same proportions. Package -1 is what the fixtures without a
    // fiscal unity pass.
    Item(d, pakket, 4, 25000 * f, 30000 * f, "Goodwill overname");
    Item(d, pakket, 445, 410000 * f, 425000 * f, "Kantoorpand");
    Item(d, pakket, 10, 35000 * f, 28000 * f);
    Item(d, pakket, 15, 150000 * f, 150000 * f, "Deelneming Dochter B.V.");
    Item(d, pakket, 22, 18000 * f, 16000 * f);
    Item(d, pakket, 25, 64000 * f, 59000 * f);
    Item(d, pakket, 34, 212500 * f, 180000 * f);
    Item(d, pakket, 36, 18000 * f, 18000 * f);
    Item(d, pakket, 45, 12000 * f, 10000 * f, "Jubileumvoorziening");
    Item(d, pakket, 49, 250000 * f, 275000 * f);
    Item(d, pakket, 59, 21000 * f, 19000 * f);
    Item(d, pakket, 121, 980000 * f, 910000 * f, "Omzet");
    Item(d, pakket, 137, 410000 * f, 380000 * f);
    Item(d, pakket, 139, 240000 * f, 231000 * f);
    Item(d, pakket, 146, 15000 * f, 15000 * f);
    Item(d, pakket, 152, 62000 * f, 60500 * f);
    Item(d, pakket, 126, 3500 * f, 3000 * f);
    Item(d, pakket, 129, 20000 * f, 0);
    Item(d, pakket, 166, 1200 * f, 0);
    // The reserves cover the possible movements: only an addition (90), only a withdrawal (93),
    // both (96) and none (99).
    Reserve(d, pakket, 90, 40000 * f, 5000 * f, 0);
    Reserve(d, pakket, 93, 12000 * f, 0, 3000 * f);
    Reserve(d, pakket, 96, 60000 * f, 10000 * f, 2000 * f);
    Reserve(d, pakket, 99, 5000 * f, 0, 0);
}

void VoorbeeldWaarden()
{
    ZetTekst("Bedrijfsnaam", "Voorbeeld B.V.");
    ZetTekst("_fiscnr", "123456782");
    // Written by index, without the key lookup of ZetTekst, so this position has to stay in step
    // with the layout of Strings.
    Aangifte().Strings[5] = "T17/0042";
    ZetTekst("StraatPostbus", "Keizersgracht");
    ZetTekst("Huisnummer", "123");
    ZetTekst("HuisnrToevoeging", "A");
    ZetTekst("Postcode", "1015 CJ");
    ZetTekst("Plaats", "Amsterdam");
    ZetTekst("Telefoonnummer", "020-6123456");
    ZetTekst("BelastingdienstKantoorCode", "130");
    // Dates are text in the order day, month, year without separators: the book year runs from
    // 01012021 to 31122021.
    ZetTekst("_be_boekjaar", "01012021");
    ZetTekst("_ei_boekjaar", "31122021");
    ZetTekst("_Ond_Voorletter", "J.");
    ZetTekst("_Ond_Tussen", "van");
    ZetTekst("_Ond_AchterNaam", "Dijk");
    ZetTekst("_Ond_Functie", "Directeur");
    ZetTekst("_Ond_Telefoon", "06-12345678");
    // The default for these four answers is "n"; the fiscal unity and foreign fixtures overwrite
    // some of them later.
    for (const char* key : {"jn_functioneel", "jn_Art15vpb_Base", "jn_cbiljetkeus", "jn_Belangenwijziging"})
        ZetTekst(key, "n");
    ZetTekst("jn_CBiljetMeesturenJaarstuk", "j");
    ZetTekst("Jn_afdrukVAopAangifte", "j");
    // These are stored results, not inputs that this function adds up, so a changed amount must be
    // carried through by hand. For example, 1250000 + 25000 - 1150000 gives the 125000 of
    // b_VermVers, and with 12500 added the 137500 of b_SaldoFW. Further down, 95250 - 10000 =
    // 85250, and 12787 - 400 - 1500 = 10887, of which 10000 is already assessed, leaving 887.
    const std::pair<const char*, long double> bedragen[] = {
        {"b_Ondverm_eind", 1250000}, {"b_terugKap", 25000}, {"b_Ondverm_Beg", 1100000}, {"b_StortKap", 50000},
        {"b_Saldo1d", 1150000}, {"b_VermVers", 125000}, {"b_nietAft", 12500}, {"b_SaldoFW", 137500},
        {"b_kwijtScheld", 2000}, {"b_ovvrij", 1000}, {"b_totVrij", 3000}, {"b_KostBoete", 500},
        {"b_KostOverg", 1500}, {"b_totNAKL", 2000}, {"b_ScheepvrtJaarstuk", 8000}, {"vp_scheepvrtBT", 1200},
        {"b_ScheepvrtCorrectie", 6800}, {"b_EnergieMilieu", 4000}, {"b_KSTaftrekNed", 2500},
        {"b_investVorigjr", 300}, {"b_somInvestaftrek", 6800}, {"b_desinv", 800}, {"b_saldoinvestaftrekNieuw", 6000},
        {"b_totToe", 15000}, {"b_totONt", 5000}, {"b_SalTO", 10000}, {"b_Royalty", 700}, {"b_Rente10a", 3000},
        {"b_NietAfRente", 3000}, {"b_hyb_Bijtel", 400}, {"b_hyb_saldo", 400},
        {"B_InnovatieboxSaldoNietInAanmerking", 1500}, {"b_Deelnem1", 20000}, {"b_Deelnem2", 1000},
        {"b_SaldoDeelnemingsvrijstelling", 19000}, {"b_objectvrijstelling", 2500},
        {"vp_rab_DeelNaVerzendOfStandaard", 900}, {"b_Culturelegift", 1000}, {"b_Gewonegift", 500},
        {"b_RuimteGiften", 50000}, {"b_verhogingCulturelegift", 250}, {"b_afgiftNIEUW", 1750},
        {"b_BelWinstVoorsplitsing", 95250}, {"b_belwinst", 95250}, {"b_Verrekenbaarverlies", 10000},
        {"b_VerVerl", 10000}, {"b_TEBelasten", 85250}, {"b_PosTeBelasten_guldens", 85250},
        {"b_BronTeBElasten", 85250}, {"b_BelastingVPB", 12787}, {"b_PercAf1", 25}, {"b_TebelAF1", 0},
        {"b_BelafNormal", 12787}, {"b_belVoorEl", 12787}, {"b_TotEldersBruto", 400}, {"b_ToTElders", 400},
        {"b_AlleBelastingVerminderingen", 400}, {"b_Dividendbel", 1500}, {"b_voorhef", 1500},
        {"b_Belasting", 10887}, {"b_VoorlAanslag", 10000}, {"b_naVoorlAanslag", 887},
    };
    for (const auto& [key, waarde] : bedragen)
        ZetBedrag(key, waarde);
}

// The statement's answers, mixed "j", "n", "J" and empty (only "j" is yes), three filled distributions and
// the non-deductible amounts (one negative), and an arbitrary depreciation.
void OpgaafWaarden()
{
    const std::pair<const char*, const char*> antwoorden[] = {
        {"jn_expliciete_uitspraak", "j"}, {"jn_InnovatieBox", "n"}, {"jn_Houdster", "J"}, {"jn_beleg", ""},
        {"jn_verzek", "n"}, {"jn_ActGewijz", "j"}, {"jn_stelsel", "n"}, {"jn_willafsch", "j"},
        {"jn_pensioen", "n"}, {"jn_pensioenMinder", ""}, {"jn_Vergoeding", "j"}, {"jn_RADV", "n"},
        {"jn_Transparant", "J"}, {"jn_wijzverdeel", "n"}, {"jn_Rab_belangenwijziging", "j"},
        {"jn_BelangenwijzigingVerzend", "n"}, {"jn_vordering", "n"}, {"jn_vervreemding", "j"},
        {"jn_AftrekValutaverlies", ""}, {"jn_earn_outregeling", "n"}, {"jn_Tegenbewijs", "j"},
        {"jn_Artikel10bijverbondenLichaam", "j"}, {"jn_CompenserendeHeffing", "n"}, {"jn_bentubank", "j"},
        {"jn_Houdsterwinst", "n"}, {"jn_APVIngebracht", "j"}, {"jn_APVAandeelhouder", "n"},
        {"jn_APVTransacties", "J"}, {"jn_spINv", "j"}, {"jn_spAandeel", "n"}, {"jn_spModelC", "j"},
        {"Jn_modelBGeldtmaarIsLeeg", "n"}, {"jn_VorigJaarsturen", "j"}, {"jn_HerInv", "n"},
    };
    for (const auto& [key, waarde] : antwoorden)
        ZetTekst(key, waarde);
    ZetTekst("_Hoofdactiviteit", "Groothandel in kantoorartikelen");
    TDivTaxList& dividend = *Aangifte().Lijsten.DivTaxList;
    const struct {
        const char* uitdeling;
        const char* aangifte;
        // The second distribution has no return date, and the third has no dates and nothing
        // withheld, only a distributed amount, so rows that are partly filled occur too.
        long double ingehouden, uitgedeeld;
    } uitdelingen[] = {{"15032021", "30032021", 1500, 10000}, {"01072021", "", 750, 5000}, {"", "", 0, 2500}};
    for (const auto& u : uitdelingen) {
        // Reuse the last row if it is still blank, otherwise add one; a list that starts with a
        // blank row then gets no gap before the first distribution. Count() is tested first, so
        // the index Count() - 1 is never -1.
        TDivTaxRec& r = dividend.Count() > 0 && dividend.GetRegel(dividend.Count() - 1).IsLeeg()
                            ? dividend.GetRegel(dividend.Count() - 1)
                            : dividend.NieuweRegel();
        r.DatumUitdel = u.uitdeling;
        r.DatumAangifte = u.aangifte;
        r.Ingehouden = u.ingehouden;
        r.Uitgedeeld = u.uitgedeeld;
    }
    // Keys may hold zero or negative amounts here. The amount of _35 is the sum of its three
    // parts: 12787 + 640 + 400 = 13827.
    const std::pair<const char*, long double> bedragen[] = {
        {"_WinstDel", 17500}, {"_29", 1200}, {"_30", 3400}, {"_31", 2500}, {"_32", 0}, {"_33", 800},
        {"_34", 150}, {"_TijdAandeel", -1250}, {"_AandeelKost", 0}, {"_35a", 12787}, {"_35b", 640},
        {"_35c", 400}, {"_35", 13827}, {"_TotNietaf", 38157},
    };
    for (const auto& [key, waarde] : bedragen)
        ZetBedrag(key, waarde);
    // The staff subtotal as the return stores it, on purpose not the sum of the staff rows.
    Aangifte().GwwArray[16] = 250000;
    Aangifte().GwwVjArray[16] = 231000;
    // Positions 200 and 201 get the same amount here; OpgaafFiscaleEenheid replaces both, so it
    // has to run after this function.
    Aangifte().VpArray[200] = 95250;
    Aangifte().VpArray[201] = 95250;
    TWillekAfsc& willek = *Aangifte().Lijsten.WillekList->NieuweRij();
    willek.Omsch = "Zonnepanelen";
    willek.Boekwaarde = 24000;
    willek.Afgeschreven = 12000;
}

// A fiscal unity that carries this year's loss back and sets off earlier losses of the parent and the
// subsidiaries; rows with a zero or negative amount are in the lists too.
void OpgaafFiscaleEenheid()
{
    TAangifteData& a = Aangifte();
    ZetTekst("Jn_FiscaleEenheid", "j");
    ZetTekst("jn_VorigJaarsturen", "n");
    ZetTekst("_Hoofdactiviteit", "Houdster- & financieringsactiviteiten {concern}");
    // Twelve answers for positions 101 to 112 of JaNee; the loop bound must follow the length of
    // this list. An empty answer and a capital "J" are among them.
    const char* const fe[] = {"j", "j", "n", "j", "", "n", "j", "n", "j", "n", "j", "J"};
    for (int i = 0; i < 12; ++i)
        a.JaNee[101 + i] = fe[i];
    // These totals match the rows filled below. The carry-back of 25000 (214) is the parent's
    // 10000 plus 8000 and 7000 of the subsidiaries, leaving out the rows with 0 and -500. The
    // set-off of 18000 (191) is 6000 + 4000 + 8000, leaving out 0 and -100. The 60000 (181) is
    // 25000 + 35000. Change a row and its total together.
    a.VpArray[181] = 60000;
    a.VpArray[214] = 25000;
    a.VpArray[241] = 35000;
    a.VpArray[200] = 25000;
    a.VpArray[203] = 25000;
    a.VpArray[201] = 0;
    a.VpArray[191] = 18000;
    TCarryBackList& terug = *a.Lijsten.CarryBackList;
    // In the C++ literal "\\" is a single backslash, so the stored name contains braces and one
    // backslash.
    terug.EigenRegel.NaamDochter = "Holding A{B}\\C B.V.";
    terug.EigenRegel.FinrDochter = "123456782";
    terug.EigenRegel.VerliesDochter = 10000;
    const struct {
        const char* naam;
        const char* nummer;
        long double bedrag;
    } dochters[] = {{"Dochter Gevoegd B.V.", "111111110", 8000}, {"Dochter Kort B.V.", "333333330", 0},
                    {"Dochter Ontbonden B.V.", "444444440", -500}, {"Dochter Ontvoegd B.V.", "22222222", 7000}};
    // Fill the rows that the list already has and add new ones only past its end, so rows present
    // from the start do not stay blank ahead of the data. The two loops below work the same way.
    for (int i = 0; i < 4; ++i) {
        TCarryBackRec& r = i < terug.Count() ? terug.GetRegel(i) : terug.NieuweRegel();
        r.NaamDochter = dochters[i].naam;
        r.FinrDochter = dochters[i].nummer;
        r.VerliesDochter = dochters[i].bedrag;
    }
    TCFMoederList& moeder = *a.Lijsten.CFMoederList;
    moeder.Bedrijfsnaam = "Holding A{B}\\C B.V.";
    moeder.Finummer = "123456782";
    const struct {
        const char* begin;
        const char* einde;
        long double verrekening;
    } jaren[] = {{"01012019", "31122019", 6000}, {"01012020", "31122020", 0}};
    for (int i = 0; i < 2; ++i) {
        TCFMoederRec& r = i < moeder.Count() ? moeder.GetRegel(i) : moeder.NieuweRegel();
        r.Boekjaarbegin = jaren[i].begin;
        r.boekjaareind = jaren[i].einde;
        // Both years have a loss of 9000 but differ in the set-off, 6000 against 0, so a row with
        // a loss and no set-off is present as well.
        r.VerliesDochter = 9000;
        r.Verrekening = jaren[i].verrekening;
    }
    TCFDochterList& verder = *a.Lijsten.CFDochterList;
    const struct {
        const char* naam;
        const char* nummer;
        const char* begin;
        const char* einde;
        long double verrekening;
    } verliezen[] = {{"Dochter Gevoegd B.V.", "111111110", "01012018", "31122018", 4000},
                     {"Dochter Kort B.V.", "333333330", "01012019", "31122019", -100},
                     {"Dochter Ontvoegd B.V.", "222222220", "01012019", "31122019", 8000}};
    for (int i = 0; i < 3; ++i) {
        TCFDochterRec& r = i < verder.Count() ? verder.GetRegel(i) : verder.NieuweRegel();
        r.NaamDochter = verliezen[i].naam;
        r.FinrDochter = verliezen[i].nummer;
        r.Boekjaarbegin = verliezen[i].begin;
        r.boekjaareind = verliezen[i].einde;
        r.Verrekening = verliezen[i].verrekening;
    }
}

// What the short form adds on its supplementary pages: a reinvestment list (one row blank), a guarantee
// provision beside the environmental one (an item typed with RTF's special characters), a VAT position.
void AanvullendeSpecificaties(THlvWinstData& d)
{
    // Each sale gets a row of its own, including the blank one in the middle, so code that reads
    // the list meets a gap between two filled rows.
    THerInvList& herinv = d.GetWHerInv();
    const struct {
        const char *omsch, *eng, *jaar;
        long double winst, perc, waarde;
    } verkopen[] = {{"Verkoop bedrijfspand Utrecht", "Sale of premises Utrecht", "2020", 85000, 2.5L, 120000},
                    {"", "", "", 0, 0, 0},
                    {"Bestelauto", "Delivery van", "2021", 4000, 20, 6000}};
    for (const auto& v : verkopen) {
        THerInvAfsc& r = *herinv.NieuweRij();
        r.Omsch = v.omsch;
        r.EngOmsch = v.eng;
        r.JaarVreemd = v.jaar;
        r.BoekWinst = v.winst;
        r.AfscPerc = v.perc;
        r.BoekWaard = v.waarde;
    }
    // A second provision next to row 45, which VulJaarstuk has already filled for this same
    // package -1.
    TWinstItem& garantie = *d.GiveRowData(-1, 41)->AddItem();
    garantie.Omsch = "Garantie A{B}\\C";
    garantie.Commerc = 7000;
    garantie.Comm_VJ = 6000;
    d.Master().BtwSpec.Schuld = 21000;
    d.Master().BtwSpec.Vordering = 3000;
    d.Master().BtwSpec.OBBoekjaarMinus1 = -250;
    d.Master().BtwSpec.OBBoekjaar = 17750;
}

// Turns the profit data into a fiscal unity of a parent and four subsidiaries, one for each way a
// member's status can change in the year. It must run on a structure that is already set up, since
// it adds items to the rows of every package.
void FiscaleEenheid(THlvWinstData& d)
{
    d.SetFiscaleEenheid(true);
    struct Lid {
        const char* naam;
        const char* nummer;
        const char* status;
    };
    // The order matters: entry i becomes member i + 1, and the dates set further down address the
    // members by that number.
    const Lid leden[] = {
        {"Dochter Gevoegd B.V.", "111111110", "WasGevoegd"},
        {"Dochter Ontvoegd B.V.", "222222220", "WasOntvoegd"},
        {"Dochter Kort B.V.", "333333330", "WasVoegOntvoeg"},
        {"Dochter Ontbonden B.V.", "444444440", "WasOntbonden"},
    };
    d.ActivateMaster();
    // Member 0 is the parent's own package.
    while (d.SlaveCount() < 5)
        d.AddSlave();
    d.ActivateMaster();
    d.GetSlave(0)->Bedrijfsnaam = "Holding A{B}\\C B.V.";
    d.GetSlave(0)->FiscNum = "123456782";
    for (int i = 0; i < 4; ++i) {
        TLWinstSlave& lid = *d.GetSlave(i + 1);
        lid.Bedrijfsnaam = leden[i].naam;
        lid.FiscNum = leden[i].nummer;
        const std::string status = leden[i].status;
        (status == "WasGevoegd"    ? lid.WasGevoegd
         : status == "WasOntvoegd" ? lid.WasOntvoegd
         : status == "WasVoegOntvoeg" ? lid.WasVoegOntvoeg
                                      : lid.WasOntbonden) = "j";
    }
    // Each date fits the flag set above: member 1 has only a joining date, member 2 only a leaving
    // date, member 3 both, and member 4 a date of dissolution.
    d.GetSlave(1)->StartBoekjaarGeVoegdedochter = "01042021";
    d.GetSlave(2)->EindeBoekjaarOntvoegdedochter = "30062021";
    d.GetSlave(3)->StartBoekjaarGeVoegdedochter = "01022021";
    d.GetSlave(3)->EindeBoekjaarOntvoegdedochter = "30092021";
    d.GetSlave(4)->DatumVereffOntbDoMa = "15112021";
    for (int p = 0; p < 5; ++p) {
        // Package 0 gets the full amounts, package 1 half and package 4 a fifth: the turnover of
        // 980000 becomes 490000 and 196000. The extra provision rises instead, from 4000 for
        // member 0 to 8000 for member 4, so each member has its own amount and description.
        VulJaarstuk(d, p, 1.0L / (p + 1));
        Item(d, p, 46, 4000 + 1000 * p, 3000, "Voorziening lid " + std::to_string(p));
    }
    // Two items marked as excluded, one with "j" and one with "J", each in a row where VulJaarstuk
    // has already put an ordinary item.
    Item(d, 1, 10, 7000, 0, "Uitgesloten inventaris").Exclude = "j";
    Item(d, 2, 152, 900, 0, "Uitgesloten kosten").Exclude = "J";
}

} // namespace

TAfdrukFixture::TAfdrukFixture(const std::string& naam)
{
    // Checked before any shared state is touched, because the destructor does not run for an
    // object whose constructor throws.
    if (naam != "voorbeeld-bv" && naam != "fiscale-eenheid" && naam != "buitenlands" && naam != "specificaties")
        throw std::logic_error("onbekende fixture " + naam);
    // The return must be created and initialised before the first ZetTekst or ZetBedrag, since
    // these write straight into it.
    MaakAangifte();
    InitAangifte();
    VoorbeeldWaarden();
    OpgaafWaarden();
    Vandaag = "15032022";
    // The callback reads Vandaag each time it is called, so the later assignments for the other
    // fixtures still take effect. It holds this pointer, so the fixture must stay where it is in
    // memory until the destructor removes the callback.
    ZetBriefVandaagBron([this] { return Vandaag; });
    Kantoor(false);

    ini_ = std::make_unique<THlvIniFile>(map_.filePath("HalvorinLokaal.ini").toStdString());
    // The section must be set before the settings are written, because the fiscal unity branch
    // passes pc_Sectie with every WriteInteger.
    ini_->pc_Sectie = "Kelvra2022";
    ZetRapportInstellingenBron([this] { return ini_.get(); });

    winst_ = std::make_unique<THlvWinstData>();
    // Structure, row keys and schema come before any item is added, as Item and Reserve use the
    // rows without checking that they exist.
    ZetWinstStructuur(*winst_);
    ZetWinstRijSleutels(*winst_);
    grids_ = RegistreerWinstSchema(*winst_);
    // Captures the plain pointer, as the unique_ptr cannot be copied into the callback. The
    // pointer stays valid because the callback is stored in the very object it points to.
    winst_->OnCalcTotaals = [w = winst_.get()] { HlvWinstData1CalcTotaals(*w); };
    winst_->Loaded();
    ZetAfdrukWinstData([this] { return winst_.get(); });

    if (naam == "fiscale-eenheid") {
        Vandaag = "02052022";
        Kantoor(true);
        ini_->WriteInteger(ini_->pc_Sectie, "ArrowType", 0);
        ini_->WriteInteger(ini_->pc_Sectie, "KantoorAdres", 1);
        ZetTekst("Bedrijfsnaam", "Holding A{B}\\C B.V.");
        ZetTekst("PerAdres", "t.a.v. de directie");
        ZetTekst("jn_Art15vpb_Base", "j");
        ZetTekst("jn_Belangenwijziging", "j");
        ZetTekst("Jn_afdrukVAopAangifte", "n");
        // The result is split at the change of interest: 40000 + 55250 = 95250. With the 3000 of
        // b_EliminatieVerliesBoekjaar that makes 98250, the whole of which is set off, so the
        // taxable amount is 0.
        ZetBedrag("b_BelWinstvoorwijziging", 40000);
        ZetBedrag("b_belwinstNawijziging", 55250);
        ZetBedrag("b_EliminatieVerliesBoekjaar", 3000);
        ZetBedrag("b_InputatieVErliesVorigjaar", 999);
        ZetBedrag("b_Verrekenbaarverlies", 98250);
        ZetBedrag("b_VerVerl", 98250);
        ZetBedrag("b_TEBelasten", 0);
        // Fills the packages of the profit data; the next call fills the matching lists in the
        // return, with the same member names.
        FiscaleEenheid(*winst_);
        OpgaafFiscaleEenheid();
    } else {
        // Without a fiscal unity everything goes into package -1 at full size. Only the example
        // company gets the supplementary items on top.
        VulJaarstuk(*winst_, -1, 1);
        if (naam == "voorbeeld-bv")
            AanvullendeSpecificaties(*winst_);
    }
    if (naam == "buitenlands") {
        Vandaag = "30062022";
        ZetTekst("Bedrijfsnaam", "Overseas Trading Ltd.");
        ZetTekst("PerAdres", "p/a Trustkantoor Zuid");
        ZetTekst("jn_cbiljetkeus", "j");
        ZetTekst("jn_CBiljetMeesturenJaarstuk", "n");
        ZetTekst("jn_functioneel", "j");
        ZetTekst("_omschrFunctioneel", "USD");
        ZetTekst("_Ond_AchterNaam", "");
        // Neither "j" nor "n", so this fixture carries a third value for the answer.
        ZetTekst("jn_Belangenwijziging", "v");
        // The rate ties the amounts together: 85250 * 0.84512345 is 72046.77, stored below as
        // 72046, and 1000 / 0.84512345 is 1183 when rounded.
        ZetBedrag("b_koersfunctioneelinput", 0.84512345L);
        ZetBedrag("b_factorFunctioneelInput", 1183);
        ZetBedrag("b_InputatieVErliesVorigjaar", 1500);
        ZetBedrag("b_belastbaarNaGiften", 95250);
        ZetBedrag("b_CbiljetABwinstCalc", 4000);
        // The 95250 after gifts plus the 4000 of b_CbiljetABwinstCalc.
        ZetBedrag("b_BelWinstVoorsplitsing", 99250);
        ZetBedrag("b_PosTeBelasten_guldens", 72046);
    }
    if (naam == "specificaties")
        VulSpecificaties();
    // Must come after the last item has been added, otherwise the balances would miss the items of
    // the chosen fixture.
    winst_->CalcAllSaldos();
    winst_->UpdateRowCache();
}

TAfdrukFixture::~TAfdrukFixture()
{
    // The callbacks refer to this object and its members, so they are replaced by empty ones
    // before the members are destroyed, which happens after this body ends.
    ZetAfdrukWinstData({});
    ZetBriefVandaagBron({});
    ZetRapportInstellingenBron({});
    // The office is a global too; resetting it keeps this fixture's office out of whatever runs
    // next.
    HuidigKantoor = THuidigKantoor();
    VrijAangifte();
}

} // namespace halvorin::testing
