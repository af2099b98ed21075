/*
 * Prints the specification for a foreign taxpayer: profits earned in the Netherlands, businesses
 * carried on there, substantial interests and managing directors. Execute writes the header and
 * title, runs these sections in that order, ends the document and then hands over to the base
 * class. The profit amounts are looked up in the return by key, while the other sections walk
 * fixed tables of byte records and decode texts and amounts at named offsets. A record with an
 * empty name counts as unused and is skipped.
 */
#include "printouts/foreign_taxpayer.h"

#include "foundation/date_routines.h"
#include "foundation/extended_bytes.h"
#include "foundation/float_routines.h"
#include "foundation/names_addresses.h"
#include "foundation/str_types.h"
#include "returnmodel/return_data.h"
#include "returnmodel/return_records.h"

#include <algorithm>

namespace halvorin {

namespace {

// Layouts of the blocks (template columns of 106 twips).
const char* const kA = "L2 L30 R77";
// Puts the amount at column 43 instead of 77, which is 43 x 106 = 4558 twips, so that it lines up
// with the first amount of a kC line.
const char* const kB = "L2 L30 R43";
// Two pairs of label and value on one line, such as the bonus paid and its payment date.
const char* const kC = "L2 L30 R43 L46 L64 R77";
// For questions with a yes/no pair, which may be followed by an amount.
const char* const kD = "L2 L46 L49 L53 L56 L61 L64 R77";

// Reads an amount from a raw record by copying its bytes into a buffer of the extended type's size
// and converting that. The range is not checked here: the offset plus the buffer size must stay
// within N.
template <std::size_t N>
long double RecordBedrag(const std::array<std::uint8_t, N>& record, std::size_t offset)
{
    TExtendedBytes bytes{};
    std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(offset), bytes.size(), bytes.begin());
    return BytesNaarExtended(bytes);
}

// The capacity belongs to the field at the offset, so a call that changes one must change the
// other too.
template <std::size_t N>
std::string Tekst(const std::array<std::uint8_t, N>& record, std::size_t offset, std::size_t capaciteit)
{
    return LeesRecordTekst(record, offset, capaciteit);
}

// Cuts the text after the given number of bytes. A shorter or empty text comes back whole, because
// substr from position 0 does not throw.
std::string Hoogstens(const std::string& tekst, std::size_t lengte) { return tekst.substr(0, lengte); }

} // namespace

// The settings work on the report itself, so they are applied in the body, once the base class has
// been constructed.
TPrtBuitenlander::TPrtBuitenlander(std::vector<std::string>* lines, bool toFile) : TkxRtfReport(lines, toFile)
{
    SpecificatieInstellingen(*this, TSpecKoppen::Kop1EnKop2);
}

// A missing Document or a failing header gives false before the title is written; the null test
// must come first. The base class runs only after WriteDocumentEnd has completed the text, and its
// result is returned.
bool TPrtBuitenlander::Execute(bool open, const std::string& name)
{
    if (!Document || !WriteDocumentHeader())
        return false;
    TitleBlock(Translate("Buitenlandse belastingplichtige", "Foreign tax payer"));
    WriteEmptyLine();
    Specification();
    WriteDocumentEnd();
    return TCustomRtfReport::Execute(open, name);
}

void TPrtBuitenlander::Specification()
{
    Winst();
    Ondernemingen();
    AanmerkelijkBelang();
    Bestuurders();
}

// Writes a label and its value as one line of the open tab section. The value must already be
// formatted, as a text cell or an amount field.
void TPrtBuitenlander::Rij(const char* dutch, const char* english, const std::string& waarde)
{
    WriteLine(Tab1 + Translate(dutch, english) + Tab1 + waarde);
}

// Prints the profit components a to f and the total g from a table of texts and keys. The total is
// an amount of the return itself and is not added up here, so the printout shows any difference as
// it stands.
void TPrtBuitenlander::Winst()
{
    Heading(1, Tab1 + Translate("Belastbare winst uit een in Nederland gedreven onderneming",
                                "Taxable profits of a business carried on in the Netherlands"));
    OpenTabSection(TabTemplate("L2 L77 R91"));
    WriteSpacer();
    struct Regel {
        const char* code;
        const char* nl1;
        const char* en1;
        const char* nl2;  // nullptr: one line with the amount
        const char* en2;
        const char* key;
    };
    const Regel regels[] = {
        {"a", "Winst uit in Nederland gelegen onroerende zaken die deel uitmaken",
         "Profit from real estate situated in the Netherlands", "van uw onderneming (en rechten daarop)",
         "(and rights thereto)", "b_CBiljetWinstOnroer"},
        {"b", "Winst uit rechten op aandelen in de winst van een Nederlandse onderneming",
         "Profit from profit-sharing rights in a business in the Netherlands",
         "waarvan de leiding in Nederland is gevestigd", "of which the board is situated in the Netherlands",
         "b_CbiljetWinstRechtenAandelen"},
        {"c", "Winst uit schuldvorderingen op een in Nederland gevestigde vennootschap waarin de gerechtigde",
         "Profit from receivables on a company resident in the Netherlands",
         "een aanmerkelijk belang heeft als bedoeld in artikel 17,3 onderdeel b Vpb",
         "of which the interested party as a substantial interest as meant in art. 17.3 letter b CITA",
         "b_CBiljetWinstSchuldVordering"},
        {"d", "Winst uit werkzaamheden als bestuurder of commissaris van een Nederlands lichaam",
         "Profit from activities as a director or supervisory director of a Netherlands entity", nullptr, nullptr,
         "b_CBiljetWinstWerkBestuurder"},
        {"e", "Winst uit werkzaamheden als bedoeld in artikel 17a, onderdeel e en f Vpb in,",
         "Profits from activities as meant in article 17a, paragraph e and f CITA, in on ",
         "op of boven het Noordzeewinningsgebied", "or above the Nordsea winning area", "b_CBiljetWinstWerkzaamNoordzee"},
        {"f", "Overige winst uit een in Nederland gedreven onderneming die niet valt",
         "Other profits from a business in the Netherlands", "onder \xE9\xE9n van de voorgaande onderdelen",
         "not mentioned above", "b_CBiljetWinstOverig"},
        {"g", "Belastbare winst uit een in Nederland gedreven onderneming",
         "Taxable profits of a business in the Netherlands", nullptr, nullptr, "b_CBiljetWinstTotaal"},
    };
    for (const Regel& r : regels) {
        const std::string bedrag = Tab1 + AmountField(AangifteBedrag(r.key));
        // With a second text the amount moves to the second line, so that it stands at the end of
        // the description.
        if (r.nl2) {
            WriteLine(std::string(r.code) + Tab1 + Translate(r.nl1, r.en1));
            WriteLine(Tab1 + Translate(r.nl2, r.en2) + bedrag);
        } else {
            WriteLine(std::string(r.code) + Tab1 + Translate(r.nl1, r.en1) + bedrag);
        }
        // The letter steers the spacing: a to e are followed by a spacer, f by the rule of the
        // addition, and g by nothing. A row added after g would get neither, and one placed
        // between e and f would need its own letter and case.
        const char c = r.code[0];
        if (c <= 'e')
            WriteSpacer();
        else if (c == 'f')
            WriteLine(Tab1 + Tab2 + TotalRule() + " +");
    }
    WriteEmptyLine();
    CloseTabSection();
}

// Prints name, address and activities of each business in a single tab section. The keep-together
// block is opened before the heading, so that the heading stays with the first business printed.
void TPrtBuitenlander::Ondernemingen()
{
    namespace o = ondrecord;
    const TAangifteData& a = Aangifte();
    BeginKeepTogether();
    Heading(1, Tab1 + Translate("Onderneming(en) of delen van ondernemingen in Nederland gedreven",
                                "Business or parts of a business carried on in the Netherlands"));
    OpenTabSection(TabTemplate(kA));
    int geprint = 0;
    for (int i = 1; i <= kAantalOndRecords; ++i) {
        const TOndRecord& r = a.OndRecords[i];
        // An unused record is skipped but does not end the loop, so gaps in the table are allowed.
        // Index 0 is not read.
        if (Tekst(r, o::NaamOnd, 70).empty())
            continue;
        // The first business uses the block opened with the heading; later ones open their own. If
        // only records 2 and 5 are filled, 2 closes the heading's block and 5 opens and closes
        // another.
        if (geprint++ > 0)
            BeginKeepTogether();
        WriteEmptyLine();
        Rij("Naam onderneming", "Name business", TextCell(Tekst(r, o::NaamOnd, 70), false));
        WriteSpacer();
        // The limit of 61 is the room of the parts: 40 + 1 for the space + 10 + 10. The addition
        // follows the number directly, so 12 and A give 12A.
        Rij("Adres ", "Address",
            TextCell(Hoogstens(Tekst(r, o::Adresond, 40) + " " + Tekst(r, o::Huisnummerond, 10) +
                                   Tekst(r, o::Toevoegingond, 10),
                               61),
                     false));
        WriteSpacer();
        Rij("Postcode en plaats", "Postal code and City",
            TextCell(Hoogstens(Tekst(r, o::PostcodeOnd, 10) + " " + Tekst(r, o::PlaatsOnd, 40), 51), false));
        WriteSpacer();
        Rij("Feitelijke activiteiten", "Activities", TextCell(Tekst(r, o::ActiviteitenOND, 70), false));
        EndKeepTogether();
    }
    // With no business printed, nothing has closed the heading's block yet.
    if (geprint == 0)
        EndKeepTogether();
    WriteEmptyLine();
    CloseTabSection();
}

// Works like Ondernemingen, with the heading's block closed by the first company or after the
// loop. Here each company opens and closes its own tab sections, because the names and addresses
// use kA and the figures below them kB.
void TPrtBuitenlander::AanmerkelijkBelang()
{
    namespace ab = abrecord;
    const TAangifteData& a = Aangifte();
    BeginKeepTogether();
    Heading(1, Tab1 + Translate("Aanmerkelijk belang in vennootschappen in Nederland",
                                "Substantial interest in companies in the Netherlands"));
    int geprint = 0;
    for (int i = 1; i <= kAantalABRecords; ++i) {
        const TABRecord& r = a.ABRecords[i];
        if (Tekst(r, ab::NaamVennootschap, 70).empty())
            continue;
        if (geprint++ > 0)
            BeginKeepTogether();
        OpenTabSection(TabTemplate(kA));
        WriteEmptyLine();
        Rij("Naam vennootschap ", "Name company", TextCell(Tekst(r, ab::NaamVennootschap, 70), false));
        WriteSpacer();
        Rij("Adres ", "Address",
            TextCell(Tekst(r, ab::AdresAB, 40) + " " + Tekst(r, ab::HuisnummerAB, 10) + Tekst(r, ab::ToevoegingAB, 10),
                     false));
        WriteSpacer();
        Rij("Postcode en plaats", "Postal code and City",
            TextCell(Tekst(r, ab::PostcodeAB, 10) + " " + Tekst(r, ab::PlaatsAB, 40), false));
        WriteSpacer();
        Rij("Soort aanmerkelijk belang", "Type of substantial interest", TextCell(Tekst(r, ab::SoortAB, 70), false));
        WriteSpacer();
        CloseTabSection();
        OpenTabSection(TabTemplate(kB));
        Rij("Nominale waarde aandelenbezit", "Nominal value of shares", AmountField(RecordBedrag(r, ab::NominaleWaardeAB)));
        WriteSpacer();
        // A number of certificates and not money, so it is formatted as a plain number, with the
        // padding trimmed, instead of through AmountField.
        Rij("Aantal winstbewijzen", "Number of profit shares",
            Tab1 + Trim(FloatToStrKomma(RecordBedrag(r, ab::AantalAB), 15, 0)));
        WriteSpacer();
        CloseTabSection();
        EndKeepTogether();
    }
    if (geprint == 0)
        EndKeepTogether();
    WriteEmptyLine();
}

// Prints a block for each director: personal data, salary and bonus, car and allowances, debt and
// receivable. The layout changes several times within a block, and each tab section is closed
// before the next one opens. The keep-together block follows the same pattern as in Ondernemingen.
void TPrtBuitenlander::Bestuurders()
{
    namespace b = bestuurder;
    const TAangifteData& a = Aangifte();
    BeginKeepTogether();
    Heading(1, Tab1 + Translate("Bestuurders", "Managing directors"));
    // A question with its yes/no pair; with an amount the answer is yes and the amount follows.
    auto vraag = [&](const char* nl, const char* en, long double bedrag) {
        // The answer is derived from the amount and not stored separately. Any amount other than
        // zero, also a negative one, means yes; an amount entered as zero cannot be told from one
        // left blank.
        if (bedrag != 0)
            WriteLine(Tab1 + Translate(nl, en) + YesNoPair(true) + Tab1 + Tab1 + AmountField(bedrag));
        else
            WriteLine(Tab1 + Translate(nl, en) + YesNoPair(false));
    };
    // Opens a tab section of its own, so the caller must have closed the one with the question
    // first.
    auto rente = [&](long double percentage, long double bedrag) {
        OpenTabSection(TabTemplate(kC));
        WriteLine(Tab1 + Translate("Rentepercentage ", "Interest percentage") + Tab1 +
                  TextCell(Trim(FloatToStrKomma(percentage, 15, 2)), false) + Tab1 + Translate("Rentebedrag", "Interest") +
                  Tab1 + AmountField(bedrag));
        WriteSpacer();
        CloseTabSection();
    };
    int geprint = 0;
    for (int i = 1; i <= kAantalBestuurders; ++i) {
        const TBestuurderRecord& r = a.Bestuurders[i];
        if (Tekst(r, b::AchterNaam, 40).empty())
            continue;
        if (geprint++ > 0)
            BeginKeepTogether();
        OpenTabSection(TabTemplate(kA));
        WriteEmptyLine();
        WriteLine(FormatText(Translate("Persoonlijke gegevens", "Personal information"), "b"));
        WriteSpacer();
        Rij("Naam bestuurder", "Name managing director",
            TextCell(VoegNaamSamen(Tekst(r, b::Voorletter, 10), Tekst(r, b::Tussenvoegsel, 10), Tekst(r, b::AchterNaam, 40)),
                     false));
        WriteSpacer();
        Rij("Geboortedatum en/of BSN", "Birthday and fiscal number",
            TextCell(DatumTekstMetTeken(Tekst(r, b::gebdat, 10), '-') + " " + Tekst(r, b::Sofi, 10), false));
        WriteSpacer();
        Rij("Adres ", "Address",
            TextCell(Tekst(r, b::Adres, 40) + " " + Tekst(r, b::huisnummer, 10) + Tekst(r, b::Toevoeging, 10), false));
        WriteSpacer();
        // The limit of 93 follows from the parts: 40 + 1 + 40 + 2 + 10, with two spaces before the
        // country.
        Rij("Postcode en plaats", "Postal code and City",
            TextCell(Hoogstens(Tekst(r, b::postcode, 40) + " " + Tekst(r, b::woonplaats, 40) + "  " +
                                   Tekst(r, b::woonland, 10),
                               93),
                     false));
        WriteSpacer();
        CloseTabSection();

        OpenTabSection(TabTemplate(kC));
        // A hex escape takes in every hex digit that follows it. It ends here because m is not
        // one; before a letter from a to f the literal would have to be split.
        WriteLine(FormatText(Translate("Salaris en tanti\xE8me", "Salary and bonus"), "b"));
        Rij("Salaris (incl. tanti\xE8me) in het boekjaar", "Salary (including bonus) this book year",
            AmountField(RecordBedrag(r, b::SalarisMetTantieme)));
        WriteSpacer();
        WriteLine(Tab1 + Translate("Uitbetaald tanti\xE8me", "Bonus paid") + Tab1 +
                  AmountField(RecordBedrag(r, b::UItbetaaldTantieme)) + Tab1 +
                  Translate("Datum uitbetaling", "Date payment") + Tab1 +
                  TextCell(DatumTekstMetTeken(Tekst(r, b::Datumuitbetaling, 10), '-'), false));
        WriteSpacer();
        Rij("Vastgesteld tanti\xE8me over boekjaar", "Bonus granted in book year",
            AmountField(RecordBedrag(r, b::VastgestelTantieme)));
        WriteSpacer();
        WriteLine(FormatText(Translate("Auto en andere beloningen", "Car and other benefits"), "b"));
        CloseTabSection();

        const std::string merk = Tekst(r, b::MerkAuto, 40);
        const std::string model = Tekst(r, b::ModelAuto, 40);
        const long double catalogus = RecordBedrag(r, b::Catalogusprijs);
        // There is no separate yes/no field: a make, a model or a catalogue price is enough for a
        // car. A year of manufacture alone is not, and is then not printed. The underscore is
        // needed because auto is a keyword.
        const bool auto_ = !(merk + model).empty() || catalogus != 0;
        OpenTabSection(TabTemplate(kD));
        WriteLine(Tab1 + Translate("Is aan de bestuurder een auto ter beschikking gesteld?",
                                   "Did this person have a company car at his disposal?") +
                  YesNoPair(auto_));
        WriteSpacer();
        CloseTabSection();
        if (auto_) {
            OpenTabSection(TabTemplate(kC));
            WriteLine(Tab1 + Translate("Merk auto", "Make of car") + Tab1 + TextCell(merk, false) + Tab1 +
                      Translate("Model auto", "Model of car") + Tab1 + TextCell(model, false));
            WriteSpacer();
            WriteLine(Tab1 + Translate("Catalogusprijs", "Catalogue price") + Tab1 + AmountField(catalogus) + Tab1 +
                      Translate("Bouwjaar", "Year of produce of car") + Tab1 + TextCell(Tekst(r, b::Bouwjaar, 10), false));
            WriteSpacer();
            CloseTabSection();
        }

        OpenTabSection(TabTemplate(kD));
        vraag("Is aan de bestuurder een autokostenvergoeding verstrekt?", "Is a car allowance paid?",
              RecordBedrag(r, b::Autokostenvergoeding));
        WriteSpacer();
        vraag("Is aan de bestuurder een onkostenvergoeding of andere", "Are there any other payments or allowances?",
              RecordBedrag(r, b::Onkostenvergoeding));
        // The Dutch question runs on to a second line, below its answer; the English one fits on
        // the first.
        if (IsDutch())
            WriteLine(Tab1 + "vergoedingen verstrekt?");
        WriteSpacer();
        WriteLine(FormatText(Translate("Schuld", "Debt"), "b"));
        WriteSpacer();
        const long double schuld = RecordBedrag(r, b::SchuldBestuurder);
        vraag("Heeft de bestuurder een schuld aan de belastingplichtige",
              "Is the person indebted to the company at the end of", schuld);
        WriteLine(Tab1 + Translate("aan het eind van dit boekjaar", "this book year"));
        CloseTabSection();
        const long double renteSchuld = RecordBedrag(r, b::RenteSchuld);
        // Either amount is enough. A debt repaid during the year with 250 of interest answers the
        // question with no, yet still prints the interest line. A percentage without debt or
        // interest prints nothing.
        if (schuld != 0 || renteSchuld != 0)
            rente(RecordBedrag(r, b::RentepercentageSchuld), renteSchuld);

        OpenTabSection(TabTemplate(kD));
        WriteLine(FormatText(Translate("Vordering", "Receivable"), "b"));
        WriteSpacer();
        const long double vordering = RecordBedrag(r, b::VorderingBestuurder);
        vraag("Heeft de bestuurder een vordering op de belastingplichtige",
              "Does the person have a receivable on the company", vordering);
        WriteLine(Tab1 + Translate("aan het eind van dit boekjaar", "at the end of this book year"));
        CloseTabSection();
        const long double renteVordering = RecordBedrag(r, b::RenteVordering);
        // The same rule as for the debt: interest on a receivable settled before the year end is
        // still shown.
        if (vordering != 0 || renteVordering != 0)
            rente(RecordBedrag(r, b::RentepercentageVordering), renteVordering);
        EndKeepTogether();
    }
    if (geprint == 0)
        EndKeepTogether();
}

} // namespace halvorin
