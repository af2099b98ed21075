/*
 * Builds the toolbar controls, find and replace dialog, ruler, preview and print path for editing
 * rich text in a QTextEdit. The toolbar controls keep no editor: they hold a function that they
 * call at each use, so one bar can serve whichever editor is current. The dialog and the ruler do
 * hold on to one editor, which must outlive their use of it. Font, size and background choices go
 * into an otherwise empty character format that is merged into the text, so properties left unset
 * keep their value. Preview and printing both lay out the document model afresh and hand the pages
 * to the platform's painter or printer.
 */
#include "reports/ui/rtf_editing_tools.h"

#include "platform/rtf/ui/program_printer.h"
#include "platform/rtf/ui/rtf_page_layout.h"
#include "platform/rtf/ui/rtf_painting.h"

#include "foundation/float_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/value_reader.h"
#include "foundation/user_interaction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>

namespace halvorin {

void VoegOpmaakKnoppenToe(QToolBar& balk, const std::function<QTextEdit*()>& editor)
{
    // Each handler copies editor, so the caller's function object may go once the bar is filled.
    // The bar is the connection's context, so the handlers end with it. zet is a plain function
    // pointer, which is why the lambdas below can't capture anything.
    const auto opmaak = [&balk, editor](const char* tekst, const char* hint, void (*zet)(QTextEdit&)) {
        QAction* a = balk.addAction(QString::fromUtf8(tekst));
        a->setToolTip(QString::fromUtf8(hint));
        QObject::connect(a, &QAction::triggered, &balk, [editor, zet] {
            if (QTextEdit* e = editor())
                zet(*e);
        });
    };
    // Any weight from Bold up counts as bold: Black goes back to Normal, while DemiBold first goes
    // up to Bold.
    opmaak("V", "Vet", [](QTextEdit& e) {
        e.setFontWeight(e.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    });
    opmaak("C", "Cursief", [](QTextEdit& e) { e.setFontItalic(!e.fontItalic()); });
    opmaak("O", "Onderstrepen", [](QTextEdit& e) { e.setFontUnderline(!e.fontUnderline()); });
    opmaak("L", "Links uitlijnen", [](QTextEdit& e) { e.setAlignment(Qt::AlignLeft); });
    opmaak("M", "Centeren", [](QTextEdit& e) { e.setAlignment(Qt::AlignHCenter); });
    opmaak("U", "Uitvullen", [](QTextEdit& e) { e.setAlignment(Qt::AlignJustify); });
    opmaak("R", "Rechts uitlijnen", [](QTextEdit& e) { e.setAlignment(Qt::AlignRight); });
    // Zooming changes the widget's base font and leaves the character formats in the document
    // alone.
    opmaak("+", "Inzoomen", [](QTextEdit& e) { e.zoomIn(); });
    opmaak("-", "Uitzoomen", [](QTextEdit& e) { e.zoomOut(); });
}

namespace {

// The colours of the colour choices, as the sixteen colours of a word processor's palette.
struct TPaletKleur {
    const char* naam;
    // Written without an alpha byte. QColor's constructor from a QRgb ignores alpha, so the
    // colours still come out opaque.
    QRgb kleur;
};
constexpr TPaletKleur kPalet[] = {
    {"Zwart", 0x000000},  {"Kastanjebruin", 0x800000}, {"Groen", 0x008000}, {"Olijfgroen", 0x808000},
    {"Marineblauw", 0x000080}, {"Paars", 0x800080}, {"Blauwgroen", 0x008080}, {"Grijs", 0x808080},
    {"Zilver", 0xC0C0C0}, {"Rood", 0xFF0000},      {"Limoen", 0x00FF00}, {"Geel", 0xFFFF00},
    {"Blauw", 0x0000FF},  {"Fuchsia", 0xFF00FF},    {"Aqua", 0x00FFFF},  {"Wit", 0xFFFFFF},
};

// Draws the menu swatch; an invalid colour becomes a white square with a diagonal line, to tell it
// from the white entry.
QIcon KleurIcoon(const QColor& kleur)
{
    QPixmap beeld(14, 14);
    beeld.fill(kleur.isValid() ? kleur : QColor(Qt::white));
    QPainter p(&beeld);
    p.setPen(Qt::darkGray);
    // A one-pixel outline covers one pixel more than the given size, so 13 reaches the last row
    // and column of the 14-pixel image.
    p.drawRect(0, 0, 13, 13);
    if (!kleur.isValid())
        p.drawLine(0, 13, 13, 0);
    return QIcon(beeld);
}

// A button with the palette as its menu; an invalid colour is "Geen" (no background).
QToolButton* KleurKnop(QToolBar& balk, const char* tekst, const char* hint, bool geen,
                       std::function<void(const QColor&)> kies)
{
    auto* knop = new QToolButton(&balk);
    knop->setText(QString::fromUtf8(tekst));
    knop->setToolTip(QString::fromUtf8(hint));
    knop->setPopupMode(QToolButton::InstantPopup);
    // setMenu doesn't take ownership, so the menu gets the button as its parent and is deleted
    // with it.
    auto* menu = new QMenu(knop);
    // Only callers whose kies can handle an invalid colour may pass geen as true.
    if (geen)
        menu->addAction(KleurIcoon(QColor()), QStringLiteral("Geen"), knop, [kies] { kies(QColor()); });
    for (const TPaletKleur& k : kPalet) {
        const QColor kleur(k.kleur);
        menu->addAction(KleurIcoon(kleur), QString::fromUtf8(k.naam), knop, [kies, kleur] { kies(kleur); });
    }
    knop->setMenu(menu);
    balk.addWidget(knop);
    return knop;
}

// Removing a background needs an explicit NoBrush: a merge skips properties that are not set, so
// an untouched format would leave the old background in place.
void ZetAchtergrond(QTextCharFormat& f, const QColor& kleur)
{
    if (kleur.isValid())
        f.setBackground(kleur);
    else
        f.setBackground(Qt::NoBrush);
}

} // namespace

// Expects the pointers to be filled by VoegLettertypeKeuzesToe. A format without a family or a
// point size leaves that choice showing its previous value. A size of 12.5 shows as "12.5", since
// the validator limits typing only.
void TLettertypeKeuzes::Toon(const QTextCharFormat& opmaak) const
{
    // currentFontChanged also fires on changes made by code. Without the blocker, just showing the
    // format at the cursor would write that font back into the editor.
    const QSignalBlocker a(Lettertype), b(Punten);
    const QStringList families = opmaak.fontFamilies().toStringList();
    if (!families.isEmpty())
        Lettertype->setCurrentFont(QFont(families.first()));
    if (opmaak.fontPointSize() > 0)
        Punten->setCurrentText(QString::number(opmaak.fontPointSize()));
}

// The widgets belong to the toolbar; the returned struct only points to them and is of no use
// after the bar is gone.
TLettertypeKeuzes VoegLettertypeKeuzesToe(QToolBar& balk, const std::function<QTextEdit*()>& editor)
{
    TLettertypeKeuzes k;
    balk.addSeparator();
    k.Lettertype = new QFontComboBox(&balk);
    k.Lettertype->setToolTip(QStringLiteral("Lettertype"));
    k.Lettertype->setMaximumWidth(140);
    balk.addWidget(k.Lettertype);
    QObject::connect(k.Lettertype, &QFontComboBox::currentFontChanged, &balk, [editor](const QFont& font) {
        if (QTextEdit* e = editor(); e && !e->isReadOnly()) {
            QTextCharFormat f;
            f.setFontFamilies({font.family()});
            // With a selection this changes the selected text; without one it sets the format for
            // what is typed next.
            e->mergeCurrentCharFormat(f);
        }
    });
    k.Punten = new QComboBox(&balk);
    k.Punten->setToolTip(QStringLiteral("Punten"));
    k.Punten->setEditable(true);
    // A validator attaches to the combo box's line edit, which exists only after
    // setEditable(true).
    k.Punten->setValidator(new QIntValidator(1, 400, k.Punten));
    for (int punten : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        k.Punten->addItem(QString::number(punten));
    k.Punten->setCurrentText(QStringLiteral("10"));
    balk.addWidget(k.Punten);
    QObject::connect(k.Punten, &QComboBox::textActivated, &balk, [editor](const QString& tekst) {
        // The typed size is read as a whole number of at most three digits by the one reader; anything else
        // leaves the size as it is.
        const TWaardeLezing lezing = LeesWaarde(VanQString(tekst), {valPosInt, 0, 3, {}});
        // 0 stands for no usable size. "12" gives 12 and is applied; an empty text gives 0 and is
        // dropped by the test below, as is a three-digit number above 400, such as 450.
        const int punten = lezing.Gelezen() && !lezing.Waarde.empty() ? StrToIntDef0(lezing.Waarde) : 0;
        if (QTextEdit* e = editor(); e && punten > 0 && punten <= 400 && !e->isReadOnly()) {
            QTextCharFormat f;
            f.setFontPointSize(punten);
            e->mergeCurrentCharFormat(f);
        }
    });
    // No "Geen" entry here, so the handler gets valid palette colours only.
    k.Letterkleur = KleurKnop(balk, "Kleur", "Letterkleuren", false, [editor](const QColor& kleur) {
        if (QTextEdit* e = editor(); e && !e->isReadOnly())
            e->setTextColor(kleur);
    });
    k.Achtergrond = KleurKnop(balk, "Markering", "Achtergrondkleuren", true, [editor](const QColor& kleur) {
        if (QTextEdit* e = editor(); e && !e->isReadOnly()) {
            QTextCharFormat f;
            ZetAchtergrond(f, kleur);
            e->mergeCurrentCharFormat(f);
        }
    });
    // The paragraphs that the cursor or the selection touches get the background over all their text.
    k.Paragraaf = KleurKnop(balk, "Alinea", "Paragraaf markeren", true, [editor](const QColor& kleur) {
        QTextEdit* e = editor();
        if (!e || e->isReadOnly())
            return;
        const QTextCursor c = e->textCursor();
        // A separate cursor does the work, so the user's cursor and selection stay where they are.
        // The edit block makes all the paragraphs one undo step.
        QTextCursor bewerk(e->document());
        bewerk.beginEditBlock();
        // Without a selection, start and end are equal and only the cursor's paragraph is done.
        // The end counts as touched: with "abc" at 0 and "de" at 4, a selection from 1 to 4 marks
        // both paragraphs, one from 1 to 3 only the first.
        for (QTextBlock blok = e->document()->findBlock(c.selectionStart());
             blok.isValid() && blok.position() <= c.selectionEnd(); blok = blok.next()) {
            bewerk.setPosition(blok.position());
            // length() includes the paragraph separator, hence the -1: "abc" has length 4 and 0 to
            // 3 is selected. An empty paragraph has length 1, so nothing is selected there.
            bewerk.setPosition(blok.position() + blok.length() - 1, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            ZetAchtergrond(f, kleur);
            bewerk.mergeCharFormat(f);
        }
        bewerk.endEditBlock();
    });
    return k;
}

// Without vervangen, edVervang, btVervang and btAlles stay null, so Vervang and VervangAlles may
// be called only on a replace dialog.
TZoekVervangDlg::TZoekVervangDlg(QWidget* ouder, QTextEdit& editor, bool vervangen) : QDialog(ouder), editor_(editor)
{
    setWindowTitle(vervangen ? QStringLiteral("Vervangen") : QStringLiteral("Zoeken"));
    auto* laag = new QGridLayout(this);
    laag->addWidget(new QLabel(QStringLiteral("Zoeken naar:"), this), 0, 0);
    edZoek = new QLineEdit(this);
    laag->addWidget(edZoek, 0, 1);
    int rij = 1;
    if (vervangen) {
        laag->addWidget(new QLabel(QStringLiteral("Vervangen door:"), this), rij, 0);
        edVervang = new QLineEdit(this);
        laag->addWidget(edVervang, rij++, 1);
    }
    cbHoofdletters = new QCheckBox(QStringLiteral("Hoofdlettergevoelig"), this);
    laag->addWidget(cbHoofdletters, rij++, 1);
    auto* knoppen = new QVBoxLayout;
    btVolgende = new QPushButton(QStringLiteral("Volgende zoeken"), this);
    btVolgende->setDefault(true);
    knoppen->addWidget(btVolgende);
    connect(btVolgende, &QPushButton::clicked, this, [this] { ZoekVolgende(); });
    if (vervangen) {
        btVervang = new QPushButton(QStringLiteral("Vervangen"), this);
        btAlles = new QPushButton(QStringLiteral("Alles vervangen"), this);
        knoppen->addWidget(btVervang);
        knoppen->addWidget(btAlles);
        const bool schrijven = !editor.isReadOnly();
        btVervang->setEnabled(schrijven);
        btAlles->setEnabled(schrijven);
        connect(btVervang, &QPushButton::clicked, this, [this] { Vervang(); });
        connect(btAlles, &QPushButton::clicked, this, [this] {
            const int aantal = VervangAlles();
            MessageDialog(std::to_string(aantal) + " keer vervangen.",
                          mtInformation, Knop(mbOK), 0);
        });
    }
    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
    knoppen->addWidget(sluiten);
    knoppen->addStretch(1);
    // rij is by now the number of rows used, 2 for find and 3 for replace, so the button column
    // spans them all.
    laag->addLayout(knoppen, 0, 2, rij, 1);
    if (editor.textCursor().hasSelection())
        edZoek->setText(editor.textCursor().selectedText());
}

// Tells whether the selection is, as a whole, an occurrence under the current case setting: for
// "jan" without case, "Jan" counts and "Janus" doesn't. The test for an empty search text matters
// because an empty selection would otherwise equal it, and Vervang would insert text at the
// cursor.
bool TZoekVervangDlg::Gevonden() const
{
    const QString gekozen = editor_.textCursor().selectedText();
    return !edZoek->text().isEmpty() &&
           gekozen.compare(edZoek->text(), cbHoofdletters->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

// An empty search text gives false without a message. If the only occurrence is the one already
// selected, the second search finds it again and the result is true.
bool TZoekVervangDlg::ZoekVolgende()
{
    const QString tekst = edZoek->text();
    if (tekst.isEmpty())
        return false;
    const QTextDocument::FindFlags vlaggen =
        cbHoofdletters->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    if (editor_.find(tekst, vlaggen))
        return true;
    // Past the last one the search goes round to the start.
    QTextCursor begin = editor_.textCursor();
    // Moving without KeepAnchor also drops the selection. When the second search fails too, the
    // cursor stays at the start of the text.
    begin.movePosition(QTextCursor::Start);
    editor_.setTextCursor(begin);
    if (editor_.find(tekst, vlaggen))
        return true;
    MessageDialog("\"" + VanQString(tekst) + "\" niet gevonden.", mtInformation, Knop(mbOK), 0);
    return false;
}

// When the selection is no occurrence, the first click only searches, so the user sees what will
// be replaced. insertText leaves the cursor behind the new text, so the next search starts after
// it. Once none is left, ZoekVolgende shows its message.
void TZoekVervangDlg::Vervang()
{
    if (editor_.isReadOnly())
        return;
    if (Gevonden())
        editor_.textCursor().insertText(edVervang->text());
    ZoekVolgende();
}

// Works from the start of the document, whatever the cursor or selection, and does not wrap round.
int TZoekVervangDlg::VervangAlles()
{
    if (editor_.isReadOnly() || edZoek->text().isEmpty())
        return 0;
    const QTextDocument::FindFlags vlaggen =
        cbHoofdletters->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    int aantal = 0;
    // This cursor only holds the edit block, which applies to the whole document, so the
    // insertions through gevonden become one undo step.
    QTextCursor c(editor_.document());
    c.beginEditBlock();
    // Each search continues behind the inserted text, so a replacement that contains the search
    // text can't loop: "a" by "aa" turns "aba" into "aabaa" with a count of 2.
    for (QTextCursor gevonden = editor_.document()->find(edZoek->text(), 0, vlaggen); !gevonden.isNull();
         gevonden = editor_.document()->find(edZoek->text(), gevonden, vlaggen)) {
        gevonden.insertText(edVervang->text());
        ++aantal;
    }
    c.endEditBlock();
    return aantal;
}

TRtfLiniaal::TRtfLiniaal(QWidget* ouder) : QWidget(ouder)
{
    setFixedHeight(18);
}

// editor may be null; then only the centimetre scale is drawn. The ruler doesn't follow the cursor
// by itself, so it needs another call, or update(), to show another paragraph's tab stops.
void TRtfLiniaal::Zet(QTextEdit* editor, const rtf::RtfPagina& papier)
{
    editor_ = editor;
    // The page sizes count 15 to a pixel, which at 96 pixels per inch is 1440 to the inch. A width
    // of 11906 with margins of 1440 leaves 9026, or about 602 pixels.
    breedte_ = (papier.breedte - papier.margeLinks - papier.margeRechts) / 15.0;
    update();
}

void TRtfLiniaal::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    // Starts the scale near the editor's text edge; 5 is what the default document margin of 4
    // gives.
    const double links = editor_ ? editor_->document()->documentMargin() + 1 : 5;
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(QRectF(links, 2, breedte_, height() - 5));
    p.setPen(palette().color(QPalette::Text));
    const double perCm = 96.0 / 2.54;
    // A centimetre is about 37.8 pixels, so a width of 602 gets 15 marks; the one at 0 and any at
    // the right edge are left out.
    for (int cm = 1; cm * perCm < breedte_; ++cm)
        p.drawLine(QPointF(links + cm * perCm, height() - 6), QPointF(links + cm * perCm, height() - 3));
    if (!editor_)
        return;
    const QTextBlockFormat blok = editor_->textCursor().blockFormat();
    for (const QTextOption::Tab& tab : blok.tabPositions()) {
        const double x = links + tab.position;
        p.drawLine(QPointF(x, 4), QPointF(x, height() - 7));
        // The foot points left for a right tab and right for every other type, so centre and
        // decimal tabs look like left ones.
        p.drawLine(QPointF(x, height() - 7), QPointF(tab.type == QTextOption::RightTab ? x - 4 : x + 4, height() - 7));
    }
}

// The handler refers to model and the dialog lives on the stack, so toon must not return before
// the dialog is finished. Its result is not used.
void ToonRtfVoorbeeld(QWidget* ouder, const rtf::RtfDocument& model, const QString& titel,
                      const std::function<int(QDialog&)>& toon)
{
    QPrintPreviewDialog dlg(ouder);
    dlg.setWindowTitle(titel);
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&model](QPrinter* printer) {
        // paintRequested comes again whenever the preview has to be redrawn, so the layout is made
        // anew each time. The page format must be set before the painter starts on the printer.
        const rtf::RtfPaginaOpmaak opmaak(model);
        rtf::ZetPaginaFormaat(*printer, opmaak);
        QPainter painter(printer);
        // Every page of the document (an empty list would paint none: a blank preview).
        rtf::TekenPaginas(opmaak, *printer, painter,
                          rtf::PaginaBereik(1, opmaak.AantalPaginas(), opmaak.AantalPaginas()));
    });
    toon(dlg);
}

bool DrukRtfModel(const rtf::RtfDocument& model, const std::vector<int>& paginas, const std::string& titel,
                  std::string& fout)
{
    const rtf::RtfPaginaOpmaak opmaak(model);
    std::vector<int> lijst = paginas;
    // The range is given in page numbers from 1, unlike the 0-based paginas.
    if (lijst.empty())
        lijst = rtf::PaginaBereik(1, opmaak.AantalPaginas(), opmaak.AantalPaginas());
    Printer().ZetTitel(titel);
    return Printer().DrukDocument(opmaak, lijst, fout);
}

} // namespace halvorin
