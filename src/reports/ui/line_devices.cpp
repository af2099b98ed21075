/*
 * Draws the report engine's coded lines on a screen image, on the printer or into a PDF, as
 * OutputSoort says: 0, 2 or 5. Opening a device measures it in MeetPrinter, derives column width,
 * line height and pen in BerekenGlobalePrintervariabelen, and only then can DrukRegel place text.
 * The measures, the style in force and the screen image are statics shared by all this code, so
 * that order must be kept, and a style code holds until another one changes it. The RTF functions
 * near the end bypass the engine.
 */
#include "reports/ui/line_devices.h"

#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/file_utilities.h"
#include "foundation/memory_stream.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/user_interaction.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/ui/program_printer.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "reports/report_services.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace halvorin {

namespace {

// The image belongs to whoever called ZetSchermDoel and must outlive the drawing. formaat is
// optional and is told the wanted size, margins included.
struct SchermDoelInfo {
    QImage* beeld = nullptr;
    std::function<void(int, int)> formaat;
};
SchermDoelInfo& SchermDoel() {
    static SchermDoelInfo doel;
    return doel;
}

// The font in force while lines are drawn: the report font with the bits that style bytes added.
struct Stijl {
    TRapportFont basis;
    bool vet = false, cursief = false, onderstreept = false;
};
Stijl& HuidigeStijl() {
    static Stijl stijl;
    return stijl;
}

bool IsScherm() { return RegelEngine().OutputSoort == 0; }

// Point size as drawn: on the screen scaled by the zoom and held within 5..16 points.
double GetekendePunten(int punten) {
    // With 10 points, a scale of 75 gives 7, a scale of 40 gives 4 and is raised to 5, and 200
    // gives 20 and is held at 16. The 0.0001 keeps a product that rounding left just under a whole
    // number from losing a point.
    auto& m = ApparaatMaten();
    if (!IsScherm()) return punten;
    return std::clamp(static_cast<int>(std::trunc(punten * m.Schaal / 100.0 + 0.0001)), 5, 16);
}

QFont MaakFont(const TRapportFont& f, double punten, double pixelsPerPunt) {
    QFont font(rtf::FontFamilie(f.Naam));
    // Set in pixels so that the size follows the given resolution and not that of the paint
    // device: 10 points at 600 dots per inch is 10 * 600 / 72, rounded to 83. Kerning and hinting
    // are off so that text widths keep close to proportion between screen and printer sizes.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(punten * pixelsPerPunt))));
    font.setBold(f.Vet);
    font.setItalic(f.Cursief);
    font.setUnderline(f.Onderstreept);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Pixels per point on the open device (printer metric pixels, or screen pixels).
double PixelsPerPunt() {
    const auto& m = ApparaatMaten();
    return IsScherm() ? m.SchermResY / 72.0 : m.PrinterResY / 72.0;
}

// The font in force with its metrics; made again only when the style or the device changed.
struct GemaaktFont {
    std::string naam;
    int pixels = -1;
    bool vet = false, cursief = false, onderstreept = false;
    QFont font;
    std::unique_ptr<QFontMetricsF> maten;
};

// The reference is to one static object that a later call with another style fills anew, so it
// shows the latest font, not the one first asked for. DrukRegel therefore calls this again after
// each style code.
const GemaaktFont& HuidigFont() {
    static GemaaktFont laatste;
    const Stijl& s = HuidigeStijl();
    TRapportFont f = s.basis;
    f.Vet = f.Vet || s.vet;
    f.Cursief = f.Cursief || s.cursief;
    f.Onderstreept = f.Onderstreept || s.onderstreept;
    const double punten = GetekendePunten(f.Grootte);
    const int pixels = std::max(1, static_cast<int>(std::lround(punten * PixelsPerPunt())));
    if (laatste.maten && laatste.naam == f.Naam && laatste.pixels == pixels && laatste.vet == f.Vet &&
        laatste.cursief == f.Cursief && laatste.onderstreept == f.Onderstreept)
        return laatste;
    laatste.naam = f.Naam;
    laatste.pixels = pixels;
    laatste.vet = f.Vet;
    laatste.cursief = f.Cursief;
    laatste.onderstreept = f.Onderstreept;
    laatste.font = MaakFont(f, punten, PixelsPerPunt());
    laatste.maten = std::make_unique<QFontMetricsF>(laatste.font);
    return laatste;
}

// The standard font's metrics at a resolution (dots per inch) on an image of that resolution.
QFontMetricsF Maten(const TRapportFont& f, double punten, int dpi) {
    return QFontMetricsF(MaakFont(f, punten, dpi / 72.0));
}

// The small font is 2 points below the standard one. Columns and line heights are measured in this
// font, so KleinFont changes the whole layout and not just the letters.
TRapportFont StandaardFont() {
    TRapportFont f = RegelEngine().Standaard;
    if (RegelEngine().KleinFont) f.Grootte -= 2;
    return f;
}

// Choosing a font also ends bold, italic and underlining that were switched on before. An unknown
// code returns early and leaves font and style alone.
void ZetFontVoorSoort(char code) {
    auto& e = RegelEngine();
    auto& s = HuidigeStijl();
    switch (code) {
    case regelcode::TitelFont: s.basis = e.Titel; break;
    case regelcode::Kop2Font: s.basis = e.Kop2; break;
    case regelcode::StandaardFont: s.basis = StandaardFont(); break;
    case regelcode::Kop1Font: s.basis = e.Kop1; break;
    case regelcode::SubKopFont: s.basis = e.SubKop; break;
    case regelcode::PaginaKopFont: s.basis = e.PaginaKop; break;
    default: return;
    }
    s.vet = s.cursief = s.onderstreept = false;
}

void ZetStijl(char code) {
    auto& s = HuidigeStijl();
    switch (code) {
    case regelcode::CursiefAan: s.cursief = true; break;
    case regelcode::CursiefUit: s.cursief = false; break;
    case regelcode::OnderstreeptAan: s.onderstreept = true; break;
    // Also clears the underlining of the base font, which HuidigFont would otherwise add again.
    // Bold and italic off leave a base font's own bold or italic in place. basis is a copy, so the
    // engine's font settings do not change.
    case regelcode::OnderstreeptUit: s.onderstreept = false; s.basis.Onderstreept = false; break;
    case regelcode::VetAan: s.vet = true; break;
    case regelcode::VetUit: s.vet = false; break;
    default: ZetFontVoorSoort(code); break;
    }
}

std::string Trim(const std::string& t, bool links, bool rechts) {
    std::size_t b = 0, e = t.size();
    if (links) while (b < e && t[b] == ' ') ++b;
    if (rechts) while (e > b && t[e - 1] == ' ') --e;
    return t.substr(b, e - b);
}

const char* const kGeenPrinterMelding =
    "Er is geen printer beschikbaar, dus er kan niet worden afgedrukt.\r\nInstalleer een printer en probeer het "
    "opnieuw, of bewaar de afdruk vanuit het afdrukvoorbeeld als Pdf-bestand.";

// The device that the engine draws on.
class LijnApparaat final : public RegelApparaat {
public:
    bool Open() override;
    void Sluit() override;
    void NieuwePagina() override {
        if (!Printer().NewPage()) throw EPrinter("De printer kan geen nieuwe pagina beginnen.");
        y_ = 0;
    }
    void StuurRegel(const std::string& regel) override {
        QPainter* p = Canvas();
        if (p == nullptr) throw std::runtime_error("Er is geen uitvoer geopend.");
        DrukRegel(*p, regel, y_);
    }
    void Stop() override {
        if (RegelEngine().OutputSoort != 0 && Printer().Printing()) Printer().Abort();
    }

private:
    bool OpenScherm();
    bool OpenPrinter(bool pdf);
    bool OpenPdf();
    // Null while no screen painter is open; StuurRegel turns a null canvas into an exception.
    QPainter* Canvas() { return IsScherm() ? scherm_.get() : Printer().Canvas(); }
    void RichtPrinterIn();

    std::unique_ptr<QPainter> scherm_;
    std::unique_ptr<PdfSchrijver> pdf_;
    int y_ = 0;
};

// Each output starts at the top of the page and in the standard font. A kind other than 0, 2 or 5
// opens nothing and gives false.
bool LijnApparaat::Open() {
    y_ = 0;
    HuidigeStijl().basis = StandaardFont();
    switch (RegelEngine().OutputSoort) {
    case 0: return OpenScherm();
    case 2: return OpenPrinter(false);
    case 5: return OpenPdf();
    default: return false;
    }
}

bool LijnApparaat::OpenScherm() {
    try {
        if (SchermDoel().beeld == nullptr && !SchermDoel().formaat) throw std::runtime_error("SchermAf niet aanwezig!");
        // Must come before the painter is made: it can replace the image by one of another size,
        // and that may not happen under an active painter.
        HerberekenMaten();
        scherm_ = std::make_unique<QPainter>(SchermDoel().beeld);
        scherm_->fillRect(SchermDoel().beeld->rect(), Qt::white);
        return true;
    } catch (const std::exception& fout) {
        scherm_.reset();
        FoutMelding(std::string("Fout in OpenSchermOutput\r\n") + fout.what());
        return false;
    }
}

// Fixed metric pixels on the device: scaled to its resolution and moved past the unprintable margin.
void LijnApparaat::RichtPrinterIn() {
    QPainter* p = Printer().Canvas();
    const auto& m = ApparaatMaten();
    // The layout is in pixels of PrinterResX by PrinterResY; with those at 600 and a device of
    // 1200 dots per inch the factor is 2. The reset keeps factors from piling up, and because
    // translate follows scale, the offset is also in layout pixels.
    const double schaal = p->device()->logicalDpiX() / static_cast<double>(m.PrinterResX);
    p->resetTransform();
    p->scale(schaal, p->device()->logicalDpiY() / static_cast<double>(m.PrinterResY));
    p->translate(m.PrinterOffsetX, m.PrinterOffsetY);
    HuidigeStijl().basis = StandaardFont();
}

bool LijnApparaat::OpenPrinter(bool pdf) {
    auto& e = RegelEngine();
    try {
        if (Printer().Printing()) Printer().Abort();
        // Without any printer the user is told so and what he can do, not the routine that found it out.
        if (!pdf && Printer().PrinterNaam().empty()) {
            MessageDialog(kGeenPrinterMelding, mtInformation, mbOKAlleen, 0);
            return false;
        }
        // For a PDF both printer checks are skipped, since StartPdfPrinter has already pointed the
        // printer at the PDF job.
        if (!pdf && !ResetPrinter()) return false;
        Printer().ZetTitel(e.JobTitel);
        auto lijst = PrinterLettertypen();
        std::string naam = e.Standaard.Naam;
        // naam can come back as a replacement; false means that the user cancelled the warning
        // about it.
        if (!KiesLettertype(lijst, naam)) {
            if (pdf && pdf_) pdf_->FinishPdfPrinter();
            return false;
        }
        // Stored before HerberekenMaten, which measures columns and line heights in this font. The
        // replacement stays in the engine's settings for later outputs too.
        e.Standaard.Naam = naam;
        std::string fout;
        // BeginDoc comes first because MeetPrinter reads the real paper only while a document is
        // printing; RichtPrinterIn in turn needs the resolution and offsets measured there.
        if (!Printer().BeginDoc(fout)) throw std::runtime_error(fout);
        HerberekenMaten();
        RichtPrinterIn();
        return true;
    } catch (const std::exception& fout) {
        Printer().Abort();
        FoutMelding(std::string("Fout in OpenPrinterOutput: ") + fout.what());
        return false;
    }
}

bool LijnApparaat::OpenPdf() {
    const std::string& pad = RegelEngine().UitvoerBestand;
    std::error_code ec;
    // The old file stays until the PDF writer puts a complete new one in its place.
    if (std::filesystem::exists(std::filesystem::path(Cp1252ToUtf8(pad)), ec) &&
        MessageDialog("Het Pdf-bestand is al aanwezig: \r\n" + pad + "\r\nWilt u dit bestand overschrijven? ",
                      mtConfirmation, mbJaNee, 0) != mrYes)
        return false;
    pdf_ = MaakPdfSchrijver();
    if (!pdf_ || !pdf_->StartPdfPrinter(pad, "")) {
        pdf_.reset();
        return false;
    }
    // Every way out except success has to end the PDF job and drop the writer, or the program's
    // printer would stay directed at the PDF file.
    try {
        if (OpenPrinter(true)) return true;
    } catch (...) {
        pdf_->FinishPdfPrinter();
        pdf_.reset();
        throw;
    }
    pdf_->FinishPdfPrinter();
    pdf_.reset();
    return false;
}

void LijnApparaat::Sluit() {
    // OutputSoort decides what is closed, so it must still have the value it had at Open.
    if (IsScherm()) {
        scherm_.reset();
        return;
    }
    // The document is ended before the PDF writer finishes, because the writer takes the file as
    // it then stands. After Stop the printer is normally no longer printing, and EndDoc is
    // skipped.
    if (Printer().Printing() && !Printer().EndDoc())
        FoutMelding(std::string("Fout bij het be\xEB") + "indigen van het afdrukken:\r\nDe printer meldt een fout.\r\n"
                    "Het document is mogelijk niet (helemaal) afgedrukt.");
    if (pdf_) {
        // A cancelled report must not replace an existing PDF, so its job is broken off instead of
        // finished.
        if (RegelEngine().Afgebroken)
            pdf_->AfbrekenPdfPrinter();
        else
            pdf_->FinishPdfPrinter();
        pdf_.reset();
    }
}

LijnApparaat& HetApparaat() {
    static LijnApparaat apparaat;
    return apparaat;
}

// Flat caps end a line exactly at the given points; Qt's default square cap would stick out half a
// pen width on both sides, into the next column.
void ZetPen(QPainter& p, int breedte) {
    QPen pen(Qt::black);
    pen.setWidth(std::max(1, breedte));
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
}

} // namespace

TApparaatMaten& ApparaatMaten() {
    static TApparaatMaten maten;
    return maten;
}

void ZetSchermDoel(QImage* beeld, std::function<void(int, int)> formaat) {
    SchermDoel().beeld = beeld;
    SchermDoel().formaat = std::move(formaat);
}

void MeetPrinter() {
    auto& m = ApparaatMaten();
    auto& e = RegelEngine();
    QPagedPaintDevice* apparaat = Printer().Printing() ? Printer().Apparaat() : nullptr;
    // The real paper counts only with Wysiwyg at 1 and a document open. In other cases a fixed
    // page at 600 dots per inch is used, so the layout does not depend on the printer; its two
    // sides change places for landscape.
    if (e.Wysiwyg == 1 && apparaat != nullptr) {
        m.PrinterResX = std::clamp(apparaat->logicalDpiX(), 72, 10000);
        m.PrinterResY = std::clamp(apparaat->logicalDpiY(), 72, 10000);
        const QRect papier = apparaat->pageLayout().fullRectPixels(m.PrinterResX);
        const QRect bedrukbaar = apparaat->pageLayout().paintRectPixels(m.PrinterResX);
        // Paper and printable area are taken at the same resolution, so the difference between
        // their corners is the unprintable margin, held at 0 or more.
        m.PrinterOffsetX = std::max(0, bedrukbaar.left() - papier.left());
        m.PrinterOffsetY = std::max(0, bedrukbaar.top() - papier.top());
        m.PaginaBreedte = bedrukbaar.width();
        m.PaginaHoogte = bedrukbaar.height();
    } else {
        const bool liggend = Printer().Orientatie() == QPageLayout::Landscape;
        m.PrinterResX = m.PrinterResY = 600;
        m.PrinterOffsetX = m.PrinterOffsetY = 100;
        m.PaginaBreedte = liggend ? 6831 : 4687;
        m.PaginaHoogte = liggend ? 4687 : 6831;
    }
    const TRapportFont standaard = StandaardFont();
    // Measured at full size, without the zoom; BerekenGlobalePrintervariabelen applies that
    // afterwards.
    const QFontMetricsF scherm = Maten(standaard, standaard.Grootte, m.SchermResY);
    m.SchermInterlinie = static_cast<int>(scherm.leading());
    m.SchermRegelhoogte = static_cast<int>(std::ceil(scherm.height())) + m.SchermInterlinie;
    const QFontMetricsF printer = Maten(standaard, standaard.Grootte, m.PrinterResX);
    // A column is as wide as what a second 8 adds to the first, so anything a text counts only
    // once drops out.
    m.Kolommaat = printer.horizontalAdvance(QStringLiteral("88")) - printer.horizontalAdvance(QStringLiteral("8"));
    // Full-size screen figures follow from the printer's by the ratio of the resolutions: 1200
    // pixels at 600 dots per inch become 192 at 96. Multiplying first keeps whole-number
    // arithmetic from cutting the small ratio to 0.
    m.SchermBreedte = m.PaginaBreedte * m.SchermResX / m.PrinterResX;
    m.SchermHoogte = m.PaginaHoogte * m.SchermResY / m.PrinterResY;
    m.SchermOffsetX = m.PrinterOffsetX * m.SchermResX / m.PrinterResX;
    m.SchermOffsetY = m.PrinterOffsetY * m.SchermResY / m.PrinterResY;
    // A screen page of 1092 pixels with lines of 16 holds 68 lines; the part of a line left over
    // is dropped. The inner max prevents division by zero, the outer one a page without lines.
    e.RegelsPerPagina = std::max(1, m.SchermHoogte / std::max(1, m.SchermRegelhoogte));
    m.SchermKolom = m.SchermResX * m.Kolommaat / m.PrinterResX;
    // Line height goes from screen to printer, so that both fit the same number of lines on a
    // page: 16 pixels at 96 dots per inch become 100 at 600.
    m.PrinterRegelhoogte = m.SchermRegelhoogte * m.PrinterResY / m.SchermResY;
    m.PrinterInterlinie = m.SchermInterlinie * m.PrinterResY / m.SchermResY;
}

void BerekenGlobalePrintervariabelen() {
    auto& m = ApparaatMaten();
    const TRapportFont standaard = StandaardFont();
    if (IsScherm()) {
        // The screen font is held within 5..16 points; the zoom follows what was drawn.
        const int gewenst = static_cast<int>(std::trunc(standaard.Grootte * m.Zoom / 100.0 + 0.0001));
        const int grootte = std::clamp(gewenst, 5, 16);
        if (grootte != gewenst) {
            // When the font hits a limit, the scale is worked back from the size really used, so
            // that columns and line heights fit the text. With 10 points and a zoom of 200, 20
            // points is held at 16, and Schaal and Zoom both become 160.
            m.Schaal = grootte * 100.0 / standaard.Grootte;
            m.Zoom = static_cast<int>(std::trunc(m.Schaal + 0.0001));
        } else {
            m.Schaal = m.Zoom;
        }
        const double factor = m.Schaal / 100.0;
        m.KolomPixels = m.SchermKolom * factor;
        m.Regelhoogte = static_cast<int>(std::trunc(m.SchermRegelhoogte * factor));
        m.Interlinie = static_cast<int>(std::trunc(m.SchermInterlinie * factor));
    } else {
        // Printer and PDF ignore the zoom and take the printer measures as they are.
        m.KolomPixels = m.Kolommaat;
        m.Regelhoogte = m.PrinterRegelhoogte;
        m.Interlinie = m.PrinterInterlinie;
    }
    // A line height of 100 gives a pen of 6, or of 10 when the standard font is bold.
    m.PenBreedte = std::max(1, m.Regelhoogte / (standaard.Vet ? 10 : 16));
    // Puts the standard font back in force, so a heading font chosen earlier ends whenever the
    // measures are worked out again.
    HuidigeStijl().basis = standaard;
}

void ZetSchermZoom(double factor) {
    auto& m = ApparaatMaten();
    // The factor works on the zoom in force: 1.25 twice from 100 gives 125 and then 156, as long
    // as the font limits do not step in. A factor of 0 goes back to 100.
    m.Zoom = factor == 0 ? 100 : static_cast<int>(std::trunc(m.Zoom * factor));
    const double vorigeSchaal = m.Schaal;
    // The zoom is applied only for screen output, so the kind is set before the measures are
    // derived. The image itself gets its new size at the next HerberekenMaten.
    RegelEngine().OutputSoort = 0;
    BerekenGlobalePrintervariabelen();
    if (factor != 0 && std::fabs(m.Schaal - vorigeSchaal) < 0.0001 && m.Zoom != 100) {
        m.Zoom = static_cast<int>(std::trunc(m.Zoom * factor));
        BerekenGlobalePrintervariabelen();
    }
}

void HerberekenMaten() {
    MeetPrinter();
    auto& m = ApparaatMaten();
    BerekenGlobalePrintervariabelen();
    if (IsScherm()) {
        const double factor = m.Schaal / 100.0;
        const int breedte = static_cast<int>(m.SchermBreedte * factor);
        const int hoogte = static_cast<int>(m.SchermHoogte * factor);
        const int ox = static_cast<int>(m.SchermOffsetX * factor), oy = static_cast<int>(m.SchermOffsetY * factor);
        // The receiver is asked for the page plus a margin on both sides, while the image covers
        // only the printable part: 750 wide with a margin of 16 asks for 782.
        if (SchermDoel().formaat) SchermDoel().formaat(breedte + 2 * ox, hoogte + 2 * oy);
        if (SchermDoel().beeld == nullptr) throw std::runtime_error("SchermAf niet aanwezig!");
        // An image that already has the right size is kept with what is drawn on it. A new QImage
        // starts with undefined pixels, hence the white fill.
        if (SchermDoel().beeld->size() != QSize(breedte, hoogte)) {
            *SchermDoel().beeld = QImage(breedte, hoogte, QImage::Format_RGB32);
            SchermDoel().beeld->fill(Qt::white);
        }
    }
}

// Measures again only when the setting really changes and a device is open; otherwise the flag is
// enough, since opening a device measures anyway.
void KleinLettertype() {
    if (RegelEngine().KleinFont) return;
    RegelEngine().KleinFont = true;
    if (RegelEngine().ApparaatOpen) HerberekenMaten();
}

void NormaalLettertype() {
    if (!RegelEngine().KleinFont) return;
    RegelEngine().KleinFont = false;
    if (RegelEngine().ApparaatOpen) HerberekenMaten();
}

// The set sorts the names and drops doubles. The three fixed names are added even when the system
// does not report them, so the list is never empty.
std::vector<std::string> PrinterLettertypen() {
    std::set<std::string> namen;
    for (const QString& familie : QFontDatabase::families()) namen.insert(Utf8ToCp1252(familie.toStdString()));
    for (const char* naam : {"Arial", "Times New Roman", "Courier New"}) namen.insert(naam);
    return {namen.begin(), namen.end()};
}

// Returns true without a question when the fonts are present; false comes only from a cancelled
// warning. Both arguments can change: naam to a replacement, and an empty lijst to the substitute
// names.
bool KiesLettertype(std::vector<std::string>& lijst, std::string& naam) {
    static const char* const kVervangers[] = {"Arial", "Times New Roman", "Tahoma", "Verdana", "Courier New",
                                              "Microsoft Sans Serif"};
    auto aanwezig = [&](const std::string& n) { return std::find(lijst.begin(), lijst.end(), n) != lijst.end(); };
    std::string waarschuwing;
    if (!lijst.empty()) {
        if (!aanwezig(naam)) {
            waarschuwing = "Het gekozen lettertype " + naam + " is niet beschikbaar. ";
            // Takes the first substitute that is in the list. When none is, naam ends as the last
            // one tried, "Microsoft Sans Serif".
            for (int i = 0; i < 6 && !aanwezig(naam); ++i) naam = kVervangers[i];
        }
    } else {
        waarschuwing = "Geen enkel lettertype gevonden. \r\nIs er een printer aangesloten?";
        for (const char* n : kVervangers) lijst.emplace_back(n);
    }
    // Reached without a warning only when naam itself was found, so this tests the engine's own
    // standard font separately.
    if (!aanwezig(RegelEngine().Standaard.Naam) && !lijst.empty() && waarschuwing.empty()) {
        // The settings' font itself is missing: the first font of the list is used.
        naam = lijst.front();
        waarschuwing = "Het gekozen lettertype " + RegelEngine().Standaard.Naam + " is niet beschikbaar. ";
    }
    if (waarschuwing.empty()) return true;
    return MessageDialog(waarschuwing + "\r\nAls lettertype wordt gebruikt " + naam, mtWarning, mbOKAnnuleren, 0) !=
           mrCancel;
}

bool ResetPrinter() {
    try {
        const std::string oud = Printer().PrinterNaam();
        // Choosing the printer again by its own name shows whether it still exists: if another
        // name is current afterwards, the user decides whether to go on with that one.
        Printer().KiesPrinter(oud);
        const std::string nieuw = Printer().PrinterNaam();
        if (nieuw == oud) return true;
        return MessageDialog("De gekozen printer (" + oud + ") is niet beschikbaar.\r\nAfgedrukt wordt op " + nieuw,
                             mtWarning, Knop(mbOK) | Knop(mbAbort), 0) != mrAbort;
    } catch (const std::exception& fout) {
        FoutMelding(std::string("Fout in ResetPrinter\r\n") + fout.what());
        return false;
    }
}

// A run's text drawn in the run's own columns. The columns are measured in the standard font; a text in a larger
// or bold font (a heading over a list's columns) can be wider than its columns, and is then drawn narrower so that
// it never runs into the next column.
namespace {
void TekenInRuimte(QPainter& p, double x, double basis, const QString& t, double breedte, double ruimte) {
    // Without room a scale would be zero or negative and hide or mirror the text, so it is then
    // drawn at its normal width.
    if (breedte <= ruimte || ruimte <= 0) {
        p.drawText(QPointF(x, basis), t);
        return;
    }
    p.save();
    // Moving the origin to the start of the text before scaling keeps that start in place. A text
    // 120 wide in a space of 100 is drawn at 0.83 of its width and at full height; save and
    // restore protect the printer's own scaling.
    p.translate(x, basis);
    p.scale(ruimte / breedte, 1.0);
    p.drawText(QPointF(0, 0), t);
    p.restore();
}
} // namespace

// y comes in as the top of this line and goes out as the top of the next. Style codes met on the
// way stay in force for later lines.
void DrukRegel(QPainter& p, const std::string& regel, int& y) {
    const auto& m = ApparaatMaten();
    const auto& e = RegelEngine();
    if (regel == kTussenruimteRegel) {
        y += m.Regelhoogte / 3;
        return;
    }
    const GemaaktFont* font = &HuidigFont();
    p.setFont(font->font);
    for (const RegelDeel& deel : OntleedRegel(regel)) {
        if (deel.soort == RegelDeel::Stijl) {
            ZetStijl(deel.stijl);
            font = &HuidigFont();
            p.setFont(font->font);
            continue;
        }
        // Columns count from 1. At 10 pixels each, columns 3 to 5 run from pixel 21 to 50 and
        // column 6 starts at 51, so neighbouring runs neither overlap nor leave a gap.
        const int links = static_cast<int>(std::lround((deel.eerste - 1) * m.KolomPixels)) + 1;
        const int rechts = static_cast<int>(std::lround(deel.laatste * m.KolomPixels));
        // A grey value of 255 is white, so there is nothing to fill.
        const bool raster = deel.raster && e.RasterGrijs < 255;
        if (raster) {
            const QColor grijs(e.RasterGrijs, e.RasterGrijs, e.RasterGrijs);
            p.fillRect(QRect(links, y, rechts - links + 1, m.Regelhoogte), grijs);
            if (m.Interlinie > 0) p.fillRect(QRect(links, y - m.Interlinie, rechts - links + 1, m.Interlinie), grijs);
        }
        const QFontMetricsF& maten = *font->maten;
        // y is the top of the line, while drawText wants the baseline; the ascent of the font in
        // force lies between them.
        const double basis = y + maten.ascent();
        auto tekst = [&](const std::string& t) { return QString::fromStdString(Cp1252ToUtf8(t)); };
        if (deel.uitlijning == regelcode::Lijn && !deel.tekst.empty()) {
            // The first character picks the kind of line: '-' thin, '=' twice as thick, the
            // engine's total sign a line under figures, and any other text is repeated across the
            // columns.
            const char eerste = deel.tekst.front();
            const int midden = y + m.Regelhoogte / 2;
            if (eerste == '-' || eerste == '=') {
                ZetPen(p, eerste == '=' ? 2 * m.PenBreedte : m.PenBreedte);
                p.drawLine(links, midden, rechts, midden);
            } else if (eerste == e.TotaalLijnTeken) {
                // Total lines lie at the top of this line, close under the figure above: 1 draws
                // two thin lines, 2 one thick line, and another value none.
                if (e.LijnOnderGetal == 1) {
                    ZetPen(p, m.PenBreedte);
                    p.drawLine(links, y, rechts, y);
                    p.drawLine(links, y + 2 * m.PenBreedte, rechts, y + 2 * m.PenBreedte);
                } else if (e.LijnOnderGetal == 2) {
                    ZetPen(p, 2 * m.PenBreedte);
                    p.drawLine(links, y, rechts, y);
                }
            } else {
                const QString stuk = tekst(deel.tekst);
                const double breedte = std::max(1.0, maten.horizontalAdvance(stuk));
                // Cut down so that the repeats stay within the columns: 95 pixels with a piece of
                // 10 gives 9. It is drawn at least once, and the minimum width of 1 prevents
                // division by zero.
                const int keer = std::max(1, static_cast<int>((rechts - links) / breedte));
                p.setPen(Qt::black);
                p.drawText(QPointF(links, basis), stuk.repeated(keer));
            }
            continue;
        }
        p.setPen(Qt::black);
        const double ruimte = rechts - links + 1;
        if (deel.uitlijning == regelcode::Rechts) {
            const QString t = tekst(Trim(deel.tekst, true, true));
            const double breedte = maten.horizontalAdvance(t);
            // A text of 20 pixels ending at 50 starts at 30. One too wide starts at the left edge
            // of its columns, because TekenInRuimte narrows it to fit.
            TekenInRuimte(p, rechts - std::min(breedte, ruimte), basis, t, breedte, ruimte);
        } else if (deel.uitlijning == regelcode::Centreren) {
            const QString t = tekst(Trim(deel.tekst, true, true));
            const double breedte = maten.horizontalAdvance(t);
            // With links at 21, a space of 30 and a text of 17, half of the 13 left over is cut to
            // 6 and the text starts at 27.
            TekenInRuimte(p, links + std::floor((ruimte - std::min(breedte, ruimte)) / 2), basis, t, breedte, ruimte);
        } else {
            // A column padded with blanks keeps half a column free before the next one.
            const bool opgevuld = !deel.tekst.empty() && deel.tekst.back() == ' ';
            // Leading blanks are kept here, because in a left-aligned text they are its indent.
            const QString t = tekst(Trim(deel.tekst, false, true));
            TekenInRuimte(p, links, basis, t, maten.horizontalAdvance(t), ruimte - (opgevuld ? m.KolomPixels / 2 : 0));
        }
    }
    y += m.Regelhoogte;
}

bool DrukRtfStream(const std::string& rtfTekst, const std::string& titel) {
    rtf::RtfDocument document;
    std::string fout;
    if (!rtf::LeesRtf(std::vector<std::string>{rtfTekst}, document, fout)) {
        FoutMelding(fout);
        return false;
    }
    const rtf::RtfPaginaOpmaak opmaak(document);
    std::vector<int> paginas(static_cast<std::size_t>(opmaak.AantalPaginas()));
    for (std::size_t i = 0; i < paginas.size(); ++i) paginas[i] = static_cast<int>(i);
    // The printer's title is shared with other jobs, so the old one is put back whether or not the
    // printing succeeded.
    const std::string vorige = Printer().Titel();
    Printer().ZetTitel(titel);
    const bool goed = Printer().DrukDocument(opmaak, paginas, fout);
    Printer().ZetTitel(vorige);
    if (!goed) FoutMelding(fout);
    return goed;
}

// Also false when no writer can be made; an exception is reported and counts as no.
bool KanPdfPrinten() {
    try {
        auto schrijver = MaakPdfSchrijver();
        return schrijver && schrijver->PdfPrinterAanwezig();
    } catch (const std::exception& fout) {
        FoutMelding(std::string("Fout in KanPdfPrinten: \r\n") + fout.what());
        return false;
    }
}

bool RtfToPdf(const std::string& rtfBestand, const std::string& pdfBestand) {
    try {
        namespace fs = std::filesystem;
        const fs::path bron(Cp1252ToUtf8(rtfBestand)), doel(Cp1252ToUtf8(pdfBestand));
        std::error_code ec;
        if (!fs::is_regular_file(bron, ec)) throw std::runtime_error("Bronbestand niet gevonden:\r\n" + rtfBestand);
        std::string foutTekst;
        const std::string map = Utf8ToCp1252(doel.parent_path().string());
        if (!map.empty() && !EnsureDir(map, foutTekst)) throw std::runtime_error(foutTekst);
        std::ifstream in(bron, std::ios::binary);
        std::stringstream inhoud;
        inhoud << in.rdbuf();
        const std::vector<std::string> regels{inhoud.str()};
        auto schrijver = MaakPdfSchrijver();
        if (!schrijver) throw std::runtime_error("Er is geen PDF-schrijver beschikbaar.");
        TMemoryStream stream;
        // Layout 0 keeps the document's own fonts and margins. Rtf2Pdf reports its own failures,
        // so no second message follows here.
        if (!schrijver->Rtf2Pdf(&regels, &stream, 0, "")) return false;
        const auto& bytes = stream.Memory();
        // Written only when the whole PDF is in memory, so a failed conversion leaves an existing
        // file alone.
        if (!SchrijfBestandAtomisch(doel, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                    &foutTekst))
            throw std::runtime_error(foutTekst);
        return true;
    } catch (const std::exception& fout) {
        FoutMelding(std::string("fout in RtfToPdf:\r\n") + fout.what());
        return false;
    }
}

void InstalleerLijnApparaten() {
    // The engine keeps only a pointer; the device is a static, so it stays valid between reports.
    ZetRegelApparaat(&HetApparaat());
    ZetVerwerkGebeurtenissen([] {
        // Without an application object, as in a run without a user interface, there are no screen
        // events to handle.
        if (QCoreApplication::instance() != nullptr) LaatSchermBij();
    });
}

} // namespace halvorin
