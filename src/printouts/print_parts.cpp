/*
 * Turns the ticked parts of a return into documents that are shown, printed or written for an
 * external editor. A table holds a row per part number, report makers are registered on those
 * rows, and a run finds them again by number. PrintChecked asks its questions first, then walks
 * the parts in print order through DrukOnderdeel and Bouw, and loads the gathered documents once
 * at the end. Some parts switch the active package of the shared profit data and put it back
 * afterwards. The tick choices travel as a string of Y and N, and the last functions form names
 * and folders for PDF files.
 */
#include "printouts/print_parts.h"

#include "foundation/private_folder.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "printouts/printout_base.h"
#include "profit/winst_data.h"
#include "reports/custom_rtf_report.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace halvorin {

namespace {

// Builds the rows without a report maker; RegistreerAfdrukRapport fills that in later, and a part
// without one is skipped when printing.
std::vector<TAfdrukOnderdeel> MaakTabel()
{
    struct R {
        int nr;
        const char* vinkje;
        const char* naam;
        const char* executeNaam;
        int modus;
        bool taal;
        bool ouder;
    };
    // The rest of the code uses the part number as index into the table, so each row must stand at
    // the position of its number. That is why the blank row 16 stays: without it, part 17 and
    // higher would each find the row of the next part.
    static const R rijen[] = {
        {0, "Aangifte/berekening", "Aangifte", "", 0, true, false},
        {1, "Opgaaf", "Opgaaf", "", 0, true, false},
        {2, "Fiscale vermogensopstelling (balans/W&&V)", "Vermogensopstelling", "", 0, true, true},
        {3, "Balans/W&&V (uitgebr)", "Jaarstuk uitgebreid", "", 1, true, true},
        {4, "Bijlage bij Aangifte/Opgaaf", "Bijlage", "", 0, true, false},
        {5, "Jaarstuk (uitgebreid)", "Jaarstuk", "", 0, true, true},
        {6, "Jaarstuk commercieel", "Commerci\xEBle jaarstuk", "", 1, true, true},
        {7, "Buitenlandse belastingplichtige", "Buitenlandse belastingplichtige", "", 0, true, false},
        {8, "Aansluitingen", "Aansluitingen", "", 0, true, false},
        {9, "Verliezen/aanslagen", "Specificatie verlies", "", 1, true, false},
        {10, "", "Schattingsformulier", "", 2, true, false},
        {11, "Ingevoerde gegevens", "Ingevoerde gegevens", "", 0, true, false},
        {12, "Investeringsaftrek (milieu/energie)", "(Energie-)Investeringsaftrek", "Investeringsaftrek", 1, true, false},
        {13, "Desinvesteringsbijtelling", "Desinvesteringsbijtelling", "Desinvestering", 2, true, false},
        {14, "Aandeelhouders", "Aandeelhouders", "", 0, true, false},
        {15, "Elders belast", "Buitenlandse resultaten", "", 0, true, false},
        {16, "", "", "", 0, false, false},
        {17, "Aanbiedingsbrief 1", "PrtBrief1", "", 1, false, false},
        {18, "Aanbiedingsbrief 2", "PrtBrief2", "", 2, false, false},
        {19, "Aanbiedingsbrief 3", "PrtBrief3", "", 3, false, false},
        {20, "Eigen bijlage", "Eigen bijlage", "", 0, false, false},
        {21, "Houdstermijen (Model B)", "Houdstermijen", "", 0, true, false},
        {22, "Zeescheepvaart (Model C)", "Zeescheepvaart", "", 0, true, false},
        {23, "Wijzigingen in fiscale eenheid", "Voeging en onvoeging", "", 0, true, false},
        {24, "Deelnemingen", "Deelnemingen", "", 0, true, false},
        {25, "Deelnemingen (verzameld max. 99)", "Deelnemingen (Max. 99)", "", 1, true, false},
        {26, "Innovatiebox", "Innovatiebox", "", 0, true, false},
        {27, "Notities", "Notities", "", 0, true, false},
        {28, "", "Ingevoerde gegevens", "", 1, true, false},
        {29, "", "Overzicht jaarstuk", "", 2, true, false},
        {30, "Exclusielijst", "Exclusielijst", "", 0, true, false},
        {31, "Willekeurige afschrijvingen", "Willekeurige_afschrijvingen", "", 0, true, false},
        {32, "Aan belasting onderworpen winstuitdeling", "Winstuitdeling", "", 0, true, false},
        {33, "Van aftrek uitgesloten boetes", "Van aftrek uitgesloten boetes", "", 0, true, false},
        {34, "Niet/gedeeltelijk aftrekbare kosten en lasten",
         "Overige kosten die niet of gedeeltelijk aftrekbaar zijn", "", 0, true, false},
        {35, "Generieke renteaftrekbeperking", "Generieke renteaftrekbeperking", "", 0, true, false},
        {36, "Verzendverslag", "Verzendverslag", "", 0, false, false},
    };
    std::vector<TAfdrukOnderdeel> tabel;
    for (const R& r : rijen)
        tabel.push_back({r.nr, r.vinkje, r.naam, r.executeNaam, r.modus, r.taal, r.ouder, {}});
    return tabel;
}

// Restores the active package of the profit component when it goes, also after an error.
class TPakketTerug {
public:
    // The index is read at construction, so the object must be made before the package is
    // switched. A null profit component is allowed and turns both ends into a no-op.
    explicit TPakketTerug(THlvWinstData* winst) : winst_(winst), index_(winst ? winst->ActivePackageIndex() : -1) {}
    ~TPakketTerug()
    {
        if (winst_)
            winst_->ActivateSlave(index_);
    }
    // A copy would restore the package a second time, possibly after someone else had switched it.
    TPakketTerug(const TPakketTerug&) = delete;
    TPakketTerug& operator=(const TPakketTerug&) = delete;

private:
    THlvWinstData* winst_;
    int index_;
};

bool IsFiscaleEenheid()
{
    THlvWinstData* winst = AfdrukWinstData();
    return winst && winst->IsFiscaleEenheid();
}

} // namespace

std::vector<TAfdrukOnderdeel>& AfdrukOnderdelen()
{
    // The table is made at the first call, so a registration that runs during program start finds
    // it ready whatever the order of the units.
    static std::vector<TAfdrukOnderdeel> tabel = MaakTabel();
    return tabel;
}

// Returns false for a number outside the table and for the blank row 16. Registering the same
// number again replaces the earlier maker.
bool RegistreerAfdrukRapport(int nummer, TAfdrukRapportMaker maker)
{
    if (nummer < 0 || nummer >= kAantalOnderdelen || nummer == 16)
        return false;
    AfdrukOnderdelen()[nummer].Maker = std::move(maker);
    return true;
}

const std::vector<int>& AfdrukVolgorde()
{
    // Printing order of the parts. Numbers 10, 16, 28 and 29 are absent, so PrintChecked does not
    // reach them even when they are in the ticked set.
    static const std::vector<int> volgorde = {36, 0,  1,  2,  3,  4,  7,  5,  6,  8,  11, 9,  12, 13, 24, 25, 14,
                                              26, 15, 17, 18, 19, 20, 21, 22, 23, 30, 31, 33, 34, 35, 32, 27};
    return volgorde;
}

const std::vector<int>& DrukkenVolgorde()
{
    // Position in this list is position in the tick string, and -1 stands for the external editor.
    // Moving or inserting an entry changes the meaning of strings written earlier; one added at
    // the end reads as N in them.
    static const std::vector<int> volgorde = {-1, 0,  1,  4,  5,  17, 18, 19, 20, 8,  9,  11, 12, 13, 24, 25, 14,
                                              15, 21, 22, 23, 2,  3,  26, 30, 31, 32, 27, 6,  36, 33, 34, 35, 7};
    return volgorde;
}

// Reads the tick string by position: "YNY" sets the external editor (position 0) and ticks part 1
// (position 2). Only a capital Y counts, and characters beyond the list are ignored.
TDrukKeuze LeesDrukken(const std::string& waarde)
{
    const std::vector<int>& volgorde = DrukkenVolgorde();
    std::string tekst = waarde;
    // A shorter string is filled up with N, so the loop below can index each position.
    if (tekst.size() < volgorde.size())
        tekst.append(volgorde.size() - tekst.size(), 'N');
    TDrukKeuze keuze;
    for (std::size_t i = 0; i < volgorde.size(); ++i) {
        if (tekst[i] != 'Y')
            continue;
        if (volgorde[i] < 0)
            keuze.ExterneEditor = true;
        else
            keuze.Aangevinkt.insert(volgorde[i]);
    }
    return keuze;
}

// The reverse of LeesDrukken: one character per entry of the same list, so the text has a fixed
// length. Ticked numbers that are not in the list are lost.
std::string SchrijfDrukken(const TDrukKeuze& keuze)
{
    std::string tekst;
    for (int nr : DrukkenVolgorde())
        tekst += (nr < 0 ? keuze.ExterneEditor : keuze.Aangevinkt.count(nr) > 0) ? 'Y' : 'N';
    return tekst;
}

bool TAfdrukOmgeving::KanOpenen(const std::string& pad)
{
    std::ifstream in(TekstNaarPad(pad), std::ios::binary);
    return in.good();
}

// Builds one part as a document of its own. The number indexes the table unchecked, so
// DrukOnderdeel tests the range first. Here dochter is the index of the active package for the
// annual accounts, or negative when no number belongs in the name.
void TAfdrukRun::Bouw(int onderdeel, bool open, bool toFile, int dochter)
{
    const TAfdrukOnderdeel& deel = AfdrukOnderdelen()[onderdeel];
    TOnderdeelOpdracht opdracht{onderdeel, deel.Modus, {}};
    // The three letters each have their own template: part 17 takes Sjablonen[0], part 19 takes
    // Sjablonen[2]. The file is tried before a document is added, so a letter without a readable
    // template leaves no document behind.
    if (onderdeel >= 17 && onderdeel <= 19) {
        opdracht.Sjabloon = Sjablonen[onderdeel - 17];
        if (!omgeving_.KanOpenen(opdracht.Sjabloon)) {
            // A model that is gone is named as missing; one that is there but cannot be read is held by an editor.
            std::error_code ec;
            // The error_code overload keeps a failing lookup from throwing; it then returns false
            // and the template is reported as not found.
            if (!std::filesystem::exists(TekstNaarPad(opdracht.Sjabloon), ec))
                omgeving_.Melding("Bestand niet gevonden:\r\n" + opdracht.Sjabloon);
            else
                omgeving_.Melding("Kan bestand : " + opdracht.Sjabloon + " niet openen\romdat het nog in gebruik is "
                                  "door een editor.\rGa naar de editor en sluit dit bestand.");
            return;
        }
    }
    if (!deel.Maker)
        return;
    if (onderdeel == 36)
        omgeving_.VoorVerzendverslag();
    TAfdrukDocument doc = omgeving_.AddDocument();
    *doc.Prefix = AfdrukBedrijfsnaam();
    std::unique_ptr<TCustomRtfReport> rapport = deel.Maker(doc.Lines, toFile, opdracht);
    if (!rapport)
        return;
    // Part 36 has its language flag off in the table but still gets the language here.
    if (deel.TaalZetten || onderdeel == 36)
        rapport->SetEnglish(Engels);
    std::string naam = deel.DocumentNaam;
    // The index counts from 0 and the name from 1: package 2 of part 5 becomes "Jaarstuk 3".
    if ((onderdeel == 5 || onderdeel == 6) && dochter >= 0)
        naam += " " + std::to_string(dochter + 1);
    if (onderdeel == 29 && IsFiscaleEenheid())
        naam = "Overzicht fiscale eenheid";
    *doc.Name = naam;
    *doc.HeaderOnFirst = rapport->HeaderOnFirstPage();
    // Only parts 12 and 13 carry a separate name for Execute; the others pass the document name,
    // including a package number added above.
    rapport->Execute(open, deel.ExecuteNaam.empty() ? naam : deel.ExecuteNaam);
}

// With clear set this is a complete print job of one part: empty the list, build, load, then show
// or print. Without it the document only joins the list and the caller must load it, as
// PrintChecked does. PartCount also rises for a number that prints nothing.
void TAfdrukRun::DrukOnderdeel(int onderdeel, bool clear, bool open, bool toFile)
{
    omgeving_.LaadKlantGegevens();
    if (clear)
        omgeving_.ClearDocuments();
    ++PartCount;
    if (onderdeel >= 0 && onderdeel < kAantalOnderdelen && onderdeel != 16) {
        // The package is read at this moment, so a caller that wants a certain package must
        // activate it before the call.
        const int dochter = (onderdeel == 5 || onderdeel == 6) && AfdrukWinstData()
                                ? AfdrukWinstData()->ActivePackageIndex()
                                : -1;
        Bouw(onderdeel, open, toFile, dochter);
    }
    if (clear && !toFile) {
        omgeving_.LoadDocuments();
        if (open)
            omgeving_.ShowDocuments();
        else
            omgeving_.PrintAll();
    }
}

void TAfdrukRun::MetOuderPakket(int onderdeel, bool open, bool toFile)
{
    THlvWinstData* winst = AfdrukWinstData();
    // Made before ActivateMaster, so it remembers the caller's package and restores it also when
    // the report throws.
    TPakketTerug terug(winst);
    if (winst)
        winst->ActivateMaster();
    DrukOnderdeel(onderdeel, false, open, toFile);
}

// Returns false when a run is already busy or a question is cancelled, and true otherwise, even if
// parts failed or nothing was ticked.
bool TAfdrukRun::PrintChecked(bool open)
{
    if (busy_) {
        omgeving_.Melding("De programma/printer is bezig. Wacht even voordat u opnieuw gaat printen.");
        return false;
    }
    // Clears the busy flag on each way out, including a cancelled question or an exception; a flag
    // left standing would block later runs.
    struct Vrij {
        bool& vlag;
        ~Vrij() { vlag = false; }
    } vrij{busy_};
    busy_ = true;
    omgeving_.ClearDocuments();

    // A tick alone is not enough: without a registered maker the part is passed over and its
    // question is not asked.
    auto aan = [&](int nr) { return Aangevinkt.count(nr) > 0 && AfdrukOnderdelen()[nr].Maker; };
    THlvWinstData* winst = AfdrukWinstData();
    const bool fe = winst && winst->IsFiscaleEenheid();
    bool dochters6 = false, dochters5 = false;
    const char* vraag = "Wilt U ook de jaarstukken van de dochters afdrukken?";
    // Both questions come before the first part is built, so cancelling prints nothing. A negative
    // answer cancels the whole run, zero means no and a positive one yes.
    if (aan(6) && fe) {
        const int a = omgeving_.VraagJaNeeAnnuleer(vraag);
        if (a < 0)
            return false;
        dochters6 = a > 0;
    }
    if (aan(5) && fe && !winst->EenLidFE) {
        const int a = omgeving_.VraagJaNeeAnnuleer(vraag);
        if (a < 0)
            return false;
        dochters5 = a > 0;
    }

    for (int nr : AfdrukVolgorde()) {
        if (!aan(nr) || (nr == 11 && !Onderdeel11Zichtbaar))
            continue;
        // A part that fails is reported and skipped; the other parts still print.
        try {
            if (!AfdrukOnderdelen()[nr].OuderPakket) {
                // ExterneEditor goes in as toFile, and clear stays false so that the documents of
                // all parts gather in one list.
                DrukOnderdeel(nr, false, open, ExterneEditor);
                continue;
            }
            MetOuderPakket(nr, open, ExterneEditor);
            // The parent's document comes first, then one per subsidiary. These flags are only set
            // for a fiscal unity, so winst is not null here.
            if ((nr == 5 && dochters5) || (nr == 6 && dochters6)) {
                TPakketTerug terug(winst);
                for (int i = 0; i < winst->SlaveCount(); ++i) {
                    winst->ActivateSlave(i);
                    // The balances are calculated for the package just activated, so this must
                    // stand between the switch and the report. An exception in one subsidiary also
                    // skips the remaining ones of this part.
                    winst->CalcActivePackSaldos();
                    DrukOnderdeel(nr, false, open, ExterneEditor);
                }
            }
        } catch (const std::exception& fout) {
            omgeving_.Melding("Het onderdeel " + AfdrukOnderdelen()[nr].DocumentNaam +
                              " kan niet worden afgedrukt:\r\n" + fout.what());
        }
    }
    if (ExterneEditor)
        return true;
    omgeving_.ZetStartMap(omgeving_.TekstenMap());
    // With no documents loaded, neither the viewer nor the printer is started.
    if (omgeving_.LoadDocuments() > 0) {
        if (open)
            omgeving_.ShowDocuments();
        else
            omgeving_.PrintAll();
    }
    return true;
}

std::string AfdrukBedrijfsnaam() { return AangifteTekst("Bedrijfsnaam"); }
std::string AfdrukFinummer() { return AangifteTekst("Finummer"); }

// Pads to at least two characters and never cuts: 7 gives "07", 123 stays "123".
std::string TwoDigits(int getal)
{
    std::string tekst = std::to_string(getal);
    while (tekst.size() < 2)
        tekst.insert(0, "0");
    return tekst;
}

std::string PdfBasisNaam(const std::string& documentNaam)
{
    std::string naam = documentNaam;
    const std::size_t punt = naam.rfind('.');
    if (punt != std::string::npos) {
        std::string staart = naam.substr(punt);
        for (char& c : staart)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Only these two extensions are removed, in upper or lower case: "Balans.RTF" becomes
        // "Balans", while "Bijlage 1.2" keeps its ending.
        if (staart == ".rtf" || staart == ".pdf")
            naam.erase(punt);
    }
    return VeiligeBestandsnaam(naam).value_or("_");
}

// Blank parts are left out together with their separators: "Aangifte", "Test BV" and "123" give
// "Aangifte van Test BV (123)", and without a number the brackets disappear.
std::string PdfOnderwerp(const std::string& basisNaam, const std::string& naam, const std::string& finummer)
{
    std::string onderwerp = basisNaam;
    if (!Trim(naam).empty())
        onderwerp += " van " + Trim(naam);
    if (!Trim(finummer).empty())
        onderwerp += " (" + Trim(finummer) + ")";
    return onderwerp;
}

// Makes a new folder for a batch and returns its path. On failure the result is empty and fout
// holds the message; on success fout is left untouched.
std::string MaakPdfMap(const std::string& tekstenMap, const std::string& naam, const std::string& finummer,
                       std::string& fout)
{
    namespace fs = std::filesystem;
    const std::string basis = VeiligeBestandsnaam(Trim(naam) + "_" + Trim(finummer)).value_or("_");
    const fs::path ouder = TekstNaarPad(tekstenMap) / "Pdf bestanden";
    std::error_code ec;
    // A parent folder that exists already is not an error here.
    fs::create_directories(ouder, ec);
    if (ec) {
        fout = "Kan de map " + Utf8ToCp1252(ouder.string()) + " niet maken.";
        return {};
    }
    for (int n = 0; n < 1000; ++n) {
        // The names tried are the base itself, then base_01 up to base_99, base_100 and finally
        // base_999.
        const std::string tekst = n == 0 ? basis : basis + "_" + TwoDigits(n);
        const fs::path map = ouder / TekstNaarPad(tekst);
        // mkdir refuses an existing folder, so a batch never writes into one that is there already.
        if (::mkdir(map.c_str(), 0755) == 0)
            return Utf8ToCp1252(map.string());
        // Only a name already in use is worth another try; a different error, such as missing
        // rights, ends the search at once.
        if (errno != EEXIST) {
            fout = "Kan de map " + Utf8ToCp1252(map.string()) + " niet maken.";
            return {};
        }
    }
    fout = "Geen vrije mapnaam voor " + basis + ".";
    return {};
}

} // namespace halvorin
