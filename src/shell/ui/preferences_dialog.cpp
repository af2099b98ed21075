/*
 * Builds and runs the modal preferences dialog. ToonVoorkeuren makes the dialog, has it filled
 * from the main window's record, runs it and, on OK, turns its choices into a new record for the
 * main window to keep. While it is open, a colour choice goes straight to the main window, but
 * size and font are tried out on the dialog alone. The flag vullen_ is on from construction until
 * the first fill ends, and again while defaults are set, so that changes made by code do not act
 * as the user's. VulUitHoofdvenster must therefore run before the dialog is shown.
 */
#include "shell/ui/preferences_dialog.h"

#include "forms/main_window.h"
#include "forms/scheme_colours.h"
#include "forms/theme_applier.h"
#include "foundation/layered_settings.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

#include <optional>

namespace halvorin {

namespace {

// The button ids are the positions in items, so checkedId gives the item numbers that the
// translations in preference_choices expect. The group is handed back through groep and belongs to
// the box, which deletes it along with the buttons.
QGroupBox* KeuzeGroep(QWidget* ouder, const QString& titel, const QStringList& items, QButtonGroup*& groep)
{
    auto* box = new QGroupBox(titel, ouder);
    auto* lagen = new QVBoxLayout(box);
    groep = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* knop = new QRadioButton(items[i], box);
        groep->addButton(knop, i);
        lagen->addWidget(knop);
    }
    return box;
}

void KiesItem(QButtonGroup* groep, int item)
{
    if (QAbstractButton* knop = groep->button(item)) {
        knop->setChecked(true);
        return;
    }
    // No item: every button off.
    groep->setExclusive(false);
    // An exclusive group refuses to have its checked button switched off, hence the exclusive mode
    // is lifted around this loop. Afterwards checkedId gives -1.
    for (QAbstractButton* knop : groep->buttons())
        knop->setChecked(false);
    groep->setExclusive(true);
}

constexpr int kHelpVoorkeuren = 2020;

} // namespace

TfrmInstellingen::TfrmInstellingen(THlvHoofdForm& hoofd, int schermBreedte, int schermHoogte, int ppi)
    : QDialog(&hoofd), hoofd_(hoofd), groottes_(TekenGroottes(schermBreedte, schermHoogte, ppi))
{
    setWindowTitle(QStringLiteral("Voorkeuren"));
    setProperty("HelpContext", kHelpVoorkeuren);

    trackLabel_ = new QLabel(QStringLiteral("Tekengrootte"), this);
    trackBar_ = new QSlider(Qt::Horizontal, this);
    trackBar_->setTickPosition(QSlider::TicksBelow);
    hints_ = new QCheckBox(QStringLiteral("Hints laten zien na"), this);
    pauze_ = new QSpinBox(this);
    pauze_->setSingleStep(100);
    // The spin box clamps what it is given: a stored pause of 1500 shows as 999, and Keuzes then
    // returns 999.
    pauze_->setRange(0, 999);
    autoOpslag_ = new QCheckBox(QStringLiteral("Automatisch opslaan "), this);
    overstrike_ = new QCheckBox(QStringLiteral("Selecteer inhoud veld bij binnenkomst"), this);
    metPdf_ = new QCheckBox(QStringLiteral("PDF printer installeren"), this);
    logTijd_ = new QCheckBox(QStringLiteral("Opstarttijden registreren"), this);
    // The captions must keep the order of the letters in kKleuren, because only the position links
    // a button to its stored letter.
    auto* kleurBox = KeuzeGroep(this, QStringLiteral("Kleur"),
                                {QStringLiteral("Wit"), QStringLiteral("Nevel"), QStringLiteral("Grijs"),
                                 QStringLiteral("Zwart"), QStringLiteral("Systeem")},
                                kleur_);
    auto* rssBox = KeuzeGroep(this, QStringLiteral("RSS Productservice bij opstarten"),
                              {QStringLiteral("Geen berichten"), QStringLiteral("Alleen berichten voor dit programma"),
                               QStringLiteral("Alle berichten")},
                              rss_);
    auto* opslagBox = KeuzeGroep(this, QStringLiteral("Weergave opslaggebieden als"),
                                 {QStringLiteral("Driveletter + pad"), QStringLiteral("UNC-pad")}, opslag_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* help = new QPushButton(QStringLiteral("Help"), this);
    // keyPressEvent knows the help button by this property, as no member keeps a pointer to it.
    help->setProperty("isHelpKnop", true);
    auto* standaard = new QPushButton(QStringLiteral("Standaardwaarden"), this);
    lettertype_ = new QPushButton(QStringLiteral("Lettertype..."), this);
    lettertype_->hide();
    // There is no printer driver to install here: the option stays hidden, its value is kept.
    metPdf_->hide();
    logTijd_->hide();
    // Folders are plain paths here, without drive letters or network names: the choice stays hidden, its
    // value is kept.
    opslagBox->hide();

    auto* links = new QVBoxLayout;
    auto* maat = new QHBoxLayout;
    maat->addWidget(trackLabel_);
    maat->addWidget(trackBar_, 1);
    links->addLayout(maat);
    auto* hint = new QHBoxLayout;
    hint->addWidget(hints_);
    hint->addWidget(pauze_);
    hint->addWidget(new QLabel(QStringLiteral("ms"), this));
    hint->addStretch(1);
    links->addLayout(hint);
    links->addWidget(autoOpslag_);
    links->addWidget(overstrike_);
    links->addWidget(rssBox);
    links->addWidget(opslagBox);
    links->addWidget(metPdf_);
    links->addWidget(logTijd_);
    links->addStretch(1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(kleurBox);
    rechts->addStretch(1);
    auto* boven = new QHBoxLayout;
    boven->addLayout(links, 1);
    boven->addLayout(rechts);
    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(standaard);
    knoppen->addWidget(lettertype_);
    knoppen->addStretch(1);
    knoppen->addWidget(ok);
    knoppen->addWidget(help);
    auto* lagen = new QVBoxLayout(this);
    lagen->addLayout(boven);
    lagen->addLayout(knoppen);

    // Each move of the slider starts the 100 ms wait again, so the costly restyling in PasToe runs
    // once the slider rests and not at every step of a drag.
    sizeTimer_ = new QTimer(this);
    sizeTimer_->setSingleShot(true);
    sizeTimer_->setInterval(100);
    connect(sizeTimer_, &QTimer::timeout, this, [this] {
        // A slider that was moved and came back within the wait, say from 9 to 11 to 9, needs no
        // new preview.
        if (trackBar_->value() != grootte_) {
            grootte_ = trackBar_->value();
            PasToe();
        }
    });
    connect(trackBar_, &QSlider::valueChanged, this, [this] {
        if (!vullen_)
            sizeTimer_->start();
    });
    connect(hints_, &QCheckBox::toggled, this, [this](bool aan) { pauze_->setEnabled(aan); });
    // idClicked comes from a click and not from setChecked, so KiesItem never starts a colour
    // preview by itself.
    connect(kleur_, &QButtonGroup::idClicked, this, [this](int item) {
        if (!vullen_)
            KleurGekozen(item);
    });
    connect(logTijd_, &QCheckBox::toggled, this, [this](bool aan) {
        // This option is written as soon as it is toggled and is no part of the record that OK
        // builds; Cancel does not take it back. The test on vullen_ keeps filling the dialog from
        // writing the value it has just read.
        if (!vullen_ && hoofd_.HeeftInibestand())
            hoofd_.Inibestand().WriteBool(hoofd_.Inibestand().pc_Sectie, "LogTime", aan);
    });
    connect(standaard, &QPushButton::clicked, this, [this] { Standaardwaarden(); });
    connect(lettertype_, &QPushButton::clicked, this, [this] {
        bool gekozen = false;
        const QFont font = QFontDialog::getFont(&gekozen, QFont(NaarQString(font_), grootte_), this, QString(),
                                                QFontDialog::ScalableFonts | QFontDialog::DontUseNativeDialog);
        if (gekozen) {
            // Only the family is taken over; a size picked in the font dialog is ignored, since
            // the track bar governs the size.
            font_ = VanQString(font.family());
            PasToe();
        }
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { hoofd_.Help(); });
}

TfrmInstellingen::~TfrmInstellingen() = default;

void TfrmInstellingen::VulUitHoofdvenster()
{
    vullen_ = true;
    const TVoorkeuren& v = hoofd_.Voorkeuren;
    hints_->setChecked(v.Hints);
    // Set here as well as in the toggled handler: the check box starts unchecked, so a stored
    // false causes no signal and would leave the pause enabled.
    pauze_->setEnabled(v.Hints);
    pauze_->setValue(v.Hintpauze);
    autoOpslag_->setChecked(v.AutomatischeOpslag);
    overstrike_->setChecked(v.Overstrikemode);
    valutateken_ = v.EenvoudigValutaSymbool;
    gebruikWord_ = v.GebruikWord;
    afdrukwijze_ = v.Afdrukwijze;
    KiesItem(rss_, RssItemVanModus(v.RSSModus));
    // An empty colour counts as 'W'. A letter outside kKleuren gives item -1 and leaves every
    // colour button off.
    oudeKleur_ = v.Kleur.empty() ? 'W' : v.Kleur.front();
    KiesItem(kleur_, KleurItemVanLetter(oudeKleur_));
    grootte_ = v.FormGrootte;
    font_ = v.Font;
    const bool toonMaat = groottes_.TrackBarZichtbaar();
    trackBar_->setVisible(toonMaat);
    trackLabel_->setVisible(toonMaat);
    if (toonMaat) {
        trackBar_->setRange(groottes_.Kleinste, groottes_.Grootste);
        trackBar_->setValue(grootte_);
    }
    metPdf_->setChecked(v.MetPDF);
    KiesItem(opslag_, v.DisplayPathMode == 0 || v.DisplayPathMode == 1 ? v.DisplayPathMode : -1);
    if (hoofd_.HeeftInibestand()) {
        const bool logTijd = hoofd_.Inibestand().ReadBool(hoofd_.Inibestand().pc_Sectie, "LogTime", false);
        logTijd_->setChecked(logTijd);
        // The option shows only when it is already on in the settings; otherwise it stays hidden
        // until ToonLogTijd.
        logTijd_->setVisible(logTijd);
    }
    PasToe();
    vullen_ = false;
}

// Hidden controls are read like the others, and the three values without a control come from the
// members that VulUitHoofdvenster filled, so that an OK does not reset them.
TVoorkeurKeuzes TfrmInstellingen::Keuzes() const
{
    TVoorkeurKeuzes k;
    k.Hints = hints_->isChecked();
    k.Hintpauze = pauze_->value();
    k.AutomatischeOpslag = autoOpslag_->isChecked();
    k.EenvoudigValutaSymbool = valutateken_;
    k.Overstrikemode = overstrike_->isChecked();
    k.RssItem = rss_->checkedId();
    k.OpslagItem = opslag_->checkedId();
    k.GebruikWord = gebruikWord_;
    k.MetPDF = metPdf_->isChecked();
    k.Afdrukwijze = afdrukwijze_;
    // isVisibleTo asks whether the bar would show with the dialog open. ToonVoorkeuren calls this
    // after exec, when the dialog is closed and isVisible would be false for every control.
    // Reading the bar and not grootte_ also catches a move made less than 100 ms before OK.
    k.Grootte = trackBar_->isVisibleTo(this) ? trackBar_->value() : hoofd_.Voorkeuren.FormGrootte;
    k.Font = font_;
    // With no colour button on, checkedId is -1; the record then gets item 0, 'W'.
    k.KleurItem = std::max(0, kleur_->checkedId());
    k.Gemaximaliseerd = hoofd_.isMaximized();
    return k;
}

// Puts the defaults into the controls and previews them; nothing is stored until OK. The current
// choices go in first, so that values without a default come back unchanged.
void TfrmInstellingen::Standaardwaarden()
{
    const TVoorkeurKeuzes k = StandaardKeuzes(Keuzes(), groottes_.TrackBarZichtbaar());
    vullen_ = true;
    KiesItem(kleur_, k.KleurItem);
    hints_->setChecked(k.Hints);
    pauze_->setValue(k.Hintpauze);
    autoOpslag_->setChecked(k.AutomatischeOpslag);
    overstrike_->setChecked(k.Overstrikemode);
    valutateken_ = k.EenvoudigValutaSymbool;
    gebruikWord_ = k.GebruikWord;
    afdrukwijze_ = k.Afdrukwijze;
    KiesItem(rss_, k.RssItem);
    KiesItem(opslag_, k.OpslagItem);
    font_ = k.Font;
    if (groottes_.TrackBarZichtbaar()) {
        trackBar_->setValue(k.Grootte);
        // The slider's handler is silent while vullen_ is on, so the preview size has to be set by
        // hand. A size timer still running then finds both values equal and does nothing.
        grootte_ = k.Grootte;
    }
    vullen_ = false;
    // Called directly because checking the button in code sends no idClicked. It also runs PasToe,
    // which shows the new font and size.
    KleurGekozen(k.KleurItem);
}

void TfrmInstellingen::KleurGekozen(int item)
{
    // The scheme must change first: PasToe reads the scheme's colours for the dialog.
    hoofd_.ZetKleurSchema(KleurLetterVanItem(item));
    PasToe();
}

void TfrmInstellingen::PasToe()
{
    // The dialog takes the scheme's page and text colour, then every control its font and colours.
    QPalette palet = palette();
    palet.setColor(QPalette::Window, NaarQColor(KleurAchtergrond));
    palet.setColor(QPalette::WindowText, NaarQColor(KleurTekst));
    setPalette(palet);
    setAutoFillBackground(true);
    // Its own texts and buttons show the chosen size too, as every dialog will at that size: the caption of the
    // size and the buttons take the dialog's characters.
    hoofd_.ZetKleurEnFont(this);
    setFont(ThemaFont(font(), font_, FontMaten().FontGrootte(grootte_, font_)));
    // An empty QFont drops any font set on the button itself, so that it inherits the one just
    // given to the dialog.
    for (QPushButton* knop : findChildren<QPushButton*>())
        knop->setFont(QFont());
    ZetKleurEnFont(this, grootte_, font_);
    // The dialog takes the size its controls ask at these characters: smaller as well as larger. The layout
    // learns of the new fonts only from posted events, so it is asked anew first.
    layout()->invalidate();
    layout()->activate();
    adjustSize();
}

void TfrmInstellingen::ToonLogTijd()
{
    logTijd_->show();
    // With both buttons off, Keuzes returns -1 for this choice, and OK stores that as
    // DisplayPathMode.
    KiesItem(opslag_, -1);
}

void TfrmInstellingen::keyPressEvent(QKeyEvent* e)
{
    // The modifiers must be exactly Shift; Ctrl+Shift+F5, for example, goes on to QDialog, as do
    // Enter and Escape.
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::ShiftModifier) {
        // On the help button it shows the font button, elsewhere the start-up time option.
        if (focusWidget() != nullptr && focusWidget()->property("isHelpKnop").toBool())
            lettertype_->show();
        else
            ToonLogTijd();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

namespace {

// The main window's property that holds its place and size by the character size it left.
constexpr const char* kVensterBijGrootte = "halvorinVensterBijGrootte";

} // namespace

bool ToonVoorkeuren(THlvHoofdForm& hoofd)
{
    const QScreen* scherm = hoofd.screen();
    // Without a screen a size of 1024 x 768 is assumed; 1024 / 95 and 768 / 73 both come to a
    // little over 10, which bounds the character size.
    const QSize maat = scherm ? scherm->size() : QSize(1024, 768);
    TfrmInstellingen dialoog(hoofd, maat.width(), maat.height(), PixelsPerInchVan(&hoofd));
    dialoog.VulUitHoofdvenster();
    // Read before exec, because a click on a colour changes the main window at once. Size and font
    // previews touch only the dialog, so the colour is all that Cancel has to put back.
    const char oudeKleur = hoofd.KleurSchema();
    if (dialoog.exec() != QDialog::Accepted) {
        // The colour was only shown as an example.
        hoofd.ZetKleurSchema(oudeKleur);
        return false;
    }
    TVensterMaat venster;
    const QRect plaats = hoofd.geometry();
    venster.X = plaats.x();
    venster.Y = plaats.y();
    venster.Breedte = plaats.width();
    venster.Hoogte = plaats.height();
    venster.SchermBreedte = maat.width();
    venster.SchermHoogte = maat.height();
    venster.Ppi = PixelsPerInchVan(&hoofd);
    const TVoorkeurKeuzes keuzes = dialoog.Keuzes();
    const int huidig = hoofd.Voorkeuren.FormGrootte;
    // At an unchanged size BouwVoorkeuren keeps the window's present place, so the remembered
    // places are neither needed nor changed.
    if (keuzes.Grootte == huidig) {
        hoofd.BewaarVoorkeuren(BouwVoorkeuren(keuzes, huidig, venster));
        return true;
    }
    // The window leaves this size: its place and size here come back when the user returns to it, however large
    // it grew at the other size (a first start's size is for a size it never stood at). The window keeps them
    // for as long as it lives, by size; a maximised window is remembered at the size it has when it is not.
    QVariantMap eerder = hoofd.property(kVensterBijGrootte).toMap();
    // The map's keys are character sizes as text. Going from 9 to 11 files the present place under
    // "9" and looks for "11"; going back files "11" and finds "9".
    const QString terug = QString::number(keuzes.Grootte);
    std::optional<TVensterPlek> plek;
    if (eerder.contains(terug)) {
        const QRect r = eerder.value(terug).toRect();
        plek = TVensterPlek{r.x(), r.y(), r.width(), r.height()};
    }
    const TVoorkeuren voorkeuren = BouwVoorkeuren(keuzes, huidig, venster, plek ? &*plek : nullptr);
    eerder.insert(QString::number(huidig),
                  hoofd.isMaximized() || hoofd.isFullScreen() ? hoofd.normalGeometry() : plaats);
    // Stored before BewaarVoorkeuren applies the record; plaats was likewise read beforehand, so
    // it is still the rectangle that belongs to the old size.
    hoofd.setProperty(kVensterBijGrootte, eerder);
    hoofd.BewaarVoorkeuren(voorkeuren);
    return true;
}

} // namespace halvorin
