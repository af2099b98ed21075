#include "platform/rtf/ui/rtf_text_document.h"

#include "platform/rtf/ui/rtf_page_layout.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>

namespace halvorin::rtf {

namespace {

constexpr double kTwipsPerPixel = 15.0;  // 1440 twips an inch at 96 pixels an inch

bool IsSymbolFont(const RtfDocument& doc, int nummer)
{
    const RtfLettertype* f = doc.Lettertype(nummer);
    if (!f)
        return false;
    std::string klein;
    for (char c : f->naam)
        klein += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return klein == "symbol";
}

QColor KleurUitTabel(const RtfDocument& doc, int index)
{
    if (index <= 0 || index >= static_cast<int>(doc.kleuren.size()) || doc.kleuren[index].automatisch)
        return {};
    const RtfKleur& k = doc.kleuren[static_cast<std::size_t>(index)];
    return QColor(k.rood, k.groen, k.blauw);
}

QTextCharFormat TekenFormaat(const RtfDocument& doc, const RtfTekenOpmaak& o)
{
    QTextCharFormat f;
    const RtfLettertype* lettertype = doc.Lettertype(o.lettertype);
    f.setFontFamilies({IsSymbolFont(doc, o.lettertype) ? QStringLiteral("DejaVu Sans")
                                                       : FontFamilie(lettertype ? lettertype->naam : std::string())});
    f.setFontPointSize(o.halvePunten > 0 ? o.halvePunten / 2.0 : 12.0);
    f.setFontWeight(o.vet ? QFont::Bold : QFont::Normal);
    f.setFontItalic(o.cursief);
    f.setFontUnderline(o.onderstreept);
    f.setFontStrikeOut(o.doorgestreept || o.dubbelDoorgestreept);
    if (const QColor c = KleurUitTabel(doc, o.kleur); c.isValid())
        f.setForeground(c);
    if (const QColor c = KleurUitTabel(doc, o.achtergrond); c.isValid())
        f.setBackground(c);
    return f;
}

QString Tekst(const RtfDocument& doc, const RtfStuk& stuk)
{
    if (stuk.soort == RtfStukSoort::Tab)
        return QStringLiteral("\t");
    if (stuk.soort == RtfStukSoort::PaginaNummer)
        return {};
    std::u32string t = stuk.tekst;
    if (IsSymbolFont(doc, stuk.opmaak.lettertype))
        for (char32_t& c : t)
            if (c == U'\u00B7')
                c = U'\u2022';  // the Symbol font's bullet
    return QString::fromUcs4(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace

void VulTekstDocument(const RtfDocument& document, QTextDocument& doel)
{
    doel.clear();
    QTextCursor cursor(&doel);
    bool eerste = true;
    for (const RtfAlinea& a : document.tekst) {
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
        for (const RtfTab& t : a.tabs)
            tabs.append(QTextOption::Tab(t.positie / kTwipsPerPixel,
                                         t.soort == RtfTabSoort::Rechts ? QTextOption::RightTab
                                         : t.soort == RtfTabSoort::Midden ? QTextOption::CenterTab
                                                                          : QTextOption::LeftTab));
        blok.setTabPositions(tabs);
        if (eerste)
            cursor.setBlockFormat(blok);
        else
            cursor.insertBlock(blok, TekenFormaat(document, a.eindeOpmaak));
        eerste = false;
        for (const RtfStuk& s : a.stukken)
            cursor.insertText(Tekst(document, s), TekenFormaat(document, s.opmaak));
    }
}

} // namespace halvorin::rtf
