/*
 * Splits free-text names and address lines into their parts, joins them again, and checks
 * addresses with Dutch messages. The routines keep no state; results go out through return values
 * and reference parameters. For a whole address row, ControleerNAWAdres tidies the postcode, lets
 * an unfilled row pass and hands the rest to ControleerAdres, which turns the country into a code
 * for ControleerAdresVelden. Name splitting runs behind a catch in SplitsNaam, so that a failure
 * still yields a surname.
 */
#include "foundation/names_addresses.h"

#include "foundation/accents.h"
#include "foundation/str_types.h"
#include "foundation/user_interaction.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <vector>

namespace halvorin {

namespace {

// Entries must be in lower case, because IsTussenvoegsel lowers the word but not the table. The
// array size has to follow the list: a size too large would leave empty entries at the end, and
// these would match an empty word.
constexpr std::array<std::string_view, 71> Tussenvoegsels = {
    "af", "aan", "bij", "de", "den", "der", "d'", "het", "'t", "in", "onder", "op", "over", "'s", "te",
    "ten", "ter", "tot", "uit", "uijtten", "uijtden", "uijt", "van", "vanden", "ver", "voor", "al", "am",
    "auf", "aus", "ben", "bin", "da", "dal", "dalla", "della", "das", "die", "des", "deca", "degli", "dei",
    "del", "di", "do", "don", "dos", "du", "el", "im", "l'", "la", "las", "le", "les", "lo", "los", "tho",
    "thoe", "thor", "to", "toe", "und", "unter", "vd", "vom", "von", "vor", "zu", "zum", "zur",
};

constexpr std::string_view Cijfers = "0123456789";
constexpr std::string_view PostcodeTekens = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* RegelEinde = "\n\r";

bool IsCijfer(char c) { return c >= '0' && c <= '9'; }
bool IsHoofdletter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLetter(char c) { return IsHoofdletter(c) || (c >= 'a' && c <= 'z'); }

std::string Knip(const std::string& tekst, int capaciteit)
{
    // A negative capacity would become a huge length in the cast and cut nothing, so it is handled
    // apart and gives an empty text.
    if (capaciteit < 0)
        return {};
    return tekst.substr(0, static_cast<std::size_t>(capaciteit));
}

std::string Samen(const std::vector<std::string>& woorden, std::size_t van, std::size_t tot)
{
    std::string result;
    for (std::size_t i = van; i < tot; ++i) {
        if (!result.empty())
            result += ' ';
        result += woorden[i];
    }
    return result;
}

// Expects the three outputs to be empty: a blank name returns at once, and the branches below set
// only the parts they find.
void SplitsNaamZonderVangnet(const std::string& naam, std::string& voorletters, std::string& tussenvoegsel,
                             std::string& achternaam, int maxLengte)
{
    std::string volledig = TrimSpaties(naam);
    if (volledig.empty())
        return;

    // "Jansen, J.P." becomes "J.P. Jansen".
    const std::size_t komma = volledig.find(',');
    // Only the first comma counts, and at most 255 characters after it are used. With "Jansen,"
    // the part after the comma is empty and the result starts with a blank, which the word loop
    // below skips.
    if (komma != std::string::npos) {
        volledig = TrimSpaties(volledig.substr(komma + 1).substr(0, 255)) + " "
                   + TrimSpaties(volledig.substr(0, komma));
    }

    std::vector<std::string> woorden;
    std::size_t pos = 0;
    while (pos < volledig.size()) {
        const std::size_t spatie = volledig.find(' ', pos);
        const std::size_t einde = spatie == std::string::npos ? volledig.size() : spatie;
        // Two blanks in a row give einde equal to pos; no word is added then, so woorden never
        // holds an empty one.
        if (einde > pos)
            woorden.push_back(volledig.substr(pos, einde - pos));
        pos = einde + 1;
    }

    const std::size_t n = woorden.size();
    if (n == 1) {
        achternaam = woorden[0];
    } else if (n == 2) {
        // Of two words the last is the surname: "van Dijk" gives prefix "van", "Jan Dijk" gives
        // initials "Jan".
        if (IsTussenvoegsel(woorden[0]))
            tussenvoegsel = woorden[0];
        else
            voorletters = woorden[0];
        achternaam = woorden[1];
    } else if (n >= 3) {
        // Prefixes are sought between the first and the last word.
        std::size_t eersteGemarkeerd = 0;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            if (IsTussenvoegsel(woorden[i])) {
                eersteGemarkeerd = i;
                break;
            }
        }
        if (eersteGemarkeerd > 0) {
            std::size_t eindeRij = eersteGemarkeerd;
            // Takes the unbroken run of prefixes but leaves the last word for the surname. "Jan
            // van der Berg" has its first prefix at 1 and the run ends at 3: "Jan", "van der",
            // "Berg".
            while (eindeRij + 1 < n && IsTussenvoegsel(woorden[eindeRij]))
                ++eindeRij;
            voorletters = Samen(woorden, 0, eersteGemarkeerd);
            tussenvoegsel = Samen(woorden, eersteGemarkeerd, eindeRij);
            achternaam = Samen(woorden, eindeRij, n);
        } else {
            std::size_t eindeVoorletters = 1;
            // Without a prefix, the first word is taken as initials whatever it looks like,
            // followed by words with a dot or of one character. "J. P. Jansen Smit" stops at 2:
            // "J. P." and "Jansen Smit".
            while (eindeVoorletters + 1 < n && IsVoorletter(woorden[eindeVoorletters]))
                ++eindeVoorletters;
            voorletters = Samen(woorden, 0, eindeVoorletters);
            achternaam = Samen(woorden, eindeVoorletters, n);
        }
    }

    // maxLengte limits the initials and the prefix; the surname is only trimmed here and is cut to
    // a capacity in SplitsNaamKort.
    voorletters = TrimCut(voorletters, maxLengte);
    tussenvoegsel = TrimCut(tussenvoegsel, maxLengte);
    achternaam = TrimSpaties(achternaam);
}

} // namespace

bool IsTussenvoegsel(const std::string& woord)
{
    const std::string klein = LoCaseStr(woord);
    for (const std::string_view t : Tussenvoegsels) {
        if (klein == t)
            return true;
    }
    return false;
}

bool IsVoorletter(const std::string& woord)
{
    return woord.find('.') != std::string::npos || woord.size() == 1;
}

// The outputs are cleared before naam is read, so naam must not be the same string as one of them.
void SplitsNaam(const std::string& naam, std::string& voorletters, std::string& tussenvoegsel,
                std::string& achternaam, int maxLengte)
{
    voorletters.clear();
    tussenvoegsel.clear();
    achternaam.clear();
    try {
        SplitsNaamZonderVangnet(naam, voorletters, tussenvoegsel, achternaam, maxLengte);
    } catch (const std::exception& e) {
        MessageDialog("SplitsNaam (" + naam + "): " + e.what(), mtError, mbOKAlleen, 0);
        // The failure may have come halfway, so parts already set are dropped and the whole name
        // becomes the surname.
        voorletters.clear();
        tussenvoegsel.clear();
        achternaam = TrimSpaties(naam);
    }
}

// Splits into local strings first, so here naam may be the same string as an output.
void SplitsNaamKort(const std::string& naam, std::string& voorletters, int voorlettersCapaciteit,
                    std::string& tussenvoegsel, int tussenvoegselCapaciteit, std::string& achternaam,
                    int achternaamCapaciteit, int maxLengte)
{
    std::string v;
    std::string t;
    std::string a;
    SplitsNaam(naam, v, t, a, maxLengte);
    voorletters = Knip(v, voorlettersCapaciteit);
    tussenvoegsel = Knip(t, tussenvoegselCapaciteit);
    achternaam = Knip(a, achternaamCapaciteit);
}

std::string VoegNaamSamen(const std::string& voorletters, const std::string& tussenvoegsel,
                          const std::string& achternaam)
{
    std::string naam = voorletters;
    if (!tussenvoegsel.empty())
        naam += " " + tussenvoegsel;
    naam += " " + achternaam;
    // The trim removes the leading blank that empty initials leave, and the trailing one of an
    // empty surname.
    return TrimSpaties(naam);
}

// After filtering, exactly six characters must remain: a first digit from 1 to 9, three more
// digits and two capitals. Lower-case letters do not pass, which is why PostcodeOpmaak converts to
// capitals first.
bool IsGeldigePostcode(const std::string& tekst)
{
    const std::string pc = BehoudTekens(tekst, PostcodeTekens);
    return pc.size() == 6 && pc[0] >= '1' && pc[0] <= '9' && IsCijfer(pc[1]) && IsCijfer(pc[2])
           && IsCijfer(pc[3]) && IsHoofdletter(pc[4]) && IsHoofdletter(pc[5]);
}

std::string PostcodeOpmaak(const std::string& tekst)
{
    std::string pc = BehoudTekens(UpCaseStr(tekst), PostcodeTekens);
    // Only a valid postcode gets the blank: "1234AB" becomes "1234 AB". Anything else comes back
    // in capitals and filtered, for the later check to refuse.
    if (IsGeldigePostcode(pc))
        pc.insert(pc.begin() + 4, ' ');
    return pc;
}

// An empty country counts as the Netherlands, so an address without one gets the Dutch checks.
bool IsNederland(const std::string& land)
{
    return land.empty() || GelijkGenormaliseerd(land, "Nederland") || GelijkGenormaliseerd(land, "NL")
           || GelijkGenormaliseerd(land, "NLD") || GelijkGenormaliseerd(land, "NED");
}

bool ControleerAdres(const std::string& straat, const std::string& huisnr, const std::string& toevoeging,
                     const std::string& postcode, const std::string& plaats, const std::string& land,
                     std::string& melding, TAdresVeld* geweigerd)
{
    // An empty address is refused here, whereas ControleerAdresVelden accepts it. This message has
    // no line end, unlike the findings there.
    if (straat.empty() && huisnr.empty() && toevoeging.empty() && postcode.empty() && plaats.empty()) {
        melding = "Adres niet ingevuld";
        if (geweigerd)
            *geweigerd = TAdresVeld::Straat;
        return false;
    }
    // Any code other than empty or "NLD" skips the Dutch postcode and number checks; "XXX" serves
    // for all other countries.
    const std::string landCode = IsNederland(land) ? "NLD" : "XXX";
    return ControleerAdresVelden(straat, huisnr, toevoeging, postcode, plaats, landCode, melding, geweigerd);
}

bool ControleerAdresVelden(const std::string& straat, const std::string& huisnr, const std::string& toevoeging,
                           const std::string& postcode, const std::string& plaats, const std::string& landCode,
                           std::string& melding, TAdresVeld* geweigerd)
{
    melding.clear();
    if (straat.empty() && huisnr.empty() && toevoeging.empty() && postcode.empty() && plaats.empty())
        return true;
    const auto vind = [&melding, geweigerd](const char* tekst, TAdresVeld veld) {
        // An empty melding marks the first finding, so this test must come before the text is
        // added. A Dutch address without postcode and with number "12a" gives two messages, and
        // geweigerd stays at Postcode.
        if (geweigerd && melding.empty())
            *geweigerd = veld;
        melding += std::string(tekst) + RegelEinde;
    };
    if (landCode.empty() || GelijkGenormaliseerd(landCode, "NLD")) {
        if (postcode.empty())
            vind("Postcode niet ingevuld", TAdresVeld::Postcode);
        else if (!IsGeldigePostcode(postcode))
            vind("Postcode niet correct", TAdresVeld::Postcode);
        // An addition alone is enough to pass this check.
        if (huisnr.empty() && toevoeging.empty())
            vind("Huis- of postbusnummer niet (in het juiste veld) ingevuld", TAdresVeld::Huisnummer);
    }
    // Applies to every country. A number of blanks only is not empty and is refused here.
    if (!huisnr.empty() && !HuisnummerAlleenCijfers(huisnr))
        vind("In het veld huisnummer mogen alleen cijfers worden ingevuld", TAdresVeld::Huisnummer);
    return melding.empty();
}

bool HuisnummerAlleenCijfers(const std::string& huisnr)
{
    const auto eerste = huisnr.find_first_not_of(' ');
    if (eerste == std::string::npos)
        return false;
    const std::string kern = huisnr.substr(eerste, huisnr.find_last_not_of(' ') - eerste + 1);
    return std::all_of(kern.begin(), kern.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void SplitsAdresregel(const std::string& regel, std::string& straat, int straatCapaciteit, std::string& huisnr,
                      int huisnrCapaciteit, std::string& toevoeging, int toevoegingCapaciteit,
                      std::string& vierde, int vierdeCapaciteit)
{
    std::string s = regel;
    std::string h;
    std::string t;
    const std::string getrimd = TrimSpaties(regel);
    // The house number starts at the first digit from the second character on.
    const std::size_t cijfer = getrimd.find_first_of(Cijfers, 1);
    if (cijfer != std::string::npos) {
        s = getrimd.substr(0, cijfer);
        const std::string rest = TrimSpaties(getrimd.substr(cijfer));
        std::size_t einde = 0;
        // The number runs to the first blank or letter, so "12-14b" gives "12-14" and "b". For
        // "Dorpsstraat 12 a" the digit is at 12, the rest is "12 a", and the parts are "12" and
        // "a".
        while (einde < rest.size() && rest[einde] != ' ' && !IsLetter(rest[einde]))
            ++einde;
        h = rest.substr(0, einde);
        t = TrimSpaties(rest.substr(einde));
    }
    straat = Knip(TrimSpaties(s), straatCapaciteit);
    huisnr = Knip(h, huisnrCapaciteit);
    toevoeging = Knip(t, toevoegingCapaciteit);
    vierde = Knip(std::string(), vierdeCapaciteit);
}

std::string VoegAdresSamen(const std::string& straat, const std::string& huisnr, const std::string& toevoeging)
{
    return straat + " " + huisnr + toevoeging;
}

// The country does not count as content, but Locatie does. A row with only Locatie filled
// therefore reaches ControleerAdres, which reports it as not filled in.
bool NAWIsGevuld(const HlvAdresRec& adres)
{
    return !adres.StraatPostbus.empty() || !adres.Huisnr.empty() || !adres.Huisnr2.empty()
           || !adres.Postcode.empty() || !adres.Plaats.empty() || !adres.Locatie.empty();
}

bool ControleerNAWAdres(HlvAdresRec& adres, std::string& melding, TAdresVeld* geweigerd)
{
    melding.clear();
    if (IsNederland(adres.Land))
        adres.Postcode = PostcodeOpmaak(adres.Postcode);
    if (!NAWIsGevuld(adres))
        return true;
    return ControleerAdres(adres.StraatPostbus, adres.Huisnr, adres.Huisnr2, adres.Postcode, adres.Plaats,
                           adres.Land, melding, geweigerd);
}

} // namespace halvorin
