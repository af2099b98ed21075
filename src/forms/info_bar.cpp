/*
 * Builds a status bar widget from child labels and lays them out by hand, without a Qt layout. The
 * setters compare with the stored value first and do the placing or colouring only on a change.
 * Column positions come from one routine, run when the label count, the left margin or the bar's
 * size changes. The two panels stay visible as widgets; their width decides whether they cover the
 * labels, and the stored strings tell a resize which to stretch.
 */
#include "forms/info_bar.h"

#include "foundation/ui/screen_routines_ui.h"

#include <QResizeEvent>

namespace halvorin {

TInfoPanel::TInfoPanel(QWidget* ouder) : QWidget(ouder)
{
    setObjectName(QStringLiteral("InfoPanel"));
    QPalette palet = palette();
    palet.setColor(QPalette::Window, Qt::white);
    setPalette(palet);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

TInfoLabel::TInfoLabel(TInfoBar* bar) : QLabel(bar) {}

namespace {

QLabel* MaakPaneel(QWidget* bar, const QString& naam)
{
    auto* paneel = new QLabel(naam, bar);
    paneel->setObjectName(naam);
    paneel->setAlignment(Qt::AlignCenter);
    paneel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    paneel->setAutoFillBackground(true);
    paneel->setPalette(QPalette());   // its own colour, not the bar's
    // Zero width keeps the panel out of sight, although it is visible to Qt, until a text gives it
    // the bar's rectangle.
    paneel->setGeometry(0, 0, 0, bar->height());
    paneel->setVisible(true);
    return paneel;
}

} // namespace

TInfoBar::TInfoBar(QWidget* ouder) : TInfoPanel(ouder)
{
    speciaalPaneel_ = MaakPaneel(this, QStringLiteral("Speciaal"));
    // Created after the other panel, so it stacks above it as a later sibling.
    meldingPaneel_ = MaakPaneel(this, QStringLiteral("Melding"));
    QFont vet = meldingPaneel_->font();
    vet.setBold(true);
    meldingPaneel_->setFont(vet);
}

// A different count rebuilds every label, so their texts are lost and pointers taken earlier from
// Labels() dangle; the same count keeps both.
void TInfoBar::SetAantal(int aantal)
{
    if (aantal == aantal_)
        return;
    // Deleting a child also detaches it from its Qt parent, so the bar won't delete it again.
    for (TInfoLabel* label : labels_)
        delete label;
    labels_.clear();
    for (int i = 0; i < aantal; ++i) {
        auto* label = new TInfoLabel(this);
        label->setObjectName(QStringLiteral("List%1").arg(i));
        // The top must be set here, because PlaatsLabels keeps each label's y.
        label->move(labelLeft_, labelTop_);
        label->setVisible(true);
        label->lower();   // the message panels stay on top
        labels_.push_back(label);
    }
    aantal_ = aantal;
    PlaatsLabels();
}

void TInfoBar::PlaatsLabels()
{
    const int k = static_cast<int>(labels_.size());
    if (k == 0)
        return;
    // Whole pixels only: width 408, left 5 and 4 labels give 403 / 4 = 100, so x is 5, 105, 205,
    // 305 and 3 pixels stay free at the right.
    const int deel = (width() - labelLeft_) / k;
    for (int i = 0; i < k; ++i) {
        labels_[static_cast<std::size_t>(i)]->move(labelLeft_ + i * deel,
                                                   labels_[static_cast<std::size_t>(i)]->y());
        // A bar narrower than the left margin makes the share negative, hence the floor of 0.
        labels_[static_cast<std::size_t>(i)]->resize(std::max(deel, 0), height() - labelTop_);
    }
}

void TInfoBar::SetLabelLeft(int waarde)
{
    if (waarde == labelLeft_)
        return;
    labelLeft_ = waarde;
    PlaatsLabels();
}

void TInfoBar::SetLabelTop(int waarde)
{
    if (waarde == labelTop_)
        return;
    for (TInfoLabel* label : labels_)
        label->move(label->x(), waarde);
    labelTop_ = waarde;
}

void TInfoBar::ZetPaneel(QLabel* paneel, const std::string& tekst, const QRect& gebied)
{
    if (tekst.empty()) {
        // The old text stays in the label; only the zero width hides it.
        paneel->setGeometry(0, 0, 0, gebied.height());
    } else {
        paneel->setText(NaarQString(tekst));
        paneel->setGeometry(gebied);
    }
}

void TInfoBar::SetMelding(const std::string& tekst)
{
    if (tekst != melding_) {
        ZetPaneel(meldingPaneel_, tekst, rect());
        melding_ = tekst;
    }
    update();
}

void TInfoBar::SetSpeciaal(const std::string& tekst)
{
    if (tekst != speciaal_) {
        ZetPaneel(speciaalPaneel_, tekst, rect());
        speciaal_ = tekst;
    }
    update();
}

void TInfoBar::KleurPaneel(QLabel* paneel, const QColor& kleur)
{
    // Starts from the panel's current palette, so its other colours survive.
    QPalette palet = paneel->palette();
    palet.setColor(QPalette::WindowText, kleur);
    paneel->setPalette(palet);
}

void TInfoBar::SetMeldingKleur(const QColor& kleur)
{
    if (kleur == meldingKleur_)
        return;
    meldingKleur_ = kleur;
    KleurPaneel(meldingPaneel_, kleur);
}

void TInfoBar::SetSpeciaalKleur(const QColor& kleur)
{
    if (kleur == speciaalKleur_)
        return;
    speciaalKleur_ = kleur;
    KleurPaneel(speciaalPaneel_, kleur);
}

void TInfoBar::resizeEvent(QResizeEvent* gebeurtenis)
{
    QWidget::resizeEvent(gebeurtenis);
    PlaatsLabels();
    // A panel that holds a text fills the bar (client alignment).
    if (!melding_.empty())
        meldingPaneel_->setGeometry(rect());
    if (!speciaal_.empty())
        speciaalPaneel_->setGeometry(rect());
}

void ZetInfoTekst(TInfoBar* bar, int nr, const std::string& tekst)
{
    if (!bar || nr < 0 || nr >= static_cast<int>(bar->Labels().size()))
        return;
    bar->Labels()[static_cast<std::size_t>(nr)]->setText(NaarQString(tekst));
    bar->update();
}

} // namespace halvorin
