/*
 * Carries paragraphs from the RTF model into a QTextDocument and back. On the way out, each format
 * gets the look Qt can show plus custom properties with the model's own numbers. On the way back,
 * a stored font, size or colour number is used only while it still agrees with the visible format;
 * after an edit the value is derived from what Qt shows. Reading works on a copy of the base
 * document, whose font and colour tables grow when the text uses something they lack. Body and
 * header share those tables, so they are read one after the other into the same copy.
 */
#include "platform/rtf/ui/rtf_text_document.h"

#include "platform/rtf/ui/rtf_page_layout.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <cmath>

namespace halvorin::rtf {

namespace {

// Twips divides out what this multiplies in and rounds, so whole twips survive the round trip: 100
// twips become 6.67 pixels and read back as 100.
constexpr double kTwipsPerPixel = 15.0;  // 1440 twips an inch at 96 pixels an inch

// The custom properties that carry what Qt's formats do not hold.
enum Eigenschap : int {
    // These start above UserProperty, the range Qt leaves to applications. HoudBijVolgende sits on
    // block formats, the others on character formats.
    Lettertype = QTextFormat::UserProperty + 1,
    HalvePunten,
    Kleur,
    Achtergrond,
    Doorgestreept,
    DubbelDoorgestreept,
    Veld,
    HoudBijVolgende,
};

// This character alone does not make a field: the format must carry Veld too, so an ordinary # in
// the text stays text.
constexpr char32_t kVeldTeken = U'#';  // the page-number field as it shows on the screen

bool IsSymbolFont(const RtfDocument& doc, int nummer)
{
    const RtfLettertype* f = doc.Lettertype(nummer);
    if (!f)
        return false;
    std::string klein;
    for (char c : f->naam)
        klein += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The whole name must match, apart from case. A font number that is not in the table counts as
    // no symbol font.
    return klein == "symbol";
}

QString Familie(const RtfDocument& doc, int nummer)
{
    if (IsSymbolFont(doc, nummer))
        return QStringLiteral("DejaVu Sans");
    const RtfLettertype* f = doc.Lettertype(nummer);
    return FontFamilie(f ? f->naam : std::string());
}

// An invalid QColor means that no colour is to be set: for index 0 or below, an index past the
// table, or an entry marked automatic.
QColor KleurUitTabel(const RtfDocument& doc, int index)
{
    if (index <= 0 || index >= static_cast<int>(doc.kleuren.size()) || doc.kleuren[static_cast<std::size_t>(index)].automatisch)
        return {};
    const RtfKleur& k = doc.kleuren[static_cast<std::size_t>(index)];
    return QColor(k.rood, k.groen, k.blauw);
}

QTextCharFormat TekenFormaat(const RtfDocument& doc, const RtfTekenOpmaak& o)
{
    QTextCharFormat f;
    f.setFontFamilies({Familie(doc, o.lettertype)});
    // Sizes are in half points, so 21 becomes 10.5 points. Zero or less shows as 12 points, while
    // the property below keeps the original number.
    f.setFontPointSize(o.halvePunten > 0 ? o.halvePunten / 2.0 : 12.0);
    f.setFontWeight(o.vet ? QFont::Bold : QFont::Normal);
    f.setFontItalic(o.cursief);
    f.setFontUnderline(o.onderstreept);
    // Qt has one strike-out, so single and double look the same here; the two properties below
    // keep them apart.
    f.setFontStrikeOut(o.doorgestreept || o.dubbelDoorgestreept);
    if (const QColor c = KleurUitTabel(doc, o.kleur); c.isValid())
        f.setForeground(c);
    if (const QColor c = KleurUitTabel(doc, o.achtergrond); c.isValid())
        f.setBackground(c);
    // The raw numbers go along because the look cannot always be traced back: different fonts can
    // be drawn with one family, and different indices can hold the same colour.
    f.setProperty(Lettertype, o.lettertype);
    f.setProperty(HalvePunten, o.halvePunten);
    f.setProperty(Kleur, o.kleur);
    f.setProperty(Achtergrond, o.achtergrond);
    f.setProperty(Doorgestreept, o.doorgestreept);
    f.setProperty(DubbelDoorgestreept, o.dubbelDoorgestreept);
    return f;
}

QTextBlockFormat BlokFormaat(const RtfAlinea& a)
{
    QTextBlockFormat blok;
    switch (a.uitlijning) {
    case RtfUitlijning::Rechts: blok.setAlignment(Qt::AlignRight); break;
    case RtfUitlijning::Midden: blok.setAlignment(Qt::AlignHCenter); break;
    case RtfUitlijning::Uitgevuld: blok.setAlignment(Qt::AlignJustify); break;
    case RtfUitlijning::Links: blok.setAlignment(Qt::AlignLeft); break;
    }
    blok.setLeftMargin(a.inspringLinks / kTwipsPerPixel);
    blok.setRightMargin(a.inspringRechts / kTwipsPerPixel);
    blok.setTextIndent(a.eersteRegel / kTwipsPerPixel);
    QList<QTextOption::Tab> tabs;
    for (const RtfTab& t : a.tabs) {
        switch (t.soort) {
        case RtfTabSoort::Rechts: tabs.append(QTextOption::Tab(t.positie / kTwipsPerPixel, QTextOption::RightTab)); break;
        case RtfTabSoort::Midden: tabs.append(QTextOption::Tab(t.positie / kTwipsPerPixel, QTextOption::CenterTab)); break;
        // A decimal tab lines numbers up on the comma, not on a point.
        case RtfTabSoort::Decimaal:
            tabs.append(QTextOption::Tab(t.positie / kTwipsPerPixel, QTextOption::DelimiterTab, QLatin1Char(',')));
            break;
        case RtfTabSoort::Links: tabs.append(QTextOption::Tab(t.positie / kTwipsPerPixel, QTextOption::LeftTab)); break;
        }
    }
    blok.setTabPositions(tabs);
    if (a.paginaEindeVoor)
        blok.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    blok.setProperty(HoudBijVolgende, a.houdBijVolgende);
    return blok;
}

QString Tekst(const RtfDocument& doc, const RtfStuk& stuk)
{
    if (stuk.soort == RtfStukSoort::Tab)
        return QStringLiteral("\t");
    if (stuk.soort == RtfStukSoort::PaginaNummer)
        return QString(QChar(static_cast<char16_t>(kVeldTeken)));
    std::u32string t = stuk.tekst;
    // LeesAlinea reverses this swap for the same fonts, so the model keeps its own character.
    if (IsSymbolFont(doc, stuk.opmaak.lettertype))
        for (char32_t& c : t)
            if (c == U'\u00B7')
                c = U'\u2022';  // the Symbol font's bullet
    return QString::fromUcs4(t.data(), static_cast<qsizetype>(t.size()));
}

// ---- Back to the model ----------------------------------------------------------------------------------

int Twips(double pixels) { return static_cast<int>(std::lround(pixels * kTwipsPerPixel)); }

// Translates Qt formats back into model formats for one target document. It holds a reference and
// may append to that document's font and colour tables, so the numbers it returns belong to that
// document.
class TTerugLezer {
public:
    explicit TTerugLezer(RtfDocument& doel) : doc_(doel) {}

    bool Symbool(int nummer) const { return IsSymbolFont(doc_, nummer); }

    RtfTekenOpmaak Opmaak(const QTextCharFormat& f)
    {
        RtfTekenOpmaak o;
        o.lettertype = LettertypeVan(f);
        const int halvePunten = static_cast<int>(std::lround(f.fontPointSize() * 2));
        // The stored size holds while it matches the shown one within 0.01 point. If 21 was stored
        // and the text is now 14 points, the result is 28. A format without a usable size gets 24,
        // which is 12 points.
        o.halvePunten = f.hasProperty(HalvePunten) && std::abs(f.intProperty(HalvePunten) / 2.0 - f.fontPointSize()) < 0.01
                            ? f.intProperty(HalvePunten)
                            : (halvePunten > 0 ? halvePunten : 24);
        o.vet = f.fontWeight() >= QFont::DemiBold;
        o.cursief = f.fontItalic();
        o.onderstreept = f.fontUnderline();
        // When Qt shows no strike-out, both flags stay false whatever the properties say.
        // Strike-out that the properties do not account for was added later and counts as single.
        if (f.fontStrikeOut()) {
            const bool eigen = f.hasProperty(Doorgestreept) &&
                               (f.boolProperty(Doorgestreept) || f.boolProperty(DubbelDoorgestreept));
            o.doorgestreept = eigen ? f.boolProperty(Doorgestreept) : true;
            o.dubbelDoorgestreept = eigen && f.boolProperty(DubbelDoorgestreept);
        }
        o.kleur = KleurIndex(f, Kleur, f.foreground());
        o.achtergrond = KleurIndex(f, Achtergrond, f.background());
        return o;
    }

private:
    int LettertypeVan(const QTextCharFormat& f)
    {
        const QStringList families = f.fontFamilies().toStringList();
        // A format without a family (text typed where nothing was set) keeps the number it carries, or takes
        // the document's default font.
        if (families.isEmpty())
            return f.hasProperty(Lettertype) ? f.intProperty(Lettertype) : doc_.standaardLettertype;
        const QString familie = families.first();
        // The stored number wins while its font still draws with this family. Without this test,
        // text could move to another font of the table that shares the family.
        if (f.hasProperty(Lettertype) && Familie(doc_, f.intProperty(Lettertype)) == familie)
            return f.intProperty(Lettertype);
        int hoogste = -1;
        for (const RtfLettertype& l : doc_.lettertypen) {
            // The name is compared as well, because a format may name the document's font itself
            // rather than the family that draws it.
            if (Familie(doc_, l.nummer) == familie || QString::fromStdString(l.naam) == familie)
                return l.nummer;
            hoogste = std::max(hoogste, l.nummer);
        }
        // A new font takes the number above the highest in use, so no existing number changes
        // meaning; an empty table starts at 0.
        doc_.lettertypen.push_back({hoogste + 1, familie.toStdString(), 0});
        return hoogste + 1;
    }

    // Finds the table index for a brush, adding a colour if needed. An unset brush stands for no
    // colour or an automatic one.
    int KleurIndex(const QTextCharFormat& f, Eigenschap eigenschap, const QBrush& kwast)
    {
        const bool gezet = kwast.style() != Qt::NoBrush;
        if (f.hasProperty(eigenschap)) {
            const int index = f.intProperty(eigenschap);
            const QColor c = KleurUitTabel(doc_, index);
            // The stored index holds in two cases: nothing is shown and the index means no colour,
            // or the shown colour equals the table's. The first case preserves the index of an
            // automatic entry instead of turning it into 0.
            if ((!gezet && !c.isValid()) || (gezet && c.isValid() && c == kwast.color()))
                return index;
        }
        if (!gezet)
            return 0;
        const QColor gewenst = kwast.color();
        // The search skips entry 0, since KleurUitTabel never treats that index as a colour.
        for (std::size_t i = 1; i < doc_.kleuren.size(); ++i)
            if (KleurUitTabel(doc_, static_cast<int>(i)) == gewenst)
                return static_cast<int>(i);
        // An empty table first gets an automatic entry at 0. Otherwise the new colour would land
        // there and read as no colour; now it gets index 1.
        if (doc_.kleuren.empty())
            doc_.kleuren.push_back({0, 0, 0, true});
        doc_.kleuren.push_back({static_cast<std::uint8_t>(gewenst.red()), static_cast<std::uint8_t>(gewenst.green()),
                                static_cast<std::uint8_t>(gewenst.blue()), false});
        return static_cast<int>(doc_.kleuren.size() - 1);
    }

    RtfDocument& doc_;
};

// Rebuilds one model paragraph from a text block. Since a fragment is a run of text in one format,
// it is split again at tabs and page-number fields, which are separate pieces in the model.
RtfAlinea LeesAlinea(const QTextBlock& blok, TTerugLezer& lezer)
{
    RtfAlinea a;
    const QTextBlockFormat f = blok.blockFormat();
    // The mask drops the vertical bits, which would make the comparisons below fail. An alignment
    // not listed there becomes left.
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    a.uitlijning = h == Qt::AlignRight   ? RtfUitlijning::Rechts
                   : h == Qt::AlignHCenter ? RtfUitlijning::Midden
                   : h == Qt::AlignJustify ? RtfUitlijning::Uitgevuld
                                           : RtfUitlijning::Links;
    a.inspringLinks = Twips(f.leftMargin());
    a.inspringRechts = Twips(f.rightMargin());
    a.eersteRegel = Twips(f.textIndent());
    for (const QTextOption::Tab& t : f.tabPositions()) {
        const RtfTabSoort soort = t.type == QTextOption::RightTab    ? RtfTabSoort::Rechts
                                  : t.type == QTextOption::CenterTab   ? RtfTabSoort::Midden
                                  : t.type == QTextOption::DelimiterTab ? RtfTabSoort::Decimaal
                                                                        : RtfTabSoort::Links;
        a.tabs.push_back({Twips(t.position), soort});
    }
    a.paginaEindeVoor = f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    a.houdBijVolgende = f.boolProperty(HoudBijVolgende);
    a.eindeOpmaak = lezer.Opmaak(blok.charFormat());
    for (QTextBlock::iterator it = blok.begin(); !it.atEnd(); ++it) {
        const QTextFragment stuk = it.fragment();
        if (!stuk.isValid())
            continue;
        const RtfTekenOpmaak opmaak = lezer.Opmaak(stuk.charFormat());
        const bool veld = stuk.charFormat().boolProperty(Veld);
        std::u32string tekst;
        // Closes the text gathered so far. It must run before a tab or field is added, to keep the
        // order: "a", tab, "b" becomes three pieces. Empty text adds no piece.
        const auto sluitTekst = [&] {
            if (!tekst.empty())
                a.stukken.push_back({RtfStukSoort::Tekst, tekst, opmaak});
            tekst.clear();
        };
        for (char32_t c : stuk.text().toStdU32String()) {
            if (veld && c == kVeldTeken) {
                sluitTekst();
                a.stukken.push_back({RtfStukSoort::PaginaNummer, {}, opmaak});
            } else if (c == U'\t') {
                sluitTekst();
                a.stukken.push_back({RtfStukSoort::Tab, {}, opmaak});
            } else {
                // Only a bullet in a Symbol font goes back to the middle dot; in other fonts it
                // remains a bullet.
                tekst += c == U'\u2022' && lezer.Symbool(opmaak.lettertype) ? U'\u00B7' : c;
            }
        }
        sluitTekst();
    }
    return a;
}

// A document filled from no paragraphs (an empty page header) reads back as none while it stays empty.
constexpr const char* kZonderAlineas = "rtfZonderAlineas";

std::vector<RtfAlinea> LeesAlineas(const QTextDocument& bron, RtfDocument& doel)
{
    TTerugLezer lezer(doel);
    std::vector<RtfAlinea> alineas;
    // A QTextDocument has at least one block even when empty, so without this test an absent
    // header would come back as one empty paragraph.
    if (bron.property(kZonderAlineas).toBool() && bron.isEmpty())
        return alineas;
    for (QTextBlock blok = bron.begin(); blok.isValid(); blok = blok.next())
        alineas.push_back(LeesAlinea(blok, lezer));
    return alineas;
}

} // namespace

void VulTekstDocument(const RtfDocument& document, const std::vector<RtfAlinea>& alineas, QTextDocument& doel)
{
    doel.clear();
    // Set on every fill, so a document that is filled again does not keep the mark of its earlier
    // content.
    doel.setProperty(kZonderAlineas, alineas.empty());
    QTextCursor cursor(&doel);
    bool eerste = true;
    for (const RtfAlinea& a : alineas) {
        // After clear() one empty block remains. The first paragraph takes it over; inserting a
        // block for it too would leave an empty paragraph at the top.
        if (eerste) {
            cursor.setBlockFormat(BlokFormaat(a));
            cursor.setBlockCharFormat(TekenFormaat(document, a.eindeOpmaak));
        } else {
            cursor.insertBlock(BlokFormaat(a), TekenFormaat(document, a.eindeOpmaak));
        }
        eerste = false;
        for (const RtfStuk& s : a.stukken) {
            QTextCharFormat f = TekenFormaat(document, s.opmaak);
            // The mark by which LeesAlinea recognises this # as the page number.
            if (s.soort == RtfStukSoort::PaginaNummer)
                f.setProperty(Veld, true);
            cursor.insertText(Tekst(document, s), f);
        }
    }
}

RtfDocument LeesTekstDocument(const QTextDocument& bron, const RtfDocument& basis, const QTextDocument* kop)
{
    // Starting from the copy keeps whatever is not read here, including the base's header when kop
    // is null.
    RtfDocument doel = basis;
    doel.tekst = LeesAlineas(bron, doel);
    // Read after the body, so fonts and colours that the body added are found again instead of
    // being added twice.
    if (kop)
        doel.kop = LeesAlineas(*kop, doel);
    return doel;
}

} // namespace halvorin::rtf
