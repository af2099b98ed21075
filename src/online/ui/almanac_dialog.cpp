/*
 * Shows the almanac topics that go with a page's keyword as a list in a dialog, and gives the main
 * window the link that opens it. The link passes the component and keyword through ZetAlmanak
 * before showing; the show event then runs FormShow, which sets the check boxes after the
 * component's options and calls VulLijst when the keyword or program code has changed. VulLijst
 * fills lijst_ and from it the list box, so row i on screen is lijst_.Regels[i]; the name below
 * the list rests on that.
 */
#include "online/ui/almanac_dialog.h"

#include "forms/hlv_form.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "forms/main_window_links.h"
#include "forms/scheme_colours.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace halvorin {

namespace {


// Item data role with the colour of the row's almanac: VulLijst stores it and TKleurRegels paints
// with it.
constexpr int kAlmanakRol = Qt::UserRole + 1;
constexpr TColor kRoomkleur = RGBKleur(240, 240, 224);  // the dialog's light cream

// Takes the colour apart with red in the lowest byte: 0x0080FF10 gives red 16, green 255 and blue
// 128. The top byte is dropped.
QColor VensterKleur(std::int32_t kleur)
{
    const auto k = static_cast<std::uint32_t>(kleur);
    return QColor(static_cast<int>(k & 0xFF), static_cast<int>((k >> 8) & 0xFF), static_cast<int>((k >> 16) & 0xFF));
}

// With "Kleuren": a selected line white on navy, another black on its almanac's colour, the text 2 pixels
// from the left edge.
class TKleurRegels final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& optie, const QModelIndex& index) const override
    {
        // The view hands its painter from row to row, so the pen and font set here are put back at
        // the end.
        p->save();
        const bool gekozen = optie.state & QStyle::State_Selected;
        p->fillRect(optie.rect, gekozen ? QColor(Qt::darkBlue) : index.data(kAlmanakRol).value<QColor>());
        p->setPen(gekozen ? Qt::white : Qt::black);
        p->setFont(optie.font);
        p->drawText(optie.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
        p->restore();
    }
};

} // namespace

TAlmanakSelectDlg::TAlmanakSelectDlg(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setWindowTitle(NaarQString("Relevante onderwerpen in Corvane Almanak"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setAutoFillBackground(true);
    QPalette palet = palette();
    palet.setColor(QPalette::Window, NaarQColor(kRoomkleur));
    setPalette(palet);
    resize(460, 360);

    auto* kolom = new QVBoxLayout(this);
    kolom->setContentsMargins(0, 0, 0, 0);
    HlvPanel1 = new THlvPanel(this);
    HlvPanel1->SetColor(kRoomkleur);
    auto* boven = new QHBoxLayout(HlvPanel1);
    cbAlles = new QCheckBox(NaarQString("Alles tonen"), HlvPanel1);
    cbAlles->setToolTip(NaarQString("Toon alle verwijzingen naar de almanak(ken)"));
    cbKleuren = new QCheckBox(NaarQString("Kleuren"), HlvPanel1);
    cbKleuren->setToolTip(NaarQString("Geef iedere almanak een andere kleur"));
    lbKeyString = new QLabel(HlvPanel1);
    lbKeyString->hide();
    boven->addWidget(cbAlles);
    boven->addWidget(cbKleuren);
    boven->addStretch(1);
    boven->addWidget(lbKeyString);
    kolom->addWidget(HlvPanel1);

    lbWyr = new THlvListBox(this);
    lbWyr->setSelectionMode(QAbstractItemView::SingleSelection);
    kolom->addWidget(lbWyr, 1);

    HlvPanel2 = new THlvPanel(this);
    HlvPanel2->SetColor(kRoomkleur);
    auto* onder = new QHBoxLayout(HlvPanel2);
    lbAlmanakName = new TNewLabel("In Corvane ...", HlvPanel2);
    bbWyrOk = new QPushButton(NaarQString("&Tonen"), HlvPanel2);
    bbWyrOk->setEnabled(false);
    cbOpCdRom = new QCheckBox(NaarQString("op cd-rom"), HlvPanel2);
    bbTerug = new THlvBitBtn(HlvPanel2);
    bbTerug->SetCaption("Sluiten");
    bbTerug->SetGlyphSoort(gsClose);
    onder->addWidget(lbAlmanakName, 1);
    onder->addWidget(bbWyrOk);
    onder->addWidget(cbOpCdRom);
    onder->addWidget(bbTerug);
    kolom->addWidget(HlvPanel2);

    connect(lbWyr, &QListWidget::currentRowChanged, this, [this](int) { lbWyrClick(); });
    lbWyr->OnDblClick = [this] { bbWyrOkClick(); };
    // The clicked signal does not follow setChecked, so FormShow can untick the box without
    // causing a refill here.
    connect(cbAlles, &QCheckBox::clicked, this, [this] {
        VulLijst();
        ZetKnoppen();
    });
    // The toggled signal does follow setChecked, so when FormShow unticks the box the plain row
    // drawing comes back too.
    connect(cbKleuren, &QCheckBox::toggled, this, [this](bool aan) { ZetKleuren(aan); });
    connect(cbOpCdRom, &QCheckBox::clicked, this, [this] { ZetKnoppen(); });
    connect(bbWyrOk, &QPushButton::clicked, this, [this] { bbWyrOkClick(); });
    connect(bbTerug, &QPushButton::clicked, this, [this] { close(); });
}

void TAlmanakSelectDlg::ZetAlmanak(THlvAlmanak* almanak, const std::string& trefwoord)
{
    almanak_ = almanak;
    trefwoord_ = trefwoord;
    lbKeyString->setText(NaarQString(trefwoord));
}

void TAlmanakSelectDlg::WisLijsten() { lijst_.Wis(); }

void TAlmanakSelectDlg::VulLijst()
{
    lbAlmanakName->SetCaption("");
    lbWyr->clear();
    WisLijsten();
    // Remembers what the list was filled for, also when there is no almanac; FormShow compares
    // against these values to decide on a refill.
    gevuld_ = true;
    gevuldTrefwoord_ = trefwoord_;
    gevuldCode_ = almanak_ ? almanak_->ProgrammaCode() : std::string();
    if (!almanak_)
        return;
    lijst_.Vul(*almanak_, trefwoord_, cbAlles->isChecked());
    const std::vector<std::string> lijnen = lijst_.Lijnen();
    // Relies on Lijnen giving one line per entry of Regels, in the same order.
    for (std::size_t i = 0; i < lijnen.size(); ++i) {
        auto* item = new QListWidgetItem(NaarQString(lijnen[i]), lbWyr);
        // The colour is stored whether or not "Kleuren" is ticked, so ticking it later needs no
        // refill.
        item->setData(kAlmanakRol, VensterKleur(lijst_.Regels[i].second->Almanak->Kleur));
    }
    if (lbWyr->count() > 0) {
        // The change signal comes only when the current row really changes; the direct call below
        // sets the almanac name in either case.
        lbWyr->setCurrentRow(0);
        lbWyrClick();
    }
}

void TAlmanakSelectDlg::ZetKnoppen()
{
    // Showing a topic is not offered in this program: "Tonen" stays unavailable.
    bbWyrOk->setEnabled(false);
}

void TAlmanakSelectDlg::lbWyrClick()
{
    const int rij = lbWyr->currentRow();
    if (rij >= 0 && rij < static_cast<int>(lijst_.Regels.size()))
        lbAlmanakName->SetCaption("In " + lijst_.Regels[static_cast<std::size_t>(rij)].second->Almanak->Naam);
    ZetKnoppen();
}

void TAlmanakSelectDlg::bbWyrOkClick()
{
    // Acts only while "Tonen" is enabled, which it never is here.
    if (!bbWyrOk->isEnabled() || lbWyr->currentRow() < 0)
        return;
}

// Swaps how the rows are drawn, not their data. A view does not take ownership of its delegate, so
// the list box is made the parent and frees it.
void TAlmanakSelectDlg::ZetKleuren(bool aan)
{
    if (aan)
        lbWyr->setItemDelegate(new TKleurRegels(lbWyr));
    else
        lbWyr->setItemDelegate(new QStyledItemDelegate(lbWyr));
    lbWyr->viewport()->update();
}

void TAlmanakSelectDlg::FormShow()
{
    cbAlles->setChecked(false);
    if (!almanak_)
        return;
    // A hidden box is unticked as well, otherwise its setting would go on working out of the
    // user's sight.
    if (!almanak_->OfferColor) {
        cbKleuren->hide();
        cbKleuren->setChecked(false);
    }
    if (!almanak_->CanShowAll) {
        cbAlles->hide();
        cbAlles->setChecked(false);
    }
    cbOpCdRom->setEnabled(almanak_->HeeftPdfAlmanak());
    if (!cbOpCdRom->isEnabled())
        cbOpCdRom->setChecked(false);
    lbAlmanakName->setVisible(almanak_->ShowName);
    // With fewer than two almanacs there are no colours to tell apart.
    if (almanak_->AantalKoppelingen() < 2)
        cbKleuren->hide();
    // Showing the dialog again for the same keyword and program code keeps the list and its
    // selected row.
    if (!gevuld_ || trefwoord_ != gevuldTrefwoord_ || almanak_->ProgrammaCode() != gevuldCode_)
        VulLijst();
    ZetKnoppen();
}

void TAlmanakSelectDlg::showEvent(QShowEvent* gebeurtenis)
{
    THlvDlgForm::showEvent(gebeurtenis);
    FormShow();
}

void TAlmanakSelectDlg::hideEvent(QHideEvent* gebeurtenis)
{
    THlvDlgForm::hideEvent(gebeurtenis);
    if (almanak_ && almanak_->onHideDialog)
        almanak_->onHideDialog();
}

namespace {

// The main window's reference-work link: the component, and the dialog made on first use.
class TAlmanakVenster final : public TAlmanakKoppeling {
public:
    TAlmanakVenster(THlvHoofdForm& hoofd, TAlmanakOmgeving omgeving) : hoofd_(hoofd), almanak_(std::move(omgeving)) {}

    int AantalKoppelingen() override { return almanak_.AantalKoppelingen(); }

    void ToonOnderwerpen() override
    {
        if (almanak_.AantalKoppelingen() == 0) {
            MessageDialog(kGeenAlmanak, mtInformation, Knop(mbOK), 0);
            return;
        }
        // An open dialog is left as it is, with the keyword it was opened for.
        if (dialoog_ && dialoog_->isVisible())
            return;
        // The main window is the dialog's parent and deletes it, hence the plain pointer.
        if (!dialoog_)
            dialoog_ = new TAlmanakSelectDlg(&hoofd_);
        // Must come before the showing, because FormShow reads both values. The dialog keeps the
        // address of almanak_, so this object has to live for as long as the dialog uses it.
        dialoog_->ZetAlmanak(&almanak_, AlmanakContextString);
        hoofd_.StartDialoog(dialoog_, false);
    }

private:
    THlvHoofdForm& hoofd_;
    THlvAlmanak almanak_;
    TAlmanakSelectDlg* dialoog_ = nullptr;
};

} // namespace

void InstalleerAlmanak(TAlmanakOmgeving omgeving)
{
    // The lambda keeps its own copy of omgeving, as it runs after this function has returned; the
    // link it makes gets a copy in turn.
    HoofdVensterKoppelingen().MaakAlmanak = [omgeving](THlvHoofdForm& hoofd) -> std::unique_ptr<TAlmanakKoppeling> {
        return std::make_unique<TAlmanakVenster>(hoofd, omgeving);
    };
}

} // namespace halvorin
