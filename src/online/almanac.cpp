/*
 * Reads link files into almanacs with topics, finds out from files and the registry what is
 * present for each, and builds the sorted topic list for a keyword. The constructor settles the
 * paths and the program code first and then takes the inventory: scan the program folder, switch
 * to newer copies, determine the possibilities. Read errors go from an almanac to its owner, which
 * keeps them as texts. A TAlmanakLijst points into the almanacs it was filled from, so it must be
 * filled again after a new inventory.
 */
#include "online/almanac.h"

#include "foundation/house_base.h"
#include "foundation/ini_file.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "platform/folders/special_folders.h"
#include "platform/registry/registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace halvorin {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDpxPath = "\\Software\\Halvorin\\DpxPath";

// The value reader of a link file: typed values, each with a one-byte tag, every length and count checked
// against what is left of the bytes.
class TQrkLezer {
public:
    // Only a view is kept: the bytes must outlive the reader.
    explicit TQrkLezer(std::string_view bytes) : b_(bytes) {}

    std::int64_t Geheel()
    {
        switch (Tag()) {
        // The casts restore the sign: a single byte FF reads as -1, and the bytes FE FF as -2.
        case 2: return static_cast<std::int8_t>(Bytes(1)[0]);
        case 3: return static_cast<std::int16_t>(Klein(2));
        case 4: return static_cast<std::int32_t>(Klein(4));
        default: throw EHlvFouten("onverwacht type voor een getal");
        }
    }

    std::string Tekst()
    {
        switch (Tag()) {
        // The length byte goes through unsigned char, since a length of 128 or more could
        // otherwise turn negative and become a huge size.
        case 6: return std::string(Bytes(static_cast<unsigned char>(Bytes(1)[0])));
        case 12: return std::string(Bytes(Lengte()));
        case 18: {
            const std::size_t tekens = Lengte();
            // Lengte compared the count with the bytes left, but each unit takes two. Dividing
            // what is left, instead of doubling the count, cannot overflow.
            if (tekens > (b_.size() - pos_) / 2)
                throw EHlvFouten("bestand te kort");
            return Utf8ToCp1252(Utf16NaarUtf8(Bytes(tekens * 2)));
        }
        case 20: return Utf8ToCp1252(Bytes(Lengte()));
        default: throw EHlvFouten("onverwacht type voor een tekst");
        }
    }

    bool Waarheid() { return Tag() == 9; }

    // Steps over a date without keeping it. The size must fit the tag, or the next read would not
    // start at a tag.
    void Datum()
    {
        switch (Tag()) {
        case 17: Bytes(8); return;
        case 2: Bytes(1); return;
        case 3: Bytes(2); return;
        case 4: Bytes(4); return;
        case 19: Bytes(8); return;
        default: throw EHlvFouten("onverwacht type voor een datum");
        }
    }

    // A count of values that follow: each takes at least one byte.
    std::size_t Aantal()
    {
        const std::int64_t n = Geheel();
        // The negative test comes first because the cast would turn -1 into a huge number. The
        // upper bound also limits what callers allocate for a damaged count.
        if (n < 0 || static_cast<std::uint64_t>(n) > b_.size() - pos_)
            throw EHlvFouten("ongeldig aantal");
        return static_cast<std::size_t>(n);
    }

private:
    unsigned char Tag() { return static_cast<unsigned char>(Bytes(1)[0]); }

    std::string_view Bytes(std::size_t n)
    {
        // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a
        // very large n.
        if (n > b_.size() - pos_)
            throw EHlvFouten("bestand te kort");
        const std::string_view uit = b_.substr(pos_, n);
        pos_ += n;
        return uit;
    }

    std::uint32_t Klein(std::size_t n)
    {
        const std::string_view d = Bytes(n);
        std::uint32_t w = 0;
        // Little-endian: the loop starts at the last byte, so 34 12 gives 0x1234.
        for (std::size_t i = n; i-- > 0;)
            w = (w << 8) | static_cast<unsigned char>(d[i]);
        return w;
    }

    std::size_t Lengte()
    {
        const std::uint32_t n = Klein(4);
        if (n > b_.size() - pos_)
            throw EHlvFouten("bestand te kort");
        return n;
    }

    // Joins little-endian byte pairs into code units and surrogate pairs into one character: D83D
    // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    static std::string Utf16NaarUtf8(std::string_view d)
    {
        std::string uit;
        for (std::size_t i = 0; i + 1 < d.size(); i += 2) {
            char32_t c = static_cast<unsigned char>(d[i]) | (static_cast<unsigned char>(d[i + 1]) << 8);
            if (c >= 0xD800 && c <= 0xDBFF && i + 3 < d.size()) {
                const char32_t laag = static_cast<unsigned char>(d[i + 2]) | (static_cast<unsigned char>(d[i + 3]) << 8);
                if (laag >= 0xDC00 && laag <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (laag - 0xDC00);
                    // Skips the low half; the loop's own step skips the high half.
                    i += 2;
                }
            }
            // Half a pair without its partner is no character and becomes a question mark.
            if (c >= 0xD800 && c <= 0xDFFF)
                c = U'?';
            AppendUtf8(uit, c);
        }
        return uit;
    }

    std::string_view b_;
    std::size_t pos_ = 0;
};

std::string Klein(std::string s)
{
    // The unsigned char parameter matters: tolower is undefined for negative values, which
    // accented Windows-1252 letters can have as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The order of the lines in TAlmanakLijst::Vul, where the binary search and the insertion both
// depend on it.
bool KleinerZonderHoofdletters(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

bool BestandBestaat(const fs::path& p)
{
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Returns the first unbroken run of digits, so "ab12cd34" gives "12", and an empty text when there
// are none.
std::string EersteCijfers(const std::string& code)
{
    std::string cijfers;
    for (char c : code) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            cijfers += c;
        else if (!cijfers.empty())
            break;
    }
    return cijfers;
}

bool RegistratieMetSubsleutels()
{
    TRegistry reg(RegistryRoot::CurrentUser);
    return reg.OpenKeyReadOnly(kDpxPath) && reg.HasSubKeys();
}

} // namespace

// Reads the values strictly in file order. False with an empty fout means another magic; false
// with a text in fout means the read broke off. The header fields go into info as they are read,
// so a failure can leave some of them changed, but topics and programs are then empty.
bool LeesQrk(std::string_view bytes, TQrkInfo& info, std::string& fout)
{
    info.OnderwerpLijst.clear();
    info.Programmas.clear();
    fout.clear();
    std::vector<std::unique_ptr<TQrkRecord>> onderwerpen;
    try {
        TQrkLezer l(bytes);
        if (l.Tekst() != "QRK2")
            return false;
        info.Uitgave = l.Tekst();
        l.Datum();
        // Replaces the code that the caller took from the file name; later lookups use this one.
        info.Code = l.Tekst();
        info.Naam = l.Tekst();
        info.Omschrijving = l.Tekst();
        info.DoelPrefix = l.Tekst();
        // These texts are not kept, but must be read to reach the colour. The two numbers after it
        // are passed over in the same way.
        for (int i = 0; i < 3; ++i)
            l.Tekst();
        info.Kleur = static_cast<std::int32_t>(l.Geheel());
        l.Geheel();
        l.Geheel();
        std::vector<std::string> programmas(l.Aantal());
        for (std::string& p : programmas)
            p = l.Tekst();
        const std::size_t m = l.Aantal();
        for (std::size_t i = 0; i < m; ++i) {
            auto r = std::make_unique<TQrkRecord>();
            r->Nummer = static_cast<int>(i);
            r->Vlag = l.Waarheid();
            r->Titel = l.Tekst();
            r->Subtitel = l.Tekst();
            r->Doel = l.Tekst();
            r->Zoektekst = l.Tekst();
            r->CompanionId = l.Tekst();
            // Keywords go by position: the one at index k belongs to the program at index k of
            // Programmas.
            r->Trefwoorden.resize(l.Aantal());
            for (std::string& t : r->Trefwoorden)
                t = l.Tekst();
            // Each topic points back to this very object, so info must stay at its address as long
            // as its topics are used.
            r->Info = &info;
            onderwerpen.push_back(std::move(r));
        }
        info.Programmas = std::move(programmas);
    } catch (const std::exception& e) {
        fout = e.what();
        return false;
    }
    // Handed over only after the whole file was read, so no half-read topic list is ever visible.
    info.OnderwerpLijst = std::move(onderwerpen);
    return true;
}

// A file that does not open gives false without a report; broken content is reported to the owner,
// if there is one. Without a Bestand the path is built from the owner's program folder and the
// code.
bool TQrkInfo::Lees()
{
    OnderwerpLijst.clear();
    fs::path pad = Bestand;
    if (pad.empty() && Eigenaar)
        pad = Eigenaar->Programmamap() / (Code + ".qrk");
    std::ifstream in(pad, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string fout;
    if (!LeesQrk(bytes, *this, fout)) {
        if (!fout.empty() && Eigenaar)
            Eigenaar->MeldLeesfout(pad.string() + ": " + fout);
        return false;
    }
    // The result is ignored on purpose of the outcome: topics are usable without the library, and
    // only BibliotheekAanwezig records whether it was found.
    LaadDll();
    return true;
}

bool TQrkInfo::LaadDll()
{
    // The library is only looked up: nothing from outside is loaded into this program.
    if (!RegistratieMetSubsleutels())
        return false;
    const std::string map = AlmanakMap(Code);
    if (map.empty() || !BestandBestaat(fs::path(map) / (Code + ".dll")))
        return false;
    BibliotheekAanwezig = true;
    return true;
}

std::string AlmanakMap(const std::string& code)
{
    TRegistry reg(RegistryRoot::CurrentUser);
    // The key with NET_ goes first. The first key that opens decides, even when its default value
    // is empty; the other is then not tried.
    for (const std::string& sleutel : {std::string(kDpxPath) + "\\NET_" + code, std::string(kDpxPath) + "\\" + code}) {
        if (reg.OpenKeyReadOnly(sleutel))
            return reg.ReadString("");
    }
    return {};
}

// Takes the lower-case name up to its first dot or digit: "Abc12.exe" gives "abc". A name that
// starts with a digit gives an empty code.
std::string BepaalProgrammaCode(const std::string& programmaBestand)
{
    std::string naam = fs::path(programmaBestand).filename().string();
    naam = naam.substr(0, naam.find('.'));
    const auto cijfer = std::find_if(naam.begin(), naam.end(), [](unsigned char c) { return std::isdigit(c); });
    return Klein(std::string(naam.begin(), cijfer));
}

THlvAlmanak::THlvAlmanak(TAlmanakOmgeving omgeving) : omgeving_(std::move(omgeving))
{
    // An empty text makes each setter fill in its default.
    SetServerPath({});
    SetXMLInhoudName({});
    if (omgeving_.ProgrammaBestand.empty())
        omgeving_.ProgrammaBestand = ProgramFile();
    if (omgeving_.PdfInstellingen.empty()) {
        const fs::path gedeeld = SpecialFolder(CSIDL_COMMON_APPDATA) / "Halvorin" / "Halvorin.ini";
        omgeving_.PdfInstellingen = BestandBestaat(gedeeld) ? gedeeld : WindowsFolder() / "Halvorin.ini";
    }
    // Both this and the inventory need ProgrammaBestand, and the inventory also needs
    // PdfInstellingen, so they follow the defaults above.
    programmaCode_ = BepaalProgrammaCode(omgeving_.ProgrammaBestand.string());
    Inventariseer();
}

THlvAlmanak::~THlvAlmanak() = default;

fs::path THlvAlmanak::Programmamap() const { return omgeving_.ProgrammaBestand.parent_path(); }

void THlvAlmanak::MeldLeesfout(const std::string& fout) { leesfouten_.push_back(fout); }

void THlvAlmanak::SetServerPath(const std::string& waarde)
{
    serverPath_ = waarde.empty() ? std::string("Z:\\Almanak link server") : waarde;
}

void THlvAlmanak::SetXMLInhoudName(const std::string& waarde)
{
    xmlInhoudName_ = waarde.empty() ? std::string("inhoud7.xml") : waarde;
}

void THlvAlmanak::Inventariseer()
{
    // Newer copies are taken before the possibilities are determined, because a reread can change
    // the code with which files and keys are looked up.
    ZoekKoppelingen();
    ZoekNieuwereKoppelingen();
    BepaalMogelijkheden();
}

void THlvAlmanak::ZoekKoppelingen()
{
    koppelingen_.clear();
    leesfouten_.clear();
    std::vector<fs::path> bestanden;
    std::error_code ec;
    // An unreadable folder, or an error on the way, ends the scan without an exception; what was
    // found so far is used.
    for (fs::directory_iterator it(Programmamap(), ec), eind; !ec && it != eind; it.increment(ec)) {
        const fs::path& p = it->path();
        if (GelijkZonderHoofdletters(p.extension().string(), ".qrk") && BestandBestaat(p))
            bestanden.push_back(p);
    }
    // A directory has no guaranteed order. Sorting makes the outcome repeatable where the first
    // almanac wins: the PDF search and duplicate topics in the list.
    std::sort(bestanden.begin(), bestanden.end());
    for (const fs::path& p : bestanden) {
        auto info = std::make_unique<TQrkInfo>();
        info->Code = Klein(std::string(Trim(p.stem().string())));
        info->Bestand = p.string();
        // Set before reading, because Lees reports its errors through the owner.
        info->Eigenaar = this;
        // A file that cannot be read does not stop the start-up: it is left out and its reason kept. A file
        // with another magic stays, without topics.
        const std::size_t fouten = leesfouten_.size();
        info->Lees();
        // The return value does not tell the two cases apart, being false for another magic too; a
        // grown error list does.
        if (leesfouten_.size() != fouten)
            continue;
        koppelingen_.push_back(std::move(info));
    }
}

void THlvAlmanak::ZoekNieuwereKoppelingen()
{
    if (!RegistratieMetSubsleutels())
        return;
    for (auto& info : koppelingen_) {
        const std::string map = AlmanakMap(info->Code);
        if (map.empty())
            continue;
        const fs::path nieuw = fs::path(map) / (info->Code + ".qrk");
        if (!BestandBestaat(nieuw))
            continue;
        std::error_code ec1, ec2;
        const auto datumOud = fs::last_write_time(info->Bestand, ec1);
        const auto datumNieuw = fs::last_write_time(nieuw, ec2);
        // A copy without a readable time is passed over. When only the current file's time is
        // unknown the copy is a candidate; equal times keep the current file.
        if (ec2 || (!ec1 && datumNieuw <= datumOud))
            continue;
        // A trial read into a separate object, so that a broken copy leaves the working almanac
        // untouched.
        TQrkInfo kandidaat;
        kandidaat.Code = info->Code;
        kandidaat.Bestand = nieuw.string();
        kandidaat.Eigenaar = this;
        if (!kandidaat.Lees())
            continue;
        info->Bestand = nieuw.string();
        // Read again instead of moved over: the candidate's topics point back to the candidate,
        // which ends with this pass of the loop.
        info->Lees();
    }
}

bool THlvAlmanak::PdfDatabestand(const std::string& code) const
{
    if (!BestandBestaat(omgeving_.PdfInstellingen))
        return false;
    TIniFile ini(omgeving_.PdfInstellingen.string());
    // The almanac's code is the section name in the settings file.
    const std::string bestand = ini.ReadString(code, "Databestand", "");
    return !bestand.empty() && BestandBestaat(bestand);
}

bool THlvAlmanak::HeeftPdfAlmanak()
{
    // Stops at the first almanac with an existing data file; later ones are not examined and keep
    // their PdfAanwezig.
    for (auto& info : koppelingen_) {
        if (PdfDatabestand(info->Code)) {
            info->PdfAanwezig = true;
            return true;
        }
    }
    return false;
}

void THlvAlmanak::BepaalMogelijkheden()
{
    const bool pdf = HeeftPdfAlmanak();
    if (RegistratieMetSubsleutels()) {
        for (auto& info : koppelingen_) {
            const std::string map = AlmanakMap(info->Code);
            const fs::path infobase = fs::path(map) / (info->Code + ".sdw");
            if (!map.empty() && BestandBestaat(infobase)) {
                info->Infobase = infobase.string();
                info->ViewerAanwezig = pdf;
            }
        }
    }
    // A separate pass, because this registration is under the local machine and does not depend on
    // the DpxPath keys tested above.
    for (auto& info : koppelingen_) {
        TRegistry reg(RegistryRoot::LocalMachine);
        // The key holds only the first digits of the code: for a code "ab12" it ends in "12".
        if (!reg.OpenKeyReadOnly("SOFTWARE\\Halvorin\\VZR\\" + EersteCijfers(info->Code)))
            continue;
        const std::string installatie = reg.ReadString("InstallDir");
        const std::string inhoud = reg.ReadString("ContentDir");
        std::error_code ec;
        // The empty tests come first, so that no path is built on a missing registry value.
        if (installatie.empty() || !BestandBestaat(fs::path(installatie) / "Vzr.exe") || inhoud.empty() ||
            !fs::is_directory(inhoud, ec))
            continue;
        const fs::path efa = fs::path(inhoud) / (info->Code + ".efa");
        if (BestandBestaat(efa)) {
            info->CompanionBestand = efa.string();
            info->CompanionAanwezig = true;
        } else {
            info->CompanionBestand.clear();
        }
    }
}

std::string THlvAlmanak::WebAdres(const TQrkInfo& almanak, const TQrkRecord& onderwerp, const std::string& basis) const
{
    // The last four characters are cut off below. This test keeps that subtraction from wrapping
    // and leaves at least two characters: "abcd2024" gives the section "abcd".
    if (almanak.Code.size() < 6)
        throw EHlvFouten("THlvAlmanak.Toon: Fout in almanak link 1");
    // The web sections of the maker's products are not known here: the product part is used as it is.
    const std::string sectie = almanak.Code.substr(0, almanak.Code.size() - 4);
    if (sectie.empty())
        throw EHlvFouten("THlvAlmanak.Toon: Fout in almanak link 2");
    // The basis must bring its own final slash, and the prefix and target are joined without a
    // separator.
    return basis + sectie + "/" + almanak.Uitgave + "/" + almanak.DoelPrefix + onderwerp.Doel + ".aspx";
}

void TAlmanakLijst::Wis()
{
    // The lines hold plain pointers to the objects owned by Regelobjecten, so they go first.
    Regels.clear();
    Regelobjecten.clear();
}

// Goes through the almanacs in inventory order and keeps the topics whose keyword for this program
// matches. With all topics chosen, or "*" as keyword, each topic with a non-blank keyword
// qualifies; an empty keyword otherwise leaves the list empty.
void TAlmanakLijst::Vul(const THlvAlmanak& almanak, const std::string& trefwoordIn, bool allesGekozen)
{
    MeerdereAlmanakken = false;
    Wis();
    const std::string trefwoord = Klein(std::string(Trim(trefwoordIn)));
    const bool alles = allesGekozen || trefwoord == "*";
    if (!alles && trefwoord.empty())
        return;
    // Gives the place where the key belongs and whether it is already there. It works only while
    // Regels stays sorted by the same comparison.
    const auto zoek = [this](const std::string& sleutel) {
        const auto it = std::lower_bound(Regels.begin(), Regels.end(), sleutel,
                                         [](const auto& regel, const std::string& s) {
                                             return KleinerZonderHoofdletters(regel.first, s);
                                         });
        return std::make_pair(it, it != Regels.end() && GelijkZonderHoofdletters(it->first, sleutel));
    };
    const TQrkInfo* vorige = nullptr;
    for (int a = 0; a < almanak.AantalKoppelingen(); ++a) {
        TQrkInfo& info = almanak.Koppeling(a);
        const auto kolom = std::find(info.Programmas.begin(), info.Programmas.end(), almanak.ProgrammaCode());
        if (kolom == info.Programmas.end())
            continue;
        const std::size_t k = static_cast<std::size_t>(kolom - info.Programmas.begin());
        for (const auto& onderwerp : info.OnderwerpLijst) {
            if (Trim(onderwerp->Titel).empty())
                continue;
            // A topic may carry fewer keywords than there are programs; a missing one counts as
            // blank and never matches.
            const std::string woord = k < onderwerp->Trefwoorden.size() ? onderwerp->Trefwoorden[k] : std::string();
            if (alles ? Trim(woord).empty() : Klein(std::string(Trim(woord))) != trefwoord)
                continue;
            // Made before the duplicate tests, so Regelobjecten can hold more objects than there
            // are lines: never pair the two by index.
            Regelobjecten.push_back(std::make_unique<TDispInfo>());
            TDispInfo* disp = Regelobjecten.back().get();
            std::string titel = onderwerp->Titel;
            // The dots come on top of the limit: with a MaxLength of 10 a longer title becomes 13
            // characters.
            if (almanak.MaxLength > 0 && titel.size() > almanak.MaxLength)
                titel = titel.substr(0, almanak.MaxLength) + "...";
            // Comes before the duplicate tests, so a matching topic from a second almanac counts
            // even when its line is dropped.
            if (vorige && vorige != &info)
                MeerdereAlmanakken = true;
            vorige = &info;
            // Stored keys are title plus subtitle, so this drops a topic when its title alone
            // equals a key, as after an earlier topic of that title without a subtitle.
            if (alles && std::any_of(Regels.begin(), Regels.end(),
                                     [&](const auto& r) { return GelijkZonderHoofdletters(r.first, titel); }))
                continue;
            const std::string sleutel = titel + onderwerp->Subtitel;
            const auto [plek, gevonden] = zoek(sleutel);
            if (gevonden)
                continue;
            disp->Tekst = std::string(Trim(titel));
            disp->Almanak = &info;
            disp->Onderwerp = onderwerp.get();
            // The place is still valid because Regels has not changed since the search, and
            // inserting there keeps the order.
            Regels.insert(plek, {sleutel, disp});
        }
    }
}

std::vector<std::string> TAlmanakLijst::Lijnen() const
{
    std::vector<std::string> lijnen;
    for (const auto& [sleutel, disp] : Regels) {
        // Takes the full title from the topic, not the shortened text, so the topics must still
        // exist.
        std::string lijn = disp->Onderwerp->Titel;
        if (!Trim(disp->Onderwerp->Subtitel).empty())
            lijn += " (" + disp->Onderwerp->Subtitel + ")";
        lijnen.push_back(lijn);
    }
    return lijnen;
}

} // namespace halvorin
