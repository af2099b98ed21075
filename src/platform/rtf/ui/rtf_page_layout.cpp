#include "platform/rtf/ui/rtf_page_layout.h"

#include "foundation/text_encoding.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <tuple>

namespace halvorin::rtf {

namespace {

constexpr double kTwip = 1.0 / 20.0; // points

std::atomic<bool> eenvoudigZelf{true};
std::atomic<int> eenvoudigGezet{0};

// The device every document is laid out on: 72 dots per inch, so that a layout unit is one point.
QPaintDevice* OpmaakApparaat()
{
    thread_local QImage apparaat = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(2835); // 72.009 dpi, which Qt rounds to 72
        img.setDotsPerMeterY(2835);
        return img;
    }();
    return &apparaat;
}

// Where Qt puts a tab stop given at 1000 on the layout device: Qt measures tab positions in pixels of the
// screen's resolution and scales them to the device. Measured once by laying out a tab.
double TabStopVan1000()
{
    static const double x = [] {
        QTextLayout l(QStringLiteral("\t"), QFont(), OpmaakApparaat());
        QTextOption o;
        o.setTabs({QTextOption::Tab(1000, QTextOption::LeftTab)});
        l.setTextOption(o);
        l.beginLayout();
        QTextLine regel = l.createLine();
        regel.setLineWidth(100000);
        l.endLayout();
        return regel.cursorToX(1);
    }();
    return x;
}

// The factor that turns points into Qt's tab units.
double TabSchaal()
{
    const double x = TabStopVan1000();
    return x > 1 ? 1000.0 / x : 1.0;
}

// The installed family that draws a font of the document.
QString Familie(const std::string& naam)
{
    static QMutex slot;
    static std::map<std::string, QString> gevonden;
    QMutexLocker locker(&slot);
    if (auto it = gevonden.find(naam); it != gevonden.end()) return it->second;
    std::string klein;
    for (char c : naam) klein += static_cast<char>(KleineLetter(static_cast<unsigned char>(c)));
    QString familie;
    if (klein == "arial" || klein == "helvetica") familie = QStringLiteral("Liberation Sans");
    else if (klein == "times new roman" || klein == "times") familie = QStringLiteral("Liberation Serif");
    else if (klein == "courier new" || klein == "courier") familie = QStringLiteral("Liberation Mono");
    else if (SymboolFontVan(naam) != SymboolFont::Geen) familie = QStringLiteral("DejaVu Sans");
    else familie = QString::fromStdString(Cp1252ToUtf8(naam));
    if (!QFontDatabase::hasFamily(familie)) {
        const bool mono = familie.contains(QStringLiteral("Mono")) || klein.find("courier") != std::string::npos;
        const bool serif = familie.contains(QStringLiteral("Serif")) || klein.find("times") != std::string::npos;
        familie = mono ? QStringLiteral("DejaVu Sans Mono") : serif ? QStringLiteral("DejaVu Serif")
                                                                   : QStringLiteral("DejaVu Sans");
    }
    gevonden.emplace(naam, familie);
    return familie;
}

QColor Kleur(const RtfDocument& doc, int index, bool achtergrond)
{
    if (index < 0 || index >= static_cast<int>(doc.kleuren.size()) || doc.kleuren[index].automatisch ||
        (achtergrond && index == 0))
        return achtergrond ? QColor() : QColor(Qt::black);
    const RtfKleur& k = doc.kleuren[index];
    return QColor(k.rood, k.groen, k.blauw);
}

bool HeeftPaginaNummer(const RtfAlinea& a)
{
    return std::any_of(a.stukken.begin(), a.stukken.end(),
                       [](const RtfStuk& s) { return s.soort == RtfStukSoort::PaginaNummer; });
}

// A range of the layout's text in one colour.
struct Kleurbereik {
    int begin = 0;
    int lengte = 0;
    QColor kleur;
};

// One laid-out line, kept apart from the layout: its place and what the page draws on it.
struct Regel {
    double y = 0; // top of the line in its paragraph
    double hoogte = 0; // the line's height, rounded up as the layout stacks lines
    double vlakHoogte = 0; // the exact height that a background fills
    int begin = 0, lengte = 0; // the line's part of the paragraph's text
    std::vector<std::pair<QColor, QList<QGlyphRun>>> tekst; // the glyphs of each colour, in the paragraph's place
    struct Vlak {
        QColor kleur;
        double x1 = 0, x2 = 0;
    };
    std::vector<Vlak> vlakken; // backgrounds, from where a run starts to where it ends on this line
};

struct EenvoudigFont;

struct Opgemaakt {
    // Kept only where the layout itself draws (underlined, struck-out or double-struck text) or where text
    // positions are asked for; other paragraphs keep just their lines.
    std::unique_ptr<QTextLayout> layout;
    std::vector<Regel> regels;
    std::vector<QTextLayout::FormatRange> dubbel; // ranges with double strike
    // Drawn by the page itself rather than by the layout: the text's colours, and the backgrounds (which the
    // layout's formats leave out).
    std::vector<Kleurbereik> tekstkleuren;
    std::vector<Kleurbereik> achtergronden;
    bool lijnen = false; // a format underlines or strikes out: the layout draws the lines itself
    std::vector<std::pair<int, int>> bereiken; // per run: start and length in the layout's text
    double hoogte = 0;
    int paginaNummer = 0; // the page number its PAGE fields show
    // A line the page lays out itself (see Zetter::ZetEenvoudig): what places its glyphs again when drawn.
    const EenvoudigFont* eenvoudig = nullptr;
    QString tekst;
    QList<QTextOption::Tab> eenvoudigeStops;
    double tabAfstand = 0;
    QColor kleur;
};

// Arithmetic in Qt's layout units (1/64 point), as Qt's line layout computes tab stops, so that lines the
// page lays out itself land on the very same positions.
int VastVan(double r) { return static_cast<int>(r * 64.0); }
int VastMaal(int a, int b)
{
    const bool negatief = (a < 0) != (b < 0);
    const auto r = static_cast<int>((std::llabs(a) * std::llabs(b) + 0x20) >> 6);
    return negatief ? -r : r;
}
int VastDeel(int a, int b)
{
    if (b == 0) return 0x7FFFFFFF;
    const bool negatief = (a < 0) != (b < 0);
    const long long x = std::llabs(a), y = std::llabs(b);
    const auto r = static_cast<int>(((x << 6) + (y >> 1)) / y);
    return negatief ? -r : r;
}

// The scale Qt applies to tab positions on the layout device, in 1/64.
int TabSchaalVast() { return static_cast<int>(std::lround(TabStopVan1000() * 64.0 / 1000.0)); }

// The characters a simple line may hold: printable Latin-1 (no soft hyphen, no no-break space) and the euro
// sign. They are shaped one by one, as a font without ligatures or contextual forms shapes them in a line.
bool EenvoudigTeken(char16_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFF && c != 0xAD) || c == 0x20AC;
}

// Whether the font's substitutions leave single characters of a line alone: it has none of the features a
// shaper applies by default that join or swap letters (kerning is off in every layout here).
bool ZonderLigaturen(const QRawFont& font)
{
    const QByteArray gsub = font.fontTable("GSUB");
    if (gsub.isEmpty()) return true;
    auto woord = [&](qsizetype i) {
        return i + 2 <= gsub.size() ? (static_cast<unsigned char>(gsub[i]) << 8) | static_cast<unsigned char>(gsub[i + 1]) : -1;
    };
    const int lijst = woord(6);
    const int aantal = lijst < 0 ? -1 : woord(lijst);
    if (aantal < 0) return false;
    for (int i = 0; i < aantal; ++i) {
        const qsizetype plek = lijst + 2 + 6 * i;
        if (plek + 4 > gsub.size()) return false;
        const QByteArray tag = gsub.mid(plek, 4);
        for (const char* verboden : {"liga", "clig", "rlig", "calt", "rclt", "locl"})
            if (tag == verboden) return false;
    }
    return true;
}

// A font for lines that the page lays out itself: each character's glyph and advance as Qt shapes it, and
// the line's height and baseline as Qt's line layout gives them.
struct EenvoudigFont {
    bool bruikbaar = false;
    QRawFont rauw;
    int basis = 0; // the baseline below the line's top, in 1/64 point
    double hoogte = 0, vlakHoogte = 0;
    std::vector<std::pair<quint32, int>> tekens; // per character below 0x100 (and the euro sign at 0x100)

    const std::pair<quint32, int>* Teken(char16_t c) const
    {
        const std::size_t i = c == 0x20AC ? 0x100 : c;
        return i < tekens.size() && tekens[i].first != 0 ? &tekens[i] : nullptr;
    }

    // Shapes every character the road allows in one line with Qt and keeps what it gave.
    static EenvoudigFont Maak(const QFont& font, const QTextOption& optie)
    {
        EenvoudigFont uit;
        QString proef;
        for (char16_t c = 0x20; c < 0x100; ++c)
            if (EenvoudigTeken(c)) proef += QChar(c);
        proef += QChar(0x20AC);
        proef += QLatin1Char('x'); // closes the advance of the last character
        QTextLayout l(proef, font, OpmaakApparaat());
        QTextOption o = optie;
        o.setTabs({});
        o.setAlignment(Qt::AlignLeft);
        l.setTextOption(o);
        l.beginLayout();
        QTextLine regel = l.createLine();
        regel.setLineWidth(1e6);
        regel.setLeadingIncluded(true);
        l.endLayout();
        const QList<QGlyphRun> runs = l.glyphRuns();
        if (runs.size() != 1 || regel.textLength() != proef.size()) return uit;
        const QList<quint32> glyphs = runs.front().glyphIndexes();
        const QList<QPointF> posities = runs.front().positions();
        if (glyphs.size() != proef.size() || posities.size() != proef.size()) return uit;
        uit.rauw = runs.front().rawFont();
        if (!ZonderLigaturen(uit.rauw)) return uit;
        uit.tekens.assign(0x101, {0, 0});
        for (qsizetype i = 0; i + 1 < proef.size(); ++i) {
            const char16_t c = proef[i].unicode();
            const int voorsprong = static_cast<int>(std::lround((posities[i + 1].x() - posities[i].x()) * 64.0));
            if (glyphs[i] == 0 || posities[i].y() != posities.front().y()) return uit;
            uit.tekens[c == 0x20AC ? 0x100 : c] = {glyphs[i], voorsprong};
        }
        uit.basis = static_cast<int>(std::lround(posities.front().y() * 64.0));
        uit.hoogte = regel.height();
        uit.vlakHoogte = regel.ascent() + regel.descent() + std::max(regel.leading(), 0.0);
        uit.bruikbaar = posities.front().x() == 0 && regel.y() == 0;
        return uit;
    }
};

// Places the glyphs of a simple line: calls glyph(index, x) for each glyph, x in 1/64 point from the line's
// start, and answers where the line ends, or -1 when a character is not in the font's table. A tab goes to the
// first stop past x, in the order listed; a right stop moves the end of the section up to the next tab onto
// it, or takes no room when that section is already past it. Past the last stop: the default stops.
template <typename Glyph>
int PlaatsEenvoudig(const EenvoudigFont& f, const QString& tekst, const QList<QTextOption::Tab>& stops,
                    double tabAfstand, Glyph glyph)
{
    auto teken = [&](QChar c) { return EenvoudigTeken(c.unicode()) ? f.Teken(c.unicode()) : nullptr; };
    const int schaal = TabSchaalVast();
    const qsizetype n = tekst.size();
    int x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (tekst[i] != QLatin1Char('\t')) {
            const auto* t = teken(tekst[i]);
            if (t == nullptr) return -1;
            glyph(t->first, x);
            x += t->second;
            continue;
        }
        bool gevonden = false;
        for (const QTextOption::Tab& t : stops) {
            const int stop = VastMaal(VastVan(t.position), schaal);
            if (stop <= x) continue;
            if (t.type == QTextOption::RightTab) {
                int sectie = 0;
                for (qsizetype j = i + 1; j < n && tekst[j] != QLatin1Char('\t'); ++j) {
                    const auto* g = teken(tekst[j]);
                    if (g == nullptr) return -1;
                    sectie += g->second;
                }
                x = std::max(x, stop - sectie);
            } else
                x = stop;
            gevonden = true;
            break;
        }
        if (!gevonden) {
            int afstand = VastVan(tabAfstand);
            if (afstand <= 0) afstand = 80 * 64;
            afstand = VastMaal(afstand, schaal);
            x = ((VastDeel(x, afstand) >> 6) + 1) * afstand;
        }
    }
    return x;
}

class Zetter {
public:
    Zetter(const RtfDocument& doc, double breedte) : doc_(doc), breedte_(breedte) {}

    QFont Font(const RtfTekenOpmaak& o)
    {
        const auto sleutel = std::make_tuple(o.lettertype, o.halvePunten, o.vet, o.cursief, o.onderstreept,
                                             o.doorgestreept);
        if (auto it = fonts_.find(sleutel); it != fonts_.end()) return it->second;
        const RtfLettertype* lt = doc_.Lettertype(o.lettertype);
        if (lt == nullptr) lt = doc_.Lettertype(doc_.standaardLettertype);
        QFont f(Familie(lt ? lt->naam : std::string("Arial")));
        f.setPointSizeF(std::clamp(o.halvePunten, 1, 3276) / 2.0);
        f.setBold(o.vet);
        f.setItalic(o.cursief);
        f.setUnderline(o.onderstreept);
        f.setStrikeOut(o.doorgestreept);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        fonts_.emplace(sleutel, f);
        return f;
    }

    const QTextCharFormat& Formaat(const RtfTekenOpmaak& o)
    {
        const auto sleutel = std::make_tuple(o.lettertype, o.halvePunten, o.vet, o.cursief, o.onderstreept,
                                             o.doorgestreept, o.kleur, o.achtergrond);
        if (auto it = formaten_.find(sleutel); it != formaten_.end()) return it->second;
        QTextCharFormat cf;
        cf.setFont(Font(o));
        cf.setForeground(Kleur(doc_, o.kleur, false));
        if (QColor bg = Kleur(doc_, o.achtergrond, true); bg.isValid()) cf.setBackground(bg);
        return formaten_.emplace(sleutel, cf).first->second;
    }

    // The format the layout gets: the background is painted apart (see TekenPagina).
    const QTextCharFormat& LayoutFormaat(const RtfTekenOpmaak& o)
    {
        RtfTekenOpmaak zonder = o;
        zonder.achtergrond = 0;
        return Formaat(zonder);
    }

    static void VoegToe(std::vector<Kleurbereik>& bereiken, int begin, int lengte, const QColor& kleur)
    {
        if (!bereiken.empty() && bereiken.back().begin + bereiken.back().lengte == begin && bereiken.back().kleur == kleur)
            bereiken.back().lengte += lengte;
        else
            bereiken.push_back({begin, lengte, kleur});
    }

    // Lays out the paragraph. The layout is kept when it must draw the paragraph itself or when houdLayout
    // asks for it; otherwise only the lines with their glyphs and backgrounds remain, which takes a fraction
    // of the layout's memory.
    Opgemaakt Zet(const RtfAlinea& a, int paginaNummer, bool houdLayout = false)
    {
        Opgemaakt uit;
        uit.paginaNummer = paginaNummer;
        QString tekst;
        QList<QTextLayout::FormatRange> formaten;
        std::vector<QTextCharFormat> volledig; // each range's format with its background
        for (const RtfStuk& s : a.stukken) {
            const int begin = static_cast<int>(tekst.size());
            switch (s.soort) {
            case RtfStukSoort::Tekst:
                tekst += QString::fromUcs4(s.tekst.data(), static_cast<qsizetype>(s.tekst.size()));
                break;
            case RtfStukSoort::Tab: tekst += QLatin1Char('\t'); break;
            case RtfStukSoort::PaginaNummer: tekst += QString::number(paginaNummer); break;
            }
            const int lengte = static_cast<int>(tekst.size()) - begin;
            uit.bereiken.emplace_back(begin, lengte);
            if (lengte == 0) continue;
            const QTextCharFormat& cf = Formaat(s.opmaak);
            // Neighbouring runs in one format are one range: fewer items to shape and draw. Runs that differ
            // only in their background stay apart, as before the background was taken out of the layout.
            if (!formaten.isEmpty() && formaten.back().start + formaten.back().length == begin &&
                volledig.back() == cf)
                formaten.back().length += lengte;
            else {
                formaten.append({begin, lengte, LayoutFormaat(s.opmaak)});
                volledig.push_back(cf);
            }
            if (s.opmaak.dubbelDoorgestreept) uit.dubbel.push_back({begin, lengte, cf});
            VoegToe(uit.tekstkleuren, begin, lengte, cf.foreground().color());
            if (cf.hasProperty(QTextFormat::BackgroundBrush))
                VoegToe(uit.achtergronden, begin, lengte, cf.background().color());
            uit.lijnen = uit.lijnen || s.opmaak.onderstreept || s.opmaak.doorgestreept;
        }
        // Only the lines are drawn from: what the runs gave is let go once the paragraph is laid out, so that
        // the next paragraph reuses that memory.
        auto laatLos = [&] {
            if (houdLayout) return;
            uit.tekstkleuren = {};
            uit.achtergronden = {};
            uit.bereiken = {};
        };
        // The layout's font is taken from a character format, as Qt rebuilds it from a run's format: Qt then
        // shares it for every run in that font and finds the font engine once per layout, instead of looking
        // it up again (family substitutes and all) for every item it shapes or measures.
        const QFont layoutFont = Formaat(a.eindeOpmaak).font();
        QTextOption optie;
        optie.setUseDesignMetrics(true);
        optie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        switch (a.uitlijning) {
        case RtfUitlijning::Links: optie.setAlignment(Qt::AlignLeft); break;
        case RtfUitlijning::Rechts: optie.setAlignment(Qt::AlignRight); break;
        case RtfUitlijning::Midden: optie.setAlignment(Qt::AlignHCenter); break;
        case RtfUitlijning::Uitgevuld: optie.setAlignment(Qt::AlignJustify); break;
        }
        // Tab positions count from the margin; Qt counts them from the start of the line.
        const double schaal = TabSchaal();
        QList<QTextOption::Tab> tabs;
        for (const RtfTab& t : a.tabs) {
            const double positie = (t.positie - a.inspringLinks) * kTwip;
            if (positie <= 0 && t.positie != 0) continue;
            QTextOption::Tab tab(std::max(positie, 0.0) * schaal, QTextOption::LeftTab);
            if (t.soort == RtfTabSoort::Rechts) tab.type = QTextOption::RightTab;
            else if (t.soort == RtfTabSoort::Midden) tab.type = QTextOption::CenterTab;
            else if (t.soort == RtfTabSoort::Decimaal) {
                tab.type = QTextOption::DelimiterTab;
                tab.delimiter = QLatin1Char(',');
            }
            tabs.append(tab);
        }
        optie.setTabs(tabs);
        optie.setTabStopDistance(std::max(doc_.standaardTab, 20) * kTwip * schaal);
        // A paragraph in a single format that only the page draws (colour, background) and in the layout's own
        // font needs no formats in the layout: its text is shaped in that font either way.
        const bool eenFormaat = formaten.size() == 1 && formaten.front().start == 0 &&
                                formaten.front().length == tekst.size() && !uit.lijnen;
        const bool eenFont = eenFormaat && formaten.front().format.font() == layoutFont;
        // A line in one format is shaped in that format's font alone, whatever the paragraph mark's font is.
        if (eenFormaat && !houdLayout && uit.dubbel.empty() && a.uitlijning == RtfUitlijning::Links &&
            a.inspringLinks == 0 && a.eersteRegel == 0 && eenvoudigZelf.load(std::memory_order_relaxed) &&
            ZetEenvoudig(uit, tekst, formaten.front().format.font(), optie, a)) {
            eenvoudigGezet.fetch_add(1, std::memory_order_relaxed);
            laatLos();
            return uit;
        }
        uit.layout = std::make_unique<QTextLayout>(tekst, layoutFont, OpmaakApparaat());
        // Keep the shaped glyphs: drawing a line would otherwise shape its text a second time.
        uit.layout->setCacheEnabled(true);
        uit.layout->setTextOption(optie);
        if (!eenFont) uit.layout->setFormats(formaten);
        uit.layout->beginLayout();
        double y = 0;
        bool eerste = true;
        for (;;) {
            QTextLine regel = uit.layout->createLine();
            if (!regel.isValid()) break;
            const double links = (a.inspringLinks + (eerste ? a.eersteRegel : 0)) * kTwip;
            const double rechts = a.inspringRechts * kTwip;
            regel.setPosition(QPointF(std::max(links, 0.0), y));
            regel.setLineWidth(std::max(breedte_ - std::max(links, 0.0) - std::max(rechts, 0.0), 36.0));
            regel.setLeadingIncluded(true);
            y += regel.height();
            eerste = false;
        }
        uit.layout->endLayout();
        uit.hoogte = y;
        BewaarRegels(uit);
        if (!houdLayout && !uit.lijnen && uit.dubbel.empty()) uit.layout.reset();
        laatLos();
        return uit;
    }

    // The fast road for the commonest line of a report: one paragraph, one format, left aligned without
    // indents, text of plain Latin characters and tabs to left and right stops, on one line. The page places
    // its glyphs itself with Qt's advances and Qt's tab arithmetic, which gives the same positions as Qt's
    // line layout at a fraction of its work. Anything else (a line that must wrap, other stops, other
    // characters) answers false and goes through Qt's line layout.
    bool ZetEenvoudig(Opgemaakt& uit, QString& tekst, const QFont& font, const QTextOption& optie,
                      const RtfAlinea& a)
    {
        if (tekst.isEmpty()) return false;
        const QList<QTextOption::Tab> stops = optie.tabs();
        for (const QTextOption::Tab& t : stops)
            if (t.type != QTextOption::LeftTab && t.type != QTextOption::RightTab) return false;
        const EenvoudigFont* f = nullptr;
        for (const auto& [bekend, info] : *eenvoudig_)
            if (bekend == font) f = &info;
        if (f == nullptr) f = &eenvoudig_->emplace_back(font, EenvoudigFont::Maak(font, optie)).second;
        if (!f->bruikbaar) return false;
        const int x = PlaatsEenvoudig(*f, tekst, stops, optie.tabStopDistance(), [](quint32, int) {});
        // A line that comes near the right edge is left to Qt, which breaks it where it must.
        const double breedte = std::max(breedte_ - std::max(a.inspringRechts * kTwip, 0.0), 36.0);
        if (x < 0 || x / 64.0 > breedte - 1) return false;

        uit.hoogte = f->hoogte;
        Regel& regel = uit.regels.emplace_back();
        regel.hoogte = f->hoogte;
        regel.vlakHoogte = f->vlakHoogte;
        regel.lengte = static_cast<int>(tekst.size());
        for (const Kleurbereik& b : uit.achtergronden) regel.vlakken.push_back({b.kleur, 0.0, x / 64.0});
        // The glyphs are placed again when the line is drawn: that takes less than keeping them.
        uit.eenvoudig = f;
        uit.eenvoudigeStops = stops;
        uit.tabAfstand = optie.tabStopDistance();
        uit.kleur = uit.tekstkleuren.front().kleur;
        uit.tekst = std::move(tekst);
        return true;
    }

    // The lines as the page draws them: for each colour the glyph runs of its text, and the extent of each
    // background, worked out once here instead of on every drawing.
    static void BewaarRegels(Opgemaakt& o)
    {
        const int aantal = o.layout->lineCount();
        o.regels.resize(aantal);
        for (int r = 0; r < aantal; ++r) {
            const QTextLine regel = o.layout->lineAt(r);
            Regel& uit = o.regels[r];
            uit.y = regel.y();
            uit.hoogte = regel.height();
            uit.vlakHoogte = regel.ascent() + regel.descent() + std::max(regel.leading(), 0.0);
            uit.begin = regel.textStart();
            uit.lengte = regel.textLength();
            const int ls = uit.begin, le = ls + uit.lengte;
            for (const Kleurbereik& b : o.achtergronden) {
                const int s = std::max(b.begin, ls), e = std::min(b.begin + b.lengte, le);
                if (e > s) uit.vlakken.push_back({b.kleur, regel.cursorToX(s), regel.cursorToX(e)});
            }
            if (o.lijnen) continue;
            for (const Kleurbereik& k : o.tekstkleuren) {
                const int s = std::max(k.begin, ls), e = std::min(k.begin + k.lengte, le);
                if (e <= s) continue;
                QList<QGlyphRun> runs = o.layout->glyphRuns(s, e - s);
                if (!runs.isEmpty()) uit.tekst.emplace_back(k.kleur, std::move(runs));
            }
        }
    }

private:
    const RtfDocument& doc_;
    double breedte_;
    std::map<std::tuple<int, int, bool, bool, bool, bool>, QFont> fonts_;
    std::map<std::tuple<int, int, bool, bool, bool, bool, int, int>, QTextCharFormat> formaten_;
    // Kept as long as the lines laid out with them (a deque does not move its elements).
    std::shared_ptr<std::deque<std::pair<QFont, EenvoudigFont>>> eenvoudig_ =
        std::make_shared<std::deque<std::pair<QFont, EenvoudigFont>>>();

public:
    std::shared_ptr<const void> EenvoudigeFonts() const { return eenvoudig_; }
};

struct Deel {
    int alinea = 0;
    int eerste = 0; // first line
    int einde = 0; // one past the last line
    double dy = 0; // added to the lines' own y
};

struct Pagina {
    double boven = 0; // top of the body: the top margin, or below a header that reaches past it
    std::vector<Deel> delen;
    std::vector<Opgemaakt> kop; // the header with this page's number; empty without a header
};

} // namespace

QString FontFamilie(const std::string& naam) { return Familie(naam); }

void ZetEenvoudigeRegelsZelf(bool aan) { eenvoudigZelf.store(aan); }
int EenvoudigGezetteAlineas() { return eenvoudigGezet.load(); }

struct RtfPaginaOpmaak::Gegevens {
    RtfDocument doc;
    QSizeF grootte;
    QPageSize formaat;
    bool liggend = false;
    double links = 0, boven = 0, kopAfstand = 0, breedte = 0;
    std::vector<Opgemaakt> alineas;
    std::vector<int> paginaVanAlinea;
    std::vector<Pagina> paginas;
    std::shared_ptr<const void> eenvoudigeFonts; // the fonts of the lines laid out by the page itself
};

RtfPaginaOpmaak::RtfPaginaOpmaak(const RtfDocument& document) : d_(std::make_unique<Gegevens>())
{
    Gegevens& g = *d_;
    g.doc = document;
    const RtfPagina& p = g.doc.pagina;
    // Within a few twips of A4 (11906 x 16838) the paper is A4, as the program writes 11909 x 16834.
    auto dichtBij = [](int a, int b) { return std::abs(a - b) <= 10; };
    const int breed = std::clamp(p.breedte, 720, 31680), hoog = std::clamp(p.hoogte, 720, 31680);
    if (dichtBij(breed, 11906) && dichtBij(hoog, 16838)) {
        g.formaat = QPageSize(QPageSize::A4);
        g.grootte = g.formaat.size(QPageSize::Point);
    } else if (dichtBij(breed, 16838) && dichtBij(hoog, 11906)) {
        g.formaat = QPageSize(QPageSize::A4);
        g.grootte = g.formaat.size(QPageSize::Point).transposed();
        g.liggend = true;
    } else {
        g.grootte = QSizeF(breed * kTwip, hoog * kTwip);
        g.liggend = breed > hoog;
        g.formaat = QPageSize(g.liggend ? g.grootte.transposed() : g.grootte, QPageSize::Point);
    }
    // Margins leave at least an inch of text in each direction.
    const double w = g.grootte.width(), h = g.grootte.height();
    g.links = std::min(p.margeLinks * kTwip, w - 72);
    const double rechts = std::min(p.margeRechts * kTwip, std::max(w - 72 - g.links, 0.0));
    g.boven = std::min(p.margeBoven * kTwip, h - 72);
    const double onder = std::min(p.margeOnder * kTwip, std::max(h - 72 - g.boven, 0.0));
    g.kopAfstand = std::min(p.kopAfstand * kTwip, g.boven);
    g.breedte = w - g.links - rechts;
    Zetter zetter(g.doc, g.breedte);
    // A header taller than the room above the top margin pushes the body down on the pages that show it,
    // as word processors do; the first page of a document with a title page has no header.
    double kopHoogte = 0;
    for (const RtfAlinea& a : g.doc.kop) kopHoogte += zetter.Zet(a, 1).hoogte;
    const double bovenMetKop =
        g.doc.kop.empty() ? g.boven : std::max(g.boven, std::min(g.kopAfstand + kopHoogte, h - onder - 72));
    auto bovenVan = [&](std::size_t pagina) {
        return pagina == 0 && g.doc.pagina.titelPagina ? g.boven : bovenMetKop;
    };
    double hoogte = h - bovenVan(0) - onder;

    const auto& tekst = g.doc.tekst;
    g.alineas.reserve(tekst.size());
    g.paginaVanAlinea.assign(tekst.size(), 0);
    // A page number in the body shows the page on which the layout is when it meets the paragraph.
    g.paginas.emplace_back();
    g.paginas.back().boven = bovenVan(0);
    double y = 0;
    auto nieuwePagina = [&] {
        g.paginas.emplace_back();
        g.paginas.back().boven = bovenVan(g.paginas.size() - 1);
        hoogte = h - g.paginas.back().boven - onder;
        y = 0;
    };
    std::map<std::size_t, Opgemaakt> vooruit; // paragraphs of the current chain, already laid out
    std::size_t ketenEinde = 0; // one past the chain of keep-with-next paragraphs being placed
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const RtfAlinea& a = tekst[i];
        if (a.paginaEindeVoor && (y > 0 || !g.paginas.back().delen.empty())) nieuwePagina();
        // A paragraph measured for a chain is used as it is, unless it shows a page number.
        if (auto it = vooruit.find(i); it != vooruit.end() && !HeeftPaginaNummer(a)) g.alineas.push_back(std::move(it->second));
        else g.alineas.push_back(zetter.Zet(a, static_cast<int>(g.paginas.size())));
        vooruit.erase(i);
        if (i >= ketenEinde) {
            // The chain: this paragraph and every following one that the one before keeps with, up to a
            // page break. When it does not fit here but does fit a page, it starts on the next page.
            std::size_t j = i;
            while (j + 1 < tekst.size() && tekst[j].houdBijVolgende && !tekst[j + 1].paginaEindeVoor) ++j;
            ketenEinde = j + 1;
            if (j > i) {
                double ketenHoogte = g.alineas.back().hoogte;
                for (std::size_t k = i + 1; k <= j && ketenHoogte <= hoogte; ++k) {
                    Opgemaakt o = zetter.Zet(tekst[k], static_cast<int>(g.paginas.size()));
                    ketenHoogte += o.hoogte;
                    vooruit.emplace(k, std::move(o));
                }
                if (y > 0 && y + ketenHoogte > hoogte && ketenHoogte <= hoogte) nieuwePagina();
            }
        }
        Opgemaakt& o = g.alineas.back();
        g.paginaVanAlinea[i] = static_cast<int>(g.paginas.size()) - 1;
        const int regels = static_cast<int>(o.regels.size());
        int begin = 0;
        double dy = regels > 0 ? y - o.regels[0].y : y;
        for (int r = 0; r < regels; ++r) {
            const Regel& regel = o.regels[r];
            if (y > 0 && y + regel.hoogte > hoogte + 0.01) {
                if (r > begin) g.paginas.back().delen.push_back({static_cast<int>(i), begin, r, dy});
                else g.paginaVanAlinea[i] = static_cast<int>(g.paginas.size());
                nieuwePagina();
                begin = r;
                dy = -regel.y;
            }
            y += regel.hoogte;
        }
        if (regels > begin) g.paginas.back().delen.push_back({static_cast<int>(i), begin, regels, dy});
    }
    g.eenvoudigeFonts = zetter.EenvoudigeFonts();
    if (!g.doc.kop.empty()) {
        for (std::size_t n = 0; n < g.paginas.size(); ++n) {
            if (n == 0 && g.doc.pagina.titelPagina) continue;
            for (const RtfAlinea& a : g.doc.kop) g.paginas[n].kop.push_back(zetter.Zet(a, static_cast<int>(n) + 1));
        }
    }
}

RtfPaginaOpmaak::~RtfPaginaOpmaak() = default;

int RtfPaginaOpmaak::AantalPaginas() const { return static_cast<int>(d_->paginas.size()); }
QSizeF RtfPaginaOpmaak::PaginaGrootte() const { return d_->grootte; }
QPageSize RtfPaginaOpmaak::PaginaFormaat() const { return d_->formaat; }
bool RtfPaginaOpmaak::Liggend() const { return d_->liggend; }

int RtfPaginaOpmaak::PaginaVanAlinea(int alinea) const
{
    if (alinea < 0 || alinea >= static_cast<int>(d_->paginaVanAlinea.size())) return -1;
    return d_->paginaVanAlinea[alinea];
}

namespace {

// Calls doe(paragraph, line, position, in header, index) for every line of the page, the header first.
template <typename Doe>
void VoorElkeRegel(const RtfPaginaOpmaak::Gegevens& g, int pagina, Doe doe)
{
    const Pagina& p = g.paginas[pagina];
    double y = g.kopAfstand;
    for (std::size_t k = 0; k < p.kop.size(); ++k) {
        const Opgemaakt& o = p.kop[k];
        for (int r = 0; r < static_cast<int>(o.regels.size()); ++r)
            doe(o, r, QPointF(g.links, y), true, static_cast<int>(k));
        y += o.hoogte;
    }
    for (const Deel& deel : p.delen) {
        const Opgemaakt& o = g.alineas[deel.alinea];
        for (int r = deel.eerste; r < deel.einde; ++r) doe(o, r, QPointF(g.links, p.boven + deel.dy), false, deel.alinea);
    }
}

} // namespace

std::vector<RtfTekstPlek> RtfPaginaOpmaak::TekstPlekken(int pagina) const
{
    std::vector<RtfTekstPlek> plekken;
    if (pagina < 0 || pagina >= AantalPaginas()) return plekken;
    // The lines keep no layout to measure text in: the page's paragraphs are laid out again, as they were.
    const Gegevens& g = *d_;
    Zetter zetter(g.doc, g.breedte);
    std::map<std::pair<bool, int>, Opgemaakt> opnieuw;
    VoorElkeRegel(g, pagina, [&](const Opgemaakt& o, int r, QPointF pos, bool kop, int index) {
        auto it = opnieuw.find({kop, index});
        if (it == opnieuw.end()) {
            const RtfAlinea& a = kop ? g.doc.kop[index] : g.doc.tekst[index];
            it = opnieuw.emplace(std::make_pair(kop, index), zetter.Zet(a, o.paginaNummer, true)).first;
        }
        const Opgemaakt& l = it->second;
        const QTextLine regel = l.layout->lineAt(r);
        const int ls = regel.textStart(), le = ls + regel.textLength();
        for (const auto& [begin, lengte] : l.bereiken) {
            const int s = std::max(begin, ls), e = std::min(begin + lengte, le);
            if (e <= s) continue;
            const QString tekst = l.layout->text().mid(s, e - s);
            if (tekst == QLatin1String("\t")) continue;
            plekken.push_back({tekst, pos.x() + regel.cursorToX(s), pos.x() + regel.cursorToX(e),
                               pos.y() + regel.y(), pos.y() + regel.y() + regel.height(), kop, index});
        }
    });
    return plekken;
}

void RtfPaginaOpmaak::TekenPagina(QPainter& painter, int pagina) const
{
    if (pagina < 0 || pagina >= AantalPaginas()) return;
    painter.save();
    // The backgrounds first, each colour in one go: every text run's background is the full height of its
    // line, from where the run starts to where it ends. Drawn before any text, so a background never covers
    // the end of the glyph before it.
    std::vector<std::pair<QColor, std::vector<QRectF>>> vlakken;
    VoorElkeRegel(*d_, pagina, [&](const Opgemaakt& o, int r, QPointF pos, bool, int) {
        const Regel& regel = o.regels[r];
        for (const Regel::Vlak& v : regel.vlakken) {
            auto it = std::find_if(vlakken.begin(), vlakken.end(), [&](const auto& k) { return k.first == v.kleur; });
            if (it == vlakken.end()) it = vlakken.insert(vlakken.end(), {v.kleur, {}});
            const double x1 = pos.x() + v.x1, x2 = pos.x() + v.x2;
            // Whole points outwards, as the layout fills an item's background.
            it->second.emplace_back(QRectF(x1, pos.y() + regel.y, x2 - x1, regel.vlakHoogte).toAlignedRect());
        }
    });
    painter.setPen(Qt::NoPen);
    for (const auto& [kleur, rechthoeken] : vlakken) {
        painter.setBrush(kleur);
        painter.drawRects(rechthoeken.data(), static_cast<int>(rechthoeken.size()));
    }
    painter.setBrush(Qt::NoBrush);
    // The text: per line and colour the glyphs of each font as one run (the layout draws a line item by item,
    // each with its own pen and state). Lines with underlined or struck-out text are drawn by the layout,
    // which places those lines across the whole line.
    QColor pen;
    QList<quint32> glyphs;
    QList<QPointF> posities;
    VoorElkeRegel(*d_, pagina, [&](const Opgemaakt& o, int r, QPointF pos, bool, int) {
        if (o.lijnen) {
            o.layout->lineAt(r).draw(&painter, pos);
            pen = QColor();
        } else if (o.eenvoudig != nullptr) {
            glyphs.clear();
            posities.clear();
            const double basis = o.regels[r].y + o.eenvoudig->basis / 64.0;
            PlaatsEenvoudig(*o.eenvoudig, o.tekst, o.eenvoudigeStops, o.tabAfstand, [&](quint32 glyph, int x) {
                glyphs.append(glyph);
                posities.append(QPointF(x / 64.0, basis));
            });
            if (!glyphs.isEmpty()) {
                if (pen != o.kleur) {
                    painter.setPen(o.kleur);
                    pen = o.kleur;
                }
                QGlyphRun run;
                run.setRawFont(o.eenvoudig->rauw);
                run.setGlyphIndexes(glyphs);
                run.setPositions(posities);
                painter.drawGlyphRun(pos, run);
            }
        } else {
            for (const auto& [kleur, runs] : o.regels[r].tekst) {
                if (pen != kleur) {
                    painter.setPen(kleur);
                    pen = kleur;
                }
                for (const QGlyphRun& run : runs) painter.drawGlyphRun(pos, run);
            }
        }
        if (o.dubbel.empty()) return;
        // Double strike: two thin lines around the single strike position.
        const QTextLine regel = o.layout->lineAt(r);
        const int ls = regel.textStart(), le = ls + regel.textLength();
        for (const QTextLayout::FormatRange& f : o.dubbel) {
            const int s = std::max(f.start, ls), e = std::min(f.start + f.length, le);
            if (e <= s) continue;
            const QFontMetricsF fm(f.format.font(), OpmaakApparaat());
            const double basis = pos.y() + regel.y() + regel.ascent() - fm.strikeOutPos();
            const double dikte = std::max(fm.lineWidth() * 0.75, 0.3);
            QPen lijn(f.format.foreground().color());
            lijn.setWidthF(dikte);
            painter.setPen(lijn);
            pen = QColor();
            const double x1 = pos.x() + regel.cursorToX(s), x2 = pos.x() + regel.cursorToX(e);
            painter.drawLine(QPointF(x1, basis - dikte * 1.5), QPointF(x2, basis - dikte * 1.5));
            painter.drawLine(QPointF(x1, basis + dikte * 1.5), QPointF(x2, basis + dikte * 1.5));
        }
    });
    painter.restore();
}

} // namespace halvorin::rtf
