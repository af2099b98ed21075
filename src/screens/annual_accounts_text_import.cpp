/*
 * Reads annual accounts from a text or XML file into buckets, one per profit row, and later writes
 * those buckets into the rows. VulRubrieken makes the buckets, LeesBestand chooses the reader, and
 * both readers find the bucket with Zoek and add to it through Boek. Remarks on single lines
 * gather in Fouten while reading goes on. The readers do not clear anything, so Reset must come
 * before a second read or its figures add to the first. ImporteerRubrieken then changes the rows,
 * and NaJaarstukImport must follow it, as it rebuilds the consolidation.
 */
#include "screens/annual_accounts_text_import.h"

#include "foundation/atomic_file_write.h"
#include "foundation/float_routines.h"
#include "foundation/kept_characters.h"
#include "foundation/memory_stream.h"
#include "foundation/settings_folders.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "screens/annual_accounts_amounts.h"
#include "screens/item_description.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace halvorin {

namespace {

constexpr int kCompartimenteringsreserve = 97;

// The lengths are compared first, so that texts of different length are refused without making
// lower-case copies.
bool ZelfdeZonderCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && KleineLettersTekst(a) == KleineLettersTekst(b);
}

// The largest import file read, as for documents: far above any real annual-accounts export, so that a
// damaged or hostile file cannot make the program take gigabytes.
constexpr std::uintmax_t kMaxImportBestand = static_cast<std::uintmax_t>(kMaxBestandsGrootte);
// The errors kept of one read; a file of nothing but bad lines would otherwise grow the list without end.
constexpr std::size_t kMaxFouten = 1000;

// The readers give TeGroot a message of its own; Onleesbaar is reported as a file that cannot be
// found.
enum class TGelezen { Ok, Onleesbaar, TeGroot };

// The file's bytes, at most kMaxImportBestand of them.
TGelezen LeesBytes(const std::string& bestand, std::string& bytes)
{
    std::error_code ec;
    const std::filesystem::path pad = TekstNaarPad(bestand);
    const auto grootte = std::filesystem::file_size(pad, ec);
    if (ec)
        return TGelezen::Onleesbaar;
    // The size is tested before the buffer is made, so a file over the limit costs no memory.
    if (grootte > kMaxImportBestand)
        return TGelezen::TeGroot;
    std::ifstream in(pad, std::ios::binary);
    if (!in)
        return TGelezen::Onleesbaar;
    bytes.assign(static_cast<std::size_t>(grootte), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end early sets eof and fail but not bad, so a file that became shorter after
    // its size was taken is still accepted; the resize below cuts the buffer to the bytes that
    // came in.
    if (in.bad())
        return TGelezen::Onleesbaar;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return TGelezen::Ok;
}

// Lines ended by CR LF, LF or CR; a last line without an end counts too. Taken one at a time, so that a file
// of nothing but line ends costs no memory per line.
class TRegels {
public:
    // Keeps only a view: the text must outlive this object and stay unchanged, as must the lines
    // that Volgende hands out.
    explicit TRegels(std::string_view tekst) : tekst_(tekst) {}
    bool Volgende(std::string_view& regel)
    {
        // A line end at the very end of the text starts no extra line: "a\r\nb\n" gives "a" and
        // "b". An empty line in between is returned as an empty view, so a caller that counts
        // calls keeps the file's own line numbers.
        if (plek_ >= tekst_.size())
            return false;
        const std::size_t eind = tekst_.find_first_of("\r\n", plek_);
        if (eind == std::string_view::npos) {
            regel = tekst_.substr(plek_);
            plek_ = tekst_.size();
            return true;
        }
        regel = tekst_.substr(plek_, eind - plek_);
        plek_ = eind + 1;
        // CR LF is one line end; without this step the LF would be returned as an empty line and
        // shift the line numbers in the messages.
        if (tekst_[eind] == '\r' && plek_ < tekst_.size() && tekst_[plek_] == '\n')
            ++plek_;
        return true;
    }

private:
    std::string_view tekst_;
    // Where the next line starts; equal to the size of the text when nothing is left.
    std::size_t plek_ = 0;
};

// When the list holds exactly kMaxFouten entries the closing notice is added, which makes it one
// longer, so that later calls match neither branch and the list stops growing.
void VoegFoutToe(std::vector<std::string>& fouten, std::string fout)
{
    if (fouten.size() < kMaxFouten)
        fouten.push_back(std::move(fout));
    else if (fouten.size() == kMaxFouten)
        fouten.push_back("Meer fouten gevonden; alleen de eerste " + std::to_string(kMaxFouten) + " zijn getoond.");
}

// The line split into five fields at the separator, from the left; missing fields are empty.
std::vector<std::string> Velden(const std::string& regel, char scheiding)
{
    // The size is fixed at five, so callers can index the fields without a test. "80;100" gives
    // "80", "100" and three empty fields; with a sixth field the fifth ends at its separator and
    // the remainder is dropped.
    std::vector<std::string> velden(5);
    std::string_view rest = regel;
    for (std::string& veld : velden) {
        const std::size_t plek = rest.find(scheiding);
        if (plek == std::string_view::npos) {
            veld = std::string(rest);
            rest = {};
        } else {
            veld = std::string(rest.substr(0, plek));
            rest.remove_prefix(plek + 1);
        }
    }
    return velden;
}

// The encoding named in the XML declaration, in lower case; empty without one.
std::string GedeclareerdeCodering(const std::string& bytes)
{
    // A file that starts with a byte order mark, or is in UTF-16, does not match here and gives an
    // empty result; LeesXML then leaves the detection to the parser.
    if (bytes.compare(0, 5, "<?xml") != 0)
        return {};
    const std::size_t eind = bytes.find("?>");
    const std::string kop = KleineLettersTekst(bytes.substr(0, eind));
    const std::size_t plek = kop.find("encoding");
    if (plek == std::string::npos)
        return {};
    const std::size_t begin = kop.find_first_of("\"'", plek);
    if (begin == std::string::npos)
        return {};
    // The value ends at the same kind of quote that opened it, so both encoding="..." and
    // encoding='...' are read; without a closing quote the result is empty.
    const std::size_t einde = kop.find(kop[begin], begin + 1);
    return einde == std::string::npos ? std::string() : kop.substr(begin + 1, einde - begin - 1);
}

// Returns the first matching child element, or a null node. A null parent has no children, so
// calls can be nested without a test in between.
pugi::xml_node KindZonderCase(const pugi::xml_node& ouder, std::string_view naam)
{
    for (pugi::xml_node kind = ouder.first_child(); kind; kind = kind.next_sibling())
        if (kind.type() == pugi::node_element && ZelfdeZonderCase(kind.name(), naam))
            return kind;
    return {};
}

// For a null node pugixml gives an empty text, so a missing element reads the same as an empty
// one.
std::string TekstVan(const pugi::xml_node& element)
{
    return Utf8ToCp1252(element.text().get());
}

// An amount's text without the white space of the markup around it (an amount on a line of its own); a control
// character inside it stays, for the reader to refuse.
std::string BedragTekstVan(const pugi::xml_node& element)
{
    const std::string tekst = TekstVan(element);
    constexpr const char* kWit = " \t\r\n";
    const std::size_t begin = tekst.find_first_not_of(kWit);
    if (begin == std::string::npos)
        return {};
    return tekst.substr(begin, tekst.find_last_not_of(kWit) + 1 - begin);
}

// The description of the element as its column keeps it; one that the rule changed is named in the errors.
std::string OmschrijvingVan(const pugi::xml_node& element, const std::string& code, std::vector<std::string>& fouten)
{
    const TVeldTekst tekst = VeldTekstUtf8(element.text().get(), kItemOmschrijvingSoort, {});
    const std::string omsch = Trim(tekst.tekst);
    if (tekst.gewijzigd)
        VoegFoutToe(fouten, "Omschrijving \"" + omsch + "\" bij code " + code + ": " + kOmschrijvingAangepast);
    return omsch;
}

// A character reference to NUL ("&#x0;", "&#0;") would end the text it stands in: the parser keeps its texts
// NUL-terminated, so "12&#x0;50" would read as 12. Each becomes a reference to another control character (U+0001),
// which the text keeps whole and no amount takes, so that the amount is refused and named as the other imports
// name a control character. A file with NUL bytes of its own (UTF-16) is left to the parser.
void ZonderNulVerwijzingen(std::string& bytes)
{
    // In UTF-16 each character takes more than one byte, so the byte search below would not fit
    // such a file.
    if (bytes.find('\0') != std::string::npos)
        return;
    // In "12&#x0;50" the reference starts at 2, the x moves i to 5, the zero to 6, and the ";"
    // there makes the five bytes from 2 become "&#x1;". References such as "&#10;" and "&#x10;"
    // have another digit before the ";" and stay. The search goes on one place further, so the
    // replacement is not found again.
    for (std::size_t plek = bytes.find("&#"); plek != std::string::npos; plek = bytes.find("&#", plek + 1)) {
        std::size_t i = plek + 2;
        const bool hex = i < bytes.size() && (bytes[i] == 'x' || bytes[i] == 'X');
        if (hex)
            ++i;
        const std::size_t cijfers = i;
        while (i < bytes.size() && bytes[i] == '0')
            ++i;
        if (i > cijfers && i < bytes.size() && bytes[i] == ';')
            bytes.replace(plek, i + 1 - plek, "&#x1;");
    }
}

// " op regel N": the line of the file on which the element starts.
std::string RegelVan(const std::string& bytes, const pugi::xml_node& element)
{
    // The offset counts in the buffer that was parsed, so bytes must be the string given to the
    // parser, after its conversion and replacements. A negative or too large offset gives no line
    // number, rather than a wrong one.
    const std::ptrdiff_t plek = element.offset_debug();
    if (plek < 0 || static_cast<std::size_t>(plek) > bytes.size())
        return {};
    const auto regels = std::count(bytes.begin(), bytes.begin() + plek, '\n');
    return " op regel " + std::to_string(regels + 1);
}

} // namespace

// Adding a bucket can move the others in memory, so pointers from Zoek or Weergave do not survive
// this call. The row itself is only pointed to and must live as long as the bucket is used.
void TJaarstukImport::VoegRubriekToe(const std::string& code, TLRowData* rij, const std::string& label)
{
    TWinstMap rubriek;
    rubriek.Code = code;
    rubriek.Rij = rij;
    rubriek.Label = label;
    rubrieken_.push_back(std::move(rubriek));
}

// A stable sort: buckets whose codes differ only in case keep the order in which they were added.
// The comparison is by text, so "1000" comes before "80".
void TJaarstukImport::SorteerOpCode()
{
    std::stable_sort(rubrieken_.begin(), rubrieken_.end(), [](const TWinstMap& a, const TWinstMap& b) {
        return KleineLettersTekst(a.Code) < KleineLettersTekst(b.Code);
    });
}

// The buckets themselves stay, with their code, label and row, and so does the sort column; the
// next read can start without filling them again.
void TJaarstukImport::Reset()
{
    Fouten.clear();
    for (TWinstMap& rubriek : rubrieken_) {
        rubriek.Gebruikt = false;
        rubriek.Totaal = rubriek.TotaalVJ = 0;
        rubriek.Regels.clear();
    }
}

// Takes the first bucket that matches, so with equal codes a later bucket never receives lines.
// The pointer goes into rubrieken_ and holds until buckets are added or sorted.
TWinstMap* TJaarstukImport::Zoek(const std::string& code)
{
    const std::string klein = KleineLettersTekst(code);
    for (TWinstMap& rubriek : rubrieken_)
        if (KleineLettersTekst(rubriek.Code) == klein)
            return &rubriek;
    return nullptr;
}

bool TJaarstukImport::Boek(TWinstMap& rubriek, TEntryData regel)
{
    // A total beyond what an amount can hold is refused, not wrapped round.
    std::int64_t totaal = 0, totaalVJ = 0;
    // Both sums go to local variables first, so that a line whose second total overflows does not
    // leave the first one already changed.
    if (__builtin_add_overflow(rubriek.Totaal, regel.Bedrag, &totaal) ||
        __builtin_add_overflow(rubriek.TotaalVJ, regel.BedragVJ, &totaalVJ))
        return false;
    rubriek.Totaal = totaal;
    rubriek.TotaalVJ = totaalVJ;
    rubriek.Regels.push_back(std::move(regel));
    return true;
}

// The tests run in order and a later one overrules an earlier one. "WA2021;;;;" counts 4, 0 and 0
// and gives ";"; two semicolons with two commas pass both of the first tests and give ",". A line
// without separators passes none and keeps ";".
char TJaarstukImport::Scheidingsteken(const std::string& regel)
{
    const auto s = std::count(regel.begin(), regel.end(), ';');
    const auto c = std::count(regel.begin(), regel.end(), ',');
    const auto t = std::count(regel.begin(), regel.end(), '\t');
    char teken = ';';
    if (s >= c && s > t)
        teken = ';';
    if (c >= s && c > t)
        teken = ',';
    if (t >= s && t > c)
        teken = '\t';
    return teken;
}

bool TJaarstukImport::LeesBestand(const std::string& bestand)
{
    std::error_code ec;
    const std::filesystem::path pad = TekstNaarPad(bestand);
    // A path that is no regular file goes to LeesTekst whatever its extension, and that reports it
    // as not found.
    if (std::filesystem::is_regular_file(pad, ec) && ZelfdeZonderCase(PadNaarTekst(pad.extension()), ".xml"))
        return LeesXML(bestand);
    return LeesTekst(bestand);
}

bool TJaarstukImport::LeesTekst(const std::string& bestand)
{
    std::error_code ec;
    std::string bytes;
    const TGelezen gelezen = std::filesystem::is_regular_file(TekstNaarPad(bestand), ec)
                                 ? LeesBytes(bestand, bytes) : TGelezen::Onleesbaar;
    if (gelezen != TGelezen::Ok) {
        Fouten.push_back(gelezen == TGelezen::TeGroot ? "Bestand " + bestand + " is te groot om te importeren."
                                                      : "Kan bestand " + bestand + " niet vinden.");
        return false;
    }
    // A file that starts with the UTF-8 byte order mark, or that is well-formed UTF-8 throughout, is UTF-8 (as other
    // programs save a text file); any other file is in Windows-1252, whose accented letters are seldom well-formed
    // UTF-8. A plain ASCII file reads the same either way.
    const bool bom = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    // The mark must go before the first line is tested, as that line has to start with "WA".
    if (bom)
        bytes.erase(0, 3);
    const bool utf8 = bom || IsGeldigeUtf8(bytes);
    // Conversion is done per field, after the split. The separators are ASCII, and no byte of a
    // longer UTF-8 character is ASCII, so splitting the raw bytes cannot break a character.
    const auto systeemTekst = [utf8](const std::string& tekst) { return utf8 ? Utf8ToCp1252(tekst) : tekst; };
    std::string eerste;
    std::size_t aantal = 0;
    {
        TRegels teller(bytes);
        std::string_view regel;
        // Four lines are enough to know that something follows the three heading lines, so the
        // count stops there.
        while (aantal < 4 && teller.Volgende(regel)) {
            if (aantal == 0)
                eerste = std::string(regel);
            ++aantal;
        }
    }
    if (aantal == 0) {
        Fouten.push_back("Bestand " + bestand + " is leeg.");
        return false;
    }
    if (aantal <= 3) {
        Fouten.push_back("Bestand " + bestand + " bevat geen jaarstuk-gegevens.");
        return false;
    }
    if (eerste.compare(0, 2, "WA") != 0) {
        std::string fout = "Fout op regel 1. Onbekend formaat.\r\nEerste regel moet WAjjjj bevatten. Zie de help.";
        if (eerste.find("code") != std::string::npos)
            fout += "\r\nInhoud lijkt op xls-formaat (Excel jaarstuk). Zie de help";
        Fouten.push_back(fout);
        return false;
    }
    const std::string wa = std::string("WA") + kJaar;
    // Only the start is compared, so separators or text after the year do no harm. With another
    // year the user may go on; an answer other than OK ends the read before a line is booked.
    if (eerste.compare(0, wa.size(), wa) != 0) {
        const int antwoord = MessageDialog("Importbestand geeft op 1e regel onjuist jaar aan: " + eerste +
                                               "\r\n(moet zijn: " + wa + ")\r\nWilt u doorgaan?",
                                           mtWarning, Knop(mbOK) | Knop(mbAbort), 0);
        if (antwoord != mrOk) {
            Fouten.push_back("Exportbestand van onjuist jaar (" + eerste + "), moet " + wa + " zijn.");
            return false;
        }
    }
    // The first line decides for the whole file; the lines below are split at this same character.
    const char scheiding = Scheidingsteken(eerste);
    TRegels regels(bytes);
    std::string_view gelezenRegel;
    for (std::size_t i = 0; i < 3; ++i)
        regels.Volgende(gelezenRegel);
    for (std::size_t i = 3; regels.Volgende(gelezenRegel); ++i) {
        const std::string regel = Trim(gelezenRegel);
        if (regel.empty())
            continue;
        const std::string nummer = std::to_string(i + 1);
        const std::vector<std::string> velden = Velden(regel, scheiding);
        const std::string code = Trim(systeemTekst(velden[0]));
        TEntryData invoer;
        // The description as its column keeps it.
        const TVeldTekst omsch = utf8 ? VeldTekstUtf8(Trim(velden[3]), kItemOmschrijvingSoort, {})
                                      : VeldTekstCp1252(Trim(velden[3]), kItemOmschrijvingSoort, {});
        invoer.Omsch = Trim(omsch.tekst);
        if (omsch.gewijzigd)
            VoegFoutToe(Fouten, "Omschrijving \"" + invoer.Omsch + "\" op regel " + nummer + ": " +
                                    kOmschrijvingAangepast);
        if (const std::string ingekort = KortOmschrijvingIn(invoer.Omsch); !ingekort.empty())
            VoegFoutToe(Fouten, "Omschrijving op regel " + nummer + " " + ingekort);
        // Field 1 is this year's amount and field 2 last year's. An amount that cannot be read
        // gives a remark but does not drop the line: the other amount is still booked.
        for (int v : {1, 2}) {
            const std::string tekst = systeemTekst(velden[v]);
            const TImportBedrag bedrag = LeesImportBedrag(tekst);
            (v == 1 ? invoer.Bedrag : invoer.BedragVJ) = bedrag.Waarde;
            if (!bedrag.Gelezen())
                VoegFoutToe(Fouten, "Fout op regel " + nummer + ": " + ImportBedragNotitie(tekst, bedrag));
            else if (bedrag.Lezing.Afgerond)
                VoegFoutToe(Fouten, "Regel " + nummer + ": " + ImportBedragNotitie(tekst, bedrag));
        }
        // This comes before the code is looked up, so a heading or subtotal line without amounts
        // gives no message about an unknown code.
        if (invoer.Bedrag == 0 && invoer.BedragVJ == 0)
            continue;
        TWinstMap* rubriek = Zoek(code);
        if (!rubriek) {
            VoegFoutToe(Fouten, "Onbekende code op regel " + nummer + ". \"" + systeemTekst(regel) + "\"");
            continue;
        }
        rubriek->Gebruikt = true;
        // The line has been moved away after this call, even when it is refused, so the message
        // uses the bucket's code and the line number.
        if (!Boek(*rubriek, std::move(invoer)))
            VoegFoutToe(Fouten, "Fout op regel " + nummer + ": totaal van code " + rubriek->Code + " te groot");
    }
    // True means that the file was read through, not that each line was booked; the caller must
    // look at Fouten as well.
    return true;
}

bool TJaarstukImport::LeesXML(const std::string& bestand)
{
    std::string bytes;
    if (const TGelezen gelezen = LeesBytes(bestand, bytes); gelezen != TGelezen::Ok) {
        Fouten.push_back(gelezen == TGelezen::TeGroot ? "Bestand " + bestand + " is te groot om te importeren."
                                                      : "Kan bestand " + bestand + " niet vinden.");
        return false;
    }
    // pugixml reads UTF-8/16/32 and Latin-1 itself; a Windows-1252 file is converted by our own table first.
    // It never loads a DTD or an external entity.
    pugi::xml_encoding codering = pugi::encoding_auto;
    const std::string gedeclareerd = GedeclareerdeCodering(bytes);
    // ISO-8859-1 goes through the same table, as Windows-1252 differs from it only in the bytes 80
    // to 9F, which are control codes there.
    if (gedeclareerd == "windows-1252" || gedeclareerd == "cp1252" || gedeclareerd == "iso-8859-1" ||
        gedeclareerd == "latin1") {
        bytes = Cp1252ToUtf8(bytes);
        // The declaration in the text still names the old encoding. With automatic detection the
        // parser would follow it for ISO-8859-1 and convert the accented letters a second time.
        codering = pugi::encoding_utf8;
    }
    // Must come before the parse, as afterwards the text has already been cut at the NUL. The
    // changed string is also the one in which RegelVan counts its lines.
    ZonderNulVerwijzingen(bytes);
    pugi::xml_document document;
    const pugi::xml_parse_result gelezen =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, codering);
    if (!gelezen) {
        Fouten.push_back("Bestand " + bestand + " is geen geldig XML-bestand: " + gelezen.description());
        return false;
    }
    pugi::xml_node wortel = KindZonderCase(KindZonderCase(document, "xml"), "Root");
    if (!wortel)
        return false;
    for (pugi::xml_node element = wortel.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element)
            continue;
        // An element without a code child is passed over without a message.
        const pugi::xml_node code = KindZonderCase(element, "code");
        if (!code)
            continue;
        TEntryData invoer;
        // The first round reads this year's amount, the second last year's; as in the text file, a
        // bad amount leaves the other one in use.
        for (const bool vorigJaar : {false, true}) {
            const std::string tekst = BedragTekstVan(KindZonderCase(element, vorigJaar ? "Bedrag_VJ" : "Bedrag"));
            const TImportBedrag bedrag = LeesImportBedrag(tekst);
            (vorigJaar ? invoer.BedragVJ : invoer.Bedrag) = bedrag.Waarde;
            if (!bedrag.Gelezen())
                VoegFoutToe(Fouten, "Fout bij code " + TekstVan(code) + RegelVan(bytes, element) + ": "
                                        + ImportBedragNotitie(tekst, bedrag));
            else if (bedrag.Lezing.Afgerond)
                VoegFoutToe(Fouten, "Code " + TekstVan(code) + ": " + ImportBedragNotitie(tekst, bedrag));
        }
        invoer.Omsch = OmschrijvingVan(KindZonderCase(element, "Omschrijving"), TekstVan(code), Fouten);
        if (const std::string ingekort = KortOmschrijvingIn(invoer.Omsch); !ingekort.empty())
            VoegFoutToe(Fouten, "Omschrijving bij code " + TekstVan(code) + " " + ingekort);
        const bool metBedrag = invoer.Bedrag != 0 || invoer.BedragVJ != 0;
        TWinstMap* rubriek = Zoek(TekstVan(code));
        if (!rubriek) {
            // An unknown code is worth a message only when an amount would be lost with it.
            if (metBedrag)
                VoegFoutToe(Fouten, "Onbekende code gevonden: \"" + TekstVan(code) + "\"");
            continue;
        }
        rubriek->Gebruikt = metBedrag;
        if (!Boek(*rubriek, std::move(invoer)))
            VoegFoutToe(Fouten, "Fout bij code " + TekstVan(code) + ": totaal te groot");
    }
    return true;
}

// The pointers go into rubrieken_ and are good until buckets are added or sorted. Buckets that are
// equal in the chosen column stay in their stored order.
std::vector<const TWinstMap*> TJaarstukImport::Weergave(bool verbergLeeg) const
{
    std::vector<const TWinstMap*> uit;
    for (const TWinstMap& rubriek : rubrieken_)
        if (!verbergLeeg || rubriek.Gebruikt)
            uit.push_back(&rubriek);
    const TImportKolom kolom = sortering_;
    std::stable_sort(uit.begin(), uit.end(), [kolom](const TWinstMap* a, const TWinstMap* b) {
        switch (kolom) {
        // Padding on the left to the same width puts numeric codes in number order: "80" comes
        // before "1000", where a plain text comparison would turn them round.
        case TImportKolom::Code: return PadLeftSpaces(a->Code, 10) < PadLeftSpaces(b->Code, 10);
        case TImportKolom::Label: return a->Label < b->Label;
        case TImportKolom::Eindsaldo: return a->Totaal < b->Totaal;
        case TImportKolom::Beginsaldo: return a->TotaalVJ < b->TotaalVJ;
        }
        return false;
    });
    return uit;
}

std::vector<std::string> TJaarstukImport::RegelTeksten(const TWinstMap& rubriek)
{
    return {rubriek.Code, rubriek.Label, FormatInt64Width(rubriek.Totaal, 18), FormatInt64Width(rubriek.TotaalVJ, 18)};
}

void TJaarstukImport::AlleenEindsaldo()
{
    for (TWinstMap& rubriek : rubrieken_)
        rubriek.TotaalVJ = 0;
}

void VulRubrieken(const TLWinstPackage& pakket, TJaarstukImport& import)
{
    for (int i = 0; i < pakket.Count(); ++i) {
        TLRowData* rij = pakket.GetRowData(i);
        // A position without a row is skipped, as is a row that no import code reaches, so it gets
        // no bucket and ImporteerRubrieken cannot touch it.
        if (rij && rij->Code != "xxx")
            import.VoegRubriekToe(rij->Code, rij, rij->Omschrijving);
    }
}

// With a file line of 200 for a row that holds an item of 500, overschrijven leaves just the 200,
// while adding leaves both items, together 700.
void ImporteerRubrieken(const TJaarstukImport& import, bool overschrijven)
{
    // The items' figures are written after the item is added, which marks only the adding.
    WinstGewijzigd();
    for (const TWinstMap& rubriek : import.Rubrieken()) {
        if (!rubriek.Rij)
            continue;
        // Also done for a bucket without lines, so that a row the file does not mention does not
        // keep its old figures.
        if (overschrijven)
            rubriek.Rij->Reset();
        for (const TEntryData& regel : rubriek.Regels) {
            TWinstItem& item = *rubriek.Rij->AddItem();
            item.Omsch = regel.Omsch.substr(0, kMaxImportOmschrijving);
            item.Commerc = static_cast<long double>(regel.Bedrag);
            if (overschrijven)
                item.Comm_VJ = static_cast<long double>(regel.BedragVJ);
        }
        // When adding, a row for which the file had no lines keeps the mode it had.
        if (overschrijven || !rubriek.Regels.empty())
            rubriek.Rij->DetailMode = 2;
    }
}

void NaJaarstukImport(THlvWinstData& winst)
{
    // The test is on the active package, but the row is cleared in every member, not just the
    // active one. It comes before the rebuild, so that the consolidation starts from the cleared
    // rows.
    if (winst.ActivePackageIndex() >= 0)
        for (int i = 0; i < winst.SlaveCount(); ++i)
            if (TLRowData* rij = winst.GetSlave(i)->GetRowDataByNr(kCompartimenteringsreserve))
                rij->Reset();
    winst.InitConsolidation();
}

std::string BewaarCodeLijst(const std::vector<std::vector<std::string>>& regels, std::string& fout)
{
    std::string inhoud;
    for (const auto& regel : regels) {
        // The separator goes before each field except the first, so {"80", "Kas", "5"} becomes
        // "80;Kas;5" without one at the end.
        for (std::size_t i = 0; i < regel.size(); ++i)
            inhoud += (i ? ";" : "") + regel[i];
        inhoud += "\r\n";
    }
    const std::string bestand = GetInstellingenMap() + "CVS codes.txt";
    std::string reden;
    std::error_code ec;
    // The result in ec is not tested: if the folder cannot be made, the write below fails and
    // gives the reason.
    std::filesystem::create_directories(TekstNaarPad(GetInstellingenMap()), ec);
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestand), inhoud, &reden)) {
        fout = "Kan bestand " + bestand + " niet schrijven: " + reden;
        return {};
    }
    return bestand;
}

} // namespace halvorin
