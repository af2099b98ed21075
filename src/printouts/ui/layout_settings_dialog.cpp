/*
 * Lets the user edit the fonts, shading and amount settings of the printouts, with a live example
 * beside the choices. The working values live in Stijlen and in the widgets: showEvent fills them
 * from the private report through LaadUitRapport, and hideEvent puts them back through
 * BewaarInRapport and stores them with WriteSetting. In between, a click on a style changes its
 * Stijl, and ToonStijl repaints that example. VernieuwVoorbeeld copies the look of the third style
 * to the amounts preview on the second tab; laden_ holds it back while values are being loaded.
 */
#include "printouts/ui/layout_settings_dialog.h"

#include "printouts/printout_base.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace halvorin {

namespace {

// The system colours that "Licht" and "Normaal" store; the writer resolves them by its fixed table.
constexpr TColor clBtnFace = INT32_MIN + 0x0F;
constexpr TColor clBtnShadow = INT32_MIN + 0x10;
// Red, green and blue are 1 each: black to the eye, yet a different number from 0.
constexpr TColor kDonker = 0x010101;

// Goes through KleurNaarRgb instead of splitting the bytes here, because a stored colour can be a
// negative system colour such as clBtnFace, which holds no red, green and blue of its own.
QColor NaarQColor(TColor kleur)
{
    const TRgb rgb = KleurNaarRgb(kleur);
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Red goes in the lowest byte and blue in the third: red 255, green 128, blue 0 gives 255 + 128 *
// 256 = 33023. The alpha is dropped, and the result is never negative, so a picked colour cannot
// turn into a system colour.
TColor VanQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

const char* const kVoorbeeld[3] = {" Hoofdkop", " Subkop", "f  123.456.789 "};

} // namespace

// Builds the widgets and their connections but fills in no settings; those come with showEvent.
// The report keeps the address of regels_, which the class declares before rapport_, so the lines
// exist first and are destroyed last.
TOpmaakDlg::TOpmaakDlg(QWidget* eigenaar)
    : THlvDlgForm(eigenaar), rapport_(std::make_unique<TkxRtfReport>(&regels_, false))
{
    setWindowTitle(QStringLiteral("Afdrukinstellingen"));
    // The default chooser, which a caller can replace. The font is written only after OK, so a
    // cancel leaves it as it was; its colour is not part of the choice.
    KiesLettertype = [this](TFontInfo& font, int maxGrootte) {
        QFont f(QString::fromLatin1(font.Name.c_str()), font.Size);
        f.setBold(font.Bold);
        f.setItalic(font.Italic);
        f.setUnderline(font.Underline);
        bool ok = false;
        const QFont gekozen = QFontDialog::getFont(&ok, f, this);
        if (!ok)
            return false;
        font.Name = gekozen.family().toStdString();
        // pointSize() is -1 for a font whose size is set in pixels, so the size is raised to at
        // least 1 before the upper limit is applied. With maxGrootte 9 a chosen 12 becomes 9.
        font.Size = std::max(1, gekozen.pointSize());
        if (maxGrootte > 0)
            font.Size = std::min(font.Size, maxGrootte);
        font.Bold = gekozen.bold();
        font.Italic = gekozen.italic();
        font.Underline = gekozen.underline();
        return true;
    };
    // Cancelling the colour dialog gives an invalid colour; kleur then keeps its value, system
    // colour or not.
    KiesKleur = [this](std::int32_t& kleur) {
        const QColor c = QColorDialog::getColor(NaarQColor(kleur), this);
        if (!c.isValid())
            return false;
        kleur = VanQColor(c);
        return true;
    };

    auto* hoofd = new QVBoxLayout(this);
    Paginas = new QTabWidget(this);
    hoofd->addWidget(Paginas);

    auto* koppen = new QWidget;
    auto* koppenLaag = new QVBoxLayout(koppen);
    const char* titels[3] = {"Hoofdkop", "Subkop", "Bedragvelden"};
    // The index s ties a group to Stijlen[s], to its example text and to the report style of the
    // same position. The click handlers capture s by value, so each button keeps its own style
    // after the loop has moved on.
    for (int s = 0; s < 3; ++s) {
        Stijl& st = Stijlen[s];
        auto* groep = new QGroupBox(QString::fromLatin1(titels[s]), koppen);
        auto* laag = new QHBoxLayout(groep);
        auto* raster = new QGroupBox(QStringLiteral("Achtergrondraster"), groep);
        auto* rasterLaag = new QGridLayout(raster);
        st.Raster = new QButtonGroup(this);
        // The five choices in two columns of three rows, the colour button beside the last: three groups of five
        // rows one above the other did not fit a small screen at the largest character size.
        const char* items[5] = {"Geen", "Licht", "Normaal", "Donker", "Anders -->"};
        for (int i = 0; i < 5; ++i) {
            auto* rb = new QRadioButton(QString::fromLatin1(items[i]), raster);
            // The button's id is its position in items. That id is stored as the style's Shading,
            // RasterGekozen switches on it, and 4 is the choice that enables the colour button, so
            // the order of items cannot change by itself.
            st.Raster->addButton(rb, i);
            rasterLaag->addWidget(rb, i % 3, i / 3);
        }
        st.KleurKnop = new QPushButton(raster);
        st.KleurKnop->setFixedSize(22, 18);
        rasterLaag->addWidget(st.KleurKnop, 1, 2);
        laag->addWidget(raster);
        auto* rechts = new QVBoxLayout;
        st.LettertypeKnop = new QPushButton(QStringLiteral("Lettertype"), groep);
        st.Standaard = new QPushButton(QStringLiteral("Standaard waarden"), groep);
        auto* voorbeeldLaag = new QHBoxLayout;
        voorbeeldLaag->addWidget(new QLabel(QStringLiteral("Voorbeeld:"), groep));
        st.Voorbeeld = new QLabel(QString::fromLatin1(kVoorbeeld[s]), groep);
        // A label does not paint its Window colour by itself; without this the shading set by
        // ToonStijl would stay unseen. The fixed size policy below keeps the shaded field as large
        // as the text.
        st.Voorbeeld->setAutoFillBackground(true);
        st.Voorbeeld->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        voorbeeldLaag->addWidget(st.Voorbeeld);
        voorbeeldLaag->addWidget(new QLabel(QStringLiteral("gewone tekst"), groep));
        voorbeeldLaag->addStretch();
        rechts->addLayout(voorbeeldLaag);
        auto* knoppen = new QHBoxLayout;
        knoppen->addWidget(st.LettertypeKnop);
        knoppen->addWidget(st.Standaard);
        knoppen->addStretch();
        rechts->addLayout(knoppen);
        laag->addLayout(rechts, 1);
        koppenLaag->addWidget(groep);
        // idClicked comes from a click and not from setChecked, so LaadUitRapport can check a
        // button without RasterGekozen replacing the colours it has just loaded.
        connect(st.Raster, &QButtonGroup::idClicked, this, [this, s](int keuze) { RasterGekozen(s, keuze); });
        connect(st.LettertypeKnop, &QPushButton::clicked, this, [this, s] { Lettertype(s); });
        connect(st.KleurKnop, &QPushButton::clicked, this, [this, s] { Kleur(s); });
        connect(st.Standaard, &QPushButton::clicked, this, [this, s] { StandaardStijl(s); });
    }
    Paginas->addTab(koppen, QStringLiteral("Kopteksten"));

    auto* bedragen = new QWidget;
    auto* bLaag = new QGridLayout(bedragen);
    auto* velden = new QGroupBox(QStringLiteral("Bedragvelden:"), bedragen);
    auto* vLaag = new QVBoxLayout(velden);
    cbEuroteken = new QCheckBox(QStringLiteral("Euroteken afdrukken"), velden);
    cbOfficieel = new QCheckBox(QStringLiteral("Officieel euroteken gebruiken *"), velden);
    cbOnderdrukNul = new QCheckBox(QStringLiteral("Onderdruk nul"), velden);
    cbProcent = new QCheckBox(QStringLiteral("Druk procentteken af"), velden);
    for (QCheckBox* cb : {cbEuroteken, cbOfficieel, cbOnderdrukNul, cbProcent}) {
        vLaag->addWidget(cb);
        // Unlike a click, toggled also fires on setChecked, which is why VernieuwVoorbeeld has to
        // look at laden_.
        connect(cb, &QCheckBox::toggled, this, [this] { VernieuwVoorbeeld(); });
    }
    btStandaardBedragen = new QPushButton(QStringLiteral("Standaard waarden"), velden);
    vLaag->addWidget(btStandaardBedragen);
    connect(btStandaardBedragen, &QPushButton::clicked, this, [this] { StandaardBedragen(); });
    bLaag->addWidget(velden, 0, 0);

    auto* voorbeeld = new QGroupBox(QStringLiteral("Voorbeeld:"), bedragen);
    auto* pLaag = new QGridLayout(voorbeeld);
    auto label = [&](const QString& tekst, int rij, int kolom) {
        auto* l = new QLabel(tekst, voorbeeld);
        pLaag->addWidget(l, rij, kolom);
        return l;
    };
    label(QStringLiteral("functionele valuta"), 0, 0);
    lbFunctioneelSymbool = label({}, 0, 1);
    lbFunctioneel = label(QStringLiteral("    123.456"), 0, 2);
    label(QStringLiteral("in euro's"), 1, 0);
    lbEuroSymbool = label({}, 1, 1);
    lbEuro = label(QStringLiteral("    123.456"), 1, 2);
    label(QStringLiteral("nul procent"), 2, 0);
    lbNul = label({}, 2, 1);
    lbProcent = label({}, 2, 2);
    for (QLabel* l : {lbFunctioneelSymbool, lbFunctioneel, lbEuroSymbool, lbEuro, lbNul, lbProcent})
        l->setAutoFillBackground(true);
    bLaag->addWidget(voorbeeld, 0, 1);

    // Numbers the radio buttons from 0 in the order of items. These ids are what the report stores
    // as ArrowType and KantoorAdres, so a new choice belongs at the end, and the clamps in
    // LaadUitRapport must grow with it.
    auto keuzeGroep = [&](const char* titel, std::initializer_list<const char*> items, int rij, int kolom) {
        auto* g = new QGroupBox(QString::fromLatin1(titel), bedragen);
        auto* l = new QHBoxLayout(g);
        auto* knoppen = new QButtonGroup(this);
        int id = 0;
        for (const char* item : items) {
            auto* rb = new QRadioButton(QString::fromLatin1(item), g);
            knoppen->addButton(rb, id++);
            l->addWidget(rb);
        }
        bLaag->addWidget(g, rij, kolom);
        return knoppen;
    };
    Pijl = keuzeGroep("Gebruik pijl ", {"fraai", "eenvoudig", "niet"}, 1, 0);
    Adres = keuzeGroep("Kantooradres op aangifte", {"Bezoekadres ", "Postadres "}, 1, 1);
    bLaag->setRowStretch(2, 1);
    Paginas->addTab(bedragen, QStringLiteral("Bedragvelden e.d."));
    // RasterGekozen repaints only its own example, so the amounts preview catches up with a new
    // shading here, when the user changes tabs.
    connect(Paginas, &QTabWidget::currentChanged, this, [this] { VernieuwVoorbeeld(); });

    auto* onder = new QHBoxLayout;
    onder->addStretch();
    btSluiten = new QPushButton(QStringLiteral("&Sluiten"), this);
    onder->addWidget(btSluiten);
    hoofd->addLayout(onder);
    // Closing is also saving: the hide that follows stores the settings, and there is no way to
    // leave without that.
    connect(btSluiten, &QPushButton::clicked, this, [this] { close(); });
    Paginas->setCurrentIndex(0);
}

// Defaulted here because the unique_ptr needs the complete TkxRtfReport to delete it, and the
// header only declares that class.
TOpmaakDlg::~TOpmaakDlg() = default;

// Puts the values of one Stijl on its example label and colour button. It reads the checked
// shading button too, so that button must be set before the call.
void TOpmaakDlg::ToonStijl(int s)
{
    Stijl& st = Stijlen[s];
    QFont f(QString::fromLatin1(st.FontNaam.c_str()));
    f.setPointSize(st.FontGrootte);
    f.setBold(st.Vet);
    f.setItalic(st.Cursief);
    f.setUnderline(st.Onderstreept);
    st.Voorbeeld->setFont(f);
    // The example's first and last letters may reach past their own width (the crossbar of the amount's "f", a
    // bold "p"): half a space on either side, in the example's own font, keeps them inside its shaded field.
    const int rand = std::max(2, QFontMetrics(f).horizontalAdvance(QLatin1Char(' ')) / 2);
    st.Voorbeeld->setContentsMargins(rand, 0, rand, 0);
    QPalette p = st.Voorbeeld->palette();
    p.setColor(QPalette::Window, NaarQColor(st.Achtergrond));
    p.setColor(QPalette::WindowText, NaarQColor(st.FontKleur));
    st.Voorbeeld->setPalette(p);
    st.Voorbeeld->updateGeometry();
    st.KleurKnop->setEnabled(st.Raster->checkedId() == 4);
    QPalette k = st.KleurKnop->palette();
    k.setColor(QPalette::Button, NaarQColor(st.Achtergrond));
    st.KleurKnop->setPalette(k);
}

void TOpmaakDlg::LaadUitRapport()
{
    // Each setChecked below can fire toggled; the flag keeps VernieuwVoorbeeld from painting with
    // half of the values loaded.
    laden_ = true;
    // The order must match BewaarInRapport, otherwise styles would swap places on every save.
    TDocumentStyle* stijlen[3] = {&rapport_->Style1, &rapport_->Style2, &rapport_->Style3};
    for (int s = 0; s < 3; ++s) {
        Stijl& st = Stijlen[s];
        const TDocumentStyle& d = *stijlen[s];
        st.FontNaam = d.Font.Name;
        st.FontGrootte = d.Font.Size;
        st.Vet = d.Font.Bold;
        st.Cursief = d.Font.Italic;
        st.Onderstreept = d.Font.Underline;
        st.FontKleur = d.Font.Color;
        st.Achtergrond = d.Background;
        // A stored shading outside the range falls to the nearest choice: 7 checks button 4 and -1
        // checks button 0. The background colour is kept as stored.
        if (QAbstractButton* b = st.Raster->button(std::clamp(d.Shading, 0, 4)))
            b->setChecked(true);
        ToonStijl(s);
    }
    cbEuroteken->setChecked(rapport_->Currency.ShowSymbol);
    cbOfficieel->setChecked(rapport_->Currency.SymbolAsCharacter);
    cbOnderdrukNul->setChecked(rapport_->ZeroAsBlank);
    cbProcent->setChecked(rapport_->ShowPercentSign);
    if (QAbstractButton* b = Pijl->button(std::clamp(rapport_->ArrowType, 0, 2)))
        b->setChecked(true);
    if (QAbstractButton* b = Adres->button(std::clamp(rapport_->KantoorAdres, 0, 1)))
        b->setChecked(true);
    // Lowered before the call, which would otherwise return at once and leave the preview stale.
    laden_ = false;
    VernieuwVoorbeeld();
}

// Copies the working values into the report in memory only; the caller has to follow with
// WriteSetting to keep them.
void TOpmaakDlg::BewaarInRapport()
{
    TDocumentStyle* stijlen[3] = {&rapport_->Style1, &rapport_->Style2, &rapport_->Style3};
    for (int s = 0; s < 3; ++s) {
        const Stijl& st = Stijlen[s];
        TDocumentStyle& d = *stijlen[s];
        d.Font.Name = st.FontNaam;
        d.Font.Size = st.FontGrootte;
        d.Font.Bold = st.Vet;
        d.Font.Italic = st.Cursief;
        d.Font.Underline = st.Onderstreept;
        d.Font.Color = st.FontKleur;
        d.Background = st.Achtergrond;
        // checkedId() is -1 when no button is checked; that is stored as 0, the first choice.
        d.Shading = std::max(0, st.Raster->checkedId());
    }
    rapport_->Currency.ShowSymbol = cbEuroteken->isChecked();
    rapport_->Currency.SymbolAsCharacter = cbOfficieel->isChecked();
    rapport_->ZeroAsBlank = cbOnderdrukNul->isChecked();
    rapport_->ShowPercentSign = cbProcent->isChecked();
    rapport_->ArrowType = std::max(0, Pijl->checkedId());
    rapport_->KantoorAdres = std::max(0, Adres->checkedId());
}

// The save comes first because LaadUitRapport reloads all three styles and the checkboxes, and
// would wipe the user's other edits. Those edits are stored along with the default.
void TOpmaakDlg::StandaardStijl(int stijl)
{
    BewaarInRapport();
    rapport_->SetStyleDefault(stijl);
    rapport_->WriteSetting();
    LaadUitRapport();
}

// Changes the checkboxes alone; the report receives them when the dialog hides.
void TOpmaakDlg::StandaardBedragen()
{
    cbEuroteken->setChecked(false);
    cbProcent->setChecked(true);
    cbOfficieel->setChecked(false);
    cbOnderdrukNul->setChecked(true);
    VernieuwVoorbeeld();
}

// For the two heading styles a shading may also flip the font colour, to keep the text readable.
// Black text turns white on "Donker", and white text turns black on "Geen"; other colours stay,
// and so does the colour of the amounts (s == 2).
void TOpmaakDlg::RasterGekozen(int s, int keuze)
{
    Stijl& st = Stijlen[s];
    if (s < 2) {
        if (keuze == 0 && st.FontKleur == clWhite)
            st.FontKleur = clBlack;
        if (keuze == 3 && st.FontKleur == clBlack)
            st.FontKleur = clWhite;
    }
    switch (keuze) {
    case 0: st.Achtergrond = clWhite; break;
    case 1: st.Achtergrond = clBtnFace; break;
    case 2: st.Achtergrond = clBtnShadow; break;
    case 3: st.Achtergrond = kDonker; break;
    // "Anders -->" keeps the current background as the starting point; ToonStijl then enables the
    // button that picks another.
    default: break;
    }
    ToonStijl(s);
}

// Works on a copy, so a cancelled choice leaves the style untouched.
void TOpmaakDlg::Lettertype(int s)
{
    Stijl& st = Stijlen[s];
    TFontInfo f;
    f.Name = st.FontNaam;
    f.Size = st.FontGrootte;
    f.Bold = st.Vet;
    f.Italic = st.Cursief;
    f.Underline = st.Onderstreept;
    f.Color = st.FontKleur;
    // Amounts may be 9 points at most; 0 means no limit. The limit is applied again below, since a
    // replaced KiesLettertype need not respect it.
    const int max = s == 2 ? 9 : 0;
    if (!KiesLettertype || !KiesLettertype(f, max))
        return;
    st.FontNaam = f.Name;
    st.FontGrootte = max > 0 ? std::min(f.Size, max) : f.Size;
    st.Vet = f.Bold;
    st.Cursief = f.Italic;
    st.Onderstreept = f.Underline;
    ToonStijl(s);
    VernieuwVoorbeeld();
}

void TOpmaakDlg::Kleur(int s)
{
    std::int32_t kleur = Stijlen[s].Achtergrond;
    if (KiesKleur && KiesKleur(kleur)) {
        Stijlen[s].Achtergrond = kleur;
        ToonStijl(s);
        VernieuwVoorbeeld();
    }
}

// Gives the amounts preview the font and palette of the third style's example, so ToonStijl(2)
// must run before this to show a change.
void TOpmaakDlg::VernieuwVoorbeeld()
{
    if (laden_)
        return;
    const QLabel* bron = Stijlen[2].Voorbeeld;
    for (QLabel* l : {lbFunctioneelSymbool, lbFunctioneel, lbEuroSymbool, lbEuro, lbNul, lbProcent}) {
        l->setFont(bron->font());
        l->setPalette(bron->palette());
    }
    const bool symbool = cbEuroteken->isChecked();
    // The choice of sign counts only when the sign is printed at all: off gives four blanks, on
    // gives a blank with the euro character or with "E".
    QString euro = !symbool ? QStringLiteral("    ")
                            : cbOfficieel->isChecked() ? QStringLiteral(" ") + QChar(0x20AC) : QStringLiteral(" E");
    lbEuroSymbool->setText(euro + QStringLiteral("  "));
    lbFunctioneelSymbool->setText((symbool ? QStringLiteral("   ") : QStringLiteral("    ")) + QStringLiteral("  "));
    lbNul->setText(cbOnderdrukNul->isChecked() ? QStringLiteral("     ") : QStringLiteral("  0"));
    lbProcent->setText(cbProcent->isChecked() ? QStringLiteral("  %") : QStringLiteral("     "));
}

void TOpmaakDlg::showEvent(QShowEvent* e)
{
    THlvDlgForm::showEvent(e);
    // A spontaneous show comes from the window system, for instance after minimising; reloading
    // then would throw away edits not yet saved.
    if (e->spontaneous())
        return;
    LaadUitRapport();
    Paginas->setCurrentIndex(0);
}

void TOpmaakDlg::hideEvent(QHideEvent* e)
{
    BewaarInRapport();
    rapport_->WriteSetting();
    THlvDlgForm::hideEvent(e);
}

} // namespace halvorin
