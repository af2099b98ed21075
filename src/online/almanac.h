#pragma once

// The links between this program and the maker's reference works (almanacs). For each installed almanac a
// link file (".qrk") lists its topics and, per linking program, the keyword under which a page of that
// program refers to a topic. The component finds the link files at start-up, reads them and notes which
// ways of showing the almanac are installed; the selection list gives the topics relevant to a page.
//
// Nothing outside the program is loaded or started from here: the link library, the outside viewer and the
// companion program are only looked up, so their availability flags keep their meaning.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvorin {

class THlvAlmanak;
struct TQrkInfo;

// One topic of a link file.
struct TQrkRecord {
    int Nummer = 0;  // 0-based position in the file
    bool Vlag = false;
    std::string Titel;
    std::string Subtitel;
    std::string Doel;
    std::string Zoektekst;
    std::string CompanionId;
    std::vector<std::string> Trefwoorden;  // one per linking program, in the order of Programmas
    TQrkInfo* Info = nullptr;
};

// One link file.
struct TQrkInfo {
    std::string Bestand;  // full path of the file read
    THlvAlmanak* Eigenaar = nullptr;
    std::int32_t Kleur = 0;
    std::string Uitgave;
    std::string Naam;
    std::string Code;
    std::string DoelPrefix;
    std::string Omschrijving;
    bool ViewerAanwezig = false;
    std::string Infobase;
    bool CompanionAanwezig = false;
    std::string CompanionBestand;
    bool PdfAanwezig = false;
    bool BibliotheekAanwezig = false;  // the link library exists where the registry points (never loaded)
    std::vector<std::string> Programmas;
    std::vector<std::unique_ptr<TQrkRecord>> OnderwerpLijst;  // in file order

    // Reads Bestand (or, when it is empty, the program's folder + Code + ".qrk"); true when the magic matched
    // and everything was read. Then looks up the link library.
    bool Lees();
    bool LaadDll();
};

// Reads the values of a link file from its bytes into info (topics replaced). False for another magic than
// "QRK2" (no topics kept); a value with an unexpected tag or a file cut short gives false with the reason in
// fout and leaves the topics read so far out as well.
bool LeesQrk(std::string_view bytes, TQrkInfo& info, std::string& fout);

// The program file's name up to its first ".", cut before its first run of digits, in lower case.
std::string BepaalProgrammaCode(const std::string& programmaBestand);

// Where the component looks: the program's folder and, for registered newer link files and the PDF
// editions, the registry and the all-users settings; tests point them at a temporary folder.
struct TAlmanakOmgeving {
    std::filesystem::path ProgrammaBestand;  // default: the running program file
    std::filesystem::path PdfInstellingen;   // "Halvorin.ini" with a section per almanac code
};

class THlvAlmanak {
public:
    explicit THlvAlmanak(TAlmanakOmgeving omgeving = {});
    ~THlvAlmanak();
    THlvAlmanak(const THlvAlmanak&) = delete;
    THlvAlmanak& operator=(const THlvAlmanak&) = delete;

    bool OfferColor = true;
    bool ShowName = true;
    bool CanShowAll = true;
    bool OfferCompanion = true;
    bool OfferWeb = true;
    std::uint16_t MaxLength = 0;
    std::function<void()> onHideDialog;

    const std::string& ServerPath() const { return serverPath_; }
    void SetServerPath(const std::string& waarde);
    const std::string& XMLInhoudName() const { return xmlInhoudName_; }
    void SetXMLInhoudName(const std::string& waarde);

    const std::string& ProgrammaCode() const { return programmaCode_; }
    int AantalKoppelingen() const { return static_cast<int>(koppelingen_.size()); }
    TQrkInfo& Koppeling(int index) const { return *koppelingen_.at(static_cast<std::size_t>(index)); }
    // True when some almanac has a PDF edition; marks the first such almanac.
    bool HeeftPdfAlmanak();
    // The link files that could not be read at the inventory, with their reason (not shown at start-up).
    const std::vector<std::string>& Leesfouten() const { return leesfouten_; }

    void Inventariseer();
    std::filesystem::path Programmamap() const;
    void MeldLeesfout(const std::string& fout);

    // The web address of a topic in the web almanac: base + the almanac's section + edition + target.
    // Raises "Fout in almanak link 1" for a code shorter than 6 characters, "... 2" for an empty section.
    std::string WebAdres(const TQrkInfo& almanak, const TQrkRecord& onderwerp, const std::string& basis) const;

private:
    void ZoekKoppelingen();
    void ZoekNieuwereKoppelingen();
    void BepaalMogelijkheden();
    bool PdfDatabestand(const std::string& code) const;

    TAlmanakOmgeving omgeving_;
    std::string serverPath_;
    std::string xmlInhoudName_;
    std::string programmaCode_;
    std::vector<std::unique_ptr<TQrkInfo>> koppelingen_;
    std::vector<std::string> leesfouten_;
};

// The registry key of an almanac below "\Software\Halvorin\DpxPath": "NET_" + code, else the code; the
// folder it names, empty when none opens or its default value is empty.
std::string AlmanakMap(const std::string& code);

// One line of the selection list.
struct TDispInfo {
    std::string Tekst;
    TQrkInfo* Almanak = nullptr;
    TQrkRecord* Onderwerp = nullptr;
};

// The topics relevant to a page: every topic whose keyword for this program equals the keyword, or, with
// alles (or the keyword "*"), every topic with a keyword for this program.
struct TAlmanakLijst {
    bool MeerdereAlmanakken = false;
    std::vector<std::pair<std::string, TDispInfo*>> Regels;  // sorted by key (title + subtitle)
    std::vector<std::unique_ptr<TDispInfo>> Regelobjecten;

    void Vul(const THlvAlmanak& almanak, const std::string& trefwoord, bool alles);
    void Wis();
    // The text of each line in order: the full title, and " (" + subtitle + ")" when there is one.
    std::vector<std::string> Lijnen() const;
};

} // namespace halvorin
