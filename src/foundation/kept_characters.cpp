/*
 * Folds code points to the Windows-1252 bytes that can be kept of them and applies a field's own
 * limits to the result. Texts in UTF-8 or Windows-1252 are first turned into code points, so both
 * go through VeldTekst, which asks VeldTeken for each character and gathers what was changed or
 * left out. VeldTeken in turn starts from Cp1252Vorm. Apart from that, collectors of replaced
 * texts form a chain per thread through gVerzamelaar, so they must be destroyed on their own
 * thread in the reverse order of their making.
 */
#include "foundation/kept_characters.h"

#include "foundation/accents.h"
#include "foundation/text_encoding.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <utility>

namespace halvorin {

namespace {

// Letters whose mark is part of the letter (a stroke, a bar, a missing dot): Unicode gives them no
// decomposition, so their plain letter is listed here.
constexpr std::array<std::pair<char32_t, char>, 22> kEigenLetters = {{
    {U'\u0110', 'D'}, {U'\u0111', 'd'}, {U'\u0126', 'H'}, {U'\u0127', 'h'}, {U'\u0131', 'i'},
    {U'\u0138', 'k'}, {U'\u0141', 'L'}, {U'\u0142', 'l'}, {U'\u0166', 'T'}, {U'\u0167', 't'},
    {U'\u0180', 'b'}, {U'\u0197', 'I'}, {U'\u019A', 'l'}, {U'\u01B5', 'Z'}, {U'\u01B6', 'z'},
    {U'\u01E4', 'G'}, {U'\u01E5', 'g'}, {U'\u0268', 'i'}, {U'\u0289', 'u'}, {U'\u1D7D', 'p'},
    {U'\u0237', 'j'}, {U'\u0236', 't'},
}};

// Dashes and signs the code page lacks, with the character it has for them.
constexpr std::array<std::pair<char32_t, char>, 7> kTekens = {{
    {U'\u2010', '-'}, {U'\u2011', '-'}, {U'\u2012', '-'}, {U'\u2015', '-'}, {U'\u2212', '-'},
    {U'\u2032', '\''}, {U'\u2033', '"'},
}};

template <std::size_t N>
char Opzoeken(const std::array<std::pair<char32_t, char>, N>& tabel, char32_t cp)
{
    for (const auto& [teken, vorm] : tabel)
        if (teken == cp)
            return vorm;
    // Zero can stand for "not found" because neither table holds a zero character.
    return 0;
}

// The order of the steps matters: the tables go before the decomposition. U+2033 gives one double
// quote from kTekens, whereas its decomposition into two U+2032 would give two single quotes.
std::string Vorm(char32_t cp, int diepte)
{
    if (InCp1252(cp))
        return std::string(1, Cp1252FromCodePoint(cp));
    if (const char c = Opzoeken(kEigenLetters, cp))
        return std::string(1, c);
    if (const char c = Opzoeken(kTekens, cp))
        return std::string(1, c);
    const QString delen = QChar::decomposition(cp);
    // The depth limit ends the recursion; a code point without a decomposition ends it here as
    // well.
    if (delen.isEmpty() || diepte > 4)
        return "?";
    const QList<uint> punten = delen.toUcs4();
    // A letter with marks: the letter (with the first marks where the code page has that letter), the rest of
    // the marks left out.
    if (QChar::decompositionTag(cp) == QChar::Canonical)
        return Vorm(punten.front(), diepte + 1);
    // A compatibility form: its plain characters, when each of them can be kept.
    std::string uit;
    for (const uint p : punten) {
        const std::string deel = Vorm(p, diepte + 1);
        // One part without a form makes the whole "?", so no half of a compatibility form is kept.
        // The ligature U+FB01 has two good parts and gives "fi".
        if (deel == "?")
            return "?";
        uit += deel;
    }
    return uit;
}

} // namespace

std::string Cp1252Vorm(char32_t cp)
{
    return Vorm(cp, 0);
}

TVeldTeken VeldTeken(char32_t teken, TvalType soort, const std::string& toegestaan)
{
    TVeldTeken uit;
    std::string vorm = Cp1252Vorm(teken);
    // A real question mark also has the form "?", so the code point itself must be compared to
    // keep it from being reported as unkeepable.
    if (vorm == "?" && teken != U'?') {
        uit.onbewaarbaar = true;
        return uit;
    }
    // Accents go before the check against the allowed characters, so that an "é" is judged as "e".
    if (soort == valTekst)
        vorm = ZonderAccenten(vorm);
    // A form can be several characters long; one refused character drops them all, and geweigerd
    // names that character of the form, not the code point that came in.
    for (const char c : vorm)
        if (LaatsteOngeldigTeken(std::string(1, c), toegestaan, soort) > 0) {
            uit.geweigerd = c;
            return uit;
        }
    uit.vorm = std::move(vorm);
    return uit;
}

TVeldTekst VeldTekst(std::u32string_view tekst, TvalType soort, const std::string& toegestaan)
{
    TVeldTekst uit;
    uit.tekst.reserve(tekst.size());
    for (const char32_t teken : tekst) {
        const TVeldTeken t = VeldTeken(teken, soort, toegestaan);
        if (t.onbewaarbaar && std::find(uit.onbewaarbaar.begin(), uit.onbewaarbaar.end(), teken)
                                  == uit.onbewaarbaar.end())
            uit.onbewaarbaar.push_back(teken);
        if (t.geweigerd && uit.geweigerd.find(t.geweigerd) == std::string::npos)
            uit.geweigerd += t.geweigerd;
        // Unchanged means exactly one byte that maps back to the same code point. A character left
        // out (length 0), "fi" for a ligature (length 2) and "e" for "é" all count as changed.
        if (t.vorm.size() != 1 || Cp1252ToCodePoint(static_cast<unsigned char>(t.vorm[0])) != teken)
            uit.gewijzigd = true;
        uit.tekst += t.vorm;
    }
    return uit;
}

TVeldTekst VeldTekstUtf8(std::string_view tekst, TvalType soort, const std::string& toegestaan)
{
    // Going through UCS-4 joins surrogate pairs, so an emoji is one code point and is reported
    // once, not as two halves.
    const QList<uint> punten = QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size())).toUcs4();
    return VeldTekst(std::u32string(punten.begin(), punten.end()), soort, toegestaan);
}

TVeldTekst VeldTekstCp1252(std::string_view tekst, TvalType soort, const std::string& toegestaan)
{
    std::u32string punten;
    punten.reserve(tekst.size());
    for (const char c : tekst)
        punten += Cp1252ToCodePoint(static_cast<unsigned char>(c));
    return VeldTekst(punten, soort, toegestaan);
}

namespace {

thread_local TVervangenTeksten* gVerzamelaar = nullptr;
constexpr std::size_t kGenoemd = 20;

} // namespace

// Remembers the collector that was active and takes its place; the destructor puts it back.
TVervangenTeksten::TVervangenTeksten() : vorige_(gVerzamelaar)
{
    gVerzamelaar = this;
}

TVervangenTeksten::~TVervangenTeksten()
{
    gVerzamelaar = vorige_;
}

void TVervangenTeksten::Meld(const std::string& tekst)
{
    if (gVerzamelaar)
        gVerzamelaar->teksten_.push_back(tekst);
}

std::string TVervangenTeksten::Melding(const std::string& bestand) const
{
    if (teksten_.empty())
        return {};
    std::string melding = "In bestand " + bestand + " stonden tekens die niet kunnen worden opgeslagen; ze zijn "
                          "vervangen door hun gewone vorm of \"?\" in:";
    // With 25 texts the first 20 are named and the last line counts the other 5. Meld doesn't
    // filter equal texts, so a text reported twice counts twice.
    for (std::size_t i = 0; i < teksten_.size() && i < kGenoemd; ++i)
        melding += "\r\n\"" + teksten_[i] + "\"";
    if (teksten_.size() > kGenoemd)
        melding += "\r\nen " + std::to_string(teksten_.size() - kGenoemd) + " andere teksten.";
    return melding;
}

} // namespace halvorin
