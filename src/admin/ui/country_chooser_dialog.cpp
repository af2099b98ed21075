/*
 * Shows a list of countries as radio buttons and gives back the code of the checked one. A caller
 * loads a list with LaadLanden, marks the current code with ZoekOpCode, runs ToonModaal and reads
 * GekozenCode. The entries come from a replaceable provider, and LaadLijst turns them into buttons
 * whose group id equals their index in landen_; selection, letter search and the result all rely
 * on that match. The window is resized with each load, its height limited by the screen's work
 * area.
 */
#include "admin/ui/country_chooser_dialog.h"
#include "foundation/service_slots.h"

#include "forms/house_fonts.h"
#include "foundation/ui/screen_routines_ui.h"
#include "returnmodel/fiscal_tables.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace halvorin {

namespace {

constexpr int kOntwerpBreedte = 640;
constexpr int kOntwerpHoogte = 400;
constexpr int kMaxBreedte = 1200;
// The list kind of all countries.
constexpr int kAlleLandenSoort = 1;

HLV_INGANG(TLandenLijstBron, LandenLijstBron, StandaardLandenLijst);

// Without a window or a screen a 1024 x 768 area stands in, so LaadLijst can still compute a size.
QRect WerkGebied(const QWidget* venster)
{
    const QScreen* scherm = venster && venster->screen() ? venster->screen() : nullptr;
    if (!scherm)
        return QRect(0, 0, 1024, 768);
    return scherm->availableGeometry();
}

} // namespace

void StandaardLandenLijst(std::vector<TLandKeuzeRec>& lijst, int soort, int& kolommen)
{
    // A kind other than 1 leaves an empty list and an untouched column count, so the caller must
    // set kolommen beforehand.
    lijst.clear();
    if (soort != 1)
        return;
    for (const TLandRec& land : LandenTabel())
        lijst.push_back({land.naam, land.code3, ""});
    kolommen = 10;
}

void ZetLandenLijstBron(TLandenLijstBron bron)
{
    LandenLijstBron() = std::move(bron);
}

int LandenVensterHoogte(int aantal, int kolommen, int werkHoogte, bool& afgekapt)
{
    // 250 entries in 10 columns ask 25 x 24 + 136 = 736. A work height of 768 allows 698, so the
    // result is 698 with afgekapt true; a work height of 1040 allows 970 and the 736 stands.
    const int hoogte = aantal / std::max(kolommen, 1) * 24 + 136;
    const int grens = werkHoogte - 70;
    afgekapt = hoogte > grens;
    return afgekapt ? grens : hoogte;
}

TdlgLand::TdlgLand(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowTitle(QStringLiteral("Landcode invoegen"));
    setObjectName(QStringLiteral("dlgLand"));
    auto* laag = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // Long names in a narrow window scroll sideways rather than being cut off.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rgLand_ = new QGroupBox(QStringLiteral("Selecteer het land"));
    rgLand_->setObjectName(QStringLiteral("rgLand"));
    // The layout attaches itself to the group box; LaadLijst later casts rgLand_->layout() to
    // QGridLayout, so it must stay this type.
    new QGridLayout(rgLand_);
    scroll_->setWidget(rgLand_);
    laag->addWidget(scroll_, 1);
    knoppen_ = new QButtonGroup(this);
    knoppen_->setExclusive(true);

    auto* onder = new QHBoxLayout;
    lblZoek_ = new QLabel(QStringLiteral("Zoek: 1e letter + Pijl omlaag"), this);
    onder->addWidget(lblZoek_);
    onder->addStretch();
    btnAlleLanden_ = new QPushButton(QStringLiteral("Alle landen"), this);
    btnAlleLanden_->setObjectName(QStringLiteral("btnAlleLanden"));
    // Without auto-default, Enter still goes to "Ok" while this button has the focus.
    btnAlleLanden_->setAutoDefault(false);
    connect(btnAlleLanden_, &QPushButton::clicked, this, &TdlgLand::btnAlleLandenClick);
    onder->addWidget(btnAlleLanden_);
    bbOk_ = new QPushButton(QStringLiteral("Ok"), this);
    bbOk_->setObjectName(QStringLiteral("bbOk"));
    bbOk_->setDefault(true);
    bbCancel_ = new QPushButton(QStringLiteral("Annuleren"), this);
    bbCancel_->setObjectName(QStringLiteral("bbCancel"));
    connect(bbOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel_, &QPushButton::clicked, this, &QDialog::reject);
    onder->addWidget(bbOk_);
    onder->addWidget(bbCancel_);
    laag->addLayout(onder);
    ontwerpBreedte_ = kOntwerpBreedte;
    resize(kOntwerpBreedte, kOntwerpHoogte);
}

void TdlgLand::LaadLanden(int soort)
{
    // Without a provider nothing changes: on a fresh dialog soort_ stays 0, and GekozenCode then
    // raises.
    if (!LandenLijstBron())
        return;
    gegevenSoort_ = soort;
    alleLanden_ = false;
    LaadLijst(soort);
    btnAlleLanden_->setText(QStringLiteral("Alle landen"));
    // The list of all countries has nothing to switch to.
    btnAlleLanden_->setEnabled(soort != kAlleLandenSoort);
}

void TdlgLand::btnAlleLandenClick()
{
    if (!LandenLijstBron() || gegevenSoort_ == 0)
        return;
    // The chosen country stays chosen when it is in the other list too.
    const int index = GekozenIndex();
    // Copied out before LaadLijst clears landen_; an index of -1 (nothing checked) gives the empty
    // code, for which ZoekOpCode takes the "(geen)" row.
    const std::string code =
        index >= 0 && index < static_cast<int>(landen_.size()) ? landen_[static_cast<std::size_t>(index)].Code : "";
    alleLanden_ = !alleLanden_;
    LaadLijst(alleLanden_ ? kAlleLandenSoort : gegevenSoort_);
    btnAlleLanden_->setText(alleLanden_ ? QStringLiteral("Terug") : QStringLiteral("Alle landen"));
    ZoekOpCode(code);
}

void TdlgLand::LaadLijst(int soort)
{
    soort_ = soort;
    landen_.clear();
    // Preset because a provider may leave the count alone; the max below also turns a 0 or
    // negative count into 1, since the number of entries is divided by it.
    kolommen_ = 1;
    LandenLijstBron()(landen_, soort, kolommen_);
    kolommen_ = std::max(kolommen_, 1);
    for (QAbstractButton* knop : knoppen_->buttons()) {
        knoppen_->removeButton(knop);
        delete knop;
    }
    auto* rooster = static_cast<QGridLayout*>(rgLand_->layout());
    rooster->setHorizontalSpacing(6);
    rooster->setVerticalSpacing(2);
    // Filled column by column, as a radio group lays out its items.
    const int rijen = (static_cast<int>(landen_.size()) + kolommen_ - 1) / kolommen_;
    for (int i = 0; i < static_cast<int>(landen_.size()); ++i) {
        auto* knop = new QRadioButton(NaarQString(landen_[static_cast<std::size_t>(i)].Naam), rgLand_);
        knop->installEventFilter(this);
        knoppen_->addButton(knop, i);
        // With 250 entries in 10 columns rijen is 25, so entry 30 lands in row 5 of column 1, both
        // counted from 0.
        rooster->addWidget(knop, i % std::max(rijen, 1), i / std::max(rijen, 1));
    }
    const QRect werk = WerkGebied(this);
    bool afgekapt = false;
    const int hoogte = LandenVensterHoogte(static_cast<int>(landen_.size()), kolommen_, werk.height(), afgekapt);
    scroll_->setVerticalScrollBarPolicy(afgekapt ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int breedte = soort == 1 ? std::min(werk.width(), kMaxBreedte) : ontwerpBreedte_;
    resize(breedte, hoogte);
    move(werk.center() - QPoint(breedte / 2, hoogte / 2));
}

void TdlgLand::ZoekOpCode(const std::string& code)
{
    // The row whose code is exactly the text; otherwise the "(geen)" row, so that OK on an unknown code
    // writes no country the user did not choose.
    int gevonden = -1, geen = -1;
    for (int i = 0; i < static_cast<int>(landen_.size()); ++i) {
        const std::string& eigen = landen_[static_cast<std::size_t>(i)].Code;
        if (gevonden < 0 && !code.empty() && eigen == code)
            gevonden = i;
        if (geen < 0 && eigen.empty())
            geen = i;
    }
    const int index = gevonden >= 0 ? gevonden : geen;
    // With neither a match nor an entry without a code the index is -1; no button has that id, so
    // the selection stays as it was.
    if (QAbstractButton* knop = knoppen_->button(index)) {
        knop->setChecked(true);
        knop->setFocus();
    }
}

bool TdlgLand::ToonModaal()
{
    return exec() == QDialog::Accepted;
}

int TdlgLand::GekozenIndex() const
{
    return knoppen_->checkedId();
}

std::string TdlgLand::GekozenCode() const
{
    // Kind 0 stands for no list loaded and raises; a loaded list with nothing checked gives an
    // empty code instead.
    if (soort_ == 0)
        throw std::runtime_error("Landenlijst niet geset");
    const int index = GekozenIndex();
    if (index < 0 || index >= static_cast<int>(landen_.size()))
        return {};
    return landen_[static_cast<std::size_t>(index)].Code;
}

bool TdlgLand::ZoekLetter(int toets)
{
    if (toets < Qt::Key_A || toets > Qt::Key_Z)
        return false;
    const char letter = static_cast<char>('A' + (toets - Qt::Key_A));
    for (int i = 0; i < static_cast<int>(landen_.size()); ++i) {
        // The search starts at the top each time, so the same letter again lands on the same
        // country; the arrow keys go on from there.
        if (!landen_[static_cast<std::size_t>(i)].Naam.empty() && landen_[static_cast<std::size_t>(i)].Naam[0] == letter) {
            QAbstractButton* knop = knoppen_->button(i);
            knop->setChecked(true);
            knop->setFocus();
            scroll_->ensureWidgetVisible(knop);
            return true;
        }
    }
    return false;
}

bool TdlgLand::eventFilter(QObject* object, QEvent* e)
{
    // The window sees the letter keys before its radio buttons do.
    if (e->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(e);
        // Combinations with Ctrl or Alt are left alone, and a letter without a country falls
        // through to the normal handling.
        if (toets->modifiers() == Qt::NoModifier || toets->modifiers() == Qt::ShiftModifier)
            if (ZoekLetter(toets->key()))
                return true;
    }
    return QDialog::eventFilter(object, e);
}

void TdlgLand::keyPressEvent(QKeyEvent* e)
{
    // Reached by keys that the focused widget did not use, such as a letter while a push button
    // has the focus.
    if ((e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::ShiftModifier) && ZoekLetter(e->key()))
        return;
    QDialog::keyPressEvent(e);
}

void InstalleerLandKeuze()
{
    InstalleerLandKiezer([](QWidget* eigenaar) -> std::unique_ptr<TLandKiezer> {
        return std::make_unique<TdlgLand>(eigenaar);
    });
}

} // namespace halvorin
