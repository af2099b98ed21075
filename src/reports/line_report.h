#pragma once

// The line engine: reports written as report lines (text with embedded control bytes for runs, alignment,
// rules, shading and fonts), buffered 100 at a time, laid out on pages of a fixed number of lines with a
// repeated page head, and handed line by line to the output device of the job (screen preview, printer or
// PDF file). Lists, the assessment screen, the interest calculators and other printouts build their lines
// with the field builders below and rely on the byte values and page rules exactly as they are here.
//
// The engine is one process-wide object (RegelEngine()); one report is written at a time, on the GUI thread.
// The device is an interface that the screen layer installs; tests install a recording one.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvorin {

// Control bytes of a report line.
namespace regelcode {
constexpr char TitelFont = '\x01';
constexpr char Links = '\x02';
constexpr char Centreren = '\x03';
constexpr char Rechts = '\x04';
constexpr char Lijn = '\x05';
constexpr char Kop2Font = '\x06';
constexpr char RunBegin = '\x0E';
constexpr char RunEinde = '\x0F';
constexpr char RasterAan = '\x10';
constexpr char RasterUit = '\x11';
constexpr char CursiefAan = '\x14';
constexpr char CursiefUit = '\x15';
constexpr char OnderstreeptAan = '\x16';
constexpr char OnderstreeptUit = '\x17';
constexpr char VetAan = '\x18';
constexpr char VetUit = '\x19';
constexpr char StandaardFont = '\x1C';
constexpr char Kop1Font = '\x1D';
constexpr char SubKopFont = '\x1E';
constexpr char PaginaKopFont = '\x1F';
} // namespace regelcode

// The spacing line: one third of a line of space.
inline const std::string kTussenruimteRegel = "\x0E\x0F";

// Raised by a printer device when the printer fails during a job.
class EPrinter : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One report font as the print settings make it.
struct TRapportFont {
    std::string Naam = "Arial";
    int Grootte = 10;
    bool Vet = false;
    bool Cursief = false;
    bool Onderstreept = false;
};

// One collected page of screen output.
struct TAfdrukProps {
    bool KleinFont = false;
    int PaginaKolommen = 75;
    int EersteRegel = 0;
    std::string DocumentNaam;
};
struct TSchermPagina {
    std::string Tekst; // the document number
    std::optional<TAfdrukProps> Props;
};

// The output device of a job. Open sets the engine's RegelsPerPagina (and its own metrics) for the kind in
// OutputSoort; StuurRegel draws one finished line and may throw (a printer failure as EPrinter).
class RegelApparaat {
public:
    virtual ~RegelApparaat() = default;
    virtual bool Open() = 0;
    virtual void Sluit() = 0;
    virtual void NieuwePagina() = 0;
    virtual void StuurRegel(const std::string& regel) = 0;
    // Aborts a printer job that is printing.
    virtual void Stop() {}
};

// The engine state; field names as other subsystems know them.
struct TRegelEngine {
    int OutputSoort = 2;
    int PaginaKolommen = 75;
    int LabelKolommen = 41;
    int BedragKolommen = 11;
    char TotaalLijnTeken = '~';
    char LijnTeken = '-';
    std::string Marge = "    ";
    int RegelsPerPagina = 64;
    int BovenMarge = 4;
    int OnderMarge = 4;
    int MaxRegels = 60;
    std::array<std::string, 100> RegelBuffer;
    int BufferAantal = 0;
    std::array<std::string, 7> KopRegels;
    int KopAantal = 0;
    bool NulOnderdrukken = false;
    bool ValutaAfdrukken = true;
    int ValutaCode = 1;
    char KantoorNaamErboven = 'j';
    int PaginaNummer = 0;
    int PaginaTeller = 0;
    int AantalPaginas = 0;
    int SchermPagina = 1;
    bool Verzamelen = false;
    bool NieuweVerzameling = false;
    std::string UitvoerBestand;
    int PaginaPositie = 0;
    int TussenruimteTeller = 0;
    bool PaginaHeeftInhoud = false;
    bool PaginaStartNodig = true;
    bool OutputOpen = false;
    bool Afgebroken = false;

    // Collected screen output; entry 0 of both is an empty placeholder.
    std::vector<std::string> SchermRegels;
    std::vector<TSchermPagina> SchermPaginas;

    // The six currency symbols of codes 1-6.
    std::array<std::string, 6> ValutaSymbolen = {"\x80", "\x83", "$", "\xA3", "\xA5", "\xA4"};

    // Device side: the open flag of the device, the small standard font, the job title, the settings the
    // drawing uses.
    bool ApparaatOpen = false;
    bool KleinFont = false;
    std::string JobTitel = "Corvane desktop software";
    TRapportFont Standaard{"Arial", 10}, Titel{"Arial", 14, true}, Kop1{"Arial", 10, true},
        Kop2{"Arial", 10, true, false, true}, SubKop{"Arial", 12, true, true}, PaginaKop{"Arial", 10, false, true};
    int RasterGrijs = 224;      // 255: no shading
    int LijnOnderGetal = 1;     // 0 none, 1 two thin lines, 2 one thick line
    int Wysiwyg = 1;
};

TRegelEngine& RegelEngine();

// The program's text for a zero amount in printed forms ("NIHIL" or "0").
std::string& NulTekst();

// Installs the output device (none: every output fails to open); returns the previous one. The engine does
// not own it.
RegelApparaat* ZetRegelApparaat(RegelApparaat* apparaat);
// Installs what keeps the window responsive while lines are sent (called at the first line of an output, then at
// most every 50 ms); returns the previous one.
std::function<void()> ZetVerwerkGebeurtenissen(std::function<void()> verwerk);

// Field builders.
int ZichtbareLengte(const std::string& tekst);
std::string LinksUitlijnen(const std::string& tekst, int breedte);
std::string RechtsUitlijnen(const std::string& tekst, int breedte);
std::string CentreerInVeld(const std::string& tekst, int breedte);
std::string CentreerTekst(const std::string& tekst);
std::string LijnVeld(char teken, int breedte);
std::string PaginaLijn();
std::string TotaalLijnVeld(char teken, int breedte);
std::string PlusLijnVeld();
std::string BedragVeld(int64_t bedrag);
std::string GetalVeld(double waarde, int breedte, int decimalen, bool blancoBijNul);
// The currency symbol of a code (ValutaTeken of the line engine; the plain name is the program-wide sign).
std::string ValutaTekenCode(int code);

// The four normalising steps; a run start without an end is closed at the end of the line.
std::string NormaliseerRegel(const std::string& regel);
// The head line as printed on page `pagina`: the first "###" becomes the number (at least three wide).
std::string VulPaginaNummer(const std::string& regel, int pagina);

// Writers.
void SchrijfRegel(const std::string& tekst);
void SchrijfLegeRegel();
void SchrijfTussenruimte();
void SchrijfTekstBedrag(const std::string& label, int breedte, int64_t bedrag);
void SchrijfTekstTekst(const std::string& label, const std::string& tekst, int breedte);
void SchrijfTekstVierBedragen(const std::string& label, int breedte, int64_t b1, int64_t b2, int64_t b3,
                              int64_t b4);
void SchrijfTotaalLijnen(int k1, int k2, int k3, int k4, char t1, char t2, char t3, char t4);
void SchrijfPlusLijnen(int k1, int k2, int k3, int k4);
void SchrijfKopje(const std::string& tekst);
void InitKopRegels();
void SchrijfKopRegel(const std::string& tekst);
void LeegRegelBuffer();
void PaginaEinde();
bool OpenOutput();
void SluitOutput();
int MaxopPagina();

// Device side of the engine.
bool OpenOutputApparaat();
void SluitOutputApparaat();
void StopOutput();
void SchrijfOutputRegel(const std::string& regel);
// One job: OpenOutput, the procedure, SluitOutput in every case. A printer failure is shown and raised
// again. Result 0.
int PrintJob(const std::function<void()>& procedure);
inline int PrintJobMethod(const std::function<void()>& methode) { return PrintJob(methode); }

// A report line taken apart for drawing: style bytes and runs in order.
struct RegelDeel {
    enum Soort { Stijl, Run } soort = Run;
    char stijl = 0;          // a style byte (fonts, italic, underline, bold)
    int eerste = 0;          // first and last column of a run (1 = left paper edge)
    int laatste = 0;
    char uitlijning = regelcode::Links;
    bool raster = false;
    std::string tekst;       // the run's printable text
};
std::vector<RegelDeel> OntleedRegel(const std::string& regel);

} // namespace halvorin
